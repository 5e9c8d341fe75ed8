/*
 * Checks and converts text for the invoice format's Latin-only fields, and builds the field names
 * its refusals show. A character passes when it is printable ASCII or in the upper half of
 * Latin-1. A fixed set of Windows-1252 signs is replaced by plain spellings, and any other
 * character makes latin() return nothing. firstRefusedCharacter applies the same test to show the
 * user the offending character. caption looks a field up among the invoice's own meanings first,
 * then the quote's, and appends where the field sits.
 */
#include "core/invoices/invoicetexts.h"

#include "core/quotes/quotemeanings.h"
#include "core/quotes/quoterecord.h"

#include <QHash>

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
    // 0x20 to 0x7E and 0xA0 to 0xFF pass. Tab, newline and other control characters, and 0x7F to
    // 0x9F, do not.
    return (code >= 0x20 && code < 0x7F) || (code >= 0xA0 && code <= 0xFF);
}

// Where a field of the quote stands, after its caption: the block its stored name ends with, or its
// row.
QString placeOf(const QString &field)
{
    // A field that articleRowOf places in row 7 gets " della riga 7". The row test comes before
    // the suffix tests.
    if (const int row = articleRowOf(field); row > 0)
        return QStringLiteral(" della riga %1").arg(row);
    // Only a name that ends in "Ditta" and is longer than it gets the issuer suffix. The bare name
    // gets none.
    if (field.endsWith(QLatin1String("Ditta")) && field != QLatin1String("Ditta"))
        return QStringLiteral(" della Ditta emittente");
    if (field.endsWith(QLatin1String("Cliente")) && field != QLatin1String("Cliente"))
        return QStringLiteral(" del cliente");
    return {};
}

const FieldMeaning *parameterMeaning(const QString &field)
{
    // Linear search. nullptr tells caption to fall back to the quote's meanings.
    for (const FieldMeaning &meaning : kInvoiceMeanings) {
        if (QLatin1String(meaning.field) == field)
            return &meaning;
    }
    return nullptr;
}

} // namespace

// "10 €" becomes "10 EUR", so the result can be longer than the input. A tab or a Greek letter
// gives nullopt. reserve sizes the buffer for the common case where nothing is spelled out.
std::optional<QString> latin(const QString &text)
{
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        if (isPlainLatin(c)) {
            result.append(c);
            continue;
        }
        // The lookup works on single UTF-16 units, so a character outside the BMP never matches
        // and is refused.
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
        // Both halves of a surrogate pair are returned, so the user sees the whole character
        // rather than half of it.
        if (c.isHighSurrogate() && i + 1 < text.size())
            return text.mid(i, 2);
        // Control characters are shown as an escape, so a tab appears as "\x09" instead of as
        // invisible whitespace.
        return c.unicode() < 0x20 ? QStringLiteral("\\x%1").arg(int(c.unicode()), 2, 16, QLatin1Char('0')) : QString(c);
    }
    return {};
}

QString caption(const QString &field)
{
    // The words the user sees beside the field: the quote's own for its fields.
    const FieldMeaning *meaning = parameterMeaning(field);
    // Names absent from kInvoiceMeanings are taken to be stored quote fields.
    if (!meaning)
        meaning = &quoteMeaning(field);
    return QStringLiteral("il campo \"%1\"").arg(FieldMeanings::captionOf(*meaning, CaptionUse::Window))
        + placeOf(field);
}

} // namespace InvoiceTexts
