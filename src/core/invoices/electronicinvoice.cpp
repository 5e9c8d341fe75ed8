/*
 * Checks a quote record and the parameters asked at issue time against the electronic invoice
 * format, builds an Invoice from them, and writes that Invoice as XML. prepare runs the readers in
 * a fixed order, and every check throws Refused at the first fault; prepare catches it and returns
 * it as a Refusal that names the field to focus. readLines must run before requireNature and
 * summarize, because both walk the lines, and summarize sets the total that the writers print.
 * toXml drives Writer through the header, the general data, the goods and services and the
 * payment, and each step must close every element it opens.
 */
#include "core/invoices/electronicinvoice.h"

#include "core/customers/validators.h"
#include "core/invoices/invoicecodes.h"
#include "core/invoices/invoicetexts.h"
#include "core/numbers/numbertext.h"
#include "core/quotes/quotecalculation.h"
#include "core/records/recordlayout.h"
#include "core/records/textfields.h"

#include <QRegularExpression>
#include <QXmlStreamWriter>

namespace ElectronicInvoice {

namespace {

// Both namespaces are declared on the root element in toXml, with the prefixes "ds" and "p".
const QString kFatturaNamespace = QStringLiteral("http://ivaservizi.agenziaentrate.gov.it/docs/xsd/fatture/v1.2");
const QString kSignatureNamespace = QStringLiteral("http://www.w3.org/2000/09/xmldsig#");

// Thrown by the checks below and turned into the Refusal that prepare() returns.
struct Refused final {
    Refusal refusal;
};

// Never returns, so a check stops at its first fault and the rest of prepare is skipped until its
// catch.
[[noreturn]] void refuse(const QString &field, const QString &message)
{
    throw Refused{{field, message}};
}

// The message is built from the field's caption, so the field name must be one InvoiceTexts can
// caption.
[[noreturn]] void refuseMissing(const QString &field)
{
    refuse(field,
           QStringLiteral("Attenzione: per emettere la fattura elettronica è necessario indicare %1.")
               .arg(InvoiceTexts::caption(field)));
}

// The expression is compiled on each call, and anchoredPattern makes it match the whole text:
// "123456789012" fails "[0-9]{11}" instead of matching its first eleven digits.
bool matches(const QString &text, const char *pattern)
{
    const QRegularExpression expression(QRegularExpression::anchoredPattern(QLatin1String(pattern)));
    return expression.match(text).hasMatch();
}

// A text of the format's Latin types, `longest` characters at most.
QString latinText(const QString &field, const QString &value, int longest)
{
    // latin gives nothing when the value holds a character the format refuses; the length is then
    // counted on the converted text, so the limit applies to what is written.
    const std::optional<QString> text = InvoiceTexts::latin(value);
    if (!text)
        refuse(field,
               QStringLiteral("Attenzione: %1 contiene il carattere \"%2\", che la fattura elettronica non "
                              "ammette.\n\r\n\rSostituirlo e riprovare.")
                   .arg(InvoiceTexts::caption(field), InvoiceTexts::firstRefusedCharacter(value)));
    if (text->size() > longest)
        refuse(field,
               QStringLiteral("Attenzione: %1 supera la lunghezza massima di %2 caratteri ammessa dalla "
                              "fattura elettronica.")
                   .arg(InvoiceTexts::caption(field))
                   .arg(longest));
    return *text;
}

QString requiredLatinText(const Record &quote, const QString &field, int longest)
{
    const QString value = quote.text(field);
    if (value.isEmpty())
        refuseMissing(field);
    return latinText(field, value, longest);
}

// Eleven digits are checked with the VAT-number rule, and any other text with the tax-code check,
// where only a Valid verdict passes.
bool isCodiceFiscaleValid(const QString &code)
{
    if (matches(code, "[0-9]{11}"))
        return Validators::isPartitaIvaValid(code);
    return Validators::checkCodiceFiscale(code).verdict == Validators::Verdict::Valid;
}

void requireValidVat(const QString &field, const QString &vat)
{
    if (!Validators::isPartitaIvaValid(vat))
        refuse(field,
               QStringLiteral("Attenzione: %1 (%2) non è valido: la fattura elettronica richiede un numero "
                              "di partita IVA corretto di 11 cifre.")
                   .arg(InvoiceTexts::caption(field), vat));
}

void requireValidTaxCode(const QString &field, const QString &code)
{
    if (!isCodiceFiscaleValid(code))
        refuse(field, QStringLiteral("Attenzione: %1 (%2) non è valido.").arg(InvoiceTexts::caption(field), code));
}

// A code of a fixed form (postcode, province), in capitals: missing or of another form is refused,
// `rule` saying which form it must have.
QString requiredCode(const Record &quote, const QString &field, const char *pattern, const char *rule)
{
    // Trimmed and upper-cased before the pattern is tried, so " mi " becomes "MI" and passes
    // "[A-Z]{2}".
    const QString value = TextFields::trimmedUpperCase(quote.text(field));
    if (value.isEmpty())
        refuseMissing(field);
    if (!matches(value, pattern))
        refuse(field,
               QStringLiteral("Attenzione: %1 (%2) %3.")
                   .arg(InvoiceTexts::caption(field), value, QString::fromUtf8(rule)));
    return value;
}

// The address block of the issuer ("Ditta") or of the customer ("Cliente").
void readAddress(const Record &quote, const QString &suffix, Party &party)
{
    // The field names are a prefix plus the suffix, such as "ViaDitta" or "CapCliente", and these
    // are the names a refusal reports.
    party.street = requiredLatinText(quote, QStringLiteral("Via") + suffix, 60);
    party.postcode =
        requiredCode(quote, QStringLiteral("Cap") + suffix, "[0-9]{5}", "deve essere composto da cinque cifre");
    party.town = requiredLatinText(quote, QStringLiteral("Citta") + suffix, 60);
    const QString provinceField = QStringLiteral("Prov") + suffix;
    party.province = requiredCode(quote, provinceField, "[A-Z]{2}", "deve essere la sigla di due lettere");
    // Refused because the writer always puts "IT" as Nazione, so a foreign province could not be
    // written correctly.
    if (party.province == QLatin1String("EE"))
        refuse(provinceField,
               QStringLiteral("Attenzione: la fattura elettronica di questo programma è riservata a "
                              "clienti e ditte con sede in Italia: la provincia non può essere EE."));
}

Party readIssuer(const Record &quote)
{
    Party issuer;
    issuer.name = requiredLatinText(quote, QStringLiteral("Ditta"), 80);
    // Kept untrimmed and unchanged, because it goes into IdCodice, IdTrasmittente and the file
    // name; the issuer must have one, while its tax code is optional.
    issuer.vatNumber = quote.text(u"IvaDitta");
    if (issuer.vatNumber.isEmpty())
        refuseMissing(QStringLiteral("IvaDitta"));
    requireValidVat(QStringLiteral("IvaDitta"), issuer.vatNumber);
    issuer.taxCode = TextFields::trimmedUpperCase(quote.text(u"CodFiscDitta"));
    if (!issuer.taxCode.isEmpty())
        requireValidTaxCode(QStringLiteral("CodFiscDitta"), issuer.taxCode);
    readAddress(quote, QStringLiteral("Ditta"), issuer);
    return issuer;
}

Party readCustomer(const Record &quote)
{
    Party customer;
    customer.name = requiredLatinText(quote, QStringLiteral("Cliente"), 80);
    customer.vatNumber = quote.text(u"IvaCliente");
    customer.taxCode = TextFields::trimmedUpperCase(quote.text(u"CodFiscCliente"));
    // The customer needs at least one of the two codes, and the refusal names IvaCliente;
    // whichever codes are present are each validated.
    if (customer.vatNumber.isEmpty() && customer.taxCode.isEmpty())
        refuse(QStringLiteral("IvaCliente"),
               QStringLiteral("Attenzione: per emettere la fattura elettronica è necessario indicare la partita IVA "
                              "o il codice fiscale del cliente."));
    if (!customer.vatNumber.isEmpty())
        requireValidVat(QStringLiteral("IvaCliente"), customer.vatNumber);
    if (!customer.taxCode.isEmpty())
        requireValidTaxCode(QStringLiteral("CodFiscCliente"), customer.taxCode);
    readAddress(quote, QStringLiteral("Cliente"), customer);
    return customer;
}

void readParameters(const Parameters &parameters, Invoice &invoice)
{
    invoice.number = parameters.number.trimmed();
    if (invoice.number.isEmpty())
        refuseMissing(Parameter::kNumber);
    // One to nine digits with no leading zero: "7" and "123456789" pass, "07", "0" and "12a" fail.
    if (!matches(invoice.number, "[1-9][0-9]{0,8}"))
        refuse(Parameter::kNumber,
               QStringLiteral("Attenzione: il numero della fattura deve essere un numero intero "
                              "maggiore di zero, senza altri caratteri."));
    invoice.date = parameters.date;
    if (!invoice.date.isValid())
        refuse(Parameter::kDate,
               QStringLiteral("Attenzione: la data della fattura non esiste.\n\r\n\rIndicare una "
                              "data valida nel formato gg/mm/anno."));
    // Dates before 1970 are refused too; when today is invalid, only that lower bound is checked.
    if (invoice.date < QDate(1970, 1, 1) || (parameters.today.isValid() && invoice.date > parameters.today))
        refuse(Parameter::kDate,
               QStringLiteral("Attenzione: la data della fattura non può essere successiva alla "
                              "data odierna."));
    invoice.pec = parameters.pec.trimmed();
    invoice.recipientCode = TextFields::trimmedUpperCase(parameters.recipientCode);
    // An empty code is replaced by the unknown-recipient code before the pattern is tried, so
    // leaving it blank never fails.
    if (invoice.recipientCode.isEmpty())
        invoice.recipientCode = InvoiceCodes::unknownRecipient();
    if (!matches(invoice.recipientCode, "[A-Z0-9]{7}"))
        refuse(Parameter::kRecipientCode,
               QStringLiteral("Attenzione: il codice destinatario deve essere composto "
                              "da sette lettere o cifre (0000000 se non è noto)."));
    if (!invoice.pec.isEmpty()) {
        if (invoice.recipientCode != InvoiceCodes::unknownRecipient())
            refuse(Parameter::kPec,
                   QStringLiteral("Attenzione: l'indirizzo PEC si indica solo quando il codice "
                                  "destinatario è 0000000."));
        if (invoice.pec.size() > 256
            || !matches(invoice.pec, "[A-Za-z0-9!#$%&'*+/=?^_`{|}~.-]+@[A-Za-z0-9-]+(\\.[A-Za-z0-9-]+)+"))
            refuse(Parameter::kPec,
                   QStringLiteral("Attenzione: l'indirizzo PEC del cliente (%1) non è valido.").arg(invoice.pec));
    }
    invoice.regime = parameters.regime;
    if (!InvoiceCodes::isTaxRegime(invoice.regime))
        refuse(Parameter::kRegime, QStringLiteral("Attenzione: scegliere il regime fiscale della Ditta emittente."));
}

// The figures of the quote, computed as storing it computes them.
QuoteCalculation::Quote calculatedFigures(const Record &quote)
{
    // The same calculation that storing uses, so the invoice figures equal the saved quote's;
    // figures is returned after calculate has run on it.
    QuoteCalculation::Quote figures = QuoteCalculation::fromRecord(quote);
    const QuoteCalculation::Outcome outcome = QuoteCalculation::calculate(figures);
    if (outcome.kind == QuoteCalculation::Outcome::Kind::TooLarge) {
        // A positive row blames that row's quantity field. Otherwise the totals are too large and
        // PercIva is named; refuse does not return, so the second call runs only without a row.
        if (outcome.row > 0)
            refuse(numberedName(u"Quant", outcome.row),
                   QStringLiteral("Attenzione: l'importo della riga %1 è troppo grande per essere archiviato.\n\r\n\r"
                                  "Controllare la quantità, il prezzo e lo sconto della riga.")
                       .arg(outcome.row));
        refuse(QStringLiteral("PercIva"),
               QStringLiteral("Attenzione: i totali del preventivo sono troppo grandi per "
                              "essere archiviati."));
    }
    if (outcome.kind == QuoteCalculation::Outcome::Kind::Unreadable) {
        // The quantity, price and discount of each row are tried in that order, row by row, and
        // the first non-empty text that NumberText cannot parse is refused. When none fails, the
        // VAT rate is blamed.
        for (int k = 1; k <= QuoteCalculation::rowCount; ++k) {
            for (const char16_t *family : {u"Quant", u"Prezzo", u"PercSconto"}) {
                const QString field = numberedName(family, k);
                const QString text = quote.text(field);
                if (!text.isEmpty() && !NumberText::parse(text))
                    refuse(
                        field,
                        QStringLiteral("Attenzione: %1 (%2) non è un numero.").arg(InvoiceTexts::caption(field), text));
            }
        }
        refuse(QStringLiteral("PercIva"),
               QStringLiteral("Attenzione: l'aliquota IVA (%1) non è un numero.").arg(quote.text(u"PercIva")));
    }
    return figures;
}

DecimalAmount exactFigure(const QString &field, const QString &text)
{
    // The figure text is read again as an exact decimal; more than eight non-zero decimals or a
    // value too large to hold is refused.
    const std::optional<DecimalAmount> value = DecimalAmount::fromQuoteText(text);
    if (!value)
        refuse(field,
               QStringLiteral("Attenzione: %1 (%2) ha più di otto decimali o è troppo grande per la fattura "
                              "elettronica.")
                   .arg(InvoiceTexts::caption(field), text));
    return *value;
}

DecimalAmount vatRate(const QuoteCalculation::Quote &figures)
{
    const QString field = QStringLiteral("PercIva");
    const DecimalAmount rate = exactFigure(field, figures.vatRate);
    // Between 0 and 100 with at most two decimals: "22" and "5.5" pass, "22.125" and "-4" fail.
    if (rate.decimalsUsed() > 2 || rate.isNegative() || rate > DecimalAmount::whole(100))
        refuse(field,
               QStringLiteral("Attenzione: l'aliquota IVA (%1) deve essere compresa tra 0 e 100, con al più "
                              "due decimali.")
                   .arg(figures.vatRate));
    return rate;
}

QString rowDescription(const Record &quote, int k)
{
    const QString course = quote.text(numberedName(u"Codice", k));
    const QString description = quote.text(numberedName(u"Desc", k));
    // The course code and the description are joined by " - " only when both are present: "A1" and
    // "Corso" give "A1 - Corso", and either one alone stands as it is.
    QString text = course;
    if (!course.isEmpty() && !description.isEmpty())
        text += QStringLiteral(" - ");
    text += description;
    return text;
}

bool isStampDuty(const QString &description)
{
    // Any "bollo" in any case counts, so "Marca da BOLLO" is stamp duty.
    return description.contains(QLatin1String("bollo"), Qt::CaseInsensitive);
}

// One line per row that holds anything; rows with quantity or price carry the quote's figures.
void readLines(const Record &quote, const QuoteCalculation::Quote &figures, const Parameters &parameters,
               Invoice &invoice)
{
    const DecimalAmount rate = vatRate(figures);
    bool anyPriced = false;
    for (int k = 1; k <= QuoteCalculation::rowCount; ++k) {
        // k counts from 1 for the stored field names ("Desc01"), while rows is indexed from 0.
        const QuoteCalculation::Row &row = figures.rows[k - 1];
        const QString description = rowDescription(quote, k);
        // A row with quantity or price text is priced. A row with neither and no description is
        // skipped, while a description alone gives a text line without quantity, with zero price
        // and total.
        const bool priced = !row.quantity.trimmed().isEmpty() || !row.price.trimmed().isEmpty();
        if (!priced && description.isEmpty())
            continue;
        const QString descriptionField = numberedName(u"Desc", k);
        if (description.isEmpty())
            refuseMissing(descriptionField);
        Line line;
        line.number = int(invoice.lines.size()) + 1;
        line.description = latinText(descriptionField, description, 1000);
        if (priced) {
            anyPriced = true;
            const QString quantityField = numberedName(u"Quant", k);
            line.quantity = exactFigure(quantityField, row.quantity);
            if (line.quantity->isNegative())
                refuse(quantityField,
                       QStringLiteral("Attenzione: la quantità della riga %1 non può essere negativa.").arg(k));
            line.unitPrice = exactFigure(numberedName(u"Prezzo", k), row.price);
            const QString discountField = numberedName(u"PercSconto", k);
            // A blank discount, or one equal to zero, leaves discountPercent empty, so no
            // ScontoMaggiorazione is written. A negative value down to -100 is an increase.
            if (!row.discount.trimmed().isEmpty()) {
                const DecimalAmount discount = exactFigure(discountField, row.discount);
                if (discount > DecimalAmount::whole(100) || discount < DecimalAmount::whole(-100)
                    || discount.decimalsUsed() > 2)
                    refuse(discountField,
                           QStringLiteral("Attenzione: lo sconto della riga %1 (%2) deve essere una "
                                          "percentuale fino a 100, con al più due decimali.")
                               .arg(k)
                               .arg(row.discount));
                if (!discount.isZero())
                    line.discountPercent = discount;
            }
            // The row amount the quote calculation produced, not one worked out again from
            // quantity, price and discount.
            line.total = exactFigure(numberedName(u"Importo", k), row.amount);
        }
        // Exempt rows, or every row when the rate is zero, get a nature and keep a zero rate.
        // Stamp-duty rows get the stamp-duty nature whatever the parameters say, and only priced
        // ones add their total to stampDuty, which stays empty when there are none.
        if (row.exempt || rate.isZero()) {
            line.nature = isStampDuty(description) ? InvoiceCodes::stampDutyNature() : parameters.nature;
            if (line.nature == InvoiceCodes::stampDutyNature() && priced)
                invoice.stampDuty = invoice.stampDuty.value_or(DecimalAmount()) + line.total;
        } else {
            line.rate = rate;
        }
        invoice.lines.append(line);
    }
    // The refusal names Quant01 so that the window focuses the first row.
    if (!anyPriced)
        refuse(QStringLiteral("Quant01"),
               QStringLiteral("Attenzione: la fattura elettronica deve contenere almeno "
                              "un articolo con quantità e prezzo."));
}

void requireNature(const Parameters &parameters, const Invoice &invoice)
{
    for (const Line &line : invoice.lines) {
        // Each zero-rate line other than stamp duty carries parameters.nature, which readLines
        // copied without checking; here it must be an exempt nature.
        if (line.rate.isZero() && line.nature != InvoiceCodes::stampDutyNature()
            && !InvoiceCodes::isExemptNature(parameters.nature))
            refuse(Parameter::kNature, QStringLiteral("Attenzione: scegliere la natura delle righe esenti da IVA."));
    }
}

// One summary per rate and nature, in the order their first lines come; the tax is worked out on
// the rounded taxable amount, as the exchange system checks it.
void summarize(const Parameters &parameters, Invoice &invoice)
{
    for (const Line &line : invoice.lines) {
        // Lines are grouped by equal rate and nature, and a summary is added when its pair is
        // first met, so summaries follow the order of their first lines.
        auto summary = std::find_if(invoice.summaries.begin(), invoice.summaries.end(), [&line](const Summary &s) {
            return s.rate == line.rate && s.nature == line.nature;
        });
        if (summary == invoice.summaries.end()) {
            Summary added;
            added.rate = line.rate;
            added.nature = line.nature;
            invoice.summaries.append(added);
            summary = std::prev(invoice.summaries.end());
        }
        // Unrounded line totals are summed first, and only their sum is rounded. For example
        // 10.004 + 10.004 = 20.008 becomes 20.01, and 22% of that gives 4.4022, which rounds to
        // 4.40.
        summary->taxable += line.total;
    }
    for (Summary &summary : invoice.summaries) {
        summary.taxable = summary.taxable.rounded(2);
        summary.tax = summary.taxable.percentOf(summary.rate);
        // The stamp-duty summary always takes its nature's own description. Other nature summaries
        // take the given reference, or the nature's description when it is blank, with at most 100
        // characters; taxed summaries have none.
        if (summary.nature == InvoiceCodes::stampDutyNature())
            summary.reference = InvoiceCodes::natureDescription(summary.nature);
        else if (!summary.nature.isEmpty())
            summary.reference = latinText(Parameter::kNatureReference,
                                          parameters.natureReference.trimmed().isEmpty()
                                              ? InvoiceCodes::natureDescription(summary.nature)
                                              : parameters.natureReference.trimmed(),
                                          100);
        // Summed from the rounded taxable amounts and taxes, so the document total and the payment
        // amount agree with the summaries rather than with the raw line totals.
        invoice.total += summary.taxable + summary.tax;
    }
}

void readPayment(const Record &quote, Invoice &invoice)
{
    // Spaces are removed first. The IBAN must then pass the IBAN check and the pattern of two
    // capitals, two digits and 11 to 30 capitals or digits, so lower case is refused.
    const QString iban = quote.text(u"Iban").remove(QLatin1Char(' '));
    if (iban.isEmpty())
        return;
    if (Validators::checkIban(iban).verdict != Validators::Verdict::Valid
        || !matches(iban, "[A-Z]{2}[0-9]{2}[A-Z0-9]{11,30}"))
        refuse(QStringLiteral("Iban"), QStringLiteral("Attenzione: l'IBAN (%1) non è valido.").arg(iban));
    invoice.iban = iban;
    // The bank is kept only with an IBAN, because the method returns early without one.
    const QString bank = quote.text(u"Banca");
    if (!bank.isEmpty())
        invoice.bank = latinText(QStringLiteral("Banca"), bank, 80);
}

void readReason(const Record &quote, Invoice &invoice)
{
    const QString number = quote.text(u"NumFatt");
    if (number.isEmpty())
        return;
    // Number "12" with a date gives "Rif. preventivo n. 12 del " followed by the date text as
    // stored; no number, no reason.
    QString reason = QStringLiteral("Rif. preventivo n. ") + number;
    const QString date = quote.text(u"Data");
    if (!date.isEmpty())
        reason += QStringLiteral(" del ") + date;
    invoice.reason = latinText(QStringLiteral("NumFatt"), reason, 200);
}

// Writing -----------------------------------------------------------------------------------------

class Writer final
{
public:
    // The stream writes into the caller's byte array, which must outlive the Writer; elements are
    // indented by two spaces.
    explicit Writer(QByteArray *bytes)
        : m_xml(bytes)
    {
        m_xml.setAutoFormatting(true);
        m_xml.setAutoFormattingIndent(2);
    }

