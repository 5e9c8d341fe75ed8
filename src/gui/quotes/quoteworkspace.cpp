#include "gui/quotes/quoteworkspace.h"

#include "core/numbers/formats.h"
#include "gui/widgets/formhelpers.h"
#include "gui/shell/guidewindow.h"
#include "gui/customers/checkwindows.h"
#include "gui/quotes/eventdialog.h"
#include "gui/quotes/logodialog.h"
#include "gui/quotes/numberingdialog.h"
#include "core/quotes/quotecalculation.h"
#include "core/quotes/quoteguide.h"
#include "core/quotes/quoterecord.h"
#include "gui/quotes/quoterows.h"
#include "core/quotes/quotesettings.h"
#include "core/records/archive.h"
#include "core/records/inifile.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QShowEvent>

namespace {

const QString kQuotesTag = QStringLiteral("preventivi");

// What a new quote starts without; the issuer, payment terms, bank, IBAN and VAT rate stay, being
// the restaurant's standing data.
// clang-format off
const char *const kQuoteHeaderFields[] = {
    "txtNumFatt", "txtData", "txtCliente", "txtViaCliente", "txtCapCliente", "txtCittaCliente",
    "txtProvCliente", "txtIvaCliente", "txtCodFiscCliente", "txtRiferimenti", "txtNote",
    "memVeicolo", "memMarca", "memColore", "memImmatricolazione", "memAlimentazione", "memTarga",
};
// clang-format on

const char *const kIssuerBlock[] = {
    "txtDitta",    "txtViaDitta",     "txtCapDitta", "txtCittaDitta", "txtProvDitta",
    "txtIvaDitta", "txtCodFiscDitta", "txtLibero01", "txtLibero02",
};

void clearProvinceSelection(QComboBox *box)
{
    const QString text = box->currentText();
    box->setCurrentIndex(-1);
    box->setEditText(text);
}

} // namespace

TfrmPreventivi::TfrmPreventivi(const QString &programDir, QWidget *parent)
    : RecordWorkspace(quoteLayout(), parent)
    , m_programDir(programDir)
{
    Formats::applyProcessWide();
    setWindowFlags(Qt::Window);
    setObjectName(QStringLiteral("TfrmPreventivi"));
    setWindowTitle(QStringLiteral(" Tavolenza - Archivio Preventivi"));
    buildControls();
    bindRecord();
    applyFieldRules();
    applyHints();
    applyEnterChains();

    FailureBoxes boxes;
    boxes.first = Messages::Kind::Warning;
    boxes.store = Messages::Kind::Warning;
    setFailureBoxes(boxes);

    const QList<QPair<const char *, void (TfrmPreventivi::*)()>> actions = {
        {"cmdCalcola", &TfrmPreventivi::cmdCalcolaClick},
        {"impOggi", &TfrmPreventivi::impOggiClick},
        {"btnCancDitta", &TfrmPreventivi::btnCancDittaClick},
        {"btnIvaDitta", &TfrmPreventivi::btnIvaDittaClick},
        {"btnCodFiscDitta", &TfrmPreventivi::btnCodFiscDittaClick},
        {"btnIvaCliente", &TfrmPreventivi::btnIvaClienteClick},
        {"btnCodFiscCliente", &TfrmPreventivi::btnCodFiscClienteClick},
        {"btnLogo", &TfrmPreventivi::btnLogoClick},
        {"cmdDatiComputer", &TfrmPreventivi::cmdDatiComputerClick},
        {"cmdNumerazione", &TfrmPreventivi::cmdNumerazioneClick},
        {"cmdGuida", &TfrmPreventivi::cmdGuidaClick},
        {"cmdEsci", &TfrmPreventivi::cmdEsciClick},
    };
    for (const auto &[name, slot] : actions)
        connect(control<QAbstractButton>(QString::fromLatin1(name)), &QAbstractButton::clicked, this, slot);
}

QString TfrmPreventivi::archivePath() const
{
    return m_lblFile->text();
}

void TfrmPreventivi::setArchiveFile(const QString &path)
{
    m_lblFile->setText(path);
}

