#pragma once

#include <QString>
#include <QStringView>

#include <QtGlobal>

#include <optional>

// An amount, quantity or rate held exactly, in hundred-millionths: the electronic invoice writes up
// to eight decimals, and its sums and taxes must be the decimal ones an accountant works out by
// hand, not those of binary fractions. Every figure of a quote (ten characters at most) fits with
// room to spare.
class DecimalAmount final
{
public:
    static constexpr int kDecimals = 8;
    static constexpr qint64 kScale = 100000000;

    constexpr DecimalAmount() = default;
    static constexpr DecimalAmount fromUnits(qint64 units) { return DecimalAmount(units); }
    static constexpr DecimalAmount whole(qint64 value) { return DecimalAmount(value * kScale); }

    // A number text of the quote: optional blanks and sign, digits with an optional decimal comma,
    // or the exponent form the quote writes for tiny values. Nothing when it is no number, has more
    // than eight decimals that are not zero, or is too large to hold.
    static std::optional<DecimalAmount> fromQuoteText(QStringView text);

    qint64 units() const { return m_units; }
    bool isZero() const { return m_units == 0; }
    bool isNegative() const { return m_units < 0; }
    // Decimals needed to write the value exactly (0 to 8).
    int decimalsUsed() const;

    // Rounded half away from zero to `decimals` places (half up for amounts of money).
    DecimalAmount rounded(int decimals) const;
    // This amount times `rate` percent, rounded half away from zero to the cent.
    DecimalAmount percentOf(DecimalAmount rate) const;

    // With a dot and at least `minimumDecimals`, as many more as the value needs: "12.50",
    // "1.2346", "-3.00".
    QString xmlText(int minimumDecimals = 2) const;

    DecimalAmount operator+(DecimalAmount other) const { return DecimalAmount(m_units + other.m_units); }
    DecimalAmount operator-(DecimalAmount other) const { return DecimalAmount(m_units - other.m_units); }
    DecimalAmount &operator+=(DecimalAmount other)
    {
        m_units += other.m_units;
        return *this;
    }
    bool operator==(DecimalAmount other) const { return m_units == other.m_units; }
    bool operator!=(DecimalAmount other) const { return m_units != other.m_units; }
    bool operator<(DecimalAmount other) const { return m_units < other.m_units; }
    bool operator>(DecimalAmount other) const { return m_units > other.m_units; }

private:
    constexpr explicit DecimalAmount(qint64 units)
        : m_units(units)
    {
    }

    qint64 m_units = 0;
};
