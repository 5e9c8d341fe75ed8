// Windows-1252 both ways: every byte string survives the trip to text and back, and every text
// becomes one byte per character.

#include "fuzzing.h"

#include "core/records/cp1252.h"

#include <QList>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const QString text = Cp1252::toUnicode(bytes);
    FUZZ_CHECK(text.size() == bytes.size());
    FUZZ_CHECK(Cp1252::fromUnicode(text) == bytes);

    const QString wide = QString::fromUtf16(reinterpret_cast<const char16_t *>(data), qsizetype(size / 2));
    const QByteArray narrow = Cp1252::fromUnicode(wide);
    const QList<uint> characters = wide.toUcs4(); // a surrogate pair is one character
    FUZZ_CHECK(narrow.size() == characters.size());
    for (qsizetype i = 0; i < characters.size(); ++i)
        FUZZ_CHECK(narrow.at(i) == '?' || Cp1252::toUnicode(narrow.at(i)).unicode() == characters.at(i));
    return 0;
}
