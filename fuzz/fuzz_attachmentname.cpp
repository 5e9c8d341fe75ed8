// The names of chosen files: a name the rule accepts is one that both record encodings keep exactly,
// and that names a file inside the attachments folder.

#include "fuzzing.h"

#include "core/records/attachments.h"
#include "core/records/textfields.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString name = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    if (Attachments::nameProblem(name) != Attachments::NameProblem::None)
        return 0;
    const QString stored = TextFields::trimmed(name);
    QByteArray field(Attachments::kNameCapacity + 1, '\0');
    for (TextEncoding encoding : {TextEncoding::ZeroTerminated, TextEncoding::LengthPrefixed}) {
        TextFields::encode(encoding, field.data(), Attachments::kNameCapacity, stored);
        FUZZ_CHECK(TextFields::decode(encoding, field.constData(), Attachments::kNameCapacity) == stored);
    }
    const QString folder = QStringLiteral("/nonexistent/Tavolenza");
    const std::optional<QString> path = Attachments::safeStoredPath(folder, name);
    FUZZ_CHECK(path && *path == Attachments::folderPath(folder) + QLatin1Char('/') + stored);
    return 0;
}
