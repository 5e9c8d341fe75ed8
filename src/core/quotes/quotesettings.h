#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// "Numerazione.ini" in the program folder: where quote numbering starts, whether quote numbers carry
// the year, and the issuer's standing data that the quote workspace keeps between openings. Every
// call reads or writes the file afresh; writes throw IniWriteError.
class QuoteSettings final
{
public:
    // One issuer key and the quote's field it fills, in the order the keys are written.
    struct IssuerField {
        const char *key;
        const char *field;
    };
    static const std::array<IssuerField, 13> &issuerFields();

    static QString fileName() { return QStringLiteral("Numerazione.ini"); }

    explicit QuoteSettings(const QString &programDir);

    const QString &path() const { return m_path; }

    QString startNumber() const; // as written, possibly empty or not a number
    void setStartNumber(const QString &start) const;
    bool numbersCarryYear() const;

    QStringList readIssuer() const; // one value per issuer field, in issuerFields() order
    void writeIssuer(const QStringList &values) const;

private:
    QString m_path;
};

// The number offered for a new quote when `storedQuotes` are already in the year's archive: the start
// plus that count, followed by "/" and today's year when asked. An empty start counts as 1; a start
// that is no whole number gives nothing.
std::optional<QString> proposedQuoteNumber(const QString &start, int storedQuotes, bool withYear, const QDate &today);

// Whether two quote numbers are the same on paper: equal once trimmed.
bool sameQuoteNumber(const QString &a, const QString &b);

// The first number after `taken` that none of `used` is: the whole number it starts with counts up
// and what follows it stays ("7/2025" gives "8/2025"). Nothing when `taken` starts with no whole
// number.
std::optional<QString> nextFreeQuoteNumber(const QString &taken, const QStringList &used);

// Whether `text` names a year the way the year window accepts it: exactly four digits.
bool isFourDigitYear(const QString &text);
