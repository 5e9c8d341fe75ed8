/*
 * Runs the electronic invoice dialog. The constructor builds the form and fills it with proposals
 * from InvoiceSettings. Two handlers keep the invoice number in step with the date and the
 * normative reference in step with the nature. btnApplicaClick gathers the fields into
 * ElectronicInvoice::Parameters and asks ElectronicInvoice::prepare for either an invoice or a
 * refusal. A refusal naming one of the dialog's own fields warns and focuses that field; any other
 * refusal closes the dialog with m_refusedField set. A prepared invoice goes to issueInvoice,
 * whose outcome either offers a fresh number, reports a failure, or records the path, remembers
 * the choices and offers the folder before accepting.
 */
#include "gui/quotes/invoicedialog.h"

#include "core/invoices/electronicinvoice.h"
#include "core/invoices/invoicecodes.h"
#include "core/invoices/invoicenumbering.h"
#include "core/invoices/invoicetexts.h"
#include "core/numbers/formats.h"
#include "core/records/inifile.h"
#include "core/records/textfields.h"
#include "core/shell/misc.h"
#include "gui/widgets/artwork.h"
#include "gui/widgets/fieldkeys.h"
#include "gui/widgets/formhelpers.h"
#include "gui/widgets/messages.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <variant>

namespace {

// Typing limits for the number, recipient code and normative reference edits, passed to
// setTypingLimit in buildControls.
constexpr int kNumberDigits = 9;
constexpr int kRecipientCodeLength = 7;
constexpr int kReferenceLength = 100;

// The dialog's own fields, by the names the invoice's refusals give them, in the order they are asked.
// clang-format off
const QList<QPair<QString, const char *>> kParameterControls = {
    {ElectronicInvoice::Parameter::kNumber, "txtNumeroFattura"},
    {ElectronicInvoice::Parameter::kDate, "txtDataFattura"},
    {ElectronicInvoice::Parameter::kRecipientCode, "txtCodiceDestinatario"},
    {ElectronicInvoice::Parameter::kPec, "txtPec"},
    {ElectronicInvoice::Parameter::kRegime, "cboRegimeFiscale"},
    {ElectronicInvoice::Parameter::kNature, "cboNatura"},
    {ElectronicInvoice::Parameter::kNatureReference, "txtRiferimentoNormativo"},
};
// clang-format on

QComboBox *codeBox(QWidget *parent, const QString &name, const QList<InvoiceCodes::Code> &codes)
{
    // Each item shows "code - description" but keeps the bare code as its item data, which
    // selectCode searches and parameters() reads back.
    auto *box = new QComboBox(parent);
    box->setObjectName(name);
    for (const InvoiceCodes::Code &code : codes)
        box->addItem(QLatin1String(code.code) + QStringLiteral(" - ") + QString::fromUtf8(code.description),
                     QLatin1String(code.code));
    box->setMaximumWidth(460);
    return box;
}

void selectCode(QComboBox *box, const QString &code)
{
    // findData gives -1 when no item holds the code, so an unknown or empty stored code selects
    // the first item instead.
    const int index = box->findData(code);
    box->setCurrentIndex(index < 0 ? 0 : index);
}

bool isPec(const QString &text)
{
    // A single remembered recipient value is treated as a PEC address when it holds an '@' and as
    // a recipient code otherwise; fillProposals uses this test to split it between the two edits.
    return text.contains(QLatin1Char('@'));
}

} // namespace

TfrmFatturaElettronica::TfrmFatturaElettronica(const QString &programDir, const Record &quote, QWidget *parent)
    : ApplyDialog(parent, QStringLiteral("TfrmFatturaElettronica"), QStringLiteral(" Fattura elettronica"))
    , m_programDir(programDir)
    , m_quote(quote)
{
    // The controls must exist before fillProposals writes into them.
    buildControls();
    fillProposals();
}

