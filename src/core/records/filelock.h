#pragma once

// Holds an advisory lock (flock) on an open file descriptor for the length of one operation: shared
// to read, exclusive to write, so that two workstations storing into one folder never interleave
// records and a reader never sees half a record. A file system without locks (some network shares)
// still gets its work done: the lock is then simply not held.
//
// A lock that another program holds is waited for. A thread that must stay responsive (the one that
// runs the windows) gives a Waiter, which is asked between attempts whether to go on waiting and
// may give up; any other thread waits until the lock is free.
class FileLock final
{
public:
    enum class Kind { Shared, Exclusive };

    class Waiter
    {
    public:
        virtual ~Waiter() = default;
        // The lock was busy at attempt `attempt` (from 1); pause a little and answer whether to try
        // again. False gives up.
        virtual bool keepWaiting(int attempt) = 0;
        // The waiting is over, the lock taken or given up.
        virtual void finished() {}
    };

    // The waiter of the calling thread from now on; nullptr waits without asking.
    static void setWaiter(Waiter *waiter);

    // flock(fd, operation), tried again when a signal cuts it short: 0, or -1 with errno set.
    static int lockRetryingInterrupts(int fd, int operation);

    FileLock(int fd, Kind kind);
    ~FileLock();

    FileLock(const FileLock &) = delete;
    FileLock &operator=(const FileLock &) = delete;

    bool held() const { return m_locked; }
    // The lock was busy and the thread's waiter gave up: the operation must not go on.
    bool gaveUp() const { return m_gaveUp; }

private:
    int m_fd;
    bool m_locked = false;
    bool m_gaveUp = false;
};
