#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

class QIODevice;

// Replaces one file whole or not at all. What is written goes to a temporary file beside the
// target; commit() renames it over the target only when every write succeeded and the data is on
// the disk. Until then, and on any failure, the previous file stays exactly as it was. Destroying
// an uncommitted AtomicFile removes the temporary file.
//
// Nothing is taken on trust: every write is checked, the temporary file is flushed to the disk
// before the rename and the folder after it, so that a power cut never leaves an empty or half
// written file in the target's place. A link to the target is the same file as the target (the
// link's own file is replaced).
class AtomicFile final
{
public:
    explicit AtomicFile(const QString &path);
    ~AtomicFile();

    AtomicFile(const AtomicFile &) = delete;
    AtomicFile &operator=(const AtomicFile &) = delete;

    const QString &path() const { return m_path; }

    // False when no temporary file can be made beside the target (missing or read-only folder).
    bool open();
    // The temporary file, for writers that stream (QPdfWriter, QTextStream); valid after open().
    // A write through it that fails dooms the file as write() does.
    QIODevice *device() const;
    // Appends bytes; false (and the file is doomed) when they could not all be written.
    bool write(const QByteArray &bytes);
    // Appends what is left to read from `source`, a block at a time. False when a block could not be
    // read (the source's error says why) or written (the file is doomed).
    bool writeFrom(QIODevice &source);
    // Makes the new content the file. False when anything failed since open(); the old file stays.
    bool commit();
    // Why the last step failed, in Italian words that can follow a colon in a message to the user
    // ("lo spazio sul disco è esaurito"). Empty while nothing failed.
    QString errorString() const;

    // The whole content in one call: open, write, commit.
    static bool replace(const QString &path, const QByteArray &bytes, QString *error = nullptr);

    // The words errorString() uses for a system error number.
    static QString describeError(int errnum);

private:
    class Private;
    QString m_path;
    std::unique_ptr<Private> d;
};
