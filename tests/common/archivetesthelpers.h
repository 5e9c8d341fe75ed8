#pragma once

// File and process helpers for the tests: archives and other files are prepared and inspected
// with plain file reads and writes, never through the code under test.

#include <QByteArray>
#include <QFile>
#include <QMap>
#include <QString>

#include <functional>

#include <sys/types.h>

namespace ArchiveTesting {

QByteArray readWholeFile(const QString &path); // throws when the file cannot be read
void writeWholeFile(const QString &path, const QByteArray &bytes);
// The bytes of a file, nothing when it is missing or cannot be read.
QByteArray fileBytes(const QString &path);

// A record of `size` bytes made of one 4-byte unit repeated, so that a record put together from
// two different ones is recognisable.
QByteArray taggedRecord(int size, int writer, int sequence);
// The writer and sequence of an intact tagged record; false for a mixture or other bytes.
bool readTag(const char *record, int size, int *writer, int *sequence);

// Every file and folder under root with its bytes, to show that a failed action changed nothing.
QMap<QString, QByteArray> snapshot(const QString &root);

// `count` tagged records of writer 0, numbered from 1, as one run of bytes.
QByteArray taggedRecords(int size, int count);

// Runs body in a forked child and returns the child's id; the child exits with body's result (97
// for an exception). With unprivileged set, a child running as root first becomes the user
// "nobody", so that file permissions apply to it.
int startChild(const std::function<int()> &body, bool unprivileged = false);
// The exit code of a child, once it has ended (-1 when it did not exit normally).
int waitForChild(int pid);
// Both of the above.
int runInChild(const std::function<int()> &body, bool unprivileged = false);

// While it lives, a test running as root acts as the user "nobody" wherever file permissions are
// checked, so that a read-only folder stops it as it stops any user: the effective user and group
// of the whole process change, and root's come back at the end. Elsewhere it does nothing. ok() is
// false when root could not give up its rights (a container that forbids it).
class ActingAsNobody final
{
public:
    ActingAsNobody();
    ~ActingAsNobody();
    ActingAsNobody(const ActingAsNobody &) = delete;
    ActingAsNobody &operator=(const ActingAsNobody &) = delete;

    bool ok() const { return m_ok; }

private:
    void restoreGroup() const;

    gid_t m_group;
    bool m_switched = false;
    bool m_ok = true;
};

// While it lives, a folder everyone may enter and list but nobody may write into (its owner
// included); its permissions come back at the end.
class ReadOnlyFolder final
{
public:
    explicit ReadOnlyFolder(const QString &path);
    ~ReadOnlyFolder();
    ReadOnlyFolder(const ReadOnlyFolder &) = delete;
    ReadOnlyFolder &operator=(const ReadOnlyFolder &) = delete;

private:
    QString m_path;
    QFile::Permissions m_saved;
};

// The number of file descriptors this process holds open.
int openDescriptorCount();

} // namespace ArchiveTesting
