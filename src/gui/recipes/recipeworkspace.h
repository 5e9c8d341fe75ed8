#pragma once

#include "gui/workspace/recordworkspace.h"

#include <QImage>

class PhotoFrame;
class QCheckBox;
class QGridLayout;
class QLabel;
class QLayout;
class QLineEdit;
class QPlainTextEdit;
class StatusHints;

// The recipe book: one card per dish with its photo (the file "<n>.jpg" beside the archive) and
// three attachment slots kept in the hidden labels lblFile01..03 and lblDesc01..03.
class TfrmRicette final : public RecordWorkspace
{
    Q_OBJECT

public:
    explicit TfrmRicette(const QString &programDir, QWidget *parent = nullptr);

    QString archivePath() const override;
    const QString &programDir() const { return m_programDir; }

    // The picture in the photo frame (the placeholder when the recipe has no photo of its own).
    QImage photo() const;
    // A null image puts the placeholder back.
    void setPhoto(const QImage &photo);
    const QImage &placeholder() const { return m_placeholder; }

public slots:
    void impPortataClick();
    void btnCaricaFotoClick();
    void btnSalvaFotoClick();
    void btnCancFotoClick();
    void cmdGuidaClick();
    void cmdFileClick();
    void txtPrezzoExit();

protected:
    bool checkBeforeStore() override;
    void clearRecord() override;
    QWidget *firstField() const override;
    void prepareStore() override;
    void clearForDuplicate() override;
    void recordShown(int number) override;
    void recordStored(int number) override;

    void startOnShow() override;
    void paintEvent(QPaintEvent *event) override;

private:
    void buildFields();
    QWidget *buildToolbar(StatusHints *hints);
    QWidget *buildWorkArea(StatusHints *hints);
    QLayout *buildFieldGrid(StatusHints *hints);
    QLayout *buildPhotoColumn(StatusHints *hints);
    void buildHiddenLabels();
    void setUpKeyboard();
    void clearAttachments();
    QLineEdit *line(const QString &fieldName) const;

    QString m_programDir;
    QImage m_placeholder;
    QLabel *m_panInfo = nullptr;
    PhotoFrame *m_imgFoto = nullptr;
    QCheckBox *m_chkSegnalata = nullptr;
    QList<QLineEdit *> m_lines;
    QList<QPlainTextEdit *> m_memos;
    QList<QLabel *> m_attachmentLabels;
};
