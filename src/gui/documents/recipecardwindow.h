#pragma once

#include "core/documents/templatetable.h"
#include "core/recipes/allergens.h"
#include "core/records/recordlayout.h"
#include "gui/documents/documentwindow.h"

#include <QImage>

class QLabel;
class QRadioButton;

// Prints the recipe card, with the photo the recipe workspace shows or without it.
class TfrmStampaRicette final : public DocumentWindow
{
    Q_OBJECT

public:
    // `photo` is the picture of the workspace's photo frame; a null one prints the white picture.
    // `allergens` is what the recipe declares.
    TfrmStampaRicette(RecordSource record, const QImage &photo, QWidget *owner,
                      const AllergenDeclaration &allergens = AllergenDeclaration::notDeclared());

    bool withPhoto() const;
    QImage photo() const { return m_photo; }

public slots:
    void optUnoClick();
    void optDueClick();

protected:
    void produce() override;

private:
    RecordSource m_record;
    QImage m_photo;
    AllergenDeclaration m_allergens;
    void setWithPhoto(bool withPhoto);

    bool m_withPhoto = true;
    QLabel *m_lblMemory = nullptr; // shows the choice: "con" or "senza"
    QRadioButton *m_optUno = nullptr;
    QRadioButton *m_optDue = nullptr;
};
