/*
 * Checks NumberText, which reads and writes numbers with a decimal comma. parse accepts or rejects
 * text. plain writes a value with up to fifteen significant digits and switches to E notation for
 * very small or large magnitudes. roundTo rounds half away from zero at a given number of
 * decimals. complete pads to two decimals. Four normalizers rewrite a field's text when it is
 * left, and isNumberKeyChar filters typed keys. Most checks are gtest value-parameterized tables,
 * with PrintTo overloads naming each case in failure output.
 */
#include "core/numbers/numbertext.h"

#include <gtest/gtest.h>

#include <QString>

#include <cstdlib>
#include <optional>
#include <random>
#include <string>

namespace {

QString q(const char *text)
{
    // Turns a UTF-8 literal into a QString so the tables can hold plain C strings.
    return QString::fromUtf8(text);
}

// --- parse -----------------------------------------------------------------

struct ParseCase {
    const char *text;
    // nullopt means the text must be rejected.
    std::optional<long double> expected;
};

// gtest finds this overload by argument lookup and prints the input text instead of raw bytes.
void PrintTo(const ParseCase &c, std::ostream *os)
{
    *os << '"' << c.text << '"';
}

class ParseTest : public testing::TestWithParam<ParseCase>
{
};

TEST_P(ParseTest, ReadsOrRejects)
{
    const ParseCase &c = GetParam();
    const std::optional<long double> value = NumberText::parse(q(c.text));
    // Presence must match before the value is compared. In the table, a lone comma reads as zero
    // even with an exponent. A point separator, a second comma, a missing exponent digit and an
    // out-of-range 1E400 are all rejected.
    ASSERT_EQ(value.has_value(), c.expected.has_value());
    if (value) {
        EXPECT_EQ(*value, *c.expected);
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Acceptance, ParseTest, testing::Values(
    ParseCase{",", 0.0L},
    ParseCase{"5,", 5.0L},
    ParseCase{",5", 0.5L},
    ParseCase{"-,5", -0.5L},
    ParseCase{" 1e3 ", 1000.0L},
    ParseCase{"+2", 2.0L},
    ParseCase{"1,5E+2", 150.0L},
    ParseCase{"25E-1", 2.5L},
    ParseCase{",E5", 0.0L},
    ParseCase{"007", 7.0L},
    ParseCase{"0,000001", 1e-6L},
    ParseCase{"1E-6", 1e-6L},
    ParseCase{"2,675", 2.675L},
    ParseCase{"0,1", 0.1L},
    ParseCase{"1E27", 1e27L},
    ParseCase{"1234567890123456789", 1234567890123456789.0L},
    ParseCase{"-", std::nullopt},
    ParseCase{"+", std::nullopt},
    ParseCase{"1,2,3", std::nullopt},
    ParseCase{"12.50", std::nullopt},
    ParseCase{"abc", std::nullopt},
    ParseCase{"", std::nullopt},
    ParseCase{"   ", std::nullopt},
    ParseCase{"E5", std::nullopt},
    ParseCase{"1E", std::nullopt},
    ParseCase{"1E+", std::nullopt},
    ParseCase{"1 2", std::nullopt},
    ParseCase{"--1", std::nullopt},
    ParseCase{"1E400", std::nullopt}));
// clang-format on

// The result must be the decimal correctly rounded to extended precision; the
// C library's strtold (C locale, decimal point) is an independent reference.
// Powers beyond 10^27 are not exact and are left out.
TEST(Parse, RoundsCorrectlyToExtendedPrecision)
{
    // A fixed seed makes the 20000 random cases the same on every run.
    std::mt19937_64 generator(20240611);
    std::uniform_int_distribution<int> digitCount(1, 19);
    std::uniform_int_distribution<int> digit(0, 9);
    std::uniform_int_distribution<int> scale(-27, 27);
    for (int i = 0; i < 20000; ++i) {
        const int count = digitCount(generator);
        std::string digits;
        for (int n = count; n > 0; --n)
            digits += char('0' + digit(generator));
        // Keeps the power of ten that scales the digits within the exact ones.
        const std::string split = std::to_string(count + scale(generator));
        const std::string point = "0." + digits + "E" + split;
        const std::string comma = "0," + digits + "E" + split;
        // strtold reads the point form, and parse must return exactly the same long double for the
        // comma form.
        const long double reference = std::strtold(point.c_str(), nullptr);
        const std::optional<long double> value = NumberText::parse(QString::fromStdString(comma));
        ASSERT_TRUE(value) << comma;
        ASSERT_EQ(*value, reference) << comma;
    }
}

// --- plain -----------------------------------------------------------------

struct PlainCase {
    long double value;
    const char *expected;
};

void PrintTo(const PlainCase &c, std::ostream *os)
{
    *os << c.expected;
}

class PlainTest : public testing::TestWithParam<PlainCase>
{
};

TEST_P(PlainTest, WritesGeneralFormat)
{
    // Fifteen significant digits hide binary error, so 0.1+0.2 prints "0,3" and 1/3 prints fifteen
    // threes. 9.99999999999999999 carries to "10". Magnitudes from 1e-6 down and from 1e15 up use
    // E form, while 0.00001 and 999999999999999 stay plain. 123456789012344.5 rounds half up to
    // ...345.
    EXPECT_EQ(NumberText::plain(GetParam().value), q(GetParam().expected));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, PlainTest, testing::Values(
    PlainCase{3150.0L, "3150"},
    PlainCase{double(7.333), "7,333"},
    PlainCase{double(0.1) + double(0.2), "0,3"},
    PlainCase{0.0L, "0"},
    PlainCase{-0.0L, "0"},
    PlainCase{-2.5L, "-2,5"},
    PlainCase{double(2.675), "2,675"},
    PlainCase{double(1233333.2322), "1233333,2322"},
    PlainCase{1.0L / 3, "0,333333333333333"},
    PlainCase{2.0L / 3, "0,666666666666667"},
    PlainCase{-2.0L / 3, "-0,666666666666667"},
    PlainCase{9.99999999999999999L, "10"},
    PlainCase{0.00001L, "0,00001"},
    PlainCase{double(1e-6), "1E-6"},
    PlainCase{1.5e-7L, "1,5E-7"},
    PlainCase{-1e-6L, "-1E-6"},
    PlainCase{999999999999999.0L, "999999999999999"},
    PlainCase{123456789012344.5L, "123456789012345"},
    PlainCase{1e15L, "1E15"},
    PlainCase{1.5e20L, "1,5E20"}));
// clang-format on

TEST(Plain, ExponentFormReadsBack)
{
    // E-form text must parse back to a value that prints as the same text.
    for (const long double value : {1e-6L, -3.25e-9L, 1e15L, 1.5e20L}) {
        const QString text = NumberText::plain(value);
        const std::optional<long double> back = NumberText::parse(text);
        ASSERT_TRUE(back) << text.toStdString();
        EXPECT_EQ(NumberText::plain(*back), text);
    }
}

// --- roundTo ---------------------------------------------------------------

struct RoundCase {
    double value;
    int decimals;
    const char *expected;
};

void PrintTo(const RoundCase &c, std::ostream *os)
{
    *os << c.value << " at " << c.decimals;
}

class RoundToTest : public testing::TestWithParam<RoundCase>
{
};

// Negative values must come out as the mirror image of positive ones, not
// pulled toward zero by the added half.
TEST_P(RoundToTest, RoundsHalfUpAndSymmetrically)
{
    const RoundCase &c = GetParam();
    // 2.675 stays below half at two decimals and gives 2,67, while 0.125 is exact in binary and
    // rounds up to 0,13. 1e-6 at four decimals becomes 0.
    const double rounded = NumberText::roundTo(c.value, c.decimals);
    EXPECT_EQ(NumberText::plain(rounded), q(c.expected));
    // Rounding the negated input must give exactly the negated result.
    EXPECT_EQ(NumberText::roundTo(-c.value, c.decimals), -rounded);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, RoundToTest, testing::Values(
    // 2,675 · 100 stays below 267,5 in extended precision: no rounding up.
    RoundCase{2.675, 2, "2,67"},
    RoundCase{0.33335, 4, "0,3333"},
    RoundCase{13.111875, 4, "13,1119"},
    RoundCase{0.125, 2, "0,13"},
    RoundCase{2.5, 0, "3"},
    RoundCase{5.0, 4, "5"},
    RoundCase{1e-6, 4, "0"},
    RoundCase{0.00005, 4, "0,0001"},
    RoundCase{1233333.2322, 2, "1233333,23"},
    RoundCase{3487.48939, 2, "3487,49"}));
// clang-format on

// --- complete --------------------------------------------------------------

struct TextCase {
    const char *input;
    const char *expected;
};

void PrintTo(const TextCase &c, std::ostream *os)
{
    *os << '"' << c.input << '"';
}

class CompleteTest : public testing::TestWithParam<TextCase>
{
};

TEST_P(CompleteTest, GivesAtLeastTwoDecimals)
{
    // Text with fewer than two decimals is padded with zeros. Longer decimals are kept as typed,
    // and E-form text is left unchanged.
    EXPECT_EQ(NumberText::complete(q(GetParam().input)), q(GetParam().expected));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, CompleteTest, testing::Values(
    TextCase{"12", "12,00"},
    TextCase{"0", "0,00"},
    TextCase{"12,5", "12,50"},
    TextCase{"12,34", "12,34"},
    TextCase{"12,345", "12,345"},
    TextCase{"0,3333", "0,3333"},
    TextCase{"-5", "-5,00"},
    TextCase{"1E20", "1E20"}));
// clang-format on

// --- leaving a field -------------------------------------------------------

using Normalizer = QString (*)(const QString &);

struct NormalizeCase {
    // Only a label, used by PrintTo to tell the suites' cases apart.
    const char *field;
    Normalizer normalize;
    const char *input;
    const char *expected;
};

void PrintTo(const NormalizeCase &c, std::ostream *os)
{
    *os << c.field << " \"" << c.input << '"';
}

class NormalizeTest : public testing::TestWithParam<NormalizeCase>
{
};

TEST_P(NormalizeTest, RewritesTheField)
{
    const NormalizeCase &c = GetParam();
    EXPECT_EQ(c.normalize(q(c.input)), q(c.expected));
}

// Quote prices keep at most four decimals and at least two. Unreadable text becomes "0,00", blank
// text becomes empty and E-form text stays as typed.
constexpr Normalizer price = NumberText::normalizeQuotePrice;
// Quantities keep at most four decimals with trailing zeros dropped, so "10,00" becomes "10".
// Unreadable text becomes empty, and whitespace alone is left untouched.
constexpr Normalizer number = NumberText::normalizeQuoteNumber;
// Recipe prices always end with exactly two decimals, rounded as roundTo does, so "2,675" gives
// "2,67". Empty, blank or unreadable text becomes "0,00".
constexpr Normalizer recipe = NumberText::normalizeRecipePrice;
// The start number becomes a whole number rounded half up, so "2,5" gives 3 and "2,49" gives 2.
// Leading zeros are dropped, and empty or unreadable text gives "1".
constexpr Normalizer start = NumberText::normalizeStartNumber;

// clang-format off
INSTANTIATE_TEST_SUITE_P(QuotePrice, NormalizeTest, testing::Values(
    NormalizeCase{"price", price, "35", "35,00"},
    NormalizeCase{"price", price, "12,5", "12,50"},
    NormalizeCase{"price", price, "9,99", "9,99"},
    NormalizeCase{"price", price, "1,23456", "1,2346"},
    NormalizeCase{"price", price, "0,33335", "0,3333"},
    NormalizeCase{"price", price, "2,675", "2,675"},
    NormalizeCase{"price", price, ",", "0,00"},
    NormalizeCase{"price", price, "abc", "0,00"},
    NormalizeCase{"price", price, "12.50", "0,00"},
    NormalizeCase{"price", price, "  ", ""},
    NormalizeCase{"price", price, "-0,33335", "-0,3333"},
    // Pasted: stays readable when the field is left again, and Calcola then refuses it as too large.
    NormalizeCase{"price", price, "1E300", "1E300"}));
// clang-format on

// clang-format off
INSTANTIATE_TEST_SUITE_P(QuoteNumber, NormalizeTest, testing::Values(
    NormalizeCase{"number", number, "2,50", "2,5"},
    NormalizeCase{"number", number, ",", "0"},
    NormalizeCase{"number", number, "1,2,3", ""},
    NormalizeCase{"number", number, "10,00", "10"},
    NormalizeCase{"number", number, "22", "22"},
    NormalizeCase{"number", number, "12,34567", "12,3457"},
    NormalizeCase{"number", number, "1E-6", "0"},
    NormalizeCase{"number", number, "", ""},
    NormalizeCase{"number", number, "  ", "  "}));
// clang-format on

// clang-format off
INSTANTIATE_TEST_SUITE_P(RecipePrice, NormalizeTest, testing::Values(
    NormalizeCase{"recipe", recipe, "12", "12,00"},
    NormalizeCase{"recipe", recipe, "12,5", "12,50"},
    NormalizeCase{"recipe", recipe, "7,999", "8,00"},
    NormalizeCase{"recipe", recipe, ",5", "0,50"},
    NormalizeCase{"recipe", recipe, "3,456", "3,46"},
    NormalizeCase{"recipe", recipe, "2,675", "2,67"},
    NormalizeCase{"recipe", recipe, "", "0,00"},
    NormalizeCase{"recipe", recipe, " ", "0,00"},
    NormalizeCase{"recipe", recipe, "1,2,3", "0,00"},
    NormalizeCase{"recipe", recipe, "12.50", "0,00"}));
// clang-format on

// clang-format off
INSTANTIATE_TEST_SUITE_P(StartNumber, NormalizeTest, testing::Values(
    NormalizeCase{"start", start, "", "1"},
    NormalizeCase{"start", start, "  ", "1"},
    NormalizeCase{"start", start, "007", "7"},
    NormalizeCase{"start", start, "0012", "12"},
    NormalizeCase{"start", start, "2,5", "3"},
    NormalizeCase{"start", start, "2,49", "2"},
    NormalizeCase{"start", start, "abc", "1"},
    NormalizeCase{"start", start, "1,2,3", "1"}));
// clang-format on

// --- key filter ------------------------------------------------------------

TEST(NumberKeys, OnlyDigitsAndComma)
{
    // Only the ten ASCII digits and the comma pass. A sign, a point, an exponent letter, a space
    // and a non-ASCII digit are all refused.
    for (char16_t c = u'0'; c <= u'9'; ++c)
        EXPECT_TRUE(NumberText::isNumberKeyChar(QChar(c)));
    EXPECT_TRUE(NumberText::isNumberKeyChar(QChar(u',')));
    for (const char16_t c : {u'.', u'-', u'+', u'E', u'e', u' ', u'a', u'\u0663'})
        EXPECT_FALSE(NumberText::isNumberKeyChar(QChar(c))) << int(c);
}

} // namespace
