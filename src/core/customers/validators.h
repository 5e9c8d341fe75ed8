#pragma once

#include <QString>

#include <optional>

// Checks of the identifiers kept on a customer card: codice fiscale, partita IVA, credit card
// number and IBAN. Each check reads the text as its window's edit holds it and returns a
// Report: the verdict, plus the exact message the window shows for it.
namespace Validators {

enum class Verdict {
    WrongLength, // the window warns and stays open
    Empty,       // the window warns and stays open
    Valid,
    Invalid,
    ValidUnknownNetwork, // a card number that passes the check but names no known network
};

enum class MessageKind { Warning, Information };

struct Report {
    Verdict verdict;
    MessageKind kind;
    QString text;

    // Length and emptiness warnings let the user correct the value in place.
    bool keepsWindowOpen() const { return verdict == Verdict::WrongLength || verdict == Verdict::Empty; }
};

// Text normalisation shared by the check windows: only a..z change case, and trimming
// removes characters with codes up to 32 at both ends.
QString upperCaseAscii(const QString &text);
QString trimControls(const QString &text);

// Codice fiscale.
// The check character for the first 15 characters of a code; nothing when one of them has no
// value in the odd/even tables (blank, punctuation, accented letter) or fewer than 15 are given.
std::optional<QChar> codiceFiscaleCheckCharacter(const QString &code);
Report checkCodiceFiscale(const QString &editText);

// Partita IVA.
// The check digit of the first 10 characters; nothing unless they are all digits 0 to 9.
std::optional<int> partitaIvaCheckDigit(const QString &number);
bool isPartitaIvaValid(const QString &number);
// Name of the provincial office for a three-digit code ("058" -> "Roma 1"); empty when unknown.
QString ufficioIva(const QString &officeCode);
Report checkPartitaIva(const QString &editText);

// Credit card.
// The digits 0 to 9 found in the first 20 characters, in order.
QString cardDigits(const QString &text);
bool passesLuhn(const QString &digits);
// First digit minus 2 when the digits pass the Luhn check, otherwise 0.
int cardResultCode(const QString &digits);
// Network named by the result code and the first two characters of the trimmed text;
// empty when none is named.
QString cardNetwork(int resultCode, const QString &trimmedText);
Report checkCarta(const QString &editText);

// IBAN.
// The text as it enters the MOD 97 computation: blanks removed, upper-cased, first "IBAN"
// deleted, first four characters moved to the end, letters replaced by 10..35.
QString ibanDigitString(const QString &text);
// Piecewise remainder modulo 97 of a digit string; 0 when a piece is not a decimal number.
int mod97(const QString &digits);
Report checkIban(const QString &editText);

} // namespace Validators
