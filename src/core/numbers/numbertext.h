#pragma once

#include <QString>
#include <QStringView>

#include <limits>
#include <optional>

// Amounts, quantities and rates live in the fields as texts with a decimal
// comma and no thousands separator. These helpers read, write, round and
// complete such texts. The arithmetic is done in x87 extended precision
// because the rounding results the user sees depend on it (2,675 must stay
// 2,67 at two decimals, which plain doubles would turn into 2,68).
static_assert(std::numeric_limits<long double>::digits == 64,
              "number texts need the 80-bit extended type as long double");

namespace NumberText {

// Reads blanks, an optional sign, digits with an optional decimal comma and an
// optional exponent ("E" or "e", optional sign, digits), blanks. The result is
// the decimal text correctly rounded to extended precision (for up to 19
// significant digits and exponents up to 27; see the source for beyond).
// Fails on anything else, and on values too large for a double, since every
// value read is eventually stored as one.
std::optional<long double> parse(QStringView text);

// parse() followed by the store into a double.
std::optional<double> parseStored(QStringView text);

// General format with at most 15 significant digits: "3150", "7,333", "0",
// "-2,5"; exponent form below 0,00001 in magnitude ("1E-6") and from 10^15
// upwards ("1E15", "1,5E20").
QString plain(long double x);

// Rounds at the given number of decimals by adding one half to x·10^n and
// cutting off the fraction, in extended precision, then stores as a double.
// Negative values are rounded as the mirror image of positive ones.
double roundTo(double x, int decimals);

// Gives a text at least two decimals: "12" -> "12,00", "12,5" -> "12,50". A
// text in exponent form ("1E20") is left as it is, to stay readable.
QString complete(QString text);

// Normalisations applied when the user leaves a numeric field.
QString normalizeQuotePrice(const QString &text);
QString normalizeQuoteNumber(const QString &text);
QString normalizeRecipePrice(const QString &text);
QString normalizeStartNumber(const QString &text);

// The characters a numeric field lets through: digits and the decimal comma.
bool isNumberKeyChar(QChar c);

} // namespace NumberText
