#include "core/records/cp1252.h"

#include <array>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Bytes 0x80..0x9F; the five holes of the code page map to themselves, as Windows does.
// clang-format off
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};
// clang-format on

// Widens bytes to UTF-16 as if they were Latin-1 and tells whether any of them lies in 0x80..0x9F,
// the only bytes where the code page differs. One pass, sixteen bytes at a time where possible:
// scans decode every field of every record, so this is on their hot path.
bool widenAsLatin1(const char *bytes, qsizetype size, char16_t *out)
{
    qsizetype i = 0;
    bool highControls = false;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i topThreeBits = _mm_set1_epi8(static_cast<char>(0xE0));
    const __m128i highControl = _mm_set1_epi8(static_cast<char>(0x80));
    __m128i found = zero;
    const auto widenChunk = [&](qsizetype at) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i *>(bytes + at));
        found = _mm_or_si128(found, _mm_cmpeq_epi8(_mm_and_si128(chunk, topThreeBits), highControl));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out + at), _mm_unpacklo_epi8(chunk, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out + at + 8), _mm_unpackhi_epi8(chunk, zero));
    };
    if (size >= 16) {
        for (; i + 16 <= size; i += 16)
            widenChunk(i);
        // The last few bytes as one more chunk, overlapping the previous one.
        if (i < size)
            widenChunk(size - 16);
        i = size;
    }
    highControls = _mm_movemask_epi8(found) != 0;
#endif
    for (; i < size; ++i) {
        const auto code = static_cast<unsigned char>(bytes[i]);
        highControls |= (code & 0xE0) == 0x80;
        out[i] = code;
    }
    return highControls;
}

} // namespace

namespace Cp1252 {

QChar toUnicode(char byte)
{
    const auto code = static_cast<unsigned char>(byte);
    if (code >= 0x80 && code <= 0x9F)
        return QChar(kHighControls[code - 0x80]);
    return QChar(char16_t(code));
}

std::optional<char> byteOf(QChar c)
{
    const char16_t code = c.unicode();
    if (code < 0x80 || (code >= 0xA0 && code <= 0xFF))
        return static_cast<char>(code);
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == code)
            return static_cast<char>(0x80 + i);
    }
    return std::nullopt;
}

char fromUnicode(QChar c)
{
    return byteOf(c).value_or('?');
}

QByteArray fromUnicode(QStringView text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A surrogate pair is one character that the code page cannot hold: one '?'.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        bytes.append(fromUnicode(c));
    }
    return bytes;
}

QString toUnicode(QByteArrayView bytes)
{
    // The code page is Latin-1 except for 0x80..0x9F, so convert as Latin-1 and patch those.
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    if (!widenAsLatin1(bytes.data(), bytes.size(), reinterpret_cast<char16_t *>(out)))
        return text;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto code = static_cast<unsigned char>(bytes[i]);
        if (code >= 0x80 && code <= 0x9F)
            out[i] = QChar(kHighControls[code - 0x80]);
    }
    return text;
}

} // namespace Cp1252
