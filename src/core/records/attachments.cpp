#include "core/records/attachments.h"

#include "core/records/textfields.h"

#include <QDir>
#include <QFileInfo>

namespace Attachments {

namespace {

bool isPlainFileName(const QString &name)
{
    if (name.isEmpty() || name == u"." || name == u"..")
        return false;
    for (const QChar c : name) {
        if (c == u'/' || c == u'\\' || c.unicode() < 32)
            return false;
#ifdef Q_OS_WIN
        // "C:name" is relative to another drive, "name:stream" an alternate data stream.
        if (c == u':')
            return false;
#endif
    }
    return true;
}

// An entry that already exists must turn out, links followed, to sit in the folder itself.
bool staysInFolder(const QString &folder, const QString &path)
{
    const QFileInfo entry(path);
    if (!entry.exists() && !entry.isSymLink())
        return true;
    const QString resolved = entry.canonicalFilePath();
    if (resolved.isEmpty())
        return false; // a dangling link
    return QFileInfo(resolved).absolutePath() == QFileInfo(folder).canonicalFilePath();
}

} // namespace

QString folderPath(const QString &programDir)
{
    return QDir(programDir).filePath(kFolderName);
}

std::optional<QString> safeStoredPath(const QString &programDir, const QString &name)
{
    const QString fileName = TextFields::trimmed(name);
    if (!isPlainFileName(fileName))
        return std::nullopt;
    const QString folder = folderPath(programDir);
    const QString path = QDir(folder).filePath(fileName);
    if (!staysInFolder(folder, path))
        return std::nullopt;
    return path;
}

} // namespace Attachments
