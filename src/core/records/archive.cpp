#include "core/records/archive.h"

#include "core/records/archivejournal.h"
#include "core/records/atomicfile.h"
#include "core/records/disksync.h"
#include "core/records/filelock.h"

#include <QFileInfo>
#include <QMutex>

#include <fcntl.h>
#include <unistd.h>

#include <string>

namespace {

constexpr int kScanBlockRecords = 32;

[[noreturn]] void fail(const QFile &file, const char *what)
{
    throw ArchiveError(std::string(what) + ": " + file.fileName().toStdString() + ": "
                       + file.errorString().toStdString());
}

// The archive lives in the program folder, which must be writable for storing to be possible at
// all: refusing up front keeps every action on a read-only installation failing the same way,
// also those that would only read.
bool folderIsWritable(const QString &path)
{
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    return ::faccessat(AT_FDCWD, folder.constData(), W_OK, AT_EACCESS) == 0;
}

[[noreturn]] void failWith(const QFile &file, const char *what, int errnum)
{
    throw ArchiveError(std::string(what) + ": " + file.fileName().toStdString() + ": "
                       + AtomicFile::describeError(errnum).toStdString());
}

QMutex reportGuard;
TArchivio::InterruptedSaveReport &interruptedSaveReport()
{
    static TArchivio::InterruptedSaveReport report;
    return report;
}

void reportInterruptedSave(const QString &archivePath, int number)
{
    TArchivio::InterruptedSaveReport report;
    {
        const QMutexLocker locker(&reportGuard);
        report = interruptedSaveReport();
    }
    if (report)
        report(archivePath, number);
}

} // namespace

void TArchivio::setInterruptedSaveReport(InterruptedSaveReport report)
{
    const QMutexLocker locker(&reportGuard);
    interruptedSaveReport() = std::move(report);
}

// The archive's lock for one operation; an archive closed meanwhile is an error, not a lock-free read.
class TArchivio::Lock final
{
public:
    Lock(const QFile &file, bool exclusive)
        : m_lock(requireOpen(file), exclusive ? FileLock::Kind::Exclusive : FileLock::Kind::Shared)
    {
        if (m_lock.gaveUp())
            throw ArchiveError("archive in use by another program, waiting given up: " + file.fileName().toStdString());
    }

private:
    static int requireOpen(const QFile &file)
    {
        if (!file.isOpen())
            throw ArchiveError("archive already closed: " + file.fileName().toStdString());
        return file.handle();
    }

    FileLock m_lock;
};

TArchivio::TArchivio(const QString &path, int recordSize)
    : m_file(path)
    , m_recordSize(recordSize)
{
    if (recordSize < 1)
        throw ArchiveError("record size must be positive");
    if (QFileInfo(path).isDir())
        throw ArchiveError("cannot open archive: " + path.toStdString() + ": is a folder");
    if (!folderIsWritable(path))
        throw ArchiveError("cannot open archive: " + path.toStdString() + ": folder not writable");
    const bool creating = !QFileInfo::exists(path);
    if (!m_file.open(QIODevice::ReadWrite | QIODevice::Unbuffered))
        fail(m_file, "cannot open archive");
    if (creating) {
        if (const int error = DiskSync::flushFolder(QFileInfo(path).absolutePath()))
            failWith(m_file, "cannot create archive", error);
    }
    const QString realPath = QFileInfo(path).canonicalFilePath();
    const QFileInfo real(realPath.isEmpty() ? path : realPath);
    m_realName = real.fileName();
    m_journalPath = ArchiveJournal::pathFor(real.absoluteFilePath());
    finishInterruptedOverwrite();
}

// Under the exclusive lock, so that no overwrite is under way meanwhile: a journal found then was
// left by one that was cut off. It is finished when the record in place is still what the journal
// left there; otherwise the archive changed since, and the journal is thrown away and reported. A
// journal that is not whole is thrown away silently, the archive having not been touched before
// the journal was complete.
void TArchivio::finishInterruptedOverwrite()
{
    const QFileInfo journalInfo(journalPath());
    if (!journalInfo.exists() || journalInfo.isDir())
        return;
    Lock lock(m_file, true);
    QFile journal(journalPath());
    if (!journal.open(QIODevice::ReadOnly))
        return; // finished by another program while we waited for the lock
    const QByteArray bytes = journal.read(ArchiveJournal::maximumSize(m_recordSize) + 1);
    journal.close();
    const std::optional<ArchiveJournal::Entry> entry = ArchiveJournal::decode(bytes, m_recordSize);
    if (entry) {
        switch (ArchiveJournal::decide(*entry, m_realName, recordInPlace(entry->number))) {
        case ArchiveJournal::Replay::WriteNew: writeAt(qint64(entry->number - 1) * m_recordSize, entry->after); break;
        case ArchiveJournal::Replay::AlreadyDone: break;
        case ArchiveJournal::Replay::Discard: reportInterruptedSave(m_file.fileName(), entry->number); break;
        }
    }
    QFile::remove(journalPath());
}

// Record `number` as the file holds it now; empty when the file does not reach that far.
QByteArray TArchivio::recordInPlace(int number) const
{
    if (number > wholeRecordsIn(m_file.size()))
        return QByteArray();
    if (!m_file.seek(qint64(number - 1) * m_recordSize))
        fail(m_file, "cannot position in archive");
    QByteArray record = m_file.read(m_recordSize);
    if (record.size() != m_recordSize)
        fail(m_file, "cannot read archive");
    return record;
}

TArchivio::~TArchivio()
{
    m_file.close();
}

