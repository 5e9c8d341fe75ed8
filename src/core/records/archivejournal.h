#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// An overwrite in place is first written whole to a small journal file beside the archive: the
// record's number, its new bytes and a checksum. If the overwrite is cut off (a power cut, a killed
// program), the next open finds the journal and finishes the work; a journal that is not whole and
// intact is thrown away, the archive having not been touched yet.
namespace ArchiveJournal {

struct Entry {
    int number = 0;
    QByteArray record;
};

// The journal of an archive: its path followed by ".jnl".
QString pathFor(const QString &archivePath);

// The journal's bytes for overwriting record `number` with `record`.
QByteArray encode(int number, const QByteArray &record);

// The entry of a whole, intact journal written for records of `recordSize` bytes; nothing for
// anything else (cut short, damaged, another record size, a number below 1).
std::optional<Entry> decode(const QByteArray &bytes, int recordSize);

// No journal of a valid archive is longer than this.
qint64 maximumSize(int recordSize);

} // namespace ArchiveJournal
