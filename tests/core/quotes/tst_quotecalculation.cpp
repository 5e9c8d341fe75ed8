/*
 * Checks QuoteCalculation::calculate on quotes built from on-screen texts that use a decimal
 * comma. It covers row amounts, the five totals, how blank quantities, prices and VAT rates are
 * filled in, and the Outcome returned when an amount would not fit its field. makeQuote fills the
 * chosen 1-based rows and the VAT rate, calculate changes the quote in place, and each test
 * compares the resulting texts. Failure tests first seed old texts and marker totals, so they can
 * show what calculate leaves alone and what it overwrites.
 */
#include "core/quotes/quotecalculation.h"

#include <gtest/gtest.h>

#include <QString>

#include <initializer_list>
#include <string>

namespace {

using QuoteCalculation::Quote;
using QuoteCalculation::Row;
using QuoteCalculation::Totals;

// Every literal, input or expected, becomes a QString the same way, so comparisons never mix
// string types.
QString q(const char *text)
{
    return QString::fromUtf8(text);
}

// One row to fill, with its texts as typed; an empty string means the cell is blank.
struct RowInput {
    int number; // 1-based, as on screen
    const char *quantity;
    const char *price;
    const char *discount;
    bool exempt;
};

// Rows not listed stay default-constructed, and number must lie within the rows since at() is
// indexed with number - 1. The rate is stored exactly as given, so any normalising of it is left
// to calculate.
Quote makeQuote(std::initializer_list<RowInput> rows, const char *vatRate)
{
    Quote quote;
    for (const RowInput &input : rows) {
        Row &row = quote.rows.at(input.number - 1);
        row.quantity = q(input.quantity);
        row.price = q(input.price);
        row.discount = q(input.discount);
        row.exempt = input.exempt;
    }
    quote.vatRate = q(vatRate);
    return quote;
}

std::string describe(const Totals &t)
{
    const QString joined = t.taxable % u" | " % t.vat % u" | " % t.withVat % u" | " % t.exempt % u" | " % t.grandTotal;
    return joined.toStdString();
}

// Builds the expected line in the same layout as the Totals overload, so a failing comparison
// shows all five totals side by side.
std::string describe(const char *taxable, const char *vat, const char *withVat, const char *exempt,
                     const char *grandTotal)
{
    return std::string(taxable) + " | " + vat + " | " + withVat + " | " + exempt + " | " + grandTotal;
}

// A total with nothing to add up shows as this text, never as an empty string.
const char *const zero = "0,00";

TEST(Calculate, WorkedExample)
{
    // Row 1: 100 × 35,00 less 10 % gives 3150,00. Row 2 is exempt, so 2 × 12,50 = 25,00 goes only
    // to the exempt total. Row 3 has no quantity, which becomes 1, and its amount keeps the
    // price's three decimals.
    Quote quote = makeQuote({{1, "100", "35,00", "10", false},
                             {2, "2", "12,50", "", true},
                             {3, "", "7,333", "", false},
                             {4, "1,5", "9,99", "12,5", false}},
                            "10");
    // Taxable is 3150 + 7,333 + 13,111875 = 3170,444875, and 10 % VAT is 317,0444875. With VAT
    // this gives 3487,4893625, which rounds to 3487,49, and adding the 25 exempt gives 3512,49.
    QuoteCalculation::calculate(quote);

    EXPECT_EQ(quote.rows[0].amount, q("3150,00"));
    EXPECT_EQ(quote.rows[1].amount, q("25,00"));
    EXPECT_EQ(quote.rows[2].amount, q("7,333"));
    EXPECT_EQ(quote.rows[2].quantity, q("1"));
    // 1,5 × 9,99 = 14,985, and less 12,5 % this is 13,111875, shown with four decimals as 13,1119.
    EXPECT_EQ(quote.rows[3].amount, q("13,1119"));
    // Displayed taxable plus VAT is 3487,48; the VAT-inclusive total comes
    // from the unrounded sums.
    EXPECT_EQ(describe(quote.totals), describe("3170,44", "317,04", "3487,49", "25,00", "3512,49"));
    // Row 5 was never filled: a row without quantity and price stays blank instead of getting
    // quantity 1.
    EXPECT_EQ(quote.rows[4].amount, QString());
    EXPECT_EQ(quote.rows[4].quantity, QString());
}

// One row in; its texts and amount out. totals lists the expected totals as taxable, VAT, with
// VAT, exempt and grand total.
struct SingleRowCase {
    const char *name;
    RowInput row;
    const char *vatRate;
    const char *quantityAfter;
    const char *priceAfter;
    const char *amount;
    const char *totals[5];
};

// Names each parameter in gtest output by its case name rather than a dump of its bytes.
void PrintTo(const SingleRowCase &c, std::ostream *os)
{
    *os << c.name;
}

class SingleRowTest : public testing::TestWithParam<SingleRowCase>
{
};

// Traces of the cases: 3 × 0,1 shows 0,30 exactly, and 999 × 1234,5678 = 1233333,2322 keeps all
// four decimals. A blank quantity with price 5 becomes 1, and 22 % VAT gives 1,10. 10 less 150 %
// is -5,00, with VAT of -0,50. 0,005 less 200 % is -0,005, and its total rounds away from zero to
// -0,01.
TEST_P(SingleRowTest, AmountAndTotals)
{
    const SingleRowCase &c = GetParam();
    // Only the case's row is filled, so the totals come from that row alone.
    Quote quote = makeQuote({c.row}, c.vatRate);
    QuoteCalculation::calculate(quote);

    // The row is read back by its 1-based number, so a case can place its row anywhere, as row 30
    // does.
    const Row &row = quote.rows[c.row.number - 1];
    EXPECT_EQ(row.quantity, q(c.quantityAfter));
    EXPECT_EQ(row.price, q(c.priceAfter));
    EXPECT_EQ(row.amount, q(c.amount));
    EXPECT_EQ(describe(quote.totals), describe(c.totals[0], c.totals[1], c.totals[2], c.totals[3], c.totals[4]));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(EdgeCases, SingleRowTest, testing::Values(
    // 267,4999… formed in extended precision is not rounded up to 2,68.
    SingleRowCase{"ExtendedPrecisionKeepsHalfCentDown", {1, "1", "2,675", "", false}, "",
                  "1", "2,675", "2,675", {"2,67", zero, "2,67", zero, "2,67"}},
    SingleRowCase{"TenthsSumExactly", {1, "3", "0,1", "", false}, "",
                  "3", "0,1", "0,30", {"0,30", zero, "0,30", zero, "0,30"}},
    // Wider than the record field, yet shown and summed whole.
    SingleRowCase{"AmountOfTwelveCharacters", {30, "999", "1234,5678", "", false}, "0",
                  "999", "1234,5678", "1233333,2322",
                  {"1233333,23", zero, "1233333,23", zero, "1233333,23"}},
    SingleRowCase{"QuantityWithoutPrice", {5, "2", " ", "", false}, "22",
                  "2", "0,00", zero, {zero, zero, zero, zero, zero}},
    SingleRowCase{"PriceWithoutQuantity", {7, "", "5", "", false}, "22",
                  "1", "5", "5,00", {"5,00", "1,10", "6,10", zero, "6,10"}},
    // 1E-6 is written in exponent form, read back and rounds to nothing.
    SingleRowCase{"AmountTooSmallForPlainForm", {1, "0,001", "0,001", "", false}, "",
                  "0,001", "0,001", zero, {zero, zero, zero, zero, zero}},
    SingleRowCase{"ExemptRowCarriesNoVat", {2, "4", "2,5", "", true}, "22",
                  "4", "2,5", "10,00", {zero, zero, zero, "10,00", "10,00"}},
    // A discount above 100 % gives a negative amount, rounded like a positive one.
    SingleRowCase{"NegativeAmountRoundsSymmetrically", {1, "1", "10", "150", false}, "10",
                  "1", "10", "-5,00", {"-5,00", "-0,50", "-5,50", zero, "-5,50"}},
    SingleRowCase{"NegativeHalfCentRoundsAwayFromZero", {1, "1", "0,005", "200", false}, "0",
                  "1", "0,005", "-0,005", {"-0,01", zero, "-0,01", zero, "-0,01"}}));
// clang-format on

TEST(Calculate, EmptyQuoteGivesZeroTotalsAndVatRate)
{
    // A rate of only spaces comes back as "0", and no row gains a quantity or an amount.
    Quote quote = makeQuote({}, "  ");
    QuoteCalculation::calculate(quote);
    EXPECT_EQ(describe(quote.totals), describe(zero, zero, zero, zero, zero));
    EXPECT_EQ(quote.vatRate, q("0"));
    for (const Row &row : quote.rows)
        EXPECT_TRUE(row.quantity.isEmpty() && row.price.isEmpty() && row.amount.isEmpty());
}

// A row with neither quantity nor price is left alone, but whatever its amount
// label holds (a stored quote shown again) still counts in the totals.
TEST(Calculate, SkippedRowCountsWithItsLabel)
{
    // Row 2 has only a discount, which is neither quantity nor price, so it is skipped. Its exempt
    // flag still sends the label's 20,5 to the exempt total: 100 plus 10 % VAT is 110,00, and
    // adding 20,50 gives 130,50.
    Quote quote = makeQuote({{1, "1", "100", "", false}, {2, "", "", "50", true}}, "10");
    quote.rows[1].amount = q("20,5");
    QuoteCalculation::calculate(quote);
    EXPECT_EQ(quote.rows[1].amount, q("20,5"));
    EXPECT_EQ(quote.rows[1].quantity, QString());
    EXPECT_EQ(describe(quote.totals), describe("100,00", "10,00", "110,00", "20,50", "130,50"));
}

// Row 2 carries the unreadable text, between two readable rows, so the test sees both sides of
// where the calculation stops.
struct FailureCase {
    const char *name;
    RowInput failing; // always row 2, between two good rows
    const char *vatRate;
    const char *failingAmountAfter;
};

void PrintTo(const FailureCase &c, std::ostream *os)
{
    *os << c.name;
}

class ErrorGuardTest : public testing::TestWithParam<FailureCase>
{
};

// The calculation stops where it meets the unreadable text: earlier rows keep
// their new amounts, later rows what they showed, and every total is "0,00".
TEST_P(ErrorGuardTest, StopsAndZeroesTheTotals)
{
    // The price case shows that a point in place of the decimal comma is not read.
    const FailureCase &c = GetParam();
    Quote quote = makeQuote({{1, "2", "3", "", false}, c.failing, {3, "1", "4", "", false}}, c.vatRate);
    // Old texts on rows 2 and 3 show which rows calculate rewrote before stopping.
    quote.rows[1].amount = q("old 2");
    quote.rows[2].amount = q("old 3");
    // Marker totals show that the totals are overwritten with zeros rather than left as they were.
    quote.totals = Totals{q("a"), q("b"), q("c"), q("d"), q("e")};

    QuoteCalculation::calculate(quote);

    // Row 1 is 2 × 3 = 6,00, set before the failure is met.
    EXPECT_EQ(quote.rows[0].amount, q("6,00"));
    // An unreadable quantity, price or discount leaves "old 2"; an unreadable VAT rate does not
    // stop row 2 from getting 5,00.
    EXPECT_EQ(quote.rows[1].amount, q(c.failingAmountAfter));
    EXPECT_EQ(describe(quote.totals), describe(zero, zero, zero, zero, zero));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Failures, ErrorGuardTest, testing::Values(
    FailureCase{"Discount", {2, "1", "5", "1,2,3", false}, "22", "old 2"},
    FailureCase{"Price", {2, "1", "12.50", "", false}, "22", "old 2"},
    FailureCase{"Quantity", {2, "1,2,3", "5", "", false}, "22", "old 2"},
    FailureCase{"VatRate", {2, "1", "5", "", false}, "1,2,3", "5,00"}));
// clang-format on

TEST(Calculate, LaterRowsKeepTheirTextsAfterAFailure)
{
    // Row 1's price "x" stops the calculation, so row 3 neither gets quantity 1 nor loses its
    // stale amount, and the VAT rate keeps its text.
    Quote quote = makeQuote({{1, "1", "x", "", false}, {3, "", "4", "", false}}, "10");
    quote.rows[2].amount = q("stale");
    QuoteCalculation::calculate(quote);
    EXPECT_EQ(quote.rows[2].amount, q("stale"));
    EXPECT_EQ(quote.rows[2].quantity, QString());
    EXPECT_EQ(quote.vatRate, q("10"));
}

TEST(Calculate, UnreadableAmountOfSkippedRowStopsTheTotals)
{
    Quote quote = makeQuote({{1, "1", "5", "", false}}, "10");
    // Row 10 has no quantity or price, so only its label is read for the totals. That label cannot
    // be read, so every total becomes zero while row 1 already holds 5,00.
    quote.rows[9].amount = q("1,2,3");
    QuoteCalculation::calculate(quote);
    EXPECT_EQ(quote.rows[0].amount, q("5,00"));
    EXPECT_EQ(describe(quote.totals), describe(zero, zero, zero, zero, zero));
}

// Amounts that do not fit their 10-character fields as plain decimals would be
// stored cut or in exponent form ("1,00098899" for about 10^19): the whole
// calculation is refused, naming the row or the total, and nothing changes.
struct TooLargeCase {
    const char *name;
    std::initializer_list<RowInput> rows;
    const char *vatRate;
    // Done when the whole calculation goes through; row and total are then not checked.
    QuoteCalculation::Outcome::Kind kind;
    // The 1-based row that was refused, or 0 when a total was refused.
    int row;
    // Checked only when row is 0.
    QuoteCalculation::Total total;
};

void PrintTo(const TooLargeCase &c, std::ostream *os)
{
    *os << c.name;
}

using Kind = QuoteCalculation::Outcome::Kind;
using QuoteCalculation::Total;

// clang-format off
const TooLargeCase kTooLarge[] = {
    {"the largest typeable row", {{1, "1", "2", "", false}, {3, "999999", "9999999999", "", false}}, "22", Kind::TooLarge, 3, Total::Taxable},
    {"a product beyond any number", {{1, "1E200", "1E200", "", false}}, "22", Kind::TooLarge, 1, Total::Taxable},
    {"eight whole digits", {{2, "1", "12345678", "", false}}, "0", Kind::TooLarge, 2, Total::Taxable},
    {"a discount above 100 %", {{2, "1", "9999999", "200", false}}, "0", Kind::TooLarge, 2, Total::Taxable},
    {"seven whole digits fit", {{2, "1", "9999999,99", "", false}}, "0", Kind::Done, 0, Total::Taxable},
    {"four decimals are cut, not refused", {{1, "999", "1234,5678", "", false}}, "0", Kind::Done, 0, Total::Taxable},
    {"the taxable total", {{1, "1", "6000000", "", false}, {2, "1", "6000000", "", false}}, "0", Kind::TooLarge, 0, Total::Taxable},
    {"the VAT", {{1, "1", "9000000", "", false}}, "200", Kind::TooLarge, 0, Total::Vat},
    {"the total with VAT", {{1, "1", "9000000", "", false}}, "22", Kind::TooLarge, 0, Total::WithVat},
    {"the exempt total", {{1, "1", "6000000", "", true}, {2, "1", "6000000", "", true}}, "0", Kind::TooLarge, 0, Total::Exempt},
    {"the grand total", {{1, "1", "5000000", "", false}, {2, "1", "5000000", "", true}}, "0", Kind::TooLarge, 0, Total::GrandTotal},
    {"an enormous VAT rate", {{1, "1", "1000", "", false}}, "1E300", Kind::TooLarge, 0, Total::Vat},
};
// clang-format on

std::string everyText(const Quote &quote)
{
    // Gathers every text a calculation could touch, so comparing before and after shows that a
    // refused calculation wrote nothing.
    QString all = quote.vatRate + u'|' + q(describe(quote.totals).c_str());
    for (const Row &row : quote.rows)
        all += u'|' + row.quantity + u';' + row.price + u';' + row.discount + u';' + row.amount;
    return all.toStdString();
}

class TooLargeTest : public testing::TestWithParam<TooLargeCase>
{
};

TEST_P(TooLargeTest, IsRefusedNamingTheRowOrTotalAndChangesNothing)
{
    const TooLargeCase &c = GetParam();
    Quote quote = makeQuote(c.rows, c.vatRate);
    quote.rows[29].price = q("0"); // a row without quantity, which a calculation would fill
    const std::string before = everyText(quote);

    const QuoteCalculation::Outcome outcome = QuoteCalculation::calculate(quote);

    EXPECT_EQ(outcome.kind, c.kind);
    // On success only the form of each non-empty amount is checked; 1233333,2322 has twelve
    // characters yet passes.
    if (c.kind == Kind::Done) {
        for (const Row &row : quote.rows)
            EXPECT_TRUE(row.amount.isEmpty() || QuoteCalculation::fitsAmountField(row.amount))
                << row.amount.toStdString();
        return;
    }
    // 12345678 would show as 12345678,00, which is eleven characters, and 9999999 less 200 % gives
    // -9999999,00, also eleven. Two rows of 6000000 make a taxable total of 12000000,00. 9000000
    // at 200 % makes VAT of 18000000, while at 22 % the VAT of 1980000 fits but the total with
    // VAT, 10980000, does not.
    EXPECT_EQ(outcome.row, c.row);
    if (c.row == 0) {
        EXPECT_EQ(outcome.total, c.total);
    }
    EXPECT_EQ(everyText(quote), before);
}

INSTANTIATE_TEST_SUITE_P(Amounts, TooLargeTest, testing::ValuesIn(kTooLarge));

TEST(Calculate, FittingTheFieldMeansNoExponentAndTheCentsWithinTenCharacters)
{
    // The rule is no exponent form and at most ten characters once cut to cents. So "1233333,2322"
    // passes as "1233333,23", and because the sign counts, -999999,99 fits while -9999999,00 does
    // not. Empty text, inf and nan never fit.
    const struct {
        const char *amount;
        bool fits;
    } cases[] = {
        {"9999999,99", true},   {"1233333,2322", true},   {"0,00", true},  {"-999999,99", true}, {"12345678,00", false},
        {"-9999999,00", false}, {"1,00098899E19", false}, {"1E-6", false}, {"", false},          {"inf", false},
        {"nan", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(QuoteCalculation::fitsAmountField(q(c.amount)), c.fits) << c.amount;
}

} // namespace
