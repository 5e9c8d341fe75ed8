#include "core/invoices/decimalamount.h"

#include "core/numbers/numbertext.h"

#include <algorithm>

#include <string>

namespace {

// Ten digits, as the widest number field of a quote holds: larger amounts are no figure of a quote,
// and refusing them keeps every sum and product in range.
constexpr qint64 kLargestWhole = 9999999999;

qint64 powerOfTen(int exponent)
{
    qint64 power = 1;
    while (exponent-- > 0)
        power *= 10;
    return power;
}

// Halves go away from zero.
qint64 divideRounded(qint64 value, qint64 divisor)
{
    const qint64 half = divisor / 2;
    return value >= 0 ? (value + half) / divisor : -((-value + half) / divisor);
}

} // namespace

std::optional<DecimalAmount> DecimalAmount::fromQuoteText(QStringView text)
{
    // The quote's own reader decides what is a number; the digits are then taken as written.
    if (!NumberText::parse(text))
        return std::nullopt;
    const QString compact = text.toString().trimmed();
    qsizetype at = 0;
    bool negative = false;
    if (at < compact.size() && (compact[at] == u'+' || compact[at] == u'-'))
        negative = compact[at++] == u'-';
    std::string digits;
    int decimals = 0;
    bool afterComma = false;
    for (; at < compact.size(); ++at) {
        const QChar c = compact[at];
        if (c == u',') {
            afterComma = true;
        } else if (c.isDigit()) {
            digits.push_back(char(c.unicode()));
            decimals += afterComma ? 1 : 0;
        } else {
            break;
        }
    }
    int exponent = 0;
    if (at < compact.size()) { // "E", an optional sign and digits
        bool isNumber = false;
        exponent = compact.mid(at + 1).toInt(&isNumber);
        if (!isNumber || exponent > 20 || exponent < -40)
            return std::nullopt;
    }
    // value = digits * 10^(exponent - decimals); leading zeros do not count.
    int shift = exponent - decimals + kDecimals;
    const std::size_t first = digits.find_first_not_of('0');
    digits = first == std::string::npos ? std::string() : digits.substr(first);
    while (shift < 0 && !digits.empty()) {
        if (digits.back() != '0')
            return std::nullopt; // finer than eight decimals
        digits.pop_back();
        ++shift;
    }
    if (digits.empty())
        return DecimalAmount();
    if (int(digits.size()) + shift > 18) // below 10^18, far inside 64 bits
        return std::nullopt;
    qint64 units = std::stoll(digits) * powerOfTen(shift);
    if (units / kScale > kLargestWhole)
        return std::nullopt;
    return DecimalAmount(negative ? -units : units);
}

int DecimalAmount::decimalsUsed() const
{
    qint64 rest = m_units % kScale;
    int decimals = kDecimals;
    while (decimals > 0 && rest % 10 == 0) {
        rest /= 10;
        --decimals;
    }
    return rest == 0 ? 0 : decimals;
}

DecimalAmount DecimalAmount::rounded(int decimals) const
{
    const qint64 step = powerOfTen(kDecimals - decimals);
    return DecimalAmount(divideRounded(m_units, step) * step);
}

DecimalAmount DecimalAmount::percentOf(DecimalAmount rate) const
{
    // Both at the cent and the hundredth of a point, as the invoice writes them: the product stays
    // far inside 64 bits for any amount a quote can hold.
    const qint64 cents = rounded(2).m_units / powerOfTen(kDecimals - 2);
    const qint64 hundredths = rate.rounded(2).m_units / powerOfTen(kDecimals - 2);
    return DecimalAmount(divideRounded(cents * hundredths, 10000) * powerOfTen(kDecimals - 2));
}

QString DecimalAmount::xmlText(int minimumDecimals) const
{
    const int decimals = std::max(decimalsUsed(), minimumDecimals);
    const qint64 magnitude = m_units < 0 ? -m_units : m_units;
    QString text = QString::number(magnitude / kScale);
    const qint64 fraction = (magnitude % kScale) / powerOfTen(kDecimals - decimals);
    if (decimals > 0)
        text += QLatin1Char('.') + QStringLiteral("%1").arg(fraction, decimals, 10, QLatin1Char('0'));
    return m_units < 0 ? QLatin1Char('-') + text : text;
}
