#pragma once

#include "gui/workspace/recordworkspace.h"

#include <QString>

class QCheckBox;
class QComboBox;
class QFrame;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QVBoxLayout;
class StatusHints;

// What the e-mail button hands to the desktop: the trimmed address behind "mailto:", in double
// quotes. An empty address still starts the mail program, with no recipient.
QString customerMailCommand(const QString &address);

// The card index of regular customers ("Clienti.pro"): five bands of fields, the command column,
// the identifier checks and the attachments of the card on screen.
class TfrmFornitori final : public RecordWorkspace
{
    Q_OBJECT

public:
    explicit TfrmFornitori(const QString &programDir, QWidget *parent = nullptr);

    QString archivePath() const override;

public slots:
    void cmdFileClick();
    void cmdGuidaClick();
    void btnEmailClick();
    void btnCodFiscClick();
    void btnPartitaIvaClick();
    void btnCartaClick();
    void btnIbanClick();

protected:
    bool checkBeforeStore() override;
    void clearRecord() override;
    QWidget *firstField() const override;
    void clearForDuplicate() override;

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct FieldSpec;
    struct BandSpec;

    void buildWindow();
    QFrame *buildBand(const BandSpec &band);
    QWidget *buildFieldBlock(QWidget *band, const FieldSpec &entry);
    QWidget *buildCommandColumn();
    QWidget *buildFooter();
    void buildHiddenLabels();
    void setUpInputRules();
    void setUpEnterChainAndFocus();
    void setUpHints();
    void connectButtons();

    QLineEdit *edit(const char *name) const;

    // Keystroke rules of single fields.
    void txtProvResEnter();
    void txtProvResExit();
    void txtEmailExit();

    QString m_programDir;
    QComboBox *m_txtProvRes = nullptr;
    QCheckBox *m_chkRicontatta = nullptr;
    QLabel *m_panInfo = nullptr;
    StatusHints *m_hints = nullptr;
    QList<QLabel *> m_attachmentLabels;
};
