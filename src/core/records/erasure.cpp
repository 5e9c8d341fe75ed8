/*
 * Erases records in place and removes their attachments. erase reads the record, writes the
 * layout's empty record over it and answers the old one. Its names, taken with attachedFiles, can
 * go to removeAttachedFiles, which scans each given archive and deletes only names no record still
 * holds. eraseBeside overwrites a companion file's record with a filler the caller gives.
 */
#include "core/records/erasure.h"

#include "core/records/archive.h"
#include "core/records/attachments.h"
#include "core/records/textfields.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace {

const QString kFileFamily = QStringLiteral("File");

// The layout's fields that hold attached file names: File01, File02, ... as far as they go.
QList<int> attachmentFields(const RecordLayout &layout)
{
    QList<int> fields;
    // The loop stops at the first missing slot: with File01, File02 and File04, only the first two
    // are found.
    for (int slot = 1;; ++slot) {
        const int index = layout.indexOf(numberedName(kFileFamily, slot));
        if (index < 0)
            return fields;
        fields.append(index);
    }
}

// The names among `names` that some record of the archive still holds.
void dropNamesInUse(const RecordErasure::AttachmentArchive &source, QSet<QString> &names)
{
    // An archive that does not exist holds no names, so the set stays as it is.
    if (names.isEmpty() || !QFileInfo::exists(source.path))
        return;
    const RecordLayout &layout = *source.layout;
    const QList<int> fields = attachmentFields(layout);
    TArchivio archive(source.path, layout.size());
    archive.scan([&](int, const char *bytes) {
        for (int index : fields) {
            const Field &field = layout.fields()[index];
            names.remove(TextFields::decode(layout.encoding(), bytes + field.offset, field.capacity));
        }
        // Answers whether names remain to look for, so the scan has work only while some are
        // unaccounted for.
        return !names.isEmpty();
    });
    archive.close();
}

} // namespace

namespace RecordErasure {

QStringList attachedFiles(const Record &record)
{
    QStringList names;
    for (int index : attachmentFields(record.layout())) {
        const QString name = record.text(index);
        if (!name.isEmpty())
            names.append(name);
    }
    return names;
}

Record erase(const QString &archivePath, const RecordLayout &layout, int number)
{
    TArchivio archive(archivePath, layout.size());
    // read() refuses a number the file does not hold: nothing is written past its end.
    Record erased(layout, archive.read(number));
    archive.write(number, Record(layout).bytes());
    archive.close();
    return erased;
}

void eraseBeside(const QString &path, int number, const QByteArray &filler)
{
    if (!QFileInfo::exists(path))
        return;
    TArchivio archive(path, int(filler.size()));
    // A number outside 1..count is left alone, so a shorter companion file is never extended.
    if (number >= 1 && number <= archive.count())
        archive.write(number, filler);
    archive.close();
}

void removeAttachedFiles(const QString &programDir, const QStringList &names, const QList<AttachmentArchive> &archives)
{
    // The set drops duplicate names, so each one is checked and removed once.
    QSet<QString> unused(names.cbegin(), names.cend());
    for (const AttachmentArchive &source : archives)
        dropNamesInUse(source, unused);
    for (const QString &name : std::as_const(unused)) {
        // Names that could escape the folder give no path and are skipped; the result of remove is
        // ignored, so a file that cannot be deleted stays.
        if (const std::optional<QString> path = Attachments::safeStoredPath(programDir, name))
            QFile::remove(*path);
    }
}

} // namespace RecordErasure