void TArchivio::close()
{
    if (!m_file.isOpen())
        return;
    m_file.close();
    if (m_file.error() != QFileDevice::NoError)
        fail(m_file, "cannot close archive");
}

int TArchivio::count() const
{
    Lock lock(m_file, false);
    return static_cast<int>(wholeRecordsIn(m_file.size()));
}

QByteArray TArchivio::read(int number) const
{
    Lock lock(m_file, false);
    if (number < 1 || number > wholeRecordsIn(m_file.size()))
        throw ArchiveError("record number out of range");
    return recordInPlace(number);
}

void TArchivio::write(int number, const QByteArray &record)
{
    requireWholeRecord(record);
    Lock lock(m_file, true);
    if (number < 1 || number > wholeRecordsIn(m_file.size()))
        throw ArchiveError("record number out of range");
    overwriteLocked(number, record);
}

void TArchivio::put(int number, const QByteArray &record, const QByteArray &filler)
{
    requireWholeRecord(record);
    requireWholeRecord(filler);
    if (number < 1)
        throw ArchiveError("record number out of range");
    Lock lock(m_file, true);
    if (number <= wholeRecordsIn(m_file.size())) {
        overwriteLocked(number, record);
        return;
    }
    while (wholeRecordsIn(m_file.size()) < number - 1)
        appendLocked(filler);
    appendLocked(record);
}

void TArchivio::overwriteLocked(int number, const QByteArray &record)
{
    const qint64 offset = qint64(number - 1) * m_recordSize;
    if (!m_file.seek(offset))
        fail(m_file, "cannot position in archive");
    const QByteArray previous = m_file.read(m_recordSize);
    if (previous.size() != m_recordSize)
        fail(m_file, "cannot read archive");
    QString reason;
    if (!AtomicFile::replace(journalPath(), ArchiveJournal::encode({m_realName, number, previous, record}), &reason))
        throw ArchiveError("cannot write journal: " + journalPath().toStdString() + ": " + reason.toStdString());
    try {
        writeAt(offset, record);
    } catch (const ArchiveError &) {
        putBack(offset, previous);
        throw;
    }
    QFile::remove(journalPath());
}

// After a failed overwrite: the old record goes back and the journal away. If even that fails, the
// journal stays, and the next open completes the new record rather than leave a mixture of two.
void TArchivio::putBack(qint64 offset, const QByteArray &previous)
{
    try {
        writeAt(offset, previous);
    } catch (const ArchiveError &) {
        return;
    }
    QFile::remove(journalPath());
}

int TArchivio::append(const QByteArray &record)
{
    requireWholeRecord(record);
    Lock lock(m_file, true);
    return appendLocked(record);
}

int TArchivio::appendUnless(const QByteArray &record, const Clash &clashes)
{
    requireWholeRecord(record);
    Lock lock(m_file, true);
    const qint64 total = wholeRecordsIn(m_file.size());
    QByteArray block;
    for (qint64 first = 1; first <= total; first += kScanBlockRecords) {
        readBlock(first, total, block);
        for (qint64 offset = 0; offset < block.size(); offset += m_recordSize) {
            if (clashes(block.constData() + offset))
                return 0;
        }
    }
    return appendLocked(record);
}

void TArchivio::whileLocked(const std::function<void()> &work)
{
    Lock lock(m_file, true);
    work();
}

int TArchivio::appendLocked(const QByteArray &record)
{
    const qint64 records = wholeRecordsIn(m_file.size());
    const qint64 boundary = records * m_recordSize;
    try {
        writeAt(boundary, record);
    } catch (const ArchiveError &) {
        // No partial record left behind, nor a whole one that is not known to be on the disk.
        if (m_file.resize(boundary))
            DiskSync::flush(m_file.handle());
        throw;
    }
    return static_cast<int>(records + 1);
}

void TArchivio::requireWholeRecord(const QByteArray &record) const
{
    // Anything else would leave a torn record or spill into the next one.
    if (record.size() != m_recordSize)
        throw ArchiveError("record of " + std::to_string(record.size()) + " bytes for an archive of "
                           + std::to_string(m_recordSize) + "-byte records");
}

void TArchivio::writeAt(qint64 offset, const QByteArray &record)
{
    if (!m_file.seek(offset))
        fail(m_file, "cannot position in archive");
    if (m_file.write(record) != record.size())
        fail(m_file, "cannot write archive");
    if (!m_file.flush())
        fail(m_file, "cannot write archive");
    if (const int error = DiskSync::flush(m_file.handle()))
        failWith(m_file, "cannot write archive", error);
}

void TArchivio::readBlock(qint64 first, qint64 total, QByteArray &block) const
{
    const qint64 wanted = std::min<qint64>(kScanBlockRecords, total - first + 1);
    if (!m_file.seek((first - 1) * m_recordSize))
        fail(m_file, "cannot position in archive");
    block.resize(wanted * m_recordSize);
    if (m_file.read(block.data(), block.size()) != block.size())
        fail(m_file, "cannot read archive");
}

void TArchivio::scan(const Visitor &visit) const
{
    QByteArray block;
    for (qint64 first = 1;; first += kScanBlockRecords) {
        {
            Lock lock(m_file, false);
            const qint64 total = wholeRecordsIn(m_file.size());
            if (first > total)
                return;
            readBlock(first, total, block);
        }
        const qint64 records = block.size() / m_recordSize;
        for (qint64 i = 0; i < records; ++i) {
            if (!visit(static_cast<int>(first + i), block.constData() + i * m_recordSize))
                return;
        }
    }
}
