// The electronic invoice of hand-worked quotes: the values in the file are typed here as an
// accountant works them out, and every file passes the exchange system's checks and the schema.

#include "invoicechecks.h"

#include "core/invoices/decimalamount.h"
#include "core/invoices/electronicinvoice.h"
#include "core/quotes/quotecalculation.h"
#include "core/quotes/quoterecord.h"
#include "core/records/recordlayout.h"

#include <gtest/gtest.h>

#include <functional>
#include <list>
#include <variant>

using ElectronicInvoice::Invoice;
using ElectronicInvoice::Parameters;
using ElectronicInvoice::Refusal;

namespace {

// Test texts are UTF-8 literals; passing them through fromUtf8 keeps accented letters and signs
// such as € intact in the record.
QString u8(const char *text)
{
    return QString::fromUtf8(text);
}

// One quote row as typed in the window. k is the row number the field names are built from; the
// refusals expect Desc03 for row 3. Numbers use a comma for decimals, and an empty text leaves the
// field blank. Exempt rows are expected at rate 0 with the parameters' nature.
struct Row {
    int k;
    const char *quantity;
    const char *course;
    const char *description;
    const char *price;
    const char *discount = "";
    bool exempt = false;
};

// Writes all six fields of row k, so calling it again for the same k replaces the whole row, and a
// row never set stays empty.
void setRow(Record &quote, const Row &row)
{
    quote.setText(numberedName(u"Quant", row.k), u8(row.quantity));
    quote.setText(numberedName(u"Codice", row.k), u8(row.course));
    quote.setText(numberedName(u"Desc", row.k), u8(row.description));
    quote.setText(numberedName(u"Prezzo", row.k), u8(row.price));
    quote.setText(numberedName(u"PercSconto", row.k), u8(row.discount));
    quote.setFlag(numberedName(u"Es", row.k), row.exempt);
}

// A quote ready to be invoiced but for its rows.
Record quoteWithoutRows()
{
    // prepare accepts every field here, so each refusal case can break exactly one. PercIva 10 is
    // the rate of every non-exempt row. No IvaCliente is set, so the customer is identified by tax
    // code alone.
    Record quote(quoteLayout());
    // clang-format off
    const char *const fields[][2] = {
        {"NumFatt", "12"}, {"Data", "01/03/2026"},
        {"Ditta", "Trattoria Da Mario"}, {"ViaDitta", "Via Roma 1"}, {"CapDitta", "00100"},
        {"CittaDitta", "Roma"}, {"ProvDitta", "RM"}, {"IvaDitta", "12345670587"}, {"CodFiscDitta", "12345670587"},
        {"Cliente", "Bianchi Giovanna"}, {"ViaCliente", "Corso Italia 5"}, {"CapCliente", "20121"},
        {"CittaCliente", "Milano"}, {"ProvCliente", "MI"}, {"CodFiscCliente", "BNCGNN75C41F205H"},
        {"Banca", "Banca di Roma"}, {"Iban", "IT60X0542811101000000123456"}, {"PercIva", "10"},
    };
    // clang-format on
    for (const auto &[name, value] : fields)
        quote.setText(QString::fromLatin1(name), u8(value));
    return quote;
}

Parameters baseParameters()
{
    // Recipient code 0000000 is the one that allows a PEC address, as the PEC refusals show.
    // Nature N4 is what exempt rows are expected to carry. today is fixed so that the date checks
    // never depend on the clock; a date one day after it is refused.
    Parameters parameters;
    parameters.number = QStringLiteral("1");
    parameters.date = QDate(2026, 3, 10);
    parameters.recipientCode = QStringLiteral("0000000");
    parameters.regime = QStringLiteral("RF01");
    parameters.nature = QStringLiteral("N4");
    parameters.today = QDate(2026, 12, 13);
    return parameters;
}

struct Expected {
    // Matched through valuesAt, so it must end on whole path segments. values lists every
    // occurrence in document order, and an empty list asserts that the element is absent.
    const char *path; // the end of the element path
    QList<const char *> values;

