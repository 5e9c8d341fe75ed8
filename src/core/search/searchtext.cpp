/*
 * Matches typed words against the Windows-1252 bytes of records, and orders row texts. A 256-entry
 * table, built once when the program starts, lower-cases single bytes. needle lower-cases the
 * typed word as Unicode and then turns it into those bytes, so containsLowered only has to lower
 * the record with the table and search it byte by byte.
 */
#include "core/search/searchtext.h"

#include "core/records/cp1252.h"

#include <QString>

#include <algorithm>
#include <array>
#include <cstring>

namespace {

std::array<unsigned char, 256> makeLowerTable()
{
    std::array<unsigned char, 256> table{};
    // Each byte first maps to itself, so digits, punctuation and bytes that are already lower-case
    // stay as they are.
    for (int byte = 0; byte < 256; ++byte)
        table[byte] = static_cast<unsigned char>(byte);
    for (int byte = 'A'; byte <= 'Z'; ++byte)
        table[byte] = static_cast<unsigned char>(byte + 32);
    // À to Þ, except the multiplication sign.
    for (int byte = 0xC0; byte <= 0xDE; ++byte) {
        if (byte != 0xD7)
            table[byte] = static_cast<unsigned char>(byte + 32);
    }
    table[0x8A] = 0x9A; // Š
    table[0x8C] = 0x9C; // Œ
    table[0x8E] = 0x9E; // Ž
    table[0x9F] = 0xFF; // Ÿ
    return table;
}

const std::array<unsigned char, 256> kLower = makeLowerTable();

} // namespace

namespace SearchText {

unsigned char lowerByte(unsigned char byte)
{
    return kLower[byte];
}

std::optional<QByteArray> needle(QStringView typed)
{
    // Lowering comes before encoding, so the needle never holds a capital that the table would
    // have changed in the record.
    const QString lowered = typed.toString().toLower();
    QByteArray bytes;
    bytes.reserve(lowered.size());
    for (const QChar c : lowered) {
        const std::optional<char> byte = Cp1252::byteOf(c);
        if (!byte)
            return std::nullopt;
        bytes.append(*byte);
    }
    return bytes;
}

bool containsLowered(const char *text, std::size_t size, const QByteArray &needle, std::vector<char> &scratch)
{
    const auto wanted = static_cast<std::size_t>(needle.size());
    // An empty needle matches nothing, and so does one longer than the record.
    if (wanted == 0 || wanted > size)
        return false;
    // scratch only grows, so once the longest record has been seen no further allocation happens.
    if (scratch.size() < size)
        scratch.resize(size);
    const auto *in = reinterpret_cast<const unsigned char *>(text);
    char *out = scratch.data();
    for (std::size_t i = 0; i < size; ++i)
        out[i] = static_cast<char>(kLower[in[i]]);
    return ::memmem(out, size, needle.constData(), wanted) != nullptr;
}

char16_t orderOf(char16_t c)
{
    return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c;
}

int compareRows(QStringView a, QStringView b)
{
    const qsizetype common = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < common; ++i) {
        const char16_t left = orderOf(a[i].unicode());
        const char16_t right = orderOf(b[i].unicode());
        if (left != right)
            return left < right ? -1 : 1;
    }
    // With a common prefix, the shorter row comes first: "AB" orders before "abc", since a and b
    // compare equal to A and B.
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

} // namespace SearchText
