/*
 * Implements the four identifier checks and the helpers behind them. Each check function first
 * normalises the edit text and rejects a wrong length or an empty text. It then runs its checksum:
 * the odd and even tables for the codice fiscale, a Luhn sum shared by the partita IVA and the
 * card number, and a piecewise MOD 97 for the IBAN. Every path returns a Report with a non-empty
 * text, which the fuzz target checks.
 */
#include "core/customers/validators.h"

#include "core/records/textfields.h"

#include <QStringView>

#include <algorithm>
#include <array>
#include <initializer_list>

namespace Validators {

namespace {

// Accepts only ASCII 0 to 9, because the tables and the Luhn arithmetic can value no other digits.
bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool isAsciiCapital(QChar c)
{
    return c >= u'A' && c <= u'Z';
}

// ---- codice fiscale ----

// Both tables cover the codes '0' (48) to 'Z' (90); the seven codes between '9' and 'A' are worth 0.
constexpr char16_t kTableFirst = u'0';
constexpr char16_t kTableLast = u'Z';

// Values of A to Z at an odd (1-based) position, indexed from 'A' = 0. Digits reuse the first ten
// entries, so '0' is worth 1 and '1' is worth 0.
constexpr std::array<int, 26> kOddLetterValues = {
    1, 0, 5, 7, 9, 13, 15, 17, 19, 21, 2, 4, 18, 20, 11, 3, 6, 8, 12, 14, 16, 10, 22, 25, 24, 23,
};

// Returns nothing for lower-case letters too, so the text must be upper-cased first, as
// checkCodiceFiscale does.
std::optional<int> oddPositionValue(QChar c)
{
    if (c < QChar(kTableFirst) || c > QChar(kTableLast))
        return std::nullopt;
    if (isAsciiDigit(c))
        return kOddLetterValues[c.unicode() - u'0']; // a digit counts as the letter in its place
    if (isAsciiCapital(c))
        return kOddLetterValues[c.unicode() - u'A'];
    return 0;
}

// Even positions use plain values, so '1' and 'B' are both worth 1.
std::optional<int> evenPositionValue(QChar c)
{
    if (c < QChar(kTableFirst) || c > QChar(kTableLast))
        return std::nullopt;
    if (isAsciiDigit(c))
        return c.unicode() - u'0';
    if (isAsciiCapital(c))
        return c.unicode() - u'A';
    return 0;
}

constexpr int kCodiceFiscaleLength = 16;

// ---- partita IVA ----

constexpr int kPartitaIvaLength = 11;

// Offices 001 to 102, in code order.
// clang-format off
const std::array<const char16_t *, 102> kUfficiIva = {
    u"Torino", u"Vercelli", u"Novara", u"Cuneo", u"Asti", u"Alessandria", u"Aosta", u"Imperia",
    u"Savona", u"Genova 1", u"La Spezia", u"Varese", u"Como", u"Sondrio", u"Milano 1", u"Bergamo",
    u"Brescia 1", u"Pavia", u"Cremona", u"Mantova", u"Bolzano", u"Trento", u"Verona", u"Vicenza",
    u"Belluno", u"Treviso", u"Venezia", u"Padova", u"Rovigo", u"Udine", u"Gorizia", u"Trieste",
    u"Piacenza", u"Parma", u"Reggio Emilia", u"Modena", u"Bologna 1", u"Ferrara", u"Ravenna", u"Forlì",
    u"Pesaro", u"Ancona", u"Macerata", u"Ascoli Piceno", u"Massa Carrara", u"Lucca", u"Pistoia", u"Firenze 1",
    u"Livorno", u"Pisa", u"Arezzo", u"Siena", u"Grosseto", u"Perugia", u"Terni", u"Viterbo",
    u"Rieti", u"Roma 1", u"Latina", u"Frosinone", u"Caserta", u"Benevento", u"Napoli 1", u"Avellino",
    u"Salerno", u"Aquila", u"Teramo", u"Pescara", u"Chieti", u"Campobasso", u"Foggia", u"Bari",
    u"Taranto", u"Brindisi", u"Lecce", u"Potenza", u"Matera", u"Cosenza", u"Catanzaro", u"Reggio Calabria",
    u"Trapani", u"Palermo", u"Messina", u"Agrigento", u"Caltanissetta", u"Enna", u"Catania", u"Ragusa",
    u"Siracusa", u"Sassari", u"Nuoro", u"Cagliari", u"Pordenone", u"Isernia", u"Oristano", u"Monza (Milano 2)",
    u"Prato (Firenze 2)", u"Brescia 2", u"Chiavari (Genova 2)", u"Roma 2", u"Bologna 2", u"Napoli 2",
};
// clang-format on

// Codes 120 and 121 were issued later to the offices 101 and 102.
constexpr int kSecondSeriesFirst = 120;
// Maps 120 to 101 and 121 to 102 by subtracting 19.
constexpr int kSecondSeriesOffset = 120 - 101;

// Luhn doubling folded to one digit: 7 becomes 14, and 14 - 9 = 5, the same as adding the digits 1
// and 4.
int luhnDouble(int digit)
{
    const int doubled = 2 * digit;
    return doubled < 10 ? doubled : doubled - 9;
}

// The Luhn check digit that follows `digits`: summed from the right, the last one doubled first and
// every other one after it. Nothing when a character is no digit. The partita IVA's check digit is
// this one too.
std::optional<int> luhnCheckDigit(QStringView digits)
{
    // Starting with doubled set means the rightmost given digit is doubled, because it sits next
    // to the missing check digit. Example: for 7992739871 the sum is 67, so the result is (10 - 7)
    // % 10 = 3. The outer % 10 turns a sum ending in 0 into 0 rather than 10. An empty view gives
    // 0.
    int sum = 0;
    bool doubled = true;
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        if (!isAsciiDigit(digits[i]))
            return std::nullopt;
        const int digit = digits[i].unicode() - u'0';
        sum += doubled ? luhnDouble(digit) : digit;
        doubled = !doubled;
    }
    return (10 - sum % 10) % 10;
}

// ---- credit card ----

constexpr int kCardCharactersRead = 20;

// ---- IBAN ----

constexpr int kIbanLength = 27;
constexpr int kMod97PieceLength = 9;

} // namespace

