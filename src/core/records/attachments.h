#pragma once

#include <QString>

#include <optional>

// Attached files of recipes and customers live side by side in one flat folder beside the program,
// each under its own file name.
namespace Attachments {

inline const QString kFolderName = QStringLiteral("Documenti_Allegati");
// The record keeps each name in a field of this many Windows-1252 characters.
inline constexpr int kNameCapacity = 250;

// Why the record could not keep a chosen file's name exactly, so that the stored name would not
// name the copied file.
enum class NameProblem {
    None,
    NotAFileName,    // empty, "." or "..", or holding a folder separator
    LineBreak,       // a line break, a tab or another control character
    OutsideCodePage, // a character that Windows-1252 has not
    TooLong,         // more than kNameCapacity characters
};

// The problem of a name (taken trimmed, as it is stored), if any.
NameProblem nameProblem(const QString &name);

// The attachments folder of the program folder `programDir` (it may not exist yet).
QString folderPath(const QString &programDir);

// Where the stored file named `name` (trimmed) lives inside the attachments folder. Empty when the
// name could reach anything outside that folder: a folder separator, "." or "..", or an entry that
// resolves elsewhere (a link). Names come from records, which anyone can edit, so every open and
// every copy goes through here.
std::optional<QString> safeStoredPath(const QString &programDir, const QString &name);

// Copies the file `source` to `target`, replacing what is there only once the copy is whole and on
// the disk. False, with the reason, when the source cannot be read or the copy written; the file
// that was at `target` then stays as it was.
bool copyFile(const QString &source, const QString &target, QString *error = nullptr);

} // namespace Attachments