void TfrmFatturaElettronica::buildControls()
{
    setLook(focusFieldStyle(QStringLiteral("QLineEdit")));
    auto *icon = new QLabel(this);
    icon->setPixmap(Artwork::pixmap(QStringLiteral("fattura"), QSize(40, 40)));
    auto *intro = new QLabel(QStringLiteral("La fattura elettronica viene creata dal preventivo sullo schermo, nel "
                                            "formato FatturaPA per il Sistema di Interscambio, e salvata nella "
                                            "cartella \"%1\" del programma.")
                                 .arg(invoiceFolderName()),
                             this);
    intro->setWordWrap(true);
    auto *top = new QHBoxLayout;
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addWidget(intro, 1);

    const auto edit = [this](const char *name, int limit) {
        auto *field = new QLineEdit(this);
        // The object name must match the name in kParameterControls, because the form and
        // refuseParameter find the widgets by that name.
        field->setObjectName(QLatin1String(name));
        setTypingLimit(field, limit);
        return field;
    };
    m_txtNumeroFattura = edit("txtNumeroFattura", kNumberDigits);
    m_txtDataFattura = edit("txtDataFattura", 10);
    m_txtCodiceDestinatario = edit("txtCodiceDestinatario", kRecipientCodeLength);
    m_txtPec = edit("txtPec", 256);
    m_cboRegimeFiscale = codeBox(this, QStringLiteral("cboRegimeFiscale"), InvoiceCodes::taxRegimes());
    m_cboNatura = codeBox(this, QStringLiteral("cboNatura"), InvoiceCodes::exemptNatures());
    m_txtRiferimentoNormativo = edit("txtRiferimentoNormativo", kReferenceLength);
    m_txtNumeroFattura->setFixedWidth(110);
    m_txtDataFattura->setFixedWidth(110);
    m_txtCodiceDestinatario->setFixedWidth(110);
    // The recipient code is trimmed and upper-cased with TextFields::trimmedUpperCase on any
    // change, not only when the field is left.
    normaliseText(
        m_txtCodiceDestinatario, [](const QString &text) { return TextFields::trimmedUpperCase(text); },
        NormaliseAfter::AnyChange);

    auto *form = new QFormLayout;
    // The rows follow kParameterControls, so the form shows the fields in the order the refusals
    // name them. Each caption comes from the parameter's field meaning, and findChild fetches the
    // widget built above by its object name.
    for (const auto &[parameter, control] : kParameterControls)
        form->addRow(FieldMeanings::labelOf(InvoiceTexts::invoiceMeaning(parameter), CaptionUse::Window),
                     findChild<QWidget *>(QLatin1String(control)));

    makeButtons(ButtonOrder::CancelFirst);
    applyButton()->setText(QStringLiteral("Crea fattura"));
    pressOnEnter();
    new NumberKeys(m_txtNumeroFattura, NumberKeys::Accepts::Digits);
    auto *frame = new FocusFrame(this);
    auto *chain = new EnterChain(this);
    const QList<QWidget *> fields = {m_txtNumeroFattura, m_txtDataFattura, m_txtCodiceDestinatario,  m_txtPec,
                                     m_cboRegimeFiscale, m_cboNatura,      m_txtRiferimentoNormativo};
    for (QWidget *field : fields)
        frame->add(field);
    // The Enter chain walks the same seven fields and then moves to the create button.
    chain->setChain(fields + QList<QWidget *>{applyButton()}, false);
    // Changing the nature may replace the reference text; see cboNaturaChange.
    connect(m_cboNatura, &QComboBox::currentIndexChanged, this, [this] { cboNaturaChange(); });
    // Leaving the date may replace the proposed number; see txtDataFatturaExit.
    onFieldExit(m_txtDataFattura, this, [this] { txtDataFatturaExit(); });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 14, 16, 14);
    layout->setSpacing(12);
    layout->addLayout(top);
    layout->addLayout(form);
    layout->addLayout(buttonRow());
    setFixedSize(620, 380);
}

