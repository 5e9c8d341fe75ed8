#include "core/records/filelock.h"

#include <sys/file.h>

#include <cerrno>

FileLock::FileLock(int fd, Kind kind)
    : m_fd(fd)
{
    int result;
    do {
        result = ::flock(m_fd, kind == Kind::Exclusive ? LOCK_EX : LOCK_SH);
    } while (result != 0 && errno == EINTR);
    m_locked = result == 0;
}

FileLock::~FileLock()
{
    if (m_locked)
        ::flock(m_fd, LOCK_UN);
}
