// The settings file as anyone may have edited it: read and written back untouched it is the same
// bytes; writing one key changes what that key reads and no other key.

#include "fuzzing.h"

#include "core/records/inifile.h"

namespace {

const QString kSections[] = {QStringLiteral("Numerazione Preventivi"), QStringLiteral("Ditta Emittente")};
const QString kKeys[] = {QStringLiteral("Inizio"), QStringLiteral("Nome"), QStringLiteral("Iban")};

bool plainPrintable(const QString &value)
{
    for (QChar c : value) {
        if (c.unicode() <= 32 || c.unicode() >= 127)
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzInput input(data, size);
    const int section = input.byte() % 2;
    const int key = input.byte() % 3;
    const QString value = input.text();
    const QByteArray bytes = input.rest();

    const IniDocument document = IniDocument::fromBytes(bytes);
    FUZZ_CHECK(document.toBytes() == bytes);

    IniDocument changed = document;
    changed.setValue(kSections[section], kKeys[key], value);
    const IniDocument reread = IniDocument::fromBytes(changed.toBytes());
    if (plainPrintable(value))
        FUZZ_CHECK(reread.value(kSections[section], kKeys[key]) == value);
    for (int s = 0; s < 2; ++s) {
        for (int k = 0; k < 3; ++k) {
            if (s != section || k != key)
                FUZZ_CHECK(reread.value(kSections[s], kKeys[k]) == document.value(kSections[s], kKeys[k]));
        }
    }
    return 0;
}