    QStringList texts() const
    {
        QStringList list;
        for (const char *value : values)
            list << QString::fromUtf8(value);
        return list;
    }
};

struct InvoiceCase {
    const char *name;
    // Runs after the base quote and parameters are built and before prepare, changing only what
    // the case is about.
    std::function<void(Record &, Parameters &)> setUp;
    QList<Expected> expected;
};

QList<const char *> oneToThirty(const char *suffix)
{
    // The returned pointers point into these QByteArrays, so the QByteArrays must outlive the
    // static case table. std::list never moves its elements on push_back, whereas a vector could
    // reallocate. Each call adds thirty more entries.
    static std::list<QByteArray> kept; // the table's texts live as long as the table
    QList<const char *> texts;
    for (int k = 1; k <= 30; ++k) {
        // For example, k = 7 with suffix ".00" gives "7.00".
        kept.push_back(QByteArray::number(k) + suffix);
        texts << kept.back().constData();
    }
    return texts;
}

// Built once on first use and shared by the file, schema and one-cent tests; the one-cent test
// looks cases up by name.
const QList<InvoiceCase> &invoiceCases()
{
    // clang-format off
    static const QList<InvoiceCase> cases = {
        {"one rate",
         [](Record &q, Parameters &) { setRow(q, {1, "100", "Primi", "Risotto ai funghi", "35,00"}); },
         {{"DatiTrasmissione/IdTrasmittente/IdCodice", {"12345670587"}},
          {"ProgressivoInvio", {"00001"}}, {"FormatoTrasmissione", {"FPR12"}}, {"CodiceDestinatario", {"0000000"}},
          {"PECDestinatario", {}},
          {"CedentePrestatore/DatiAnagrafici/IdFiscaleIVA/IdCodice", {"12345670587"}},
          {"DatiAnagrafici/CodiceFiscale", {"12345670587", "BNCGNN75C41F205H"}},
          {"Anagrafica/Denominazione", {"Trattoria Da Mario", "Bianchi Giovanna"}},
          {"RegimeFiscale", {"RF01"}},
          {"CessionarioCommittente/DatiAnagrafici/IdFiscaleIVA/IdCodice", {}},
          {"Sede/Indirizzo", {"Via Roma 1", "Corso Italia 5"}}, {"Sede/CAP", {"00100", "20121"}},
          {"Sede/Comune", {"Roma", "Milano"}}, {"Sede/Provincia", {"RM", "MI"}}, {"Sede/Nazione", {"IT", "IT"}},
          {"TipoDocumento", {"TD01"}}, {"Divisa", {"EUR"}}, {"DatiGeneraliDocumento/Data", {"2026-03-10"}},
          {"DatiGeneraliDocumento/Numero", {"1"}}, {"Causale", {"Rif. preventivo n. 12 del 01/03/2026"}},
          {"DatiBollo/ImportoBollo", {}},
          {"DettaglioLinee/NumeroLinea", {"1"}}, {"DettaglioLinee/Descrizione", {"Primi - Risotto ai funghi"}},
          {"DettaglioLinee/Quantita", {"100.00"}}, {"DettaglioLinee/PrezzoUnitario", {"35.00"}},
          {"ScontoMaggiorazione/Percentuale", {}}, {"DettaglioLinee/PrezzoTotale", {"3500.00"}},
          {"DettaglioLinee/AliquotaIVA", {"10.00"}}, {"DettaglioLinee/Natura", {}},
          {"DatiRiepilogo/AliquotaIVA", {"10.00"}}, {"DatiRiepilogo/ImponibileImporto", {"3500.00"}},
          {"DatiRiepilogo/Imposta", {"350.00"}}, {"DatiRiepilogo/EsigibilitaIVA", {"I"}},
          {"ImportoTotaleDocumento", {"3850.00"}},
          {"CondizioniPagamento", {"TP02"}}, {"DettaglioPagamento/Beneficiario", {"Trattoria Da Mario"}},
          {"ModalitaPagamento", {"MP05"}}, {"ImportoPagamento", {"3850.00"}},
          {"IstitutoFinanziario", {"Banca di Roma"}}, {"DettaglioPagamento/IBAN", {"IT60X0542811101000000123456"}}}},

        // The worked example of the quote calculation: rows at four decimals, a discount of 12,5 %.
        {"discounts and an exempt row",
         [](Record &q, Parameters &) {
             // Trace for the first three rows. Row 1 has no course, so no prefix: 100 × 35.00 less
             // 10% = 3150.00. Row 2 is exempt: 2 × 12.50 = 25.00 at 0% with N4. Row 3 has no
             // quantity and is written as 1.00 × 7.333.
             setRow(q, {1, "100", "", "Menù nuziale", "35,00", "10"});
             setRow(q, {2, "2", "Dolci", "Torta nuziale", "12,50", "", true});
             setRow(q, {3, "", "", "Coperto", "7,333"});
             // 1.5 × 9.99 = 14.985, less 12.5% = 13.111875, written 13.1119. The 10% summary is
             // 3150 + 7.333 + 13.1119 = 3170.4449, rounded to 3170.44, with tax 317.04. With the
             // 25.00 exempt group the total is 3512.48.
             setRow(q, {4, "1,5", "", "Vino della casa", "9,99", "12,5"});
         },
         {{"DettaglioLinee/Descrizione", {"Menù nuziale", "Dolci - Torta nuziale", "Coperto", "Vino della casa"}},
          {"DettaglioLinee/Quantita", {"100.00", "2.00", "1.00", "1.50"}},
          {"DettaglioLinee/PrezzoUnitario", {"35.00", "12.50", "7.333", "9.99"}},
          {"ScontoMaggiorazione/Tipo", {"SC", "SC"}}, {"ScontoMaggiorazione/Percentuale", {"10.00", "12.50"}},
          {"DettaglioLinee/PrezzoTotale", {"3150.00", "25.00", "7.333", "13.1119"}},
          {"DettaglioLinee/AliquotaIVA", {"10.00", "0.00", "10.00", "10.00"}}, {"DettaglioLinee/Natura", {"N4"}},
          {"DatiRiepilogo/AliquotaIVA", {"10.00", "0.00"}}, {"DatiRiepilogo/Natura", {"N4"}},
          {"DatiRiepilogo/ImponibileImporto", {"3170.44", "25.00"}}, {"DatiRiepilogo/Imposta", {"317.04", "0.00"}},
          {"DatiRiepilogo/RiferimentoNormativo", {"Esenti (art. 10 del D.P.R. 633/1972)"}},
          {"ImportoTotaleDocumento", {"3512.48"}}}},

        {"stamp duty recharged to the customer",
         [](Record &q, Parameters &p) {
             // Both rows are exempt. The expectations require the first at N4 and the stamp-duty
             // row at N1, each with its own summary, plus a DatiBollo of 2.00. The total of 152.00
             // includes the recharged stamp.
             setRow(q, {1, "1", "", "Pranzo di beneficenza", "150,00", "", true});
             setRow(q, {2, "1", "", "Imposta di bollo", "2,00", "", true});
             // natureReference replaces the reference for the parameters' nature only; the N1
             // summary keeps its own wording.
             p.natureReference = QStringLiteral("Esente art. 10 n. 20 D.P.R. 633/72");
         },
         {{"DatiBollo/BolloVirtuale", {"SI"}}, {"DatiBollo/ImportoBollo", {"2.00"}},
          {"DettaglioLinee/Natura", {"N4", "N1"}}, {"DettaglioLinee/AliquotaIVA", {"0.00", "0.00"}},
          {"DatiRiepilogo/Natura", {"N4", "N1"}}, {"DatiRiepilogo/ImponibileImporto", {"150.00", "2.00"}},
          {"DatiRiepilogo/Imposta", {"0.00", "0.00"}}, {"DatiRiepilogo/EsigibilitaIVA", {}},
          {"DatiRiepilogo/RiferimentoNormativo",
           {"Esente art. 10 n. 20 D.P.R. 633/72", "Escluse ex art. 15 del D.P.R. 633/1972"}},
          {"ImportoTotaleDocumento", {"152.00"}}}},

        {"issuer and customer without tax code, a line of text only",
         [](Record &q, Parameters &) {
             // Without CodFiscDitta no issuer CodiceFiscale appears. The customer, having only a
             // VAT number, gets an IdFiscaleIVA with country IT and no CodiceFiscale either.
             q.setText(u"CodFiscDitta", u"");
             q.setText(u"IvaCliente", u"76543211205");
             q.setText(u"CodFiscCliente", u"");
             q.setText(u"PercIva", u"22");
             setRow(q, {1, "2", "", "Buffet", "40,00"});
             // A row with neither quantity nor price still becomes a line, at 0.00 and at the
             // quote's rate. The 22% summary is 2 × 40.00 = 80.00, with tax 17.60.
             setRow(q, {2, "", "", "Bevande incluse", ""});
         },
         {{"DatiAnagrafici/CodiceFiscale", {}},
          {"CessionarioCommittente/DatiAnagrafici/IdFiscaleIVA/IdPaese", {"IT"}},
          {"CessionarioCommittente/DatiAnagrafici/IdFiscaleIVA/IdCodice", {"76543211205"}},
          {"DettaglioLinee/Descrizione", {"Buffet", "Bevande incluse"}}, {"DettaglioLinee/Quantita", {"2.00"}},
          {"DettaglioLinee/PrezzoUnitario", {"40.00", "0.00"}}, {"DettaglioLinee/PrezzoTotale", {"80.00", "0.00"}},
          {"DettaglioLinee/AliquotaIVA", {"22.00", "22.00"}},
          {"DatiRiepilogo/ImponibileImporto", {"80.00"}}, {"DatiRiepilogo/Imposta", {"17.60"}},
          {"ImportoTotaleDocumento", {"97.60"}}}},

        {"accented letters and the Windows signs beyond Latin-1",
         [](Record &q, Parameters &) {
             // The expectations keep the accented Latin-1 letters but turn curly quotes into
             // straight ones, the en dash into a hyphen and € into EUR. The 10% tax on 5.00 is
             // 0.50, for a total of 5.50.
             q.setText(u"Cliente", u8("Società Caffè Ñandú & C."));
             q.setText(u"ViaCliente", u8("Via dell'Università 3"));
             setRow(q, {1, "1", "Dolci", "Crème brûlée “della casa” – 5€", "5,00"});
         },
         {{"Anagrafica/Denominazione", {"Trattoria Da Mario", "Società Caffè Ñandú & C."}},
          {"Sede/Indirizzo", {"Via Roma 1", "Via dell'Università 3"}},
          {"DettaglioLinee/Descrizione", {"Dolci - Crème brûlée \"della casa\" - 5EUR"}},
          {"DatiRiepilogo/Imposta", {"0.50"}}, {"ImportoTotaleDocumento", {"5.50"}}}},

        {"thirty rows",
         [](Record &q, Parameters &) {
             for (int k = 1; k <= 30; ++k) {
                 // description is rebuilt on each pass and destroyed at its end, but setRow has
                 // already copied it into the record through fromUtf8. Quantities 1 to 30 at 1.00
                 // sum to 465.00, with tax 46.50 and total 511.50.
                 const QByteArray quantity = QByteArray::number(k);
                 const QByteArray description = "Portata " + quantity;
                 setRow(q, {k, quantity.constData(), "", description.constData(), "1,00"});
             }
         },
         {{"DettaglioLinee/NumeroLinea", oneToThirty("")},
          {"DettaglioLinee/Quantita", oneToThirty(".00")}, {"DettaglioLinee/PrezzoTotale", oneToThirty(".00")},
          {"DatiRiepilogo/ImponibileImporto", {"465.00"}}, {"DatiRiepilogo/Imposta", {"46.50"}},
          {"ImportoTotaleDocumento", {"511.50"}}}},

        // The largest price a field holds with the largest VAT-inclusive total it can store, and the
        // largest quantity at the smallest price.
        {"amounts at the field limits",
         [](Record &q, Parameters &) {
             // At 22%: 8000000.00 + 999999 × 0.0001 = 8000000 + 99.9999 = 8000099.9999, rounded to
             // 8000100.00. Tax is 1760022.00 and the total, also the payment, is 9760122.00.
             q.setText(u"PercIva", u"22");
             setRow(q, {1, "1", "Ricevimento nuziale", "Banchetto per duecento invitati, servizio al tavolo",
                        "8000000,00"});
             setRow(q, {2, "999999", "", "Confetti", "0,0001"});
         },
         {{"DettaglioLinee/Descrizione",
           {"Ricevimento nuziale - Banchetto per duecento invitati, servizio al tavolo", "Confetti"}},
          {"DettaglioLinee/Quantita", {"1.00", "999999.00"}},
          {"DettaglioLinee/PrezzoUnitario", {"8000000.00", "0.0001"}},
          {"DettaglioLinee/PrezzoTotale", {"8000000.00", "99.9999"}},
          {"DatiRiepilogo/ImponibileImporto", {"8000100.00"}}, {"DatiRiepilogo/Imposta", {"1760022.00"}},
          {"ImportoTotaleDocumento", {"9760122.00"}}, {"ImportoPagamento", {"9760122.00"}}}},

        // 2,675 is rounded half up to 2,68 here; the quote shows 2,67, its product being formed in
        // binary extended precision.
        {"a half cent rounded up",
         [](Record &q, Parameters &) { setRow(q, {1, "1", "", "Assaggio", "2,675"}); },
         {{"DettaglioLinee/PrezzoTotale", {"2.675"}}, {"DatiRiepilogo/ImponibileImporto", {"2.68"}},
          {"DatiRiepilogo/Imposta", {"0.27"}}, {"ImportoTotaleDocumento", {"2.95"}}}},

        {"recipient by certified mail, no IBAN",
         [](Record &q, Parameters &p) {
             // An empty IBAN leaves out the payment conditions. A PEC goes with the recipient code
             // 0000000. The total is 3 × 6.00 plus 10% = 19.80.
             q.setText(u"Iban", u"");
             setRow(q, {1, "3", "", "Aperitivo", "6,00"});
             p.pec = QStringLiteral("bianchi@pec.example.it");
         },
         {{"CodiceDestinatario", {"0000000"}}, {"PECDestinatario", {"bianchi@pec.example.it"}},
          {"DatiPagamento/CondizioniPagamento", {}}, {"ImportoTotaleDocumento", {"19.80"}}}},

        {"no VAT at all: flat-rate regime",
         [](Record &q, Parameters &p) {
             // A rate of 0 puts every row at 0% with the parameters' nature, N2.2 here, so there
             // is no tax and no EsigibilitaIVA. The lowercase recipient code is expected
             // uppercased in the file.
             q.setText(u"PercIva", u"0");
             setRow(q, {1, "1", "", "Cena", "100,00"});
             p.regime = QStringLiteral("RF19");
             p.nature = QStringLiteral("N2.2");
             p.recipientCode = QStringLiteral("abc1234");
         },
         {{"CodiceDestinatario", {"ABC1234"}}, {"RegimeFiscale", {"RF19"}},
          {"DettaglioLinee/AliquotaIVA", {"0.00"}}, {"DettaglioLinee/Natura", {"N2.2"}},
          {"DatiRiepilogo/Natura", {"N2.2"}}, {"DatiRiepilogo/ImponibileImporto", {"100.00"}},
          {"DatiRiepilogo/RiferimentoNormativo", {"Non soggette - altri casi"}},
          {"DatiRiepilogo/EsigibilitaIVA", {}}, {"ImportoTotaleDocumento", {"100.00"}}}},
    };
    // clang-format on
    return cases;
}

// Builds the case's quote and parameters fresh on each call, so cases never share state. A refusal
// is recorded as a non-fatal failure and yields an empty file. The progressive 00001 is the one
// the expectations show as ProgressivoInvio.
QByteArray invoiceFile(const InvoiceCase &c)
{
    Record quote = quoteWithoutRows();
    Parameters parameters = baseParameters();
    c.setUp(quote, parameters);
    const std::variant<Invoice, Refusal> prepared = ElectronicInvoice::prepare(quote, parameters);
    if (const Refusal *refusal = std::get_if<Refusal>(&prepared)) {
        ADD_FAILURE() << "refused: " << refusal->field.toStdString() << ": " << refusal->message.toStdString();
        return {};
    }
    return ElectronicInvoice::toXml(std::get<Invoice>(prepared), QStringLiteral("00001"));
}

} // namespace

