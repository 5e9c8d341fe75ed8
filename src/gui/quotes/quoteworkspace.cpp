/*
 * Runs the quote workspace once its window is built: it wires the buttons, keeps the issuer block
 * in the quote settings file, proposes numbers for new quotes and checks a quote before it is
 * stored. The issuer is loaded on showing and written back on closing. A new quote gets its number
 * from the settings and the count of quotes already stored. Storing, printing, previewing, PDF and
 * the electronic invoice all run calculate() first. It reads the thirty rows from QuoteRowPages,
 * hands them to QuoteCalculation and writes the normalised figures and five totals back only when
 * nothing was too large. A number another workstation has already stored is caught under the
 * archive lock by appendClash, then appendRefused offers the first free one.
 */
#include "gui/quotes/quoteworkspace.h"

#include "core/numbers/formats.h"
#include "core/quotes/quotecalculation.h"
#include "core/quotes/quoteguide.h"
#include "core/quotes/quotemeanings.h"
#include "core/quotes/quoterecord.h"
#include "core/quotes/quotesettings.h"
#include "core/records/archive.h"
#include "core/records/inifile.h"
#include "core/records/textfields.h"
#include "gui/customers/checkwindows.h"
#include "gui/documents/documentactions.h"
#include "gui/export/exportwindow.h"
#include "gui/quotes/eventdialog.h"
#include "gui/quotes/invoicedialog.h"
#include "gui/quotes/logodialog.h"
#include "gui/quotes/numberingdialog.h"
#include "gui/quotes/quoterows.h"
#include "gui/search/searchwiring.h"
#include "gui/widgets/guidewindow.h"
#include "gui/widgets/fieldkeys.h"
#include "gui/widgets/formhelpers.h"
#include "gui/widgets/provincebox.h"

#include <QCheckBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>

namespace {

// The record fields a new quote keeps: the issuer, payment terms, bank, IBAN and VAT rate, being
// the restaurant's standing data kept in the settings file.
QStringList standingFields()
{
    QStringList names;
    // The names are the stored field names without the "txt" prefix their controls carry;
    // loadIssuer and issuerOnScreen add the prefix to reach the edits.
    for (const QuoteSettings::IssuerField &field : QuoteSettings::issuerFields())
        names.append(QString::fromLatin1(field.field));
    return names;
}

// What btnCancDitta empties: the issuer block, without the payment terms, bank, IBAN and VAT rate.
const char *const kIssuerBlock[] = {
    "txtDitta",    "txtViaDitta",     "txtCapDitta", "txtCittaDitta", "txtProvDitta",
    "txtIvaDitta", "txtCodFiscDitta", "txtLibero01", "txtLibero02",
};

// Used by the four check buttons, so a tax code or VAT number is checked without surrounding
// blanks.
QString trimmedText(const QLineEdit *edit)
{
    return TextFields::trimmed(edit->text());
}

} // namespace

// The call order matters: buildControls creates every control, and applyFieldRules and
// applyEnterChains then find those controls by object name, so neither could run before it.
TfrmPreventivi::TfrmPreventivi(const QString &programDir, QWidget *parent)
    : RecordWorkspace(quoteLayout(), programDir, parent)
{
    setWindowFlags(Qt::Window);
    setObjectName(QStringLiteral("TfrmPreventivi"));
    setWindowTitle(QStringLiteral(" Tavolenza - Archivio Preventivi"));
    buildControls();
    bindRecord();
    applyFieldRules();
    applyEnterChains();

    // Failures of the first and store kinds are reported in warning boxes.
    FailureBoxes boxes;
    boxes.first = Messages::Kind::Warning;
    boxes.store = Messages::Kind::Warning;
    setFailureBoxes(boxes);
}

