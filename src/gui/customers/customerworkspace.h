#pragma once

#include "gui/workspace/recordworkspace.h"

#include <QString>

class QCheckBox;
class QFrame;
class QLineEdit;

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
    QWidget *firstField() const override;
    void clearForDuplicate() override;
    const FieldMeaning *identifyingField() const override;
    QList<ButtonAction> buttonActions() override;

private:
    struct FieldEntry;
    struct BandEntry;

    void buildWindow();
    QFrame *buildBand(const BandEntry &band);
    QWidget *buildFieldBlock(QWidget *band, const FieldEntry &entry);
    QWidget *buildCommandColumn();
    QWidget *buildFooter();
    void setUpInputRules();
    void setUpEnterChainAndFocus();

    QLineEdit *edit(const char *name) const;
    void txtEmailExit();

    QCheckBox *m_chkRicontatta = nullptr;
};

// The name kept from the old program says "suppliers"; the window is the customer workspace.
using CustomerWorkspace = TfrmFornitori;
