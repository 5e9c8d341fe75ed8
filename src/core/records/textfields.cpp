/*
 * Converts between field bytes in Windows-1252 and text, in either of the two stored encodings,
 * and holds the blank and capital-letter rules shared by fields and settings values.
 */
#include "core/records/textfields.h"

#include "core/records/cp1252.h"
#include "core/records/fieldbytes.h"

#include <algorithm>
#include <cstring>

namespace TextFields {

QStringView trimmedView(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    // Example: "\t Pane \n" gives "Pane"; text of blanks only gives an empty view.
    while (begin < end && text[begin].unicode() <= 32)
        ++begin;
    while (end > begin && text[end - 1].unicode() <= 32)
        --end;
    return text.sliced(begin, end - begin);
}

QString upperCaseAscii(QStringView text)
{
    QString result = text.toString();
    for (QChar &c : result) {
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - u'a' + u'A');
    }
    return result;
}

void encode(TextEncoding encoding, char *field, int capacity, QStringView text)
{
    // Zero-filling first leaves a terminator after any text cut to capacity and clears the unused
    // tail.
    std::memset(field, 0, static_cast<std::size_t>(capacity) + 1);
    if (encoding == TextEncoding::ZeroTerminated) {
        const QByteArray bytes = Cp1252::fromUnicode(text);
        std::memcpy(field, bytes.constData(), std::min<std::size_t>(bytes.size(), capacity));
        return;
    }
    const QByteArray bytes = Cp1252::fromUnicode(trimmed(text));
    const int length = static_cast<int>(std::min<qsizetype>(bytes.size(), capacity));
    // The stored length counts bytes after conversion, cut to capacity: capacity 5 and "Panettone"
    // store 5, then "Panet".
    field[0] = static_cast<char>(length);
    std::memcpy(field + 1, bytes.constData(), static_cast<std::size_t>(length));
}

QString decode(TextEncoding encoding, const char *field, int capacity)
{
    // Codes 32 and below are the same bytes in the code page, so trimming before converting gives
    // the same text and spares converting the blanks.
    const FieldBytes value = FieldBytes::stored(encoding, field, capacity).trimmed();
    return Cp1252::toUnicode(QByteArrayView(value.begin, value.end));
}

} // namespace TextFields
