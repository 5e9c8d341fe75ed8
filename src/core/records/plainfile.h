#pragma once

#include <QString>

class QFile;

// Pictures and other files the program only reads may be anything that stands at their name. A
// named pipe or a device would block the reader for good, so only a regular file is opened.
namespace PlainFile {

// Opens `file` for reading on the regular file at `path` (through a link to one). False, with
// `file` left closed, for anything else: missing, a folder, a pipe, a device, unreadable. Opening
// never waits on the other end of a pipe.
bool openForReading(QFile &file, const QString &path);

} // namespace PlainFile
