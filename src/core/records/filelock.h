#pragma once

// Holds an advisory lock (flock) on an open file descriptor for the length of one operation: shared
// to read, exclusive to write, so that two workstations storing into one folder never interleave
// records and a reader never sees half a record. A file system without locks (some network shares)
// still gets its work done: the lock is then simply not held.
class FileLock final
{
public:
    enum class Kind { Shared, Exclusive };

    FileLock(int fd, Kind kind);
    ~FileLock();

    FileLock(const FileLock &) = delete;
    FileLock &operator=(const FileLock &) = delete;

    bool held() const { return m_locked; }

private:
    int m_fd;
    bool m_locked = false;
};
