// The password store as found on disk: its value is read and unscrambled whatever it holds, and a
// value that unscrambles is what scrambling the password gives back.

#include "fuzzing.h"

#include "core/records/inifile.h"
#include "core/security/crypt.h"
#include "core/security/passwordstore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzInput input(data, size);
    const QString typed = input.text();
    const IniDocument store = IniDocument::fromBytes(input.rest());
    const QString hex = store.value(QStringLiteral("Accesso"), QStringLiteral("Valore"));
    const std::optional<QString> password = Crypt::unscramble(hex);
    if (password) {
        const QString evenDigits = hex.left(hex.size() / 2 * 2).toUpper();
        FUZZ_CHECK(Crypt::scramble(*password) == evenDigits);
    }

    const QString normalized = PasswordStore::normalized(typed);
    if (PasswordStore::isStorable(normalized)) {
        const std::optional<QString> back = Crypt::unscramble(Crypt::scramble(normalized));
        FUZZ_CHECK(back && *back == normalized);
    }
    return 0;
}
