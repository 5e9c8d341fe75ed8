#pragma once

#include <cstddef>
#include <string>

// Exact decimal arithmetic on the 80-bit extended type: powers of ten, and the exact decimal
// expansion of a value (every binary fraction has a finite one) with its rounding to a number of
// significant digits. The number texts are built on it.
namespace ExactDecimal {

// 10^27 = 2^27 · 5^27 and 5^27 < 2^64: the largest power of ten that the 64-bit mantissa holds
// exactly. Up to there one multiplication or division by the power rounds only once.
constexpr int kLargestExactPower = 27;

// 10^exponent (exponent >= 0); exact up to kLargestExactPower, a few roundings off beyond.
long double powerOfTen(int exponent);

// value = 0.digits · 10^exponent, digits without leading zeros.
struct Decimal final {
    std::string digits;
    int exponent = 0;
};

// The exact decimal value of a positive finite long double, every digit of it.
Decimal of(long double magnitude);

// Rounds half away from zero to at most `count` significant digits and drops trailing zeros.
void roundToSignificant(Decimal &decimal, std::size_t count);

} // namespace ExactDecimal
