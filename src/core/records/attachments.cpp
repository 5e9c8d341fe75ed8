/*
 * Checks attachment names and maps them to paths in the attachments folder. nameProblem says why a
 * trimmed name could not be stored exactly, while safeStoredPath checks the same trimmed name and
 * confirms that an existing entry resolves inside the folder before giving its path. Both share
 * isPlainFileName, so a name with no problem also passes the first check of safeStoredPath.
 * copyFile writes through AtomicFile, so the target changes only on commit.
 */
#include "core/records/attachments.h"

#include "core/records/atomicfile.h"
#include "core/records/cp1252.h"
#include "core/records/textfields.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace Attachments {

namespace {

bool isPlainFileName(const QString &name)
{
    if (name.isEmpty() || name == u"." || name == u"..")
        return false;
    for (const QChar c : name) {
        // Codes below 32 include tab and line breaks, and nameProblem relies on this refusal to
        // report LineBreak.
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
    // QFileInfo::exists follows links, so a dangling link reads as absent; isSymLink keeps it from
    // passing as a new name.
    if (!entry.exists() && !entry.isSymLink())
        return true;
    const QString resolved = entry.canonicalFilePath();
    if (resolved.isEmpty())
        return false; // a dangling link
    // Only the resolved entry's parent is compared, so a link to a file in the attachments folder
    // itself is accepted.
    return QFileInfo(resolved).absolutePath() == QFileInfo(folder).canonicalFilePath();
}

} // namespace

NameProblem nameProblem(const QString &name)
{
    const QString stored = TextFields::trimmed(name);
    if (!isPlainFileName(stored)) {
        // A name refused for a control code is told apart from a separator: "a\nb" gives
        // LineBreak, "a/b" gives NotAFileName.
        const bool control = std::any_of(stored.cbegin(), stored.cend(), [](QChar c) { return c.unicode() < 32; });
        return control ? NameProblem::LineBreak : NameProblem::NotAFileName;
    }
    const QByteArray bytes = Cp1252::fromUnicode(stored);
    // Characters missing from the code page become '?', so the round trip differs; a real '?'
    // survives because whole strings are compared.
    if (Cp1252::toUnicode(bytes) != stored)
        return NameProblem::OutsideCodePage;
    // The limit counts bytes, which are one per character after conversion.
    if (bytes.size() > kNameCapacity)
        return NameProblem::TooLong;
    return NameProblem::None;
}

bool copyFile(const QString &source, const QString &target, QString *error)
{
    QFile input(source);
    if (QFileInfo(source).isDir() || !input.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("il file scelto non si può leggere");
        return false;
    }
    AtomicFile output(target);
    bool copied = output.open() && output.writeFrom(input);
    // A read error is checked before commit, so a partial copy never replaces the target.
    if (input.error() != QFileDevice::NoError) {
        if (error)
            *error = QStringLiteral("il file scelto non si può leggere");
        return false;
    }
    copied = copied && output.commit();
    if (!copied && error)
        *error = output.errorString();
    return copied;
}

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
    // Joined by hand: QDir would take a name starting with ':' for one of Qt's resources.
    const QString path = folder + QLatin1Char('/') + fileName;
    if (!staysInFolder(folder, path))
        return std::nullopt;
    return path;
}

} // namespace Attachments
