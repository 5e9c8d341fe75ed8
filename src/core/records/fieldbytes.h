#pragma once

#include "core/records/textfields.h"

#include <algorithm>
#include <cstring>

// The stored bytes of one text field, read in place: no decoding, no copy. What the field holds is
// decided here alone, for decoding a field as for scanning it.
struct FieldBytes {
    const char *begin = nullptr;
    const char *end = nullptr;

    std::size_t size() const { return static_cast<std::size_t>(end - begin); }

    // The text as stored: up to the terminator, or the bytes the length byte counts (never more
    // than the capacity, whatever a damaged length byte says).
    static FieldBytes stored(TextEncoding encoding, const char *field, int capacity)
    {
        if (encoding == TextEncoding::ZeroTerminated) {
            const auto *terminator =
                static_cast<const char *>(std::memchr(field, 0, static_cast<std::size_t>(capacity) + 1));
            return {field, terminator ? terminator : field + capacity + 1};
        }
        const char *text = field + 1;
        return {text, text + std::min<int>(static_cast<unsigned char>(field[0]), capacity)};
    }

    // Without leading and trailing codes 32 and below, which are the same bytes in the code page.
    FieldBytes trimmed() const
    {
        FieldBytes result = *this;
        while (result.begin < result.end && static_cast<unsigned char>(*result.begin) <= 32)
            ++result.begin;
        while (result.end > result.begin && static_cast<unsigned char>(result.end[-1]) <= 32)
            --result.end;
        return result;
    }
};