// For every hand-worked case, the file must start with the UTF-8 declaration, show each expected
// value list and pass the exchange-system checks.
TEST(ElectronicInvoiceFile, HandWorkedQuotesGiveTheirValues)
{
    for (const InvoiceCase &c : invoiceCases()) {
        SCOPED_TRACE(c.name);
        const QByteArray xml = invoiceFile(c);
        // ASSERT leaves the whole test, so the cases after a refused one are not run.
        ASSERT_FALSE(xml.isEmpty());
        EXPECT_TRUE(xml.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
        for (const Expected &expected : c.expected) {
            SCOPED_TRACE(expected.path);
            // Each expectation parses the file again; the lists must match in both content and
            // order.
            EXPECT_EQ(InvoiceChecks::valuesAt(xml, QString::fromLatin1(expected.path)), expected.texts());
        }
        // An empty list means every arithmetic and nature check passed.
        EXPECT_EQ(InvoiceChecks::exchangeSystemFailures(xml), QStringList());
    }
}

TEST(ElectronicInvoiceFile, EveryFileValidatesAgainstTheOfficialSchema)
{
    QString skipReason;
    // The first case tells whether the schema or xmllint is missing. In that case schemaFailures
    // returns empty, so the EXPECT passes and GTEST_SKIP then ends the test.
    for (const InvoiceCase &c : invoiceCases()) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(InvoiceChecks::schemaFailures(invoiceFile(c), &skipReason), QString());
        if (!skipReason.isEmpty())
            GTEST_SKIP() << skipReason.toStdString();
    }
}

