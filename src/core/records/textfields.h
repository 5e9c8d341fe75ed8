#pragma once

#include <QString>
#include <QStringView>

// The two ways archives keep a text field of capacity N in N + 1 bytes.
enum class TextEncoding {
    ZeroTerminated, // the text, then a zero byte
    LengthPrefixed, // one length byte, then the text
};

namespace TextFields {

inline const QString kYes = QStringLiteral("S\u00EC");
inline const QString kNo = QStringLiteral("No");

// Removes leading and trailing characters whose code is 32 or below: the one rule for what is blank
// in a field or a settings value (Unicode spaces above 32 are text).
QStringView trimmedView(QStringView text);
inline QString trimmed(QStringView text)
{
    return trimmedView(text).toString();
}

// Turns the letters a to z into capitals; accented letters and everything else stay as they are.
QString upperCaseAscii(QStringView text);
inline QString trimmedUpperCase(QStringView text)
{
    return upperCaseAscii(trimmed(text));
}

// Writes exactly capacity + 1 bytes at field. Zero-terminated text is taken as it is; length-prefixed
// text is trimmed first. Both are cut to capacity bytes; the unused tail is zero-filled.
void encode(TextEncoding encoding, char *field, int capacity, QStringView text);

// Reads capacity + 1 bytes at field, trimmed. Tolerates damaged fields: a zero-terminated field
// without terminator is read whole, a length byte above capacity reads capacity characters.
QString decode(TextEncoding encoding, const char *field, int capacity);

} // namespace TextFields
