/*
 * Keeps the quote settings file in the program folder through IniFile, and derives quote numbers
 * from plain values. Each QuoteSettings method opens the file again and keeps nothing in memory,
 * so it sees the file's present content. The issuer block is thirteen keys read and written in
 * issuerFields order, which is how readIssuer's list lines up with the quote's fields. The year
 * setting counts only when its trimmed value equals TextFields::kYes, and a missing or different
 * value means no year. The free functions touch no file.
 */
#include "core/quotes/quotesettings.h"

#include "core/records/inifile.h"
#include "core/records/textfields.h"

#include <QDir>
#include <QSet>

#include <algorithm>

namespace {

const QString kNumberingSection = QStringLiteral("Numerazione Preventivi");
const QString kStartKey = QStringLiteral("Inizio");
const QString kYearKey = QStringLiteral("Indicazione Anno Solare");
const QString kIssuerSection = QStringLiteral("Ditta Emittente");

} // namespace

const std::array<QuoteSettings::IssuerField, 13> &QuoteSettings::issuerFields()
{
    static const std::array<IssuerField, 13> fields = {{
        {"Nome", "Ditta"},
        {"Indirizzo", "ViaDitta"},
        {"CAP", "CapDitta"},
        {"Comune", "CittaDitta"},
        {"Provincia", "ProvDitta"},
        {"Partita IVA", "IvaDitta"},
        {"Codice Fiscale", "CodFiscDitta"},
        {"Campo Libero 1", "Libero01"},
        {"Campo Libero 2", "Libero02"},
        {"Pagamento", "Pagamento"},
        {"Banca Appoggio", "Banca"},
        {"Iban", "Iban"},
        {"Aliquota Iva", "PercIva"},
    }};
    return fields;
}

QuoteSettings::QuoteSettings(const QString &programDir)
    : m_path(QDir(programDir).filePath(fileName()))
{
}

QString QuoteSettings::startNumber() const
{
    return IniFile(m_path).readValue(kNumberingSection, kStartKey);
}

void QuoteSettings::setStartNumber(const QString &start) const
{
    IniFile(m_path).writeValue(kNumberingSection, kStartKey, TextFields::trimmed(start));
}

bool QuoteSettings::numbersCarryYear() const
{
    return TextFields::trimmed(IniFile(m_path).readValue(kNumberingSection, kYearKey)) == TextFields::kYes;
}

QStringList QuoteSettings::readIssuer() const
{
    const IniFile ini(m_path);
    QStringList values;
    for (const IssuerField &field : issuerFields())
        values.append(ini.readValue(kIssuerSection, QString::fromLatin1(field.key)));
    return values;
}

void QuoteSettings::writeIssuer(const QStringList &values) const
{
    Q_ASSERT(values.size() == int(issuerFields().size()));
    IniFile::KeysAndValues keysAndValues;
    for (std::size_t i = 0; i < issuerFields().size(); ++i)
        keysAndValues.append({QString::fromLatin1(issuerFields()[i].key), TextFields::trimmed(values.value(int(i)))});
    // One replacement of the file: either every key is written or none is.
    IniFile(m_path).writeValues(kIssuerSection, keysAndValues);
}

// A start of "100" with 5 quotes stored gives "105", followed by "/" and today's four-digit year
// when withYear is set. A blank start with none stored gives "1". A start such as "12a" gives
// nullopt, not 1.
std::optional<QString> proposedQuoteNumber(const QString &start, int storedQuotes, bool withYear, const QDate &today)
{
    // Any Unicode blank, as the number conversion below skips them too.
    const QString trimmedStart = start.trimmed();
    // A plain int, as the numbering dialog writes at most five digits: a hand-edited start too large
    // for one is refused like any other text that is no whole number, and the sum below cannot overflow.
    qint64 first = 1;
    if (!trimmedStart.isEmpty()) {
        bool isWhole = false;
        first = trimmedStart.toInt(&isWhole);
        if (!isWhole)
            return std::nullopt;
    }
    QString number = QString::number(first + qint64(storedQuotes));
    if (withYear)
        number += QLatin1Char('/') + today.toString(QStringLiteral("yyyy"));
    return number;
}

bool sameQuoteNumber(const QString &a, const QString &b)
{
    return TextFields::trimmed(a) == TextFields::trimmed(b);
}

// Only the leading ASCII digits count: " 12bis" trims to "12bis", and if "13bis" is in used it
// gives "14bis". Leading zeros are lost ("007" gives "8"), and used entries are compared trimmed,
// as sameQuoteNumber does. At most 15 digits are taken, so the increments stay far below the
// qint64 limit, and an empty digit run makes toLongLong report failure.
std::optional<QString> nextFreeQuoteNumber(const QString &taken, const QStringList &used)
{
    const QString number = TextFields::trimmed(taken);
    qsizetype digits = 0;
    while (digits < number.size() && number.at(digits) >= u'0' && number.at(digits) <= u'9')
        ++digits;
    bool whole = false;
    qint64 next = number.left(digits).toLongLong(&whole);
    if (!whole || digits > 15)
        return std::nullopt;
    const QString suffix = number.mid(digits);
    QSet<QString> inUse;
    for (const QString &stored : used)
        inUse.insert(TextFields::trimmed(stored));
    QString candidate;
    do
        candidate = QString::number(++next) + suffix;
    while (inUse.contains(candidate));
    return candidate;
}

bool isFourDigitYear(const QString &text)
{
    // Only ASCII 0 to 9 pass, so "0000" is accepted but digits of other scripts are not.
    return text.size() == 4 && std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}
