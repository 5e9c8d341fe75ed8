/*
 * Test helpers for archive tests: whole-file reading and writing, records filled with a repeating
 * four-byte tag naming a writer and a sequence number, a recursive folder snapshot, forked child
 * processes that may drop root rights, and scoped guards that switch the effective user or make a
 * folder read-only. Each guard undoes its change in its destructor, so it must outlive the checks
 * that rely on it.
 */
#include "archivetesthelpers.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <grp.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace ArchiveTesting {

namespace {

constexpr uid_t kNobody = 65534;
constexpr gid_t kNoGroup = 65534;

// Writer in byte 0, the low 16 bits of sequence big-endian in bytes 1 and 2, and the marker 0xA5
// that readTag requires in byte 3.
void unitOf(int writer, int sequence, unsigned char unit[4])
{
    unit[0] = static_cast<unsigned char>(writer);
    unit[1] = static_cast<unsigned char>(sequence >> 8);
    unit[2] = static_cast<unsigned char>(sequence);
    unit[3] = 0xA5;
}

} // namespace

QByteArray readWholeFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + path.toStdString());
    return file.readAll();
}

// Unlike readWholeFile, a missing or unreadable file gives an empty array instead of throwing.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeWholeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + path.toStdString());
}

// The unit repeats and is cut short at the end; size 6, writer 3, sequence 258 gives 03 01 02 A5
// 03 01.
QByteArray taggedRecord(int size, int writer, int sequence)
{
    unsigned char unit[4];
    unitOf(writer, sequence, unit);
    QByteArray record(size, '\0');
    for (int i = 0; i < size; ++i)
        record[i] = static_cast<char>(unit[i % 4]);
    return record;
}

// Fails on records shorter than one unit, without the marker, or with any byte differing from its
// place in the first unit, so a mixed record is caught; the size-6 example answers writer 3,
// sequence 258.
bool readTag(const char *record, int size, int *writer, int *sequence)
{
    const auto *bytes = reinterpret_cast<const unsigned char *>(record);
    if (size < 4 || bytes[3] != 0xA5)
        return false;
    for (int i = 4; i < size; ++i) {
        if (bytes[i] != bytes[i % 4])
            return false;
    }
    *writer = bytes[0];
    *sequence = bytes[1] << 8 | bytes[2];
    return true;
}

// Keys are paths relative to root, and folders map to a fixed placeholder, so two snapshots are
// equal only when the same entries hold the same bytes.
QMap<QString, QByteArray> snapshot(const QString &root)
{
    QMap<QString, QByteArray> entries;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        entries[QDir(root).relativeFilePath(path)] =
            QFileInfo(path).isDir() ? QByteArray("<folder>") : readWholeFile(path);
    }
    return entries;
}

QByteArray taggedRecords(int size, int count)
{
    QByteArray bytes;
    for (int k = 1; k <= count; ++k)
        bytes += taggedRecord(size, 0, k);
    return bytes;
}

int startChild(const std::function<int()> &body, bool unprivileged)
{
    // Flushing before fork keeps buffered output from being written twice, once by each process.
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t pid = ::fork();
    if (pid != 0)
        return pid;
    // The child exits with 98 when dropping rights fails, 97 when body throws, otherwise body's
    // result.
    int code = 99;
    try {
        if (unprivileged && ::geteuid() == 0) {
            if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)
                ::_exit(98);
        }
        code = body();
    } catch (...) {
        code = 97;
    }
    // Leave without running the parent's exit handlers (test reports, temporary folders).
    ::_exit(code);
}

int waitForChild(int pid)
{
    if (pid < 0)
        return -1;
    int status = 0;
    // Retries after a signal interrupts the wait; other failures and children killed by a signal
    // answer -1.
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR)
            return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int runInChild(const std::function<int()> &body, bool unprivileged)
{
    return waitForChild(startChild(body, unprivileged));
}

ActingAsNobody::ActingAsNobody()
    : m_group(::getegid())
{
    if (::geteuid() != 0)
        return;
    // The group first, while the right to change it is still held.
    if (::setegid(kNoGroup) != 0) {
        m_ok = false;
        return;
    }
    if (::seteuid(kNobody) != 0) {
        m_ok = false;
        restoreGroup();
        return;
    }
    m_switched = true;
}

ActingAsNobody::~ActingAsNobody()
{
    if (!m_switched)
        return;
    // Root's rights come back with the effective user; the group can be set back after that.
    if (::seteuid(0) != 0)
        std::abort(); // the rest of the suite would run as the wrong user
    restoreGroup();
}

void ActingAsNobody::restoreGroup() const
{
    if (::setegid(m_group) != 0)
        std::abort();
}

// Everyone keeps read and enter rights but loses write; the saved permissions come back in the
// destructor.
ReadOnlyFolder::ReadOnlyFolder(const QString &path)
    : m_path(path)
    , m_saved(QFile::permissions(path))
{
    QFile::setPermissions(m_path,
                          QFile::ReadOwner | QFile::ExeOwner | QFile::ReadUser | QFile::ExeUser | QFile::ReadGroup
                              | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
}

ReadOnlyFolder::~ReadOnlyFolder()
{
    QFile::setPermissions(m_path, m_saved);
}

int openDescriptorCount()
{
    return static_cast<int>(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System).size());
}

} // namespace ArchiveTesting