// Maps each button's object name to its handler; the search actions from SearchWiring are appended
// after the workspace's own.
QList<RecordWorkspace::ButtonAction> TfrmPreventivi::buttonActions()
{
    // A quote goes out with its figures: they are worked out first as Salva does, and a calculation
    // that refuses (an amount too large for its field) has told why and makes no document.
    const auto figuresFirst = [this](void (*document)(QWidget *, const QString &)) {
        // The document function is captured by value, so each of the three document buttons gets
        // its own closure, and the document is made only when calculate() returns true.
        return [this, document] {
            if (calculate())
                document(this, programDir());
        };
    };
    QList<ButtonAction> actions = {
        {"cmdCalcola", [this] { cmdCalcolaClick(); }},
        {"impOggi", [this] { impOggiClick(); }},
        {"btnCancDitta", [this] { btnCancDittaClick(); }},
        {"btnIvaDitta", [this] { btnIvaDittaClick(); }},
        {"btnCodFiscDitta", [this] { btnCodFiscDittaClick(); }},
        {"btnIvaCliente", [this] { btnIvaClienteClick(); }},
        {"btnCodFiscCliente", [this] { btnCodFiscClienteClick(); }},
        {"btnLogo", [this] { btnLogoClick(); }},
        {"cmdDatiComputer", [this] { cmdDatiComputerClick(); }},
        {"cmdNumerazione", [this] { cmdNumerazioneClick(); }},
        {"cmdGuida", [this] { cmdGuidaClick(); }},
        {"cmdStampa", figuresFirst(DocumentActions::quotePrint)},
        {"cmdAnteprima", figuresFirst(DocumentActions::quotePreview)},
        {"cmdPDF", figuresFirst(DocumentActions::quotePdf)},
        {"cmdEsporta", [this] { runModal(new TfrmExpPreventivi(this, programDir(), archivePath())); }},
        {"cmdFatturaElettronica", [this] { cmdFatturaElettronicaClick(); }},
    };
    actions += SearchWiring::quoteWorkspace(this);
    return actions;
}

QString TfrmPreventivi::archivePath() const
{
    return m_archivePath;
}

// The path is kept for archive access and also written to the hidden lblFile label.
void TfrmPreventivi::setArchiveFile(const QString &path)
{
    m_archivePath = path;
    m_lblFile->setText(path);
}

QWidget *TfrmPreventivi::firstField() const
{
    return m_txtCliente;
}

// Paints a vertical gradient from dark blue at the top, through light blue at 45% of the height,
// to white at the bottom.
void TfrmPreventivi::paintEvent(QPaintEvent *)
{
    paintTopDownGradient(this, {{0, QColor(0x2E, 0x6D, 0xB4)}, {0.45, QColor(0xC9, 0xDC, 0xF0)}, {1, Qt::white}});
}

QStringList TfrmPreventivi::fieldsKeptByNew() const
{
    return standingFields();
}

// Hands clearFields the standing field list, the same list fieldsKeptByNew returns, then turns
// back to the first row page and drops any selection left in the issuer's province box.
void TfrmPreventivi::clearRecord()
{
    clearFields(standingFields());
    m_rows->showPage(1);
    control<ProvinceBox>(QStringLiteral("txtProvDitta"))->clearSelection();
}

void TfrmPreventivi::clearQuote()
{
    clearRecord();
    // The position is set to 0 and the focus goes to the customer name, where a new quote is
    // started.
    setPosition(0);
    m_txtCliente->setFocus(Qt::OtherFocusReason);
}

// The values come back in the order of issuerFields; QStringList::value gives an empty string past
// its end, so a settings file with fewer values leaves the remaining issuer edits empty.
void TfrmPreventivi::loadIssuer()
{
    const QStringList values = QuoteSettings(programDir()).readIssuer();
    const auto &fields = QuoteSettings::issuerFields();
    for (std::size_t i = 0; i < fields.size(); ++i)
        RecordBinder::setControlText(control(QStringLiteral("txt") + QLatin1StringView(fields[i].field)),
                                     values.value(int(i)));
}

// Collects the trimmed issuer edits in the same order loadIssuer fills them, so writeIssuer gets
// them in that order.
QStringList TfrmPreventivi::issuerOnScreen() const
{
    QStringList values;
    for (const QuoteSettings::IssuerField &field : QuoteSettings::issuerFields())
        values.append(TextFields::trimmed(
            RecordBinder::controlText(control(QStringLiteral("txt") + QLatin1StringView(field.field)))));
    return values;
}

