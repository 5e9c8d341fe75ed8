#include "core/quotes/quotecalculation.h"

#include "core/numbers/numbertext.h"
#include "core/records/recordlayout.h"
#include "core/records/textfields.h"

#include <cmath>
#include <optional>

namespace QuoteCalculation {

namespace {

// A failed read anywhere ends the calculation; the caller then zeroes the
// totals.
struct Stopped final {
};

// An amount too large for its field ends it too, leaving the quote untouched.
struct Refused final {
    Outcome outcome;
};

Outcome rowTooLarge(int row)
{
    return {Outcome::Kind::TooLarge, row, Total::Taxable};
}

Outcome totalTooLarge(Total total)
{
    return {Outcome::Kind::TooLarge, 0, total};
}

double store(long double value)
{
    const double stored = static_cast<double>(value);
    if (!std::isfinite(stored))
        throw Stopped{};
    return stored;
}

// A result of arithmetic on readable figures that no double can hold is an
// amount too large, not an unreadable text.
double storeResult(long double value, const Outcome &tooLarge)
{
    const double stored = static_cast<double>(value);
    if (!std::isfinite(stored))
        throw Refused{tooLarge};
    return stored;
}

long double read(const QString &text)
{
    const std::optional<long double> value = NumberText::parse(text);
    if (!value)
        throw Stopped{};
    return *value;
}

double readStored(const QString &text)
{
    return store(read(text));
}

bool isBlank(const QString &text)
{
    return text.trimmed().isEmpty();
}

// The figure is first written at full precision and read back from its text,
// so what gets rounded is exactly what the user would have seen.
double throughText(long double value)
{
    return readStored(NumberText::plain(value));
}

QString amountText(double value, int decimals)
{
    return NumberText::complete(NumberText::plain(NumberText::roundTo(value, decimals)));
}

void calculateRow(Row &row, int number)
{
    const bool noQuantity = isBlank(row.quantity);
    const bool noPrice = isBlank(row.price);
    if (noQuantity && noPrice)
        return;
    if (noQuantity)
        row.quantity = QStringLiteral("1");
    if (noPrice)
        row.price = QStringLiteral("0,00");

    const double discount = isBlank(row.discount) ? 0.0 : readStored(row.discount);
    const long double price = read(row.price);
    const long double quantity = read(row.quantity);

    const Outcome tooLarge = rowTooLarge(number);
    const double gross = storeResult(price * quantity, tooLarge);
    const double reduction = storeResult(static_cast<long double>(gross) * discount / 100, tooLarge);
    const double net = storeResult(static_cast<long double>(gross) - reduction, tooLarge);

    row.amount = NumberText::plain(net);
    row.amount = amountText(readStored(row.amount), 4);
    if (!fitsAmountField(row.amount))
        throw Refused{tooLarge};
}

void requireFit(const QString &amount, Total total)
{
    if (!fitsAmountField(amount))
        throw Refused{totalTooLarge(total)};
}

// Sums the amounts of the rows whose exemption matches, storing after each
// addition as the figures on screen are doubles.
double sumOfRows(const std::array<double, rowCount> &amounts, const Quote &quote, bool exempt, Total total)
{
    double sum = 0.0;
    for (int k = 0; k < rowCount; ++k) {
        if (quote.rows[k].exempt == exempt)
            sum = storeResult(static_cast<long double>(sum) + amounts[k], totalTooLarge(total));
    }
    return sum;
}

void calculateTotals(Quote &quote)
{
    std::array<double, rowCount> amounts{};
    for (int k = 0; k < rowCount; ++k) {
        const QString &amount = quote.rows[k].amount;
        amounts[k] = isBlank(amount) ? 0.0 : readStored(amount);
    }
    Totals &totals = quote.totals;

    const double taxable = sumOfRows(amounts, quote, false, Total::Taxable);
    totals.taxable = amountText(throughText(taxable), 2);
    requireFit(totals.taxable, Total::Taxable);

    if (isBlank(quote.vatRate))
        quote.vatRate = QStringLiteral("0");
    const long double rate = read(quote.vatRate);
    // VAT and the totals after it start from the unrounded taxable sum, so
    // the displayed taxable plus VAT may differ by a cent from "with VAT".
    const double vat = storeResult(rate * taxable / 100, totalTooLarge(Total::Vat));
    const double withVat = storeResult(static_cast<long double>(taxable) + vat, totalTooLarge(Total::WithVat));
    totals.vat = amountText(vat, 2);
    requireFit(totals.vat, Total::Vat);
    totals.withVat = amountText(withVat, 2);
    requireFit(totals.withVat, Total::WithVat);

    const double exempt = sumOfRows(amounts, quote, true, Total::Exempt);
    totals.exempt = amountText(throughText(exempt), 2);
    requireFit(totals.exempt, Total::Exempt);

    const double grandTotal = storeResult(static_cast<long double>(withVat) + exempt, totalTooLarge(Total::GrandTotal));
    totals.grandTotal = amountText(grandTotal, 2);
    requireFit(totals.grandTotal, Total::GrandTotal);
}

void zeroTotals(Totals &totals)
{
    const QString zero = QStringLiteral("0,00");
    totals = Totals{zero, zero, zero, zero, zero};
}

} // namespace

Outcome calculate(Quote &quote)
{
    Quote work = quote;
    Outcome outcome;
    try {
        for (int k = 0; k < rowCount; ++k)
            calculateRow(work.rows[k], k + 1);
        calculateTotals(work);
    } catch (const Stopped &) {
        zeroTotals(work.totals);
        outcome.kind = Outcome::Kind::Unreadable;
    } catch (const Refused &refused) {
        return refused.outcome;
    }
    quote = work;
    return outcome;
}

bool fitsAmountField(const QString &amount)
{
    const QString text = amount.trimmed();
    if (text.isEmpty() || text.contains(QLatin1Char('E'), Qt::CaseInsensitive) || !NumberText::parse(text))
        return false;
    const qsizetype comma = text.indexOf(QLatin1Char(','));
    const qsizetype wholePart = comma < 0 ? text.size() : comma;
    return wholePart + 3 <= amountCapacity;
}

Quote fromRecord(const Record &record)
{
    Quote quote;
    for (int k = 1; k <= rowCount; ++k) {
        Row &row = quote.rows[k - 1];
        row.quantity = record.text(numberedName(u"Quant", k));
        row.price = record.text(numberedName(u"Prezzo", k));
        row.discount = record.text(numberedName(u"PercSconto", k));
        row.exempt = record.text(numberedName(u"Es", k)) == TextFields::kYes;
        row.amount = record.text(numberedName(u"Importo", k));
    }
    quote.vatRate = record.text(u"PercIva");
    quote.totals = {record.text(u"TotImponibile"), record.text(u"TotImposta"), record.text(u"TotIva"),
                    record.text(u"TotEsente"), record.text(u"TotFattura")};
    return quote;
}

} // namespace QuoteCalculation
