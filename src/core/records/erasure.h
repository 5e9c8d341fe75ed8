#pragma once

#include "core/records/recordlayout.h"

#include <QList>
#include <QString>
#include <QStringList>

// Erasing a record for good (a customer's right to erasure): the record is overwritten in place by
// the empty record, so that every other record keeps its number and whatever is keyed by it, and
// the files it named go with it.
namespace RecordErasure {

// An archive whose records may name attached files (its layout has the File01... fields).
struct AttachmentArchive {
    QString path;
    const RecordLayout *layout = nullptr;
};

// The attached file names the record holds, trimmed, without empty slots.
QStringList attachedFiles(const Record &record);

// Overwrites record `number` of the archive with the layout's empty record, through the journal
// like every overwrite, and answers the record as it was. A number the file does not hold is an
// error: nothing is written. Throws ArchiveError.
Record erase(const QString &archivePath, const RecordLayout &layout, int number);

// For a file kept beside an archive and numbered like it: overwrites its record `number` with
// `filler` when the file exists and holds that record, and leaves it alone otherwise. Throws
// ArchiveError.
void eraseBeside(const QString &path, int number, const QByteArray &filler);

// Deletes the attached files named in `names` that no record of `archives` still names (a file may
// be attached to another card too, under the same name). Names that could reach outside the
// attachments folder are left alone. Throws ArchiveError when an archive cannot be read; a file that
// cannot be deleted stays.
void removeAttachedFiles(const QString &programDir, const QStringList &names, const QList<AttachmentArchive> &archives);

} // namespace RecordErasure
