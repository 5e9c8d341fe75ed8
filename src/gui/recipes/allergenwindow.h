#pragma once

#include "core/recipes/allergens.h"

#include <QDialog>
#include <QList>

class QCheckBox;
class QLineEdit;

// The allergens of the recipe on screen: fourteen boxes (chkAllergene01..14) with the numbers and
// names of the table, the note, and "Nessun allergene" to declare that the recipe contains none.
// OK hands the declaration back to the opener; Annulla leaves it as it was.
class TfrmAllergeni final : public QDialog
{
    Q_OBJECT

public:
    TfrmAllergeni(QWidget *owner, const AllergenDeclaration &declaration);

    // What the user declared; meaningful once the dialog was accepted.
    AllergenDeclaration declaration() const;

    // Opens the dialog modally on `declaration`; true when the user pressed OK, `declaration` then
    // holding the new one.
    static bool edit(QWidget *owner, AllergenDeclaration &declaration);

public slots:
    void btnOKClick();
    void chkNessunoToggled(bool on);

private:
    void showDeclaration(const AllergenDeclaration &declaration);
    bool anyAllergenTicked() const;

    QList<QCheckBox *> m_allergens;
    QCheckBox *m_chkNessuno = nullptr;
    QLineEdit *m_txtNota = nullptr;
};