QString upperCaseAscii(const QString &text)
{
    return TextFields::upperCaseAscii(text);
}

QString trimControls(const QString &text)
{
    return TextFields::trimmed(text);
}

// Sums the values of characters 1 to 15, alternating the odd and even tables, then maps the sum
// modulo 26 to a letter: a sum of 27 gives 'B'. Characters after the fifteenth are ignored.
std::optional<QChar> codiceFiscaleCheckCharacter(const QString &code)
{
    constexpr int charactersSummed = kCodiceFiscaleLength - 1;
    if (code.size() < charactersSummed)
        return std::nullopt;
    int sum = 0;
    for (int i = 0; i < charactersSummed; ++i) {
        // i is 0-based: even i are the odd positions of the 1-based rule.
        const std::optional<int> value = (i % 2 == 0) ? oddPositionValue(code.at(i)) : evenPositionValue(code.at(i));
        if (!value)
            return std::nullopt;
        sum += *value;
    }
    return QChar(u'A' + sum % 26);
}

Report checkCodiceFiscale(const QString &editText)
{
    // The text is upper-cased but not trimmed, so a blank before or after the code counts toward
    // the 16 characters and gives WrongLength.
    const QString code = upperCaseAscii(editText);
    if (code.size() != kCodiceFiscaleLength) {
        return {Verdict::WrongLength, MessageKind::Warning,
                QStringLiteral("Attenzione: il codice fiscale deve essere composto da 16 caratteri alfanumerici.")};
    }
    const std::optional<QChar> expected = codiceFiscaleCheckCharacter(code);
    // When one of the first 15 characters has no value, there is no expected character, and the
    // code is reported as ERRATO rather than as a length error.
    if (expected && *expected == code.at(kCodiceFiscaleLength - 1))
        return {Verdict::Valid, MessageKind::Information, QStringLiteral("Il codice fiscale digitato è VALIDO.")};
    return {Verdict::Invalid, MessageKind::Warning, QStringLiteral("Attenzione: il codice fiscale digitato è ERRATO.")};
}

std::optional<int> partitaIvaCheckDigit(const QString &number)
{
    constexpr int digitsSummed = kPartitaIvaLength - 1;
    if (number.size() < digitsSummed)
        return std::nullopt;
    return luhnCheckDigit(QStringView(number).left(digitsSummed));
}