// The quote rounds its totals from unrounded binary sums; the invoice follows the exchange system,
// which rounds each summary's taxable amount and works its tax out on that. The two can differ by
// a cent, and the invoice's figure is the one the exchange system accepts.
TEST(ElectronicInvoiceFile, FollowsTheExchangeSystemWhereTheQuoteDiffersByACent)
{
    // Each tuple pairs a case name with the quote's grand total (written with a comma) and the
    // invoice's total. The quote gives 3512,49 where the invoice's rounded summary gives 3512.48.
    // It gives 2,94 where 2.675 rounded half up to 2.68, plus tax 0.268 → 0.27, gives 2.95.
    for (const auto &[name, quoteTotal, invoiceTotal] :
         {std::tuple{"discounts and an exempt row", "3512,49", "3512.48"},
          std::tuple{"a half cent rounded up", "2,94", "2.95"}}) {
        SCOPED_TRACE(name);
        // The name = name init-capture is needed because a structured binding cannot be captured
        // directly before C++20.
        const auto c =
            std::find_if(invoiceCases().cbegin(), invoiceCases().cend(), [name = name](const InvoiceCase &entry) {
                return QLatin1String(entry.name) == QLatin1String(name);
            });
        // Fails if the case was renamed in the table.
        ASSERT_NE(c, invoiceCases().cend());
        Record quote = quoteWithoutRows();
        Parameters parameters = baseParameters();
        c->setUp(quote, parameters);
        // The quote calculation runs on the same record the invoice is made from, so the two
        // totals differ only in how they round.
        QuoteCalculation::Quote figures = QuoteCalculation::fromRecord(quote);
        QuoteCalculation::calculate(figures);
        EXPECT_EQ(figures.totals.grandTotal, QString::fromLatin1(quoteTotal));
        EXPECT_EQ(InvoiceChecks::valuesAt(invoiceFile(*c), QStringLiteral("ImportoTotaleDocumento")),
                  QStringList{QString::fromLatin1(invoiceTotal)});
    }
}

