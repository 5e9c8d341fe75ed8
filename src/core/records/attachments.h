#pragma once

#include <QString>

#include <optional>

// Attached files of recipes and customers live side by side in one flat folder beside the program,
// each under its own file name.
namespace Attachments {

inline const QString kFolderName = QStringLiteral("Documenti_Allegati");

// The attachments folder of the program folder `programDir` (it may not exist yet).
QString folderPath(const QString &programDir);

// Where the stored file named `name` (trimmed) lives inside the attachments folder. Empty when the
// name could reach anything outside that folder: a folder separator, "." or "..", or an entry that
// resolves elsewhere (a link). Names come from records, which anyone can edit, so every open and
// every copy goes through here.
std::optional<QString> safeStoredPath(const QString &programDir, const QString &name);

} // namespace Attachments
