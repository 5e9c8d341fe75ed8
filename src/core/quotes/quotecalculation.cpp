#include "core/quotes/quotecalculation.h"

#include "core/numbers/numbertext.h"

#include <cmath>
#include <optional>

namespace QuoteCalculation {

namespace {

// A failed read or an overflow anywhere ends the calculation; the caller then
// zeroes the totals.
struct Stopped final {
};

double store(long double value)
{
    const double stored = static_cast<double>(value);
    if (!std::isfinite(stored))
        throw Stopped{};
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

void calculateRow(Row &row)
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

    const double gross = store(price * quantity);
    const double reduction = store(static_cast<long double>(gross) * discount / 100);
    const double net = store(static_cast<long double>(gross) - reduction);

    row.amount = NumberText::plain(net);
    row.amount = amountText(readStored(row.amount), 4);
}

// Sums the amounts of the rows whose exemption matches, storing after each
// addition as the figures on screen are doubles.
double sumOfRows(const std::array<double, rowCount> &amounts, const Quote &quote, bool exempt)
{
    double sum = 0.0;
    for (int k = 0; k < rowCount; ++k) {
        if (quote.rows[k].exempt == exempt)
            sum = store(static_cast<long double>(sum) + amounts[k]);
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

    const double taxable = sumOfRows(amounts, quote, false);
    totals.taxable = amountText(throughText(taxable), 2);

    if (isBlank(quote.vatRate))
        quote.vatRate = QStringLiteral("0");
    const long double rate = read(quote.vatRate);
    // VAT and the totals after it start from the unrounded taxable sum, so
    // the displayed taxable plus VAT may differ by a cent from "with VAT".
    const double vat = store(rate * taxable / 100);
    const double withVat = store(static_cast<long double>(taxable) + vat);
    totals.vat = amountText(vat, 2);
    totals.withVat = amountText(withVat, 2);

    const double exempt = sumOfRows(amounts, quote, true);
    totals.exempt = amountText(throughText(exempt), 2);

    const double grandTotal = store(static_cast<long double>(withVat) + exempt);
    totals.grandTotal = amountText(grandTotal, 2);
}

void zeroTotals(Totals &totals)
{
    const QString zero = QStringLiteral("0,00");
    totals = Totals{zero, zero, zero, zero, zero};
}

} // namespace

void calculate(Quote &quote)
{
    try {
        for (Row &row : quote.rows)
            calculateRow(row);
        calculateTotals(quote);
    } catch (const Stopped &) {
        zeroTotals(quote.totals);
    }
}

} // namespace QuoteCalculation
