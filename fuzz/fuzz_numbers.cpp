// Prices, quantities, rates and start numbers as typed, pasted or found in a file, and a whole
// quote calculated from such texts: a text is read or refused, a field left once keeps its text
// when left again, and a calculation stores no amount that its field cannot hold.

#include "fuzzing.h"

#include "core/numbers/numbertext.h"
#include "core/quotes/quotecalculation.h"
#include "core/quotes/quotesettings.h"

#include <QDate>
#include <QStringList>

#include <cmath>

namespace {

// Every normalisation must be idempotent: normalising its own result changes nothing. A text that
// parseStored accepts must also give a finite value whose plain text parses again.
void checkNormalisations(const QString &text)
{
    using Normalise = QString (*)(const QString &);
    const Normalise normalisations[] = {NumberText::normalizeQuotePrice, NumberText::normalizeQuoteNumber,
                                        NumberText::normalizeRecipePrice, NumberText::normalizeStartNumber};
    for (Normalise normalise : normalisations) {
        const QString once = normalise(text);
        FUZZ_CHECK(normalise(once) == once);
    }
    if (const std::optional<double> value = NumberText::parseStored(text)) {
        FUZZ_CHECK(std::isfinite(*value));
        // Only that the plain text is accepted again is checked here, not that it gives back the
        // same value.
        const std::optional<double> again = NumberText::parseStored(NumberText::plain(*value));
        FUZZ_CHECK(again.has_value());
    }
}

// Fills the quote from the split texts, four per row (quantity, price, discount, exemption) and
// then the VAT rate. Texts past the end of the list read as empty through QStringList::value. For
// example, row 1 takes texts 4 to 7, and a fourth text of odd length such as "x" marks the row
// exempt while "" does not.
void checkCalculation(const QStringList &texts)
{
    QuoteCalculation::Quote quote;
    for (int k = 0; k < QuoteCalculation::rowCount; ++k) {
        quote.rows[k].quantity = texts.value(4 * k);
        quote.rows[k].price = texts.value(4 * k + 1);
        quote.rows[k].discount = texts.value(4 * k + 2);
        quote.rows[k].exempt = texts.value(4 * k + 3).size() % 2 == 1;
    }
    quote.vatRate = texts.value(4 * QuoteCalculation::rowCount);
    // The copy lets a refused calculation be checked against what the quote held before it.
    const QuoteCalculation::Quote before = quote;
    const QuoteCalculation::Outcome outcome = QuoteCalculation::calculate(quote);
    // When the result is too large, every row must keep its earlier amount and quantity.
    if (outcome.kind == QuoteCalculation::Outcome::Kind::TooLarge) {
        for (int k = 0; k < QuoteCalculation::rowCount; ++k)
            FUZZ_CHECK(quote.rows[k].amount == before.rows[k].amount
                       && quote.rows[k].quantity == before.rows[k].quantity);
        return;
    }
    // Other outcome kinds are not checked. On Done, every non-empty row amount and every total
    // must fit an amount field.
    if (outcome.kind == QuoteCalculation::Outcome::Kind::Done) {
        for (const QuoteCalculation::Row &row : quote.rows)
            FUZZ_CHECK(row.amount.isEmpty() || QuoteCalculation::fitsAmountField(row.amount));
        const QuoteCalculation::Totals &t = quote.totals;
        for (const QString &total : {t.taxable, t.vat, t.withVat, t.exempt, t.grandTotal})
            FUZZ_CHECK(QuoteCalculation::fitsAmountField(total));
    }
}

} // namespace

// The input is read in order: a text, then one byte, then the rest split on '|' for the
// calculation.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzInput input(data, size);
    const QString text = input.text();
    checkNormalisations(text);
    // Whatever byte is passed, a number proposed for a date in 2025 must end in "/2025".
    if (const std::optional<QString> number = proposedQuoteNumber(text, int(input.byte()), true, QDate(2025, 6, 1)))
        FUZZ_CHECK(number->endsWith(QStringLiteral("/2025")));
    // A free number found against a list holding only the text itself must not equal that text.
    if (const std::optional<QString> next = nextFreeQuoteNumber(text, {text}))
        FUZZ_CHECK(!sameQuoteNumber(*next, text));
    checkCalculation(QString::fromUtf8(input.rest()).split(QLatin1Char('|')));
    return 0;
}