// The issuer is loaded before the quote is cleared, so the first quote shown starts from the
// issuer saved at the last closing.
void TfrmPreventivi::startOnShow()
{
    loadIssuer();
    clearQuote();
}

// A settings file that cannot be written must not keep the user in the workspace: the failure is
// told, and the file stays as it was on disk.
void TfrmPreventivi::workspaceClosing()
{
    try {
        // Only an IniWriteError is caught; after the message this method returns normally and the
        // closing goes on.
        QuoteSettings(programDir()).writeIssuer(issuerOnScreen());
    } catch (const IniWriteError &failure) {
        Messages::error(this,
                        QStringLiteral("Attenzione: non è stato possibile salvare i dati della Ditta emittente "
                                       "nel file \"%1\": %2.\n\r\n\rAl prossimo accesso saranno proposti i "
                                       "dati salvati in precedenza.")
                            .arg(QuoteSettings::fileName(), failure.reason()));
    }
}

// The archive is opened only to count the stored quotes and is closed again; a failure there
// returns false before anything on screen changes.
bool TfrmPreventivi::startNewRecord()
{
    const QuoteSettings settings(programDir());
    const QString start = settings.startNumber();
    const bool withYear = settings.numbersCarryYear();
    int storedQuotes = 0;
    try {
        TArchivio archive(archivePath(), quoteLayout().size());
        storedQuotes = archive.count();
        archive.close();
    } catch (const ArchiveError &) {
        reportAccessFailure(Messages::Kind::Error);
        return false;
    }
    clearQuote();
    // The proposal depends on the starting number, the stored count, whether numbers carry the
    // year and today's date. When no number can be proposed the screen has already been cleared by
    // then.
    const std::optional<QString> number = proposedQuoteNumber(start, storedQuotes, withYear, QDate::currentDate());
    if (!number) {
        reportAccessFailure(Messages::Kind::Error);
        return false;
    }
    m_txtNumFatt->setText(*number);
    m_txtData->setText(Formats::today());
    m_txtCliente->setFocus(Qt::OtherFocusReason);
    return true;
}

void TfrmPreventivi::prepareStore()
{
    // The flag carries the outcome to checkBeforeStore, which refuses without a second message
    // because calculate() has already told the user.
    m_calculationRefused = !calculate();
}

bool TfrmPreventivi::checkBeforeStore()
{
    if (m_calculationRefused)
        return false; // already told: nothing wrong may be stored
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
        // The fields are checked in list order (customer, number, date), and the first empty one
        // stops the check with its own warning.
        if (!requireText(field, warning))
            return false;
    }
    // A date that is typed but does not parse to a valid date is refused here, after the emptiness
    // check.
    if (!Formats::parseDate(m_txtData->text()).isValid())
        return refuse(m_txtData,
                      QStringLiteral("Attenzione: la data indicata non esiste.\n\r\n\rPer poter salvare la "
                                     "scheda è necessario indicare una data valida nel formato gg/mm/anno."));
    return true;
}

void TfrmPreventivi::cmdCalcolaClick()
{
    calculate();
}

// False when an amount would not fit its field: the quote stays as it was and the user is told.
bool TfrmPreventivi::calculate()
{
    // Every row's texts are copied, empty rows included, so the calculation always sees all thirty
    // rows in row order.
    QuoteCalculation::Quote quote;
    for (int k = 1; k <= QuoteRowPages::kRowCount; ++k) {
        const QuoteRow &row = m_rows->row(k);
        quote.rows[k - 1] = {row.quantity->text(), row.price->text(), row.discount->text(), row.exempt->isChecked(),
                             row.amount->text()};
    }
    quote.vatRate = m_txtPercIva->text();
    const QuoteCalculation::Outcome outcome = QuoteCalculation::calculate(quote);
    // On a refusal the method returns before the write-back, so no row or total on screen changes.
    if (outcome.kind == QuoteCalculation::Outcome::Kind::TooLarge) {
        refuseTooLarge(outcome);
        return false;
    }

    // Quantity, price and amount are written back in the form the calculation gave them; the
    // discount and the exempt box are left as typed.
    for (int k = 1; k <= QuoteRowPages::kRowCount; ++k) {
        const QuoteRow &row = m_rows->row(k);
        const QuoteCalculation::Row &result = quote.rows[k - 1];
        row.quantity->setText(result.quantity);
        row.price->setText(result.price);
        row.amount->setText(result.amount);
    }
    m_txtPercIva->setText(quote.vatRate);
    // Written in this order (taxable, VAT, with VAT, exempt, grand total) to match the order
    // m_totals is filled in when the totals block is built.
    const QString totals[] = {quote.totals.taxable, quote.totals.vat, quote.totals.withVat, quote.totals.exempt,
                              quote.totals.grandTotal};
    for (std::size_t i = 0; i < m_totals.size(); ++i)
        m_totals[i]->setText(totals[i]);
    return true;
}

