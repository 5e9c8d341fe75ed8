#include "core/numbers/numbertext.h"

#include <QtGlobal>

#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace {

// 10^27 = 2^27 · 5^27 and 5^27 < 2^64: the largest power of ten that the
// 64-bit mantissa holds exactly. Up to there one multiplication or division
// by the power rounds only once, which is what makes parse() exact.
constexpr int largestExactPower = 27;

// The integer read from the digits must itself be exact: 10^19 - 1 < 2^64.
constexpr int maxKeptDigits = 19;

// Keeps absurd exponents ("1E99999999999") from overflowing the counter; any
// value this far out is either zero or too large anyway.
constexpr int exponentCap = 100000;

constexpr int plainDigits = 15;
constexpr int smallestPlainExponent = -4; // 0,00001 = 0,1 · 10^-4

constexpr std::array<long double, largestExactPower + 1> makeExactPowers()
{
    std::array<long double, largestExactPower + 1> powers{};
    long double power = 1.0L;
    for (auto &entry : powers) {
        entry = power;
        power *= 10.0L;
    }
    return powers;
}

constexpr auto exactPowers = makeExactPowers();

// Beyond 10^27 the power cannot be exact; it is built by squaring 10^27, so
// it carries a few roundings and values read with such exponents can be an
// ulp or two off. Only texts with an explicit large exponent get here.
long double powerOfTen(int exponent)
{
    Q_ASSERT(exponent >= 0);
    if (exponent <= largestExactPower)
        return exactPowers[exponent];
    long double result = exactPowers[exponent % largestExactPower];
    long double base = exactPowers[largestExactPower];
    for (int count = exponent / largestExactPower; count > 0; count /= 2) {
        if (count % 2 != 0)
            result *= base;
        base *= base;
    }
    return result;
}

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The significant digits of the text as one integer and the power of ten
// that scales it. Digits past the nineteenth are dropped (their place still
// counts), so longer texts are cut rather than rounded.
struct DecimalDigits final {
    quint64 integer = 0;
    int kept = 0;
    int scale = 0;

    void add(int digit, bool fractional)
    {
        if (kept == 0 && digit == 0) {
            if (fractional)
                --scale;
            return;
        }
        if (kept < maxKeptDigits) {
            integer = integer * 10 + static_cast<quint64>(digit);
            ++kept;
            if (fractional)
                --scale;
        } else if (!fractional) {
            ++scale;
        }
    }
};

class TextScanner final
{
public:
    explicit TextScanner(QStringView text)
        : m_text(text)
    {
    }

    bool atEnd() const { return m_pos >= m_text.size(); }
    bool atDigit() const { return !atEnd() && isAsciiDigit(m_text[m_pos]); }
    bool at(char16_t c) const { return !atEnd() && m_text[m_pos] == c; }
    int takeDigit() { return m_text[m_pos++].unicode() - u'0'; }
    void skip() { ++m_pos; }

    void skipBlanks()
    {
        while (!atEnd() && m_text[m_pos].isSpace())
            ++m_pos;
    }

    // Reads an optional sign; true when it was a minus.
    bool takeSign()
    {
        if (at(u'+')) {
            skip();
        } else if (at(u'-')) {
            skip();
            return true;
        }
        return false;
    }

private:
    QStringView m_text;
    qsizetype m_pos = 0;
};

std::optional<int> readExponent(TextScanner &scanner)
{
    if (!scanner.at(u'E') && !scanner.at(u'e'))
        return 0;
    scanner.skip();
    const bool negative = scanner.takeSign();
    if (!scanner.atDigit())
        return std::nullopt;
    int exponent = 0;
    while (scanner.atDigit())
        exponent = std::min(exponent * 10 + scanner.takeDigit(), exponentCap);
    return negative ? -exponent : exponent;
}

// --- Exact decimal expansion for plain() ---------------------------------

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

// value = 0.digits · 10^exponent, digits without leading or trailing zeros.
struct Decimal final {
    std::string digits;
    int exponent = 0;
};

// The exact decimal value of a positive finite long double: it is
// mantissa · 2^e, which is (mantissa · 5^-e) · 10^e when e is negative.
Decimal exactDecimal(long double magnitude)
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
void roundDigits(Decimal &decimal, std::size_t count)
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

QString fixedForm(const Decimal &decimal)
{
    const QString digits = QString::fromLatin1(decimal.digits.data(), qsizetype(decimal.digits.size()));
    const int exponent = decimal.exponent;
    if (exponent <= 0)
        return u"0," % QString(-exponent, u'0') % digits;
    if (digits.size() <= exponent)
        return digits % QString(exponent - digits.size(), u'0');
    return digits.left(exponent) % u',' % digits.mid(exponent);
}

