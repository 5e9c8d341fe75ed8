#pragma once

// What the fuzz targets share: a check that stops at the first broken property (a finding, in the
// fuzzer and in the replay of the corpora alike) and a reader of the fuzzer's bytes.

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#define FUZZ_CHECK(condition)                                                                     \
    do {                                                                                          \
        if (!(condition)) {                                                                       \
            std::fprintf(stderr, "%s:%d: property broken: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                         \
        }                                                                                         \
    } while (false)

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size);

// Takes the fuzzer's bytes from the front.
class FuzzInput final
{
public:
    FuzzInput(const std::uint8_t *data, std::size_t size)
        : m_data(reinterpret_cast<const char *>(data))
        , m_size(size)
    {
    }

    std::uint8_t byte() { return m_size > 0 ? static_cast<std::uint8_t>(take(1).at(0)) : 0; }
    // Up to the next byte 0x00 (dropped), or the rest.
    QByteArray piece()
    {
        std::size_t length = 0;
        while (length < m_size && m_data[length] != '\0')
            ++length;
        QByteArray bytes = take(length);
        take(m_size > 0 ? 1 : 0);
        return bytes;
    }
    QString text() { return QString::fromUtf8(piece()); }
    QByteArray rest() { return take(m_size); }

private:
    QByteArray take(std::size_t count)
    {
        QByteArray bytes(m_data, static_cast<qsizetype>(count));
        m_data += count;
        m_size -= count;
        return bytes;
    }

    const char *m_data;
    std::size_t m_size;
};