void TfrmPreventivi::refuseTooLarge(const QuoteCalculation::Outcome &outcome)
{
    const QString limit = QStringLiteral(" è troppo grande per essere archiviato: gli importi hanno al massimo sette "
                                         "cifre prima della virgola.");
    // A positive row names the row that overflowed; its page is shown first, e.g. row 12 gives (12
    // - 1) / 5 + 1 = 3, and then the focus goes to its quantity.
    if (outcome.row > 0) {
        const QuoteRow &row = m_rows->row(outcome.row);
        m_rows->showPage((outcome.row - 1) / QuoteRowPages::kRowsPerPage + 1);
        refuse(row.quantity,
               QStringLiteral("Attenzione: l'importo della riga %1").arg(outcome.row) + limit
                   + QStringLiteral("\n\r\n\rControllare la quantità, il prezzo e lo sconto della riga."));
        return;
    }
    // The total is named as its field is captioned on screen.
    const char *const totalFields[] = {"TotImponibile", "TotImposta", "TotIva", "TotEsente", "TotFattura"};
    // outcome.total indexes totalFields, and the total's window caption is taken from that field's
    // meaning. No field is focused for a total, only the warning is shown.
    const QString totalName =
        FieldMeanings::captionOf(quoteMeaning(totalFields[int(outcome.total)]), CaptionUse::Window);
    Messages::warning(this,
                      QStringLiteral("Attenzione: l'importo \"%1\"").arg(totalName) + limit
                          + QStringLiteral("\n\r\n\rControllare le quantità e i prezzi degli articoli."));
}

// Two workstations may propose the same number for a new quote: the second to store it is stopped
// here, under the archive's lock, and offered the next number nobody has used.
TArchivio::Clash TfrmPreventivi::appendClash(const Record &record) const
{
    // The number and its field layout are captured by value, so the returned predicate still works
    // after this call has returned.
    const QString number = record.text(u"NumFatt");
    const Field field = quoteLayout().field(u"NumFatt");
    return [number, field](const char *stored) {
        // The stored number is decoded straight from the record's bytes at the field's offset and
        // capacity, then compared with the typed one through sameQuoteNumber.
        return sameQuoteNumber(TextFields::decode(TextEncoding::LengthPrefixed, stored + field.offset, field.capacity),
                               number);
    };
}

void TfrmPreventivi::appendRefused(const Record &record)
{
    // Every stored quote number is collected so the next free number can be worked out from them.
    const QString number = record.text(u"NumFatt");
    const Field field = quoteLayout().field(u"NumFatt");
    QStringList used;
    try {
        const TArchivio archive(archivePath(), quoteLayout().size());
        archive.scan([&](int, const char *stored) {
            used << TextFields::decode(TextEncoding::LengthPrefixed, stored + field.offset, field.capacity);
            return true;
        });
    } catch (const ArchiveError &) {
        // Without the list no number can be proposed; the one typed is refused all the same.
    }
    QString warning =
        QStringLiteral("Attenzione: il numero di preventivo %1 è già stato utilizzato per un altro preventivo in "
                       "archivio.")
            .arg(number);
    // When a free number exists it replaces the typed one, so pressing Salva again stores the
    // quote under it; refuse then puts the focus on the number either way.
    if (const std::optional<QString> next = nextFreeQuoteNumber(number, used)) {
        m_txtNumFatt->setText(*next);
        warning += QStringLiteral("\n\r\n\rIl primo numero libero, %1, è stato inserito nella scheda: premere Salva "
                                  "per archiviare il preventivo con questo numero.")
                       .arg(*next);
    } else {
        warning += QStringLiteral("\n\r\n\rIndicare un altro numero e premere Salva.");
    }
    refuse(m_txtNumFatt, warning);
}

