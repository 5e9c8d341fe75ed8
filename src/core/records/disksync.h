#pragma once

#include <QString>

// Getting what was written onto the disk, so that a power cut cannot take it back. Each returns 0,
// or the system's error number.
namespace DiskSync {

// The file's data and size (fsync), tried again when a signal interrupts it.
int flush(int fd);

// The folder's list of names, after a file in it was made, renamed or removed. A folder that cannot
// be opened for reading (its permissions allow that) cannot be flushed and is taken as it is.
int flushFolder(const QString &folder);

} // namespace DiskSync