// Each datum the format requires, missing or wrong: the refusal names the stored field (or the
// invoice's own datum) so that the window can put the focus there.
TEST(ElectronicInvoiceChecks, RefusalsNameTheField)
{
    // Gives each case a valid row so that the refusal comes from the field under test; the no-rows
    // case leaves it out to reach the Quant01 refusal.
    const auto withRow = [](Record &q) { setRow(q, {1, "1", "", "Cena", "50,00"}); };
    // clang-format off
    const struct {
        const char *name;
        std::function<void(Record &, Parameters &)> setUp;
        // field is the stored field's name or the invoice datum's own name. messageStart is
        // matched as a prefix, so the rest of the message may vary.
        const char *field;
        const char *messageStart;
    } cases[] = {
        {"no issuer name", [&](Record &q, Parameters &) { withRow(q); q.setText(u"Ditta", u""); }, "Ditta",
         "Attenzione: per emettere la fattura elettronica è necessario indicare il campo \"Ditta emittente\"."},
        {"no issuer VAT", [&](Record &q, Parameters &) { withRow(q); q.setText(u"IvaDitta", u""); }, "IvaDitta",
         "Attenzione: per emettere la fattura elettronica è necessario indicare il campo \"Partita IVA\" della Ditta"},
        {"wrong issuer VAT", [&](Record &q, Parameters &) { withRow(q); q.setText(u"IvaDitta", u"12345678901"); },
         "IvaDitta", "Attenzione: il campo \"Partita IVA\" della Ditta emittente (12345678901) non è valido"},
        {"wrong issuer tax code", [&](Record &q, Parameters &) { withRow(q); q.setText(u"CodFiscDitta", u"RSSMRA80A01H501X"); },
         "CodFiscDitta", "Attenzione: il campo \"Codice fiscale\" della Ditta emittente (RSSMRA80A01H501X) non è valido."},
        {"issuer postcode of letters", [&](Record &q, Parameters &) { withRow(q); q.setText(u"CapDitta", u"ABCDE"); },
         "CapDitta", "Attenzione: il campo \"CAP\" della Ditta emittente (ABCDE) deve essere composto da cinque cifre."},
        {"issuer province", [&](Record &q, Parameters &) { withRow(q); q.setText(u"ProvDitta", u"R1"); },
         "ProvDitta", "Attenzione: il campo \"Prov.\" della Ditta emittente (R1) deve essere la sigla di due lettere."},
        {"no customer", [&](Record &q, Parameters &) { withRow(q); q.setText(u"Cliente", u""); }, "Cliente",
         "Attenzione: per emettere la fattura elettronica è necessario indicare il campo \"Cliente\"."},
        {"customer without VAT or tax code",
         [&](Record &q, Parameters &) { withRow(q); q.setText(u"CodFiscCliente", u""); }, "IvaCliente",
         "Attenzione: per emettere la fattura elettronica è necessario indicare la partita IVA o il codice fiscale"},
        {"wrong customer VAT", [&](Record &q, Parameters &) { withRow(q); q.setText(u"IvaCliente", u"7654321120"); },
         "IvaCliente", "Attenzione: il campo \"Partita IVA\" del cliente (7654321120) non è valido"},
        {"wrong customer tax code",
         [&](Record &q, Parameters &) { withRow(q); q.setText(u"CodFiscCliente", u"RSSMRA80A01H501X"); },
         "CodFiscCliente", "Attenzione: il campo \"Codice fiscale\" del cliente (RSSMRA80A01H501X) non è valido."},
        {"no customer street", [&](Record &q, Parameters &) { withRow(q); q.setText(u"ViaCliente", u""); },
         "ViaCliente", "Attenzione: per emettere la fattura elettronica è necessario indicare il campo \"Via e numero civico\" del cliente."},
        {"customer postcode of four digits", [&](Record &q, Parameters &) { withRow(q); q.setText(u"CapCliente", u"2012"); },
         "CapCliente", "Attenzione: il campo \"CAP\" del cliente (2012) deve essere composto da cinque cifre."},
        {"no customer town", [&](Record &q, Parameters &) { withRow(q); q.setText(u"CittaCliente", u""); },
         "CittaCliente", "Attenzione: per emettere la fattura elettronica è necessario indicare il campo \"Città\" del cliente."},
        {"no customer province", [&](Record &q, Parameters &) { withRow(q); q.setText(u"ProvCliente", u""); },
         "ProvCliente", "Attenzione: per emettere la fattura elettronica è necessario indicare il campo \"Prov.\" del cliente."},
        {"customer abroad", [&](Record &q, Parameters &) { withRow(q); q.setText(u"ProvCliente", u"EE"); },
         "ProvCliente", "Attenzione: la fattura elettronica di questo programma è riservata"},
        {"issuer name too long once spelled out",
         [&](Record &q, Parameters &) { withRow(q); q.setText(u"Ditta", QString(30, QChar(0x20AC))); }, "Ditta",
         "Attenzione: il campo \"Ditta emittente\" supera la lunghezza massima di 80 caratteri"},
        {"a control character", [&](Record &q, Parameters &) { withRow(q); setRow(q, {3, "1", "", "Pane\x01 e coperto", "2,00"}); },
         "Desc03", "Attenzione: il campo \"Descrizione\" della riga 3 contiene il carattere \"\\x01\""},
        {"no rows", [](Record &, Parameters &) {}, "Quant01",
         "Attenzione: la fattura elettronica deve contenere almeno un articolo con quantità e prezzo."},
        {"a row without description", [&](Record &q, Parameters &) { withRow(q); setRow(q, {5, "2", "", "", "3,00"}); },
         "Desc05", "Attenzione: per emettere la fattura elettronica è necessario indicare il campo \"Descrizione\" della riga 5."},
        {"an unreadable price", [&](Record &q, Parameters &) { withRow(q); setRow(q, {3, "1", "", "Vino", "1,2,3"}); },
         "Prezzo03", "Attenzione: il campo \"Prezzo\" della riga 3 (1,2,3) non è un numero."},
        {"a discount above 100", [&](Record &q, Parameters &) { withRow(q); setRow(q, {2, "1", "", "Vino", "9,00", "150"}); },
         "PercSconto02", "Attenzione: lo sconto della riga 2 (150) deve essere una percentuale fino a 100"},
        {"a rate of three decimals", [&](Record &q, Parameters &) { withRow(q); q.setText(u"PercIva", u"10,125"); },
         "PercIva", "Attenzione: l'aliquota IVA (10,125) deve essere compresa tra 0 e 100"},
        {"a wrong IBAN", [&](Record &q, Parameters &) { withRow(q); q.setText(u"Iban", u"IT60X0542811101000000123457"); },
         "Iban", "Attenzione: l'IBAN (IT60X0542811101000000123457) non è valido."},
        {"no invoice number", [&](Record &q, Parameters &p) { withRow(q); p.number.clear(); }, "NumeroFattura",
         "Attenzione: per emettere la fattura elettronica è necessario indicare il campo \"Fattura n.\"."},
        {"an invoice number with letters", [&](Record &q, Parameters &p) { withRow(q); p.number = QStringLiteral("A1"); },
         "NumeroFattura", "Attenzione: il numero della fattura deve essere un numero intero"},
        {"no date", [&](Record &q, Parameters &p) { withRow(q); p.date = QDate(); }, "DataFattura",
         "Attenzione: la data della fattura non esiste."},
        {"a date after today", [&](Record &q, Parameters &p) { withRow(q); p.date = QDate(2026, 12, 14); },
         "DataFattura", "Attenzione: la data della fattura non può essere successiva alla data odierna."},
        {"a short recipient code", [&](Record &q, Parameters &p) { withRow(q); p.recipientCode = QStringLiteral("ABC"); },
         "CodiceDestinatario", "Attenzione: il codice destinatario deve essere composto da sette lettere o cifre"},
        {"a PEC with a recipient code",
         [&](Record &q, Parameters &p) { withRow(q); p.recipientCode = QStringLiteral("ABC1234"); p.pec = QStringLiteral("a@pec.it"); },
         "PecDestinatario", "Attenzione: l'indirizzo PEC si indica solo quando il codice destinatario è 0000000."},
        {"a wrong PEC", [&](Record &q, Parameters &p) { withRow(q); p.pec = QStringLiteral("bianchi.pec.it"); },
         "PecDestinatario", "Attenzione: l'indirizzo PEC del cliente (bianchi.pec.it) non è valido."},
        {"an unknown regime", [&](Record &q, Parameters &p) { withRow(q); p.regime = QStringLiteral("RF03"); },
         "RegimeFiscale", "Attenzione: scegliere il regime fiscale della Ditta emittente."},
        {"a nature no longer accepted",
         [&](Record &q, Parameters &p) { setRow(q, {1, "1", "", "Cena", "50,00", "", true}); p.nature = QStringLiteral("N2"); },
         "Natura", "Attenzione: scegliere la natura delle righe esenti da IVA."},
        {"a legal reference in Greek",
         [&](Record &q, Parameters &p) { setRow(q, {1, "1", "", "Cena", "50,00", "", true}); p.natureReference = u8("Art. 10 Ω"); },
         "RiferimentoNormativo", "Attenzione: il campo \"Riferimento normativo\" contiene il carattere \"Ω\""},
    };
    // clang-format on
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from the base quote and parameters, which prepare accepts once a row is
        // present. For example, thirty € signs spelled out as EUR make 90 characters, over the 80
        // allowed.
        Record quote = quoteWithoutRows();
        Parameters parameters = baseParameters();
        c.setUp(quote, parameters);
        const std::variant<Invoice, Refusal> prepared = ElectronicInvoice::prepare(quote, parameters);
        const Refusal *refusal = std::get_if<Refusal>(&prepared);
        // ASSERT stops the whole test at the first case that is not refused, since the later
        // checks would read through a null pointer.
        ASSERT_NE(refusal, nullptr);
        EXPECT_EQ(refusal->field, QString::fromLatin1(c.field));
        // On failure the full message is streamed, to show what was refused instead.
        EXPECT_TRUE(refusal->message.startsWith(u8(c.messageStart))) << refusal->message.toStdString();
    }
}

