// Both text encodings, any capacity: decoding any bytes stays within the field, and encoding any
// text writes exactly the field's bytes and reads back what fits.

#include "fuzzing.h"

#include "core/records/cp1252.h"
#include "core/records/textfields.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzInput input(data, size);
    const int capacity = input.byte();
    const TextEncoding encoding = input.byte() % 2 ? TextEncoding::LengthPrefixed : TextEncoding::ZeroTerminated;
    QByteArray field = input.piece();
    field.resize(capacity + 1, '\0');
    const QString decoded = TextFields::decode(encoding, field.constData(), capacity);
    FUZZ_CHECK(decoded.size() <= capacity + 1);
    FUZZ_CHECK(decoded == TextFields::trimmed(decoded));

    // Encoding writes its capacity + 1 bytes and not one more.
    const QString text = input.text();
    QByteArray guarded(capacity + 3, '\xA5');
    TextFields::encode(encoding, guarded.data() + 1, capacity, text);
    FUZZ_CHECK(guarded.front() == '\xA5' && guarded.back() == '\xA5');
    const QString back = TextFields::decode(encoding, guarded.constData() + 1, capacity);
    FUZZ_CHECK(back.size() <= capacity);
    const QString stored = encoding == TextEncoding::LengthPrefixed ? TextFields::trimmed(text) : text;
    const bool representable = Cp1252::toUnicode(Cp1252::fromUnicode(stored)) == stored;
    if (stored.size() <= capacity && representable && !stored.contains(QChar(0)))
        FUZZ_CHECK(back == TextFields::trimmed(stored));
    return 0;
}