// What the quote does not hold: the next number of this year's invoices, today, and what was used
// last time for this customer and for the issuer.
void TfrmFatturaElettronica::fillProposals()
{
    const InvoiceSettings settings(m_programDir);
    const QDate today = QDate::currentDate();
    // The year whose next number is shown is recorded so that txtDataFatturaExit can tell whether
    // the number is still the untouched proposal.
    m_proposedYear = today.year();
    m_txtNumeroFattura->setText(QString::number(settings.proposedNumber(m_proposedYear)));
    m_txtDataFattura->setText(Formats::dateText(today));
    const QString recipient = settings.recipientFor(InvoiceSettings::customerKeyOf(m_quote));
    // A stored PEC, or no stored value, leaves the code edit on InvoiceCodes::unknownRecipient().
    // The PEC edit gets the stored value only when it is a PEC. For example, a stored "a@b" gives
    // the unknown code plus PEC "a@b", while a stored "ABC1234" gives that code and an empty PEC.
    m_txtCodiceDestinatario->setText(isPec(recipient) || recipient.isEmpty() ? InvoiceCodes::unknownRecipient()
                                                                             : recipient);
    m_txtPec->setText(isPec(recipient) ? recipient : QString());
    const InvoiceSettings::Choices choices = settings.choices();
    selectCode(m_cboRegimeFiscale, choices.regime);
    {
        // Blocking signals keeps cboNaturaChange from running while m_referenceProposed still
        // belongs to no nature; the proposal is set directly below instead.
        const QSignalBlocker quiet(m_cboNatura);
        selectCode(m_cboNatura, choices.nature);
    }
    m_referenceProposed = InvoiceCodes::natureDescription(m_cboNatura->currentData().toString());
    // A reference remembered from last time takes precedence over the nature's own description.
    m_txtRiferimentoNormativo->setText(choices.natureReference.isEmpty() ? m_referenceProposed
                                                                         : choices.natureReference);
}

// Each year numbers its invoices on its own: a date moved into another year (an invoice of
// December written in January) brings that year's next number, unless the user typed one.
void TfrmFatturaElettronica::txtDataFatturaExit()
{
    const QDate date = Formats::parseDate(m_txtDataFattura->text().trimmed());
    // An unparsable date, or one in the year already proposed, changes nothing.
    if (!date.isValid() || date.year() == m_proposedYear)
        return;
    const InvoiceSettings settings(m_programDir);
    // The number is replaced only while it still equals the previous year's proposal. For example,
    // with 12 proposed for year Y and the date moved into Y+1, a field still reading 12 becomes
    // Y+1's next number, but a typed 15 stays.
    if (m_txtNumeroFattura->text() == QString::number(settings.proposedNumber(m_proposedYear)))
        m_txtNumeroFattura->setText(QString::number(settings.proposedNumber(date.year())));
    // The year is updated even when a typed number was kept, so a later move compares against this
    // year's proposal.
    m_proposedYear = date.year();
}

void TfrmFatturaElettronica::cboNaturaChange()
{
    // A reference the user wrote stays; the description of the previous nature follows the new one.
    const QString reference = m_txtRiferimentoNormativo->text().trimmed();
    const QString proposed = InvoiceCodes::natureDescription(m_cboNatura->currentData().toString());
    if (reference.isEmpty() || reference == m_referenceProposed)
        m_txtRiferimentoNormativo->setText(proposed);
    // Keeping the new description lets the next change recognise it as a proposal rather than text
    // the user wrote.
    m_referenceProposed = proposed;
}

ElectronicInvoice::Parameters TfrmFatturaElettronica::parameters() const
{
    ElectronicInvoice::Parameters parameters;
    // The values are read as they stand. Codes come from the combo boxes' item data, an unparsable
    // date becomes an invalid QDate, and today is taken afresh on each call.
    parameters.number = m_txtNumeroFattura->text();
    parameters.date = Formats::parseDate(m_txtDataFattura->text().trimmed());
    parameters.recipientCode = m_txtCodiceDestinatario->text();
    parameters.pec = m_txtPec->text();
    parameters.regime = m_cboRegimeFiscale->currentData().toString();
    parameters.nature = m_cboNatura->currentData().toString();
    parameters.natureReference = m_txtRiferimentoNormativo->text();
    parameters.today = QDate::currentDate();
    return parameters;
}

bool TfrmFatturaElettronica::refuseParameter(const QString &field, const QString &message)
{
    // The function returns true after warning and focusing the control when the field is one of
    // the dialog's own. It returns false, showing nothing, for any other field, leaving the
    // message to the caller.
    for (const auto &[parameter, control] : kParameterControls) {
        if (parameter != field)
            continue;
        Messages::warning(this, message);
        findChild<QWidget *>(QLatin1String(control))->setFocus(Qt::OtherFocusReason);
        return true;
    }
    return false;
}