bool isPartitaIvaValid(const QString &number)
{
    if (number.size() != kPartitaIvaLength)
        return false;
    const QChar last = number.at(kPartitaIvaLength - 1);
    const std::optional<int> expected = partitaIvaCheckDigit(number);
    // The number is valid when the first 10 characters are digits and the eleventh equals their
    // Luhn check digit.
    return expected && isAsciiDigit(last) && last.unicode() - u'0' == *expected;
}

QString ufficioIva(const QString &officeCode)
{
    // Examples: '120' becomes 101 and names Bologna 2, while '000' and '103' to '119' give an
    // empty name.
    if (officeCode.size() != 3 || !std::all_of(officeCode.begin(), officeCode.end(), isAsciiDigit))
        return {};
    int code = officeCode.toInt();
    if (code == kSecondSeriesFirst || code == kSecondSeriesFirst + 1)
        code -= kSecondSeriesOffset;
    if (code < 1 || code > int(kUfficiIva.size()))
        return {};
    return QString::fromUtf16(kUfficiIva[code - 1]);
}

Report checkPartitaIva(const QString &editText)
{
    const QString number = upperCaseAscii(editText);
    if (number.size() != kPartitaIvaLength) {
        return {Verdict::WrongLength, MessageKind::Warning,
                QStringLiteral("Attenzione: la partita IVA deve essere composta da 11 caratteri numerici.")};
    }
    if (!isPartitaIvaValid(number)) {
        return {Verdict::Invalid, MessageKind::Warning,
                QStringLiteral(
                    "Attenzione: il numero di partita IVA digitato risulta ERRATO!\r\n\r\n"
                    "Non è quindi possibile fornire informazioni relative all'Ufficio IVA che lo ha rilasciato.")};
    }
    // This line is reached only for a valid number, whose eighth to tenth characters hold the
    // office code passed to ufficioIva.
    return {Verdict::Valid, MessageKind::Information,
            QStringLiteral("Il numero di partita IVA digitato risulta VALIDO.\r\n\r\n"
                           "E' stato rilasciato dall'Ufficio IVA del Comune di ")
                % ufficioIva(number.mid(7, 3)) % u'.'};
}

// A typical '4111 1111 1111 1111' has 19 characters and keeps all 16 digits. With more separators,
// digits after the twentieth character are dropped.
QString cardDigits(const QString &text)
{
    QString digits;
    for (const QChar c : QStringView(text).left(kCardCharactersRead)) {
        if (isAsciiDigit(c))
            digits.append(c);
    }
    return digits;
}

// The last digit is the check digit of the digits before it. A single digit leaves nothing to sum,
// so only '0' passes on its own.
bool passesLuhn(const QString &digits)
{
    if (digits.isEmpty())
        return false;
    const std::optional<int> checkDigit = luhnCheckDigit(QStringView(digits).chopped(1));
    return checkDigit && digits.back().unicode() - u'0' == *checkDigit;
}

// A first digit of '3' gives 1, '4' gives 2, '5' gives 3 and '6' gives 4. A passing number that
// starts with '2' also gives 0, the same as a failing one.
int cardResultCode(const QString &digits)
{
    if (!passesLuhn(digits))
        return 0;
    return digits.front().unicode() - u'0' - 2;
}

QString cardNetwork(int resultCode, const QString &trimmedText)
{
    switch (resultCode) {
    case 1: {
        // The prefix comes from the trimmed text, not from the extracted digits, so a separator
        // among the first two characters matches no network.
        const QStringView prefix = QStringView(trimmedText).left(2);
        const auto isOneOf = [prefix](std::initializer_list<QStringView> prefixes) {
            return std::find(prefixes.begin(), prefixes.end(), prefix) != prefixes.end();
        };
        if (isOneOf({u"30", u"36", u"38"}))
            return QStringLiteral("Diner's Club / Carte Blanche");
        if (isOneOf({u"34", u"37"}))
            return QStringLiteral("American Express");
        if (isOneOf({u"31", u"33", u"35"}))
            return QStringLiteral("JCB");
        return {};
    }
    case 2: return QStringLiteral("Visa");
    case 3: return QStringLiteral("MasterCard");
    case 4: return QStringLiteral("Discover");
    default: return {};
    }
}