// The quote's number texts are taken digit by digit; what eight decimals cannot hold is refused.
TEST(DecimalAmount, ReadsQuoteTextsExactlyAndRoundsHalfAwayFromZero)
{
    const struct {
        const char *text;
        // Trailing zeros do not count toward the eight decimals: "1,000000010" reads as
        // 1.00000001, while "0,000000001" needs nine and is refused. Ten integer digits are
        // accepted and eleven refused. xmlText writes at least two decimals and keeps any more, as
        // in 7.333.
        const char *xml; // nullptr: refused
    } texts[] = {
        {"12,50", "12.50"},
        {" 7,333 ", "7.333"},
        {"-3", "-3.00"},
        {"1E-6", "0.000001"},
        {"1,5E2", "150.00"},
        {",5", "0.50"},
        {"1,000000010", "1.00000001"},
        {"9999999999", "9999999999.00"},
        {"0,000000001", nullptr},
        {"99999999999", nullptr},
        {"1,2,3", nullptr},
        {"abc", nullptr},
    };
    for (const auto &t : texts) {
        SCOPED_TRACE(t.text);
        const std::optional<DecimalAmount> amount = DecimalAmount::fromQuoteText(QString::fromLatin1(t.text));
        // A value must be present exactly when the table gives an xml text.
        ASSERT_EQ(amount.has_value(), t.xml != nullptr);
        if (amount) {
            EXPECT_EQ(amount->xmlText(), QString::fromLatin1(t.xml));
        }
    }
    // Dereferences without checking; only texts the table above accepts are passed to it.
    const auto read = [](const char *text) { return *DecimalAmount::fromQuoteText(QString::fromLatin1(text)); };
    // Rounding is half away from zero: 2.675 → 2.68 and −2.675 → −2.68, while 2.674999 stays 2.67,
    // since the text is read digit by digit with no binary error.
    EXPECT_EQ(read("2,675").rounded(2).xmlText(), QStringLiteral("2.68"));
    EXPECT_EQ(read("-2,675").rounded(2).xmlText(), QStringLiteral("-2.68"));
    EXPECT_EQ(read("2,674999").rounded(2).xmlText(), QStringLiteral("2.67"));
    // percentOf rounds to cents: 3170.44 × 10% = 317.044 → 317.04; 0.05 × 10% = 0.005 → 0.01;
    // 8000100 × 22% = 1760022 exactly.
    EXPECT_EQ(read("3170,44").percentOf(read("10")).xmlText(), QStringLiteral("317.04"));
    EXPECT_EQ(read("0,05").percentOf(read("10")).xmlText(), QStringLiteral("0.01"));
    EXPECT_EQ(read("8000100").percentOf(read("22")).xmlText(), QStringLiteral("1760022.00"));
}

TEST(ElectronicInvoiceFile, IsNamedAfterTheIssuerAndTheProgressive)
{
    Record quote = quoteWithoutRows();
    setRow(quote, {1, "1", "", "Cena", "50,00"});
    const auto prepared = ElectronicInvoice::prepare(quote, baseParameters());
    ASSERT_TRUE(std::holds_alternative<Invoice>(prepared));
    // The name is IT, the issuer's VAT number, an underscore and the progressive: 12345670587 with
    // 00042 gives IT12345670587_00042.xml.
    EXPECT_EQ(ElectronicInvoice::fileName(std::get<Invoice>(prepared), QStringLiteral("00042")),
              QStringLiteral("IT12345670587_00042.xml"));
}
