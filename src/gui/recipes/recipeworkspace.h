#pragma once

#include "core/recipes/allergens.h"
#include "gui/workspace/recordworkspace.h"

#include <QImage>

class PhotoFrame;
class QCheckBox;
class QLabel;
class QLayout;
class QLineEdit;
class QPlainTextEdit;

// The recipe book: one card per dish with its photo (the file "<n>.jpg" beside the archive) and
// three attachment slots kept in the hidden labels lblFile01..03 and lblDesc01..03.
class TfrmRicette final : public RecordWorkspace
{
    Q_OBJECT

public:
    explicit TfrmRicette(const QString &programDir, QWidget *parent = nullptr);

    QString archivePath() const override;

    // The picture in the photo frame (the placeholder when the recipe has no photo of its own).
    QImage photo() const;
    // A null image puts the placeholder back. A photo set here is the user's change: it is written
    // to the photo file at the next store.
    void setPhoto(const QImage &photo);
    const QImage &placeholder() const { return m_placeholder; }
    // False while the frame shows the placeholder: the recipe has no photo of its own.
    bool hasOwnPhoto() const;

    // The allergens of the recipe on screen, stored with it.
    const AllergenDeclaration &allergens() const { return m_allergens; }
    void setAllergens(const AllergenDeclaration &declaration);

public slots:
    void impPortataClick();
    void btnCaricaFotoClick();
    void btnSalvaFotoClick();
    void btnCancFotoClick();
    void cmdGuidaClick();
    void cmdFileClick();
    void cmdAllergeniClick();
    void cmdWordClick();
    void txtPrezzoExit();

protected:
    bool checkBeforeStore() override;
    void clearRecord() override;
    QWidget *firstField() const override;
    void prepareStore() override;
    void clearForDuplicate() override;
    void recordShown(int number, const Record &record) override;
    void recordStored(int number) override;
    int writeRecord(TArchivio &archive, int current, const Record &record) override;
    QByteArray besideRecord() const override;
    void recordErased(int number) override;
    const FieldMeaning *identifyingField() const override;
    QList<ButtonAction> buttonActions() override;

    void paintEvent(QPaintEvent *event) override;

private:
    void buildFields();
    QWidget *buildToolbar();
    QWidget *buildWorkArea();
    QLayout *buildFieldGrid();
    QLayout *buildPhotoColumn();
    QLayout *buildAllergenRow();
    void setUpKeyboard();
    QLineEdit *line(const QString &fieldName) const;
    AllergenDeclaration readAllergens(int number, const Record &record) const;
    void reportUnsavedPhoto(const QString &fileName, const QString &reason);

    QImage m_placeholder;
    PhotoFrame *m_imgFoto = nullptr;
    // The recipe whose photo file the frame shows as it was read, unchanged since (0 for none). That
    // file is never written over by storing: it may hold a picture this program cannot show.
    int m_photoFileShown = 0;
    QCheckBox *m_chkSegnalata = nullptr;
    AllergenDeclaration m_allergens;
    QLabel *m_lblAllergeni = nullptr;
    QList<QPlainTextEdit *> m_memos;
};