Report checkCarta(const QString &editText)
{
    const QString trimmed = trimControls(editText);
    if (trimmed.isEmpty()) {
        return {Verdict::Empty, MessageKind::Warning,
                QStringLiteral(
                    "Attenzione: immettere il numero di carta di credito prima di premere il pulsante di controllo.")};
    }
    // The digits are read from the untrimmed text, so leading blanks use up part of the
    // 20-character window.
    const int resultCode = cardResultCode(cardDigits(editText));
    const QString network = cardNetwork(resultCode, trimmed);
    if (!network.isEmpty()) {
        return {Verdict::Valid, MessageKind::Information,
                QStringLiteral("Il numero di carta di credito ") % trimmed
                    % QStringLiteral(" risulta valido.\r\n\r\nLa carta di credito è del tipo ") % network % u'.'};
    }
    // Code 1 is the only passing code that may still name no network (prefixes 32, 39, ...).
    if (resultCode == 1) {
        return {Verdict::ValidUnknownNetwork, MessageKind::Information,
                QStringLiteral("Il numero di carta di credito ") % trimmed
                    % QStringLiteral(" risulta formalmente valido.\r\n\r\n"
                                     "Non è però possibile determinare il circuito della carta di credito.")};
    }
    return {Verdict::Invalid, MessageKind::Warning,
            QStringLiteral("Attenzione: il numero digitato risulta ERRATO!\r\n\r\n"
                           "Non è quindi possibile fornire informazioni relative al tipo di carta di credito.")};
}

QString ibanDigitString(const QString &text)
{
    // Only spaces are removed. Upper-casing lets lower-case letters turn into numbers too, and any
    // other character passes through unchanged, which makes mod97 return 0.
    QString prepared = upperCaseAscii(QString(text).remove(u' '));
    const qsizetype marker = prepared.indexOf(QLatin1String("IBAN"));
    if (marker >= 0)
        prepared.remove(marker, 4);
    // Example: IT60X0542811101000000123456 is rotated to X0542811101000000123456IT60 and becomes
    // 330542811101000000123456182960. A text of four characters or fewer stays as it is.
    prepared = prepared.mid(4) + prepared.left(4);

    QString digits;
    digits.reserve(prepared.size() * 2);
    for (const QChar c : std::as_const(prepared)) {
        if (isAsciiCapital(c))
            digits.append(QString::number(c.unicode() - u'A' + 10));
        else
            digits.append(c);
    }
    return digits;
}

// Reduces the number nine digits at a time: each remainder is written back as text, and the next
// digits are appended to it. Example: 123456789012 gives 123456789 % 97 = 39, then 39012 % 97 =
// 18. An empty string returns 0, so the result always lies between 0 and 96.
int mod97(const QString &digits)
{
    qsizetype position = 0;
    QString piece;
    int remainder = 0;
    do {
        // Taking nine minus the remainder's length keeps every piece at most nine digits long.
        const qsizetype taken = kMod97PieceLength - piece.size();
        piece += digits.mid(position, taken);
        position += taken;
        if (piece.isEmpty() || !std::all_of(piece.begin(), piece.end(), isAsciiDigit))
            return 0;
        remainder = int(piece.toLongLong() % 97);
        piece = QString::number(remainder);
    } while (position < digits.size());
    return remainder;
}

Report checkIban(const QString &editText)
{
    const QString iban = trimControls(editText);
    // The length is measured after trimming but before spaces are removed, so only a 27-character
    // IBAN with no inner spaces gets past this check.
    if (iban.size() != kIbanLength) {
        return {Verdict::WrongLength, MessageKind::Warning,
                QStringLiteral("Attenzione: l'IBAN deve essere composto da 27 caratteri alfanumerici.")};
    }
    // A correct IBAN leaves a remainder of 1 once its country code and check digits have been
    // moved to the end.
    if (mod97(ibanDigitString(iban)) == 1)
        return {Verdict::Valid, MessageKind::Information, QStringLiteral("L'IBAN digitato è VALIDO.")};
    return {Verdict::Invalid, MessageKind::Warning, QStringLiteral("Attenzione: l'IBAN digitato è ERRATO!")};
}

} // namespace Validators
