#include "core/records/archive.h"

#include <QFileInfo>

#include <sys/file.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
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

} // namespace

// Holds an advisory lock on the open archive for the length of one operation.
class TArchivio::Lock final
{
public:
    Lock(QFile &file, bool exclusive)
        : m_fd(file.handle())
    {
        if (!file.isOpen())
            throw ArchiveError("archive already closed: " + file.fileName().toStdString());
        int result;
        do {
            result = ::flock(m_fd, exclusive ? LOCK_EX : LOCK_SH);
        } while (result != 0 && errno == EINTR);
        // A file system without locks (some network shares) still gets its work done.
        m_locked = result == 0;
    }
    ~Lock()
    {
        if (m_locked)
            ::flock(m_fd, LOCK_UN);
    }
    Lock(const Lock &) = delete;
    Lock &operator=(const Lock &) = delete;

private:
    int m_fd;
    bool m_locked = false;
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
    if (!m_file.open(QIODevice::ReadWrite | QIODevice::Unbuffered))
        fail(m_file, "cannot open archive");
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
    if (!m_file.seek(qint64(number - 1) * m_recordSize))
        fail(m_file, "cannot position in archive");
    QByteArray record = m_file.read(m_recordSize);
    if (record.size() != m_recordSize)
        fail(m_file, "cannot read archive");
    return record;
}

void TArchivio::write(int number, const QByteArray &record)
{
    requireWholeRecord(record);
    Lock lock(m_file, true);
    if (number < 1 || number > wholeRecordsIn(m_file.size()))
        throw ArchiveError("record number out of range");
    const qint64 offset = qint64(number - 1) * m_recordSize;
    if (!m_file.seek(offset))
        fail(m_file, "cannot position in archive");
    const QByteArray previous = m_file.read(m_recordSize);
    try {
        writeAt(offset, record);
    } catch (const ArchiveError &) {
        // Put the old record back rather than leave a mixture of two.
        if (previous.size() == m_recordSize && m_file.seek(offset))
            m_file.write(previous);
        throw;
    }
}

int TArchivio::append(const QByteArray &record)
{
    requireWholeRecord(record);
    Lock lock(m_file, true);
    const qint64 records = wholeRecordsIn(m_file.size());
    const qint64 boundary = records * m_recordSize;
    try {
        writeAt(boundary, record);
    } catch (const ArchiveError &) {
        m_file.resize(boundary); // no partial record left behind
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
            const qint64 wanted = std::min<qint64>(kScanBlockRecords, total - first + 1);
            if (!m_file.seek((first - 1) * m_recordSize))
                fail(m_file, "cannot position in archive");
            block.resize(wanted * m_recordSize);
            if (m_file.read(block.data(), block.size()) != block.size())
                fail(m_file, "cannot read archive");
        }
        const qint64 records = block.size() / m_recordSize;
        for (qint64 i = 0; i < records; ++i) {
            if (!visit(static_cast<int>(first + i), block.constData() + i * m_recordSize))
                return;
        }
    }
}