QWidget *TfrmPreventivi::firstField() const
{
    return m_txtCliente;
}

void TfrmPreventivi::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QLinearGradient gradient(0, 0, 0, height());
    gradient.setColorAt(0, QColor(0x2E, 0x6D, 0xB4));
    gradient.setColorAt(0.45, QColor(0xC9, 0xDC, 0xF0));
    gradient.setColorAt(1, Qt::white);
    painter.fillRect(rect(), gradient);
}

void TfrmPreventivi::clearRecord()
{
    for (const char *name : kQuoteHeaderFields)
        RecordBinder::setControlText(control(QString::fromLatin1(name)), QString());
    for (int k = 1; k <= QuoteRowPages::kRowCount; ++k) {
        const QuoteRow &row = m_rows->row(k);
        for (QLineEdit *edit : {row.quantity, row.course, row.description, row.price, row.discount})
            edit->clear();
        row.amount->clear();
        row.exempt->setChecked(false);
    }
    for (QLabel *total : m_totals)
        total->clear();
    m_rows->showPage(1);
    m_chkSaldata->setChecked(false);
    clearProvinceSelection(control<QComboBox>(QStringLiteral("txtProvDitta")));
    clearProvinceSelection(control<QComboBox>(QStringLiteral("txtProvCliente")));
}

void TfrmPreventivi::clearQuote()
{
    clearRecord();
    setPosition(0);
    m_txtCliente->setFocus(Qt::OtherFocusReason);
}

void TfrmPreventivi::loadIssuer()
{
    const QStringList values = QuoteSettings(m_programDir).readIssuer();
    const auto &fields = QuoteSettings::issuerFields();
    for (std::size_t i = 0; i < fields.size(); ++i)
        RecordBinder::setControlText(control(QString::fromLatin1(fields[i].control)), values.value(int(i)));
}

QStringList TfrmPreventivi::issuerOnScreen() const
{
    QStringList values;
    for (const QuoteSettings::IssuerField &field : QuoteSettings::issuerFields())
        values.append(RecordBinder::controlText(control(QString::fromLatin1(field.control))).trimmed());
    return values;
}

void TfrmPreventivi::startOnShow()
{
    loadIssuer();
    clearQuote();
}

void TfrmPreventivi::closeEvent(QCloseEvent *event)
{
    try {
        QuoteSettings(m_programDir).writeIssuer(issuerOnScreen());
    } catch (const IniWriteError &failure) {
        // The issuer would be lost: stay open so that the user can fix the folder and close again.
        Messages::error(this, QString::fromUtf8(failure.what()));
        event->ignore();
        return;
    }
    RecordWorkspace::closeEvent(event);
}

void TfrmPreventivi::cmdNuovoClick()
{
    const QuoteSettings settings(m_programDir);
    const QString start = settings.startNumber();
    const bool withYear = settings.numbersCarryYear();
    int storedQuotes = 0;
    try {
        TArchivio archive(archivePath(), quoteLayout().size());
        storedQuotes = archive.count();
        archive.close();
    } catch (const ArchiveError &) {
        reportAccessFailure(Messages::Kind::Error);
        return;
    }
    clearQuote();
    const std::optional<QString> number = proposedQuoteNumber(start, storedQuotes, withYear, QDate::currentDate());
    if (!number) {
        reportAccessFailure(Messages::Kind::Error);
        return;
    }
    m_txtNumFatt->setText(*number);
    m_txtData->setText(Formats::today());
    m_txtCliente->setFocus(Qt::OtherFocusReason);
}

void TfrmPreventivi::prepareStore()
{
    cmdCalcolaClick();
}

bool TfrmPreventivi::checkBeforeStore()
{
    // clang-format off
    const QList<QPair<QLineEdit *, QString>> required = {
        {m_txtCliente, QStringLiteral("Attenzione: per salvare la scheda è necessario indicare il nome o la ragione "
                                      "sociale del cliente.")},
        {m_txtNumFatt, QStringLiteral("Attenzione: per salvare la scheda è necessario indicare il numero del "
                                      "preventivo.")},
        {m_txtData, QStringLiteral("Attenzione: per salvare la scheda è necessario indicare la data del preventivo.")},
    };
    // clang-format on
    for (const auto &[field, warning] : required) {
        if (!requireText(field, warning))
            return false;
    }
    if (!Formats::parseDate(m_txtData->text()).isValid())
        return refuse(m_txtData,
                      QStringLiteral("Attenzione: la data indicata non esiste.\n\r\n\rPer poter salvare la "
                                     "scheda è necessario indicare una data valida nel formato gg/mm/anno."));
    return true;
}

