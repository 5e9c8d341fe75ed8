#include "core/invoices/invoicetexts.h"

#include "core/invoices/electronicinvoice.h"

#include <QHash>
#include <QRegularExpression>

namespace InvoiceTexts {

namespace {

// The Windows-1252 signs above Latin-1, which the quote's fields can hold, and their spelling.
// clang-format off
const QHash<char16_t, const char *> kSpelledOut = {
    {u'\u20AC', "EUR"}, {u'\u201A', ","},   {u'\u0192', "f"},   {u'\u201E', "\""},  {u'\u2026', "..."},
    {u'\u2020', "+"},   {u'\u2021', "+"},   {u'\u02C6', "^"},   {u'\u2030', "%."},  {u'\u0160', "S"},
    {u'\u2039', "<"},   {u'\u0152', "OE"},  {u'\u017D', "Z"},   {u'\u2018', "'"},   {u'\u2019', "'"},
    {u'\u201C', "\""},  {u'\u201D', "\""},  {u'\u2022', "-"},   {u'\u2013', "-"},   {u'\u2014', "-"},
    {u'\u02DC', "~"},   {u'\u2122', "TM"},  {u'\u0161', "s"},   {u'\u203A', ">"},   {u'\u0153', "oe"},
    {u'\u017E', "z"},   {u'\u0178', "Y"},
};
// clang-format on

bool isPlainLatin(QChar c)
{
    const char16_t code = c.unicode();
    return (code >= 0x20 && code < 0x7F) || (code >= 0xA0 && code <= 0xFF);
}

// What the refusals call the quote's fields; numbered rows by their family.
// clang-format off
const QHash<QString, const char *> kCaptions = {
    {QStringLiteral("Ditta"), "il nome della Ditta emittente"},
    {QStringLiteral("ViaDitta"), "la via e il numero civico della Ditta emittente"},
    {QStringLiteral("CapDitta"), "il CAP della Ditta emittente"},
    {QStringLiteral("CittaDitta"), "la città della Ditta emittente"},
    {QStringLiteral("ProvDitta"), "la provincia della Ditta emittente"},
    {QStringLiteral("IvaDitta"), "la partita IVA della Ditta emittente"},
    {QStringLiteral("CodFiscDitta"), "il codice fiscale della Ditta emittente"},
    {QStringLiteral("Cliente"), "il nome o la ragione sociale del cliente"},
    {QStringLiteral("ViaCliente"), "la via e il numero civico del cliente"},
    {QStringLiteral("CapCliente"), "il CAP del cliente"},
    {QStringLiteral("CittaCliente"), "la città del cliente"},
    {QStringLiteral("ProvCliente"), "la provincia del cliente"},
    {QStringLiteral("IvaCliente"), "la partita IVA del cliente"},
    {QStringLiteral("CodFiscCliente"), "il codice fiscale del cliente"},
    {QStringLiteral("NumFatt"), "il numero del preventivo"},
    {QStringLiteral("Banca"), "la banca d'appoggio"},
    {QStringLiteral("Iban"), "l'IBAN"},
    {QStringLiteral("PercIva"), "l'aliquota IVA"},
    {ElectronicInvoice::Parameter::kNumber, "il numero della fattura"},
    {ElectronicInvoice::Parameter::kDate, "la data della fattura"},
    {ElectronicInvoice::Parameter::kRecipientCode, "il codice destinatario del cliente"},
    {ElectronicInvoice::Parameter::kPec, "l'indirizzo PEC del cliente"},
    {ElectronicInvoice::Parameter::kRegime, "il regime fiscale della Ditta emittente"},
    {ElectronicInvoice::Parameter::kNature, "la natura delle righe esenti"},
    {ElectronicInvoice::Parameter::kNatureReference, "il riferimento normativo delle righe esenti"},
};
const QHash<QString, const char *> kRowCaptions = {
    {QStringLiteral("Quant"), "la quantità della riga %1"},
    {QStringLiteral("Codice"), "la portata della riga %1"},
    {QStringLiteral("Desc"), "la descrizione della riga %1"},
    {QStringLiteral("Prezzo"), "il prezzo della riga %1"},
    {QStringLiteral("PercSconto"), "lo sconto della riga %1"},
    {QStringLiteral("Importo"), "l'importo della riga %1"},
};
// clang-format on

} // namespace

std::optional<QString> latin(const QString &text)
{
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        if (isPlainLatin(c)) {
            result.append(c);
            continue;
        }
        const auto spelled = kSpelledOut.constFind(c.unicode());
        if (spelled == kSpelledOut.cend())
            return std::nullopt;
        result.append(QLatin1String(*spelled));
    }
    return result;
}

QString firstRefusedCharacter(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (isPlainLatin(c) || kSpelledOut.contains(c.unicode()))
            continue;
        if (c.isHighSurrogate() && i + 1 < text.size())
            return text.mid(i, 2);
        return c.unicode() < 0x20 ? QStringLiteral("\\x%1").arg(int(c.unicode()), 2, 16, QLatin1Char('0')) : QString(c);
    }
    return {};
}

QString caption(const QString &field)
{
    if (const auto found = kCaptions.constFind(field); found != kCaptions.cend())
        return QString::fromUtf8(*found);
    static const QRegularExpression numbered(QStringLiteral("^([A-Za-z]+)([0-9]{2})$"));
    const QRegularExpressionMatch match = numbered.match(field);
    if (match.hasMatch()) {
        if (const auto row = kRowCaptions.constFind(match.captured(1)); row != kRowCaptions.cend())
            return QString::fromUtf8(*row).arg(match.captured(2).toInt());
    }
    return field;
}

} // namespace InvoiceTexts