void TfrmPreventivi::impOggiClick()
{
    m_txtData->setText(Formats::today());
}

void TfrmPreventivi::btnCancDittaClick()
{
    for (const char *name : kIssuerBlock)
        RecordBinder::setControlText(control(QString::fromLatin1(name)), QString());
    // Only the issuer block in kIssuerBlock is emptied; the focus then goes back to its first edit
    // for retyping.
    control(QStringLiteral("txtDitta"))->setFocus(Qt::OtherFocusReason);
}

void TfrmPreventivi::btnIvaDittaClick()
{
    IdentifierChecks::openPartitaIva(this, trimmedText(control<QLineEdit>(QStringLiteral("txtIvaDitta"))));
}

void TfrmPreventivi::btnCodFiscDittaClick()
{
    IdentifierChecks::openCodiceFiscale(this, trimmedText(control<QLineEdit>(QStringLiteral("txtCodFiscDitta"))));
}

void TfrmPreventivi::btnIvaClienteClick()
{
    IdentifierChecks::openPartitaIva(this, trimmedText(control<QLineEdit>(QStringLiteral("txtIvaCliente"))));
}

void TfrmPreventivi::btnCodFiscClienteClick()
{
    IdentifierChecks::openCodiceFiscale(this, trimmedText(control<QLineEdit>(QStringLiteral("txtCodFiscCliente"))));
}

void TfrmPreventivi::btnLogoClick()
{
    // The logo dialog is modal and lives only for this call.
    TfrmLogo logo(programDir(), this);
    logo.exec();
}

void TfrmPreventivi::cmdDatiComputerClick()
{
    TfrmDatiVeicolo details(this);
    details.setCaller({Caller::Window::Preventivi});
    // Copies the trimmed text of each hidden event label into the matching edit of the dialog
    // before it opens. Which label goes to which edit comes from TfrmDatiVeicolo::fields().
    for (const TfrmDatiVeicolo::EventField &field : TfrmDatiVeicolo::fields()) {
        const QString value = TextFields::trimmed(control<QLabel>(QString::fromLatin1(field.label))->text());
        setTextWhole(details.findChild<QLineEdit *>(QString::fromLatin1(field.edit)), value);
    }
    details.exec();
}

void TfrmPreventivi::cmdNumerazioneClick()
{
    TfrmNumerazione numbering(programDir(), this);
    numbering.setCaller({Caller::Window::Preventivi});
    numbering.setWindowTitle(QStringLiteral(" Impostazione inizio numerazione preventivi"));
    // The same numbering dialog, opened with this window as caller and a title naming quotes.
    numbering.exec();
}

void TfrmPreventivi::cmdGuidaClick()
{
    TfrmGuida::open(this, programDir(), QuoteGuide::title(), QuoteGuide::textWithInvoices());
}

// The invoice is made from the quote as storing it would be: the figures are computed first, so the
// screen shows the amounts the file will carry.
void TfrmPreventivi::cmdFatturaElettronicaClick()
{
    if (!calculate())
        return;
    TfrmFatturaElettronica invoice(programDir(), recordOnScreen(), this);
    invoice.exec();
    // A non-empty refused field name means the invoice dialog found a field it could not use; that
    // field is focused on return.
    if (!invoice.refusedField().isEmpty())
        focusField(invoice.refusedField());
}

// Puts the focus on the control of a stored field, showing the page of its row first.
void TfrmPreventivi::focusField(const QString &fieldName)
{
    // Fields without a bound control are ignored.
    QWidget *field = binder().control(fieldName);
    if (!field)
        return;
    // Article fields map to a row number; e.g. row 6 gives (6 - 1) / 5 + 1 = 2, the second page.
    if (const int row = articleRowOf(fieldName); row > 0)
        m_rows->showPage((row - 1) / QuoteRowPages::kRowsPerPage + 1);
    field->setFocus(Qt::OtherFocusReason);
}