QString exponentForm(const Decimal &decimal)
{
    const QString digits = QString::fromLatin1(decimal.digits.data(), qsizetype(decimal.digits.size()));
    QString text = digits.left(1);
    if (digits.size() > 1)
        text += u',' % digits.mid(1);
    return text % u'E' % QString::number(decimal.exponent - 1);
}

} // namespace

namespace NumberText {

std::optional<long double> parse(QStringView text)
{
    TextScanner scanner(text);
    scanner.skipBlanks();
    const bool negative = scanner.takeSign();

    DecimalDigits digits;
    bool sawNumber = false;
    while (scanner.atDigit()) {
        digits.add(scanner.takeDigit(), false);
        sawNumber = true;
    }
    if (scanner.at(u',')) {
        scanner.skip();
        sawNumber = true;
        while (scanner.atDigit())
            digits.add(scanner.takeDigit(), true);
    }
    if (!sawNumber)
        return std::nullopt;

    const std::optional<int> exponent = readExponent(scanner);
    if (!exponent)
        return std::nullopt;
    scanner.skipBlanks();
    if (!scanner.atEnd())
        return std::nullopt;

    if (digits.integer == 0)
        return negative ? -0.0L : 0.0L;
    const int scale = digits.scale + *exponent;
    long double value = static_cast<long double>(digits.integer);
    if (scale >= 0)
        value *= powerOfTen(scale);
    else
        value /= powerOfTen(-scale);
    if (std::isinf(static_cast<double>(value)))
        return std::nullopt;
    return negative ? -value : value;
}

std::optional<double> parseStored(QStringView text)
{
    const std::optional<long double> value = parse(text);
    if (!value)
        return std::nullopt;
    return static_cast<double>(*value);
}

QString plain(long double x)
{
    if (std::isnan(x))
        return QStringLiteral("NAN");
    if (std::isinf(x))
        return x < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    if (x == 0)
        return QStringLiteral("0");

    Decimal decimal = exactDecimal(std::fabs(x));
    roundDigits(decimal, plainDigits);
    const bool fixed = decimal.exponent >= smallestPlainExponent && decimal.exponent <= plainDigits;
    const QString text = fixed ? fixedForm(decimal) : exponentForm(decimal);
    return x < 0 ? u'-' % text : text;
}

double roundTo(double x, int decimals)
{
    Q_ASSERT(decimals >= 0);
    if (!std::isfinite(x))
        return x;
    // Adding one half and cutting off would pull negative values toward zero
    // (-5 would give -4,9999), so they are rounded as their mirror image.
    if (x < 0)
        return -roundTo(-x, decimals);
    const long double scale = powerOfTen(decimals);
    const long double shifted = static_cast<long double>(x) * scale + 0.5L;
    return static_cast<double>(std::trunc(shifted) / scale);
}

QString complete(QString text)
{
    // "1E20,00" could not be read back: a figure in exponent form stays as it is.
    if (text.contains(u'E'))
        return text;
    if (!text.contains(u','))
        return text + QStringLiteral(",00");
    const qsizetype size = text.size();
    if (size >= 2 && text[size - 2] == u',' && isAsciiDigit(text[size - 1]))
        text += u'0';
    return text;
}

QString normalizeQuotePrice(const QString &text)
{
    if (text.trimmed().isEmpty())
        return QString();
    const std::optional<double> value = parseStored(text);
    if (!value)
        return QStringLiteral("0,00");
    return complete(plain(roundTo(*value, 4)));
}

QString normalizeQuoteNumber(const QString &text)
{
    if (text.trimmed().isEmpty())
        return text;
    const std::optional<double> value = parseStored(text);
    if (!value)
        return QString();
    return plain(roundTo(*value, 4));
}

QString normalizeRecipePrice(const QString &text)
{
    const QString zero = QStringLiteral("0,00");
    if (text.trimmed().isEmpty())
        return zero;
    const std::optional<double> value = parseStored(text);
    if (!value)
        return zero;
    return complete(plain(roundTo(*value, 2)));
}

QString normalizeStartNumber(const QString &text)
{
    const QString one = QStringLiteral("1");
    if (text.trimmed().isEmpty())
        return one;
    const std::optional<double> value = parseStored(text);
    if (!value)
        return one;
    return plain(roundTo(*value, 0));
}

bool isNumberKeyChar(QChar c)
{
    return isAsciiDigit(c) || c == u',';
}

} // namespace NumberText