    QXmlStreamWriter &xml() { return m_xml; }

    void text(const char *name, const QString &value) { m_xml.writeTextElement(QLatin1String(name), value); }
    void optionalText(const char *name, const QString &value)
    {
        if (!value.isEmpty())
            text(name, value);
    }
    // open and close pair up as a stack: close ends the most recently opened element, so each
    // caller must balance them.
    void open(const char *name) { m_xml.writeStartElement(QLatin1String(name)); }
    void close() { m_xml.writeEndElement(); }

    void fiscalId(const char *name, const QString &vatNumber)
    {
        open(name);
        text("IdPaese", QStringLiteral("IT"));
        text("IdCodice", vatNumber);
        close();
    }

    void address(const Party &party)
    {
        open("Sede");
        text("Indirizzo", party.street);
        text("CAP", party.postcode);
        text("Comune", party.town);
        text("Provincia", party.province);
        text("Nazione", QStringLiteral("IT"));
        close();
    }

    // Leaves DatiAnagrafici open so that the issuer's RegimeFiscale can go inside it; each caller
    // closes it. IdFiscaleIVA is written only for a party with a VAT number.
    void personalData(const Party &party)
    {
        open("DatiAnagrafici");
        if (!party.vatNumber.isEmpty())
            fiscalId("IdFiscaleIVA", party.vatNumber);
        optionalText("CodiceFiscale", party.taxCode);
        open("Anagrafica");
        text("Denominazione", party.name);
        close();
    }

private:
    QXmlStreamWriter m_xml;
};

void writeHeader(Writer &w, const Invoice &invoice, const QString &progressive)
{
    w.open("FatturaElettronicaHeader");
    w.open("DatiTrasmissione");
    // The issuer's VAT number also fills IdTrasmittente, the same number that fileName puts in the
    // name.
    w.fiscalId("IdTrasmittente", invoice.issuer.vatNumber);
    w.text("ProgressivoInvio", progressive);
    w.text("FormatoTrasmissione", QStringLiteral("FPR12"));
    w.text("CodiceDestinatario", invoice.recipientCode);
    w.optionalText("PECDestinatario", invoice.pec);
    w.close();

    w.open("CedentePrestatore");
    w.personalData(invoice.issuer);
    w.text("RegimeFiscale", invoice.regime);
    w.close(); // DatiAnagrafici
    w.address(invoice.issuer);
    w.close();

    w.open("CessionarioCommittente");
    w.personalData(invoice.customer);
    w.close(); // DatiAnagrafici
    w.address(invoice.customer);
    w.close();
    // Closes FatturaElettronicaHeader.
    w.close();
}

void writeGeneralData(Writer &w, const Invoice &invoice)
{
    w.open("DatiGenerali");
    w.open("DatiGeneraliDocumento");
    w.text("TipoDocumento", QStringLiteral("TD01"));
    w.text("Divisa", QStringLiteral("EUR"));
    w.text("Data", invoice.date.toString(Qt::ISODate));
    w.text("Numero", invoice.number);
    // Present only when a priced stamp-duty line was found, and its amount is the sum of those
    // lines' totals.
    if (invoice.stampDuty) {
        w.open("DatiBollo");
        w.text("BolloVirtuale", QStringLiteral("SI"));
        w.text("ImportoBollo", invoice.stampDuty->xmlText());
        w.close();
    }
    w.text("ImportoTotaleDocumento", invoice.total.xmlText());
    w.optionalText("Causale", invoice.reason);
    w.close();
    w.close();
}

void writeLine(Writer &w, const Line &line)
{
    w.open("DettaglioLinee");
    w.text("NumeroLinea", QString::number(line.number));
    w.text("Descrizione", line.description);
    // Text-only lines have no Quantita, and their default zero price and total are written as
    // "0.00".
    if (line.quantity)
        w.text("Quantita", line.quantity->xmlText());
    w.text("PrezzoUnitario", line.unitPrice.xmlText());
    if (line.discountPercent) {
        w.open("ScontoMaggiorazione");
        // A negative percent is written as an increase (MG) with its magnitude, a positive one as
        // a discount (SC): -10 gives MG with 10.00.
        w.text("Tipo", line.discountPercent->isNegative() ? QStringLiteral("MG") : QStringLiteral("SC"));
        const DecimalAmount magnitude =
            line.discountPercent->isNegative() ? DecimalAmount() - *line.discountPercent : *line.discountPercent;
        w.text("Percentuale", magnitude.xmlText());
        w.close();
    }
    w.text("PrezzoTotale", line.total.xmlText());
    // Always written, as "0.00" on lines that carry a nature.
    w.text("AliquotaIVA", line.rate.xmlText());
    w.optionalText("Natura", line.nature);
    w.close();
}

void writeGoodsAndServices(Writer &w, const Invoice &invoice)
{
    w.open("DatiBeniServizi");
    for (const Line &line : invoice.lines)
        writeLine(w, line);
    for (const Summary &summary : invoice.summaries) {
        w.open("DatiRiepilogo");
        w.text("AliquotaIVA", summary.rate.xmlText());
        w.optionalText("Natura", summary.nature);
        w.text("ImponibileImporto", summary.taxable.xmlText());
        w.text("Imposta", summary.tax.xmlText());
        // Only summaries with a rate get EsigibilitaIVA, and "I" marks the tax as due at once.
        if (summary.nature.isEmpty())
            w.text("EsigibilitaIVA", QStringLiteral("I"));
        w.optionalText("RiferimentoNormativo", summary.reference);
        w.close();
    }
    w.close();
}

void writePayment(Writer &w, const Invoice &invoice)
{
    if (invoice.iban.isEmpty())
        return;
    w.open("DatiPagamento");
    // A single payment of the whole document total, by the method MP05.
    w.text("CondizioniPagamento", QStringLiteral("TP02"));
    w.open("DettaglioPagamento");
    w.text("Beneficiario", invoice.issuer.name);
    w.text("ModalitaPagamento", QStringLiteral("MP05")); // bonifico
    w.text("ImportoPagamento", invoice.total.xmlText());
    w.optionalText("IstitutoFinanziario", invoice.bank);
    w.text("IBAN", invoice.iban);
    w.close();
    w.close();
}

} // namespace

// The order matters: the figures come first so that a calculation fault is reported before any
// other, and the lines precede requireNature and summarize. A refusal at any step drops the partly
// built invoice.
std::variant<Invoice, Refusal> prepare(const Record &quote, const Parameters &parameters)
{
    try {
        const QuoteCalculation::Quote figures = calculatedFigures(quote);
        Invoice invoice;
        invoice.issuer = readIssuer(quote);
        invoice.customer = readCustomer(quote);
        readParameters(parameters, invoice);
        readLines(quote, figures, parameters, invoice);
        requireNature(parameters, invoice);
        summarize(parameters, invoice);
        readPayment(quote, invoice);
        readReason(quote, invoice);
        return invoice;
    } catch (const Refused &refused) {
        return refused.refusal;
    }
}

QByteArray toXml(const Invoice &invoice, const QString &progressive)
{
    QByteArray bytes;
    Writer w(&bytes);
    QXmlStreamWriter &xml = w.xml();
    // The namespaces are declared before the root element so that they land on it; the root is
    // qualified with "p", while the elements Writer opens carry no namespace.
    xml.writeStartDocument();
    xml.writeNamespace(kSignatureNamespace, QStringLiteral("ds"));
    xml.writeNamespace(kFatturaNamespace, QStringLiteral("p"));
    xml.writeStartElement(kFatturaNamespace, QStringLiteral("FatturaElettronica"));
    xml.writeAttribute(QStringLiteral("versione"), QStringLiteral("FPR12"));
    writeHeader(w, invoice, progressive);
    w.open("FatturaElettronicaBody");
    writeGeneralData(w, invoice);
    writeGoodsAndServices(w, invoice);
    writePayment(w, invoice);
    w.close();
    xml.writeEndElement();
    xml.writeEndDocument();
    return bytes;
}

QString fileName(const Invoice &invoice, const QString &progressive)
{
    // For example VAT number "01234567890" and progressive "00001" give "IT01234567890_00001.xml".
    return QStringLiteral("IT") + invoice.issuer.vatNumber + QLatin1Char('_') + progressive + QStringLiteral(".xml");
}

} // namespace ElectronicInvoice
