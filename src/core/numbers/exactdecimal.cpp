#include "core/numbers/exactdecimal.h"

#include <QtGlobal>

#include <array>
#include <cmath>
#include <limits>
#include <vector>

static_assert(std::numeric_limits<long double>::digits == 64, "the expansion reads a 64-bit mantissa");

namespace ExactDecimal {

namespace {

constexpr std::array<long double, kLargestExactPower + 1> makeExactPowers()
{
    std::array<long double, kLargestExactPower + 1> powers{};
    long double power = 1.0L;
    for (auto &entry : powers) {
        entry = power;
        power *= 10.0L;
    }
    return powers;
}

constexpr auto exactPowers = makeExactPowers();

// A non-negative big integer in base 10^9, least significant limb first.
using Limbs = std::vector<quint32>;
constexpr quint32 limbBase = 1000000000;

void multiplyBy(Limbs &limbs, quint32 factor)
{
    quint64 carry = 0;
    for (auto &limb : limbs) {
        const quint64 product = quint64(limb) * factor + carry;
        limb = static_cast<quint32>(product % limbBase);
        carry = product / limbBase;
    }
    for (; carry != 0; carry /= limbBase)
        limbs.push_back(static_cast<quint32>(carry % limbBase));
}

// Multiplies by base^count in chunks that keep every limb product in 64 bits.
void multiplyByPower(Limbs &limbs, quint32 base, quint32 chunk, int chunkCount, int count)
{
    for (; count >= chunkCount; count -= chunkCount)
        multiplyBy(limbs, chunk);
    quint32 rest = 1;
    for (; count > 0; --count)
        rest *= base;
    multiplyBy(limbs, rest);
}

Limbs limbsOf(quint64 value)
{
    Limbs limbs;
    do {
        limbs.push_back(static_cast<quint32>(value % limbBase));
        value /= limbBase;
    } while (value != 0);
    return limbs;
}

std::string decimalDigits(const Limbs &limbs)
{
    std::string digits = std::to_string(limbs.back());
    for (auto it = limbs.rbegin() + 1; it != limbs.rend(); ++it) {
        const std::string limb = std::to_string(*it);
        digits.append(9 - limb.size(), '0');
        digits += limb;
    }
    return digits;
}

} // namespace

// Beyond 10^27 the power cannot be exact; it is built by squaring 10^27, so
// it carries a few roundings and values read with such exponents can be an
// ulp or two off. Only texts with an explicit large exponent get here.
long double powerOfTen(int exponent)
{
    Q_ASSERT(exponent >= 0);
    if (exponent <= kLargestExactPower)
        return exactPowers[exponent];
    long double result = exactPowers[exponent % kLargestExactPower];
    long double base = exactPowers[kLargestExactPower];
    for (int count = exponent / kLargestExactPower; count > 0; count /= 2) {
        if (count % 2 != 0)
            result *= base;
        base *= base;
    }
    return result;
}

// The exact decimal value of a positive finite long double: it is
// mantissa · 2^e, which is (mantissa · 5^-e) · 10^e when e is negative.
Decimal of(long double magnitude)
{
    int binaryExponent = 0;
    const long double fraction = std::frexp(magnitude, &binaryExponent);
    quint64 mantissa = static_cast<quint64>(std::ldexp(fraction, 64));
    int e2 = binaryExponent - 64;
    while ((mantissa & 1) == 0 && e2 < 0) {
        mantissa >>= 1;
        ++e2;
    }
    Limbs limbs = limbsOf(mantissa);
    int tenExponent = 0;
    if (e2 >= 0) {
        multiplyByPower(limbs, 2, 1u << 29, 29, e2);
    } else {
        multiplyByPower(limbs, 5, 1220703125u, 13, -e2);
        tenExponent = e2;
    }
    Decimal result{decimalDigits(limbs), 0};
    result.exponent = static_cast<int>(result.digits.size()) + tenExponent;
    return result;
}

// Rounds half away from zero to at most `count` significant digits and drops
// trailing zeros.
void roundToSignificant(Decimal &decimal, std::size_t count)
{
    std::string &digits = decimal.digits;
    if (digits.size() > count) {
        const bool up = digits[count] >= '5';
        digits.resize(count);
        if (up) {
            auto pos = digits.size();
            while (pos > 0 && digits[pos - 1] == '9')
                digits[--pos] = '0';
            if (pos == 0) {
                digits.insert(digits.begin(), '1');
                ++decimal.exponent;
            } else {
                ++digits[pos - 1];
            }
        }
    }
    const auto last = digits.find_last_not_of('0');
    digits.resize(last == std::string::npos ? 0 : last + 1);
}

} // namespace ExactDecimal
