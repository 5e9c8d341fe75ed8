#pragma once

#include "core/records/recordlayout.h"
#include "gui/widgets/applydialog.h"

class QComboBox;
class QLineEdit;

namespace ElectronicInvoice {
struct Parameters;
}

// Issues the electronic invoice of the quote on screen: asks what the quote does not hold (number
// and date of the invoice, the customer's recipient code or PEC, the issuer's tax regime and the
// nature of exempt rows), checks everything, writes the file into "Fatture_Elettroniche" and offers
// to open the folder. A datum of the quote that the invoice cannot take closes the dialog with
// refusedField() naming its stored field, for the workspace to focus it.
class TfrmFatturaElettronica final : public ApplyDialog
{
    Q_OBJECT

public:
    TfrmFatturaElettronica(const QString &programDir, const Record &quote, QWidget *parent = nullptr);

    const QString &refusedField() const { return m_refusedField; }
    const QString &writtenPath() const { return m_writtenPath; }

public slots:
    void btnApplicaClick() override;

private:
    void buildControls();
    void fillProposals();
    void txtDataFatturaExit();
    void cboNaturaChange();
    ElectronicInvoice::Parameters parameters() const;
    void rememberChoices() const;
    bool refuseParameter(const QString &field, const QString &message);
    void offerFolder(const QString &number);

    QString m_programDir;
    Record m_quote;
    QString m_refusedField;
    QString m_writtenPath;
    QLineEdit *m_txtNumeroFattura = nullptr;
    QLineEdit *m_txtDataFattura = nullptr;
    QLineEdit *m_txtCodiceDestinatario = nullptr;
    QLineEdit *m_txtPec = nullptr;
    QComboBox *m_cboRegimeFiscale = nullptr;
    QComboBox *m_cboNatura = nullptr;
    QLineEdit *m_txtRiferimentoNormativo = nullptr;
    QString m_referenceProposed; // the nature's own description, replaced when the nature changes
    int m_proposedYear = 0;      // the year whose next number was proposed
};
