/*
 * Takes flock on a descriptor in the constructor and releases it in the destructor when held.
 * Without a waiter for the thread it blocks; with one it tries without blocking, asks the waiter
 * after each busy attempt, and calls finished only when it had to wait.
 */
#include "core/records/filelock.h"

#include <sys/file.h>

#include <cerrno>

namespace {

// Each thread keeps its own waiter, so one set for the window thread never affects others.
thread_local FileLock::Waiter *t_waiter = nullptr;

} // namespace

int FileLock::lockRetryingInterrupts(int fd, int operation)
{
    int result;
    do {
        result = ::flock(fd, operation);
    } while (result != 0 && errno == EINTR);
    return result;
}

void FileLock::setWaiter(Waiter *waiter)
{
    t_waiter = waiter;
}

FileLock::FileLock(int fd, Kind kind)
    : m_fd(fd)
{
    const int operation = kind == Kind::Exclusive ? LOCK_EX : LOCK_SH;
    Waiter *waiter = t_waiter;
    if (!waiter) {
        m_locked = lockRetryingInterrupts(m_fd, operation) == 0;
        return;
    }
    int attempt = 0;
    for (;;) {
        if (lockRetryingInterrupts(m_fd, operation | LOCK_NB) == 0) {
            m_locked = true;
            break;
        }
        // Any other error leaves both flags false, so the caller goes on unlocked.
        if (errno != EWOULDBLOCK)
            break; // no locks on this file system: the work goes on without
        if (!waiter->keepWaiting(++attempt)) {
            m_gaveUp = true;
            break;
        }
    }
    if (attempt > 0)
        waiter->finished();
}

FileLock::~FileLock()
{
    if (m_locked)
        ::flock(m_fd, LOCK_UN);
}
