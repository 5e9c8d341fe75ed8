#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// An overwrite in place is first written whole to a small journal file beside the archive: the
// name of the archive it belongs to, the record's number, its bytes before and after, and a
// checksum. If the overwrite is cut off (a power cut, a killed program), the next open finds the
// journal and finishes the work, provided the record in place is still the one the journal left:
// the old bytes, the new ones, or a write torn between the two. A record that is anything else
// means the archive was changed or replaced meanwhile (an older copy put back), and the journal no
// longer belongs to it. A journal that is not whole and intact is thrown away, the archive having
// not been touched yet.
namespace ArchiveJournal {

struct Entry {
    QString archiveName; // the archive's file name, without its folder
    int number = 0;
    QByteArray before; // empty in a journal of the earlier format, which kept only the new bytes
    QByteArray after;
};

// The journal of an archive: its path followed by ".jnl". The archive's path is its real one, links
// resolved, so that every workstation reaching the archive through a link of its own finds it.
QString pathFor(const QString &archivePath);

// The journal's bytes for overwriting record `number` of the archive named `archiveName`.
QByteArray encode(const Entry &entry);

// The entry of a whole, intact journal written for records of `recordSize` bytes; nothing for
// anything else (cut short, damaged, another record size, a number below 1). A journal of the
// earlier format comes back without its `before`.
std::optional<Entry> decode(const QByteArray &bytes, int recordSize);

// No journal of a valid archive is longer than this.
qint64 maximumSize(int recordSize);

// What to do with an intact journal found at open, given the record now in its place (empty when
// the archive no longer reaches that far).
enum class Replay {
    WriteNew,    // the record is the old one or a write torn between old and new: finish it
    AlreadyDone, // the record is the new one
    Discard,     // the journal does not belong to what is there now: the user must be told
};
Replay decide(const Entry &entry, const QString &archiveName, const QByteArray &inPlace);

} // namespace ArchiveJournal
