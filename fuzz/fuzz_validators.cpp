// The identifier checks on anything a user types or pastes: every text gets a verdict and a message.

#include "fuzzing.h"

#include "core/customers/validators.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    using Check = Validators::Report (*)(const QString &);
    const Check checks[] = {Validators::checkCodiceFiscale, Validators::checkPartitaIva, Validators::checkCarta,
                            Validators::checkIban};
    for (Check check : checks) {
        const Validators::Report report = check(text);
        FUZZ_CHECK(!report.text.isEmpty());
    }
    const int remainder = Validators::mod97(Validators::ibanDigitString(text));
    FUZZ_CHECK(remainder >= 0 && remainder < 97);
    return 0;
}
