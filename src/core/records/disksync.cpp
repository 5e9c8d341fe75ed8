/*
 * Wraps fsync for a file and for a folder, retrying when a signal interrupts it. flushFolder opens
 * the folder only to flush it and takes a failed open as success.
 */
#include "core/records/disksync.h"

#include <QFile>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace DiskSync {

int flush(int fd)
{
    int result;
    do {
        result = ::fsync(fd);
    } while (result != 0 && errno == EINTR);
    // errno is read right after the failed call, before anything else can change it.
    return result == 0 ? 0 : errno;
}

int flushFolder(const QString &folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return 0;
    const int error = flush(fd);
    ::close(fd);
    return error;
}

} // namespace DiskSync
