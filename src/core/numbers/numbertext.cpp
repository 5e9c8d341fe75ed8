#include "core/numbers/numbertext.h"

#include "core/numbers/exactdecimal.h"

#include <QtGlobal>

#include <cmath>

namespace {

// The integer read from the digits must itself be exact: 10^19 - 1 < 2^64.
constexpr int maxKeptDigits = 19;

// Keeps absurd exponents ("1E99999999999") from overflowing the counter; any
// value this far out is either zero or too large anyway.
constexpr int exponentCap = 100000;

constexpr int plainDigits = 15;
constexpr int smallestPlainExponent = -4; // 0,00001 = 0,1 · 10^-4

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

QString fixedForm(const ExactDecimal::Decimal &decimal)
{
    const QString digits = QString::fromLatin1(decimal.digits.data(), qsizetype(decimal.digits.size()));
    const int exponent = decimal.exponent;
    if (exponent <= 0)
        return u"0," % QString(-exponent, u'0') % digits;
    if (digits.size() <= exponent)
        return digits % QString(exponent - digits.size(), u'0');
    return digits.left(exponent) % u',' % digits.mid(exponent);
}

QString exponentForm(const ExactDecimal::Decimal &decimal)
{
    const QString digits = QString::fromLatin1(decimal.digits.data(), qsizetype(decimal.digits.size()));
    QString text = digits.left(1);
    if (digits.size() > 1)
        text += u',' % digits.mid(1);
    return text % u'E' % QString::number(decimal.exponent - 1);
}

enum class Completion { None, TwoDecimals };

// A field's text rounded at `decimals` and written plainly, completed to two decimals when asked;
// `blank` stands for a blank text and `unreadable` for one that is no number.
QString normalized(const QString &text, int decimals, Completion completion, const QString &blank,
                   const QString &unreadable)
{
    // Blank as the number reading sees it, which skips every Unicode blank.
    if (text.trimmed().isEmpty())
        return blank;
    const std::optional<double> value = NumberText::parseStored(text);
    if (!value)
        return unreadable;
    const QString plainText = NumberText::plain(NumberText::roundTo(*value, decimals));
    return completion == Completion::TwoDecimals ? NumberText::complete(plainText) : plainText;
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
        value *= ExactDecimal::powerOfTen(scale);
    else
        value /= ExactDecimal::powerOfTen(-scale);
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

    ExactDecimal::Decimal decimal = ExactDecimal::of(std::fabs(x));
    ExactDecimal::roundToSignificant(decimal, plainDigits);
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
    const long double scale = ExactDecimal::powerOfTen(decimals);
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
    return normalized(text, 4, Completion::TwoDecimals, QString(), QStringLiteral("0,00"));
}

QString normalizeQuoteNumber(const QString &text)
{
    return normalized(text, 4, Completion::None, text, QString());
}

QString normalizeRecipePrice(const QString &text)
{
    return normalized(text, 2, Completion::TwoDecimals, QStringLiteral("0,00"), QStringLiteral("0,00"));
}

QString normalizeStartNumber(const QString &text)
{
    return normalized(text, 0, Completion::None, QStringLiteral("1"), QStringLiteral("1"));
}

bool isNumberKeyChar(QChar c)
{
    return isAsciiDigit(c) || c == u',';
}

} // namespace NumberText