void TfrmPreventivi::cmdCalcolaClick()
{
    QuoteCalculation::Quote quote;
    for (int k = 1; k <= QuoteRowPages::kRowCount; ++k) {
        const QuoteRow &row = m_rows->row(k);
        quote.rows[k - 1] = {row.quantity->text(), row.price->text(), row.discount->text(), row.exempt->isChecked(),
                             row.amount->text()};
    }
    quote.vatRate = m_txtPercIva->text();
    QuoteCalculation::calculate(quote);

    for (int k = 1; k <= QuoteRowPages::kRowCount; ++k) {
        const QuoteRow &row = m_rows->row(k);
        const QuoteCalculation::Row &result = quote.rows[k - 1];
        row.quantity->setText(result.quantity);
        row.price->setText(result.price);
        row.amount->setText(result.amount);
    }
    m_txtPercIva->setText(quote.vatRate);
    const QString totals[] = {quote.totals.taxable, quote.totals.vat, quote.totals.withVat, quote.totals.exempt,
                              quote.totals.grandTotal};
    for (std::size_t i = 0; i < m_totals.size(); ++i)
        m_totals[i]->setText(totals[i]);
}

void TfrmPreventivi::impOggiClick()
{
    m_txtData->setText(Formats::today());
}

void TfrmPreventivi::btnCancDittaClick()
{
    for (const char *name : kIssuerBlock)
        RecordBinder::setControlText(control(QString::fromLatin1(name)), QString());
    control(QStringLiteral("txtDitta"))->setFocus(Qt::OtherFocusReason);
}

void TfrmPreventivi::btnIvaDittaClick()
{
    IdentifierChecks::openPartitaIva(this, control<QLineEdit>(QStringLiteral("txtIvaDitta"))->text().trimmed());
}

void TfrmPreventivi::btnCodFiscDittaClick()
{
    IdentifierChecks::openCodiceFiscale(this, control<QLineEdit>(QStringLiteral("txtCodFiscDitta"))->text().trimmed());
}

void TfrmPreventivi::btnIvaClienteClick()
{
    IdentifierChecks::openPartitaIva(this, control<QLineEdit>(QStringLiteral("txtIvaCliente"))->text().trimmed());
}

void TfrmPreventivi::btnCodFiscClienteClick()
{
    IdentifierChecks::openCodiceFiscale(this,
                                        control<QLineEdit>(QStringLiteral("txtCodFiscCliente"))->text().trimmed());
}

void TfrmPreventivi::btnLogoClick()
{
    TfrmLogo logo(m_programDir, this);
    logo.exec();
}

void TfrmPreventivi::cmdDatiComputerClick()
{
    TfrmDatiVeicolo details(this);
    details.setCallerTag(kQuotesTag);
    for (const TfrmDatiVeicolo::EventField &field : TfrmDatiVeicolo::fields()) {
        const QString value = control<QLabel>(QString::fromLatin1(field.label))->text().trimmed();
        details.findChild<QLineEdit *>(QString::fromLatin1(field.edit))->setText(value);
    }
    details.exec();
}

void TfrmPreventivi::cmdNumerazioneClick()
{
    TfrmNumerazione numbering(m_programDir, this);
    numbering.setCallerTag(kQuotesTag);
    numbering.setWindowTitle(QStringLiteral(" Impostazione inizio numerazione preventivi"));
    numbering.exec();
}

void TfrmPreventivi::cmdGuidaClick()
{
    TfrmGuida::open(this, m_programDir, QuoteGuide::title(), QuoteGuide::text());
}

void TfrmPreventivi::cmdEsciClick()
{
    close();
}
