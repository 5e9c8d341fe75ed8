/*
 * Checks ExactDecimal on three things. It turns a long double into every decimal digit of its
 * exact binary value plus an exponent. It rounds such a digit string to a count of significant
 * digits, half away from zero. It gives exact powers of ten up to kLargestExactPower.
 */
#include "core/numbers/exactdecimal.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One value paired with its full expansion. For example, 3.0 is "3" with exponent 1, that is
// 0.3·10^1. 0.001 has exponent -3 because its nearest long double lies just below 10^-3, so its
// digits begin with nines.
struct Expansion {
    long double value;
    const char *digits; // every digit of the exact value, worked out apart with rational arithmetic
    int exponent;       // value = 0.digits · 10^exponent
};

// clang-format off
const Expansion kExpansions[] = {
    {3.0L, "3", 1},
    {1e20L, "100000000000000000000", 21},
    {0.5L, "5", 0},
    {0.1L, "1000000000000000000013552527156068805425093160010874271392822265625", 0},
    {0.3L, "3000000000000000000108420217248550443400745280086994171142578125", 0},
    {2.675L, "267499999999999999995663191310057982263970188796520233154296875", 1},
    {0.001L, "9999999999999999999584953855845392833856521974666975438594818115234375", -3},
};
// clang-format on

} // namespace

TEST(ExactDecimal, ExpandsEveryDigitOfTheValue)
{
    for (const Expansion &expected : kExpansions) {
        const ExactDecimal::Decimal decimal = ExactDecimal::of(expected.value);
        EXPECT_EQ(decimal.digits, expected.digits) << expected.digits;
        EXPECT_EQ(decimal.exponent, expected.exponent) << expected.digits;
    }
}

TEST(ExactDecimal, RoundsHalfAwayFromZeroAndDropsTrailingZeros)
{
    // count is the number of significant digits to keep. For example, "99996" at exponent 1 is
    // 9.9996. Kept to four digits, the dropped 6 carries through 9999 to 10000. That is stored as
    // "1" with exponent 2, i.e. 10.
    struct Case {
        const char *digits;
        int exponent;
        std::size_t count;
        const char *rounded;
        int roundedExponent;
    };
    // clang-format off
    const Case cases[] = {
        {"12345", 2, 3, "123", 2},
        {"12350", 2, 3, "124", 2},     // a half goes up
        {"12349999", 2, 3, "123", 2},  // only the first dropped digit counts
        {"99996", 1, 4, "1", 2},       // the carry runs through every nine
        {"1200", 4, 15, "12", 4},
        {"267499999999999999995663", 1, 15, "2675", 1},
    };
    // clang-format on
    for (const Case &c : cases) {
        // "1200" with count 15 has fewer digits than the count, so only the trailing zeros go and
        // the exponent stays 4.
        ExactDecimal::Decimal decimal{c.digits, c.exponent};
        ExactDecimal::roundToSignificant(decimal, c.count);
        EXPECT_EQ(decimal.digits, c.rounded) << c.digits;
        EXPECT_EQ(decimal.exponent, c.roundedExponent) << c.digits;
    }
}

TEST(ExactDecimal, PowersOfTenAreExactUpToTheLimit)
{
    // Each step multiplies by ten, and the products stay exact up to kLargestExactPower. Both
    // powerOfTen and the expansion of the product must match, the latter as "1" followed by
    // exponent zeros.
    long double power = 1.0L;
    for (int exponent = 0; exponent <= ExactDecimal::kLargestExactPower; ++exponent) {
        EXPECT_EQ(ExactDecimal::powerOfTen(exponent), power) << exponent;
        EXPECT_EQ(ExactDecimal::of(power).digits, "1" + std::string(std::size_t(exponent), '0')) << exponent;
        power *= 10.0L;
    }
}