void TfrmFatturaElettronica::btnApplicaClick()
{
    // prepare yields exactly one of the two: a complete invoice, or a refusal carrying a field
    // name and a message.
    const std::variant<ElectronicInvoice::Invoice, ElectronicInvoice::Refusal> prepared =
        ElectronicInvoice::prepare(m_quote, parameters());
    if (const auto *refusal = std::get_if<ElectronicInvoice::Refusal>(&prepared)) {
        if (refuseParameter(refusal->field, refusal->message))
            return;
        // A datum of the quote: the workspace shows it, and gets the focus there once this closes.
        Messages::warning(this, refusal->message);
        m_refusedField = refusal->field;
        // Rejecting rather than accepting marks that no invoice was issued.
        reject();
        return;
    }
    const ElectronicInvoice::Invoice &invoice = std::get<ElectronicInvoice::Invoice>(prepared);
    const IssuedInvoice issued = issueInvoice(m_programDir, invoice);
    switch (issued.kind) {
    // The number is already taken in the invoice's year. The first free number replaces it and the
    // dialog stays open, so the user must press again to issue.
    case IssuedInvoice::Kind::NumberUsed: {
        const QString next = QString::number(InvoiceSettings(m_programDir).proposedNumber(invoice.date.year()));
        m_txtNumeroFattura->setText(next);
        refuseParameter(ElectronicInvoice::Parameter::kNumber,
                        QStringLiteral("Attenzione: il numero di fattura %1 è già stato utilizzato per un'altra "
                                       "fattura dell'anno %2.\n\r\n\rIl primo numero libero, %3, è stato inserito: "
                                       "premere Crea fattura per emettere la fattura con questo numero.")
                            .arg(invoice.number)
                            .arg(invoice.date.year())
                            .arg(next));
        return;
    }
    // A failed write keeps the dialog open with everything as typed.
    case IssuedInvoice::Kind::Failed:
        Messages::error(this,
                        QStringLiteral("Attenzione: non è stato possibile creare la fattura elettronica: "
                                       "%1.\n\r\n\rNessun file è stato scritto e il numero %2 resta libero.")
                            .arg(issued.reason, invoice.number));
        return;
    case IssuedInvoice::Kind::Written: break;
    }
    // Only a written invoice reaches this point. Its path is kept for writtenPath() and for
    // offerFolder.
    m_writtenPath = issued.path;
    // Choices are remembered only after a successful write, so a refused or failed attempt leaves
    // last time's proposals in place.
    rememberChoices();
    offerFolder(invoice.number);
    accept();
}

// What was chosen is proposed again next time; failing to keep it costs only that proposal.
void TfrmFatturaElettronica::rememberChoices() const
{
    try {
        const InvoiceSettings settings(m_programDir);
        settings.rememberChoices({m_cboRegimeFiscale->currentData().toString(), m_cboNatura->currentData().toString(),
                                  m_txtRiferimentoNormativo->text().trimmed()});
        const QString pec = m_txtPec->text().trimmed();
        const QString code = m_txtCodiceDestinatario->text();
        // A recipient is remembered only when the user gave a PEC or a code other than the unknown
        // one. A PEC takes precedence over the code, which matches how fillProposals splits the
        // stored value back.
        if (!pec.isEmpty() || code != InvoiceCodes::unknownRecipient())
            settings.rememberRecipient(InvoiceSettings::customerKeyOf(m_quote), pec.isEmpty() ? code : pec);
    } catch (const IniWriteError &) {
    }
}

void TfrmFatturaElettronica::offerFolder(const QString &number)
{
    // The folder is taken from the written path rather than rebuilt from m_programDir.
    const QString folder = QFileInfo(m_writtenPath).absolutePath();
    if (!Messages::confirm(this,
                           QStringLiteral("La fattura elettronica n. %1 è stata salvata nel file \"%2\" della "
                                          "cartella \"%3\".\n\r\n\rAprire la cartella?")
                               .arg(number, QFileInfo(m_writtenPath).fileName(), invoiceFolderName())))
        return;
    // The folder is wrapped in quotes and given native separators before it is handed to
    // TMisc::Open.
    TMisc::Open(QLatin1Char('"') + QDir::toNativeSeparators(folder) + QLatin1Char('"'));
}
