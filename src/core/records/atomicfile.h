#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

class QIODevice;

// Replaces one file whole or not at all. What is written goes to a temporary file beside the
// target; commit() renames it over the target only when every write succeeded and the data is on
// the disk. Until then, and on any failure, the previous file stays exactly as it was. Destroying
// an uncommitted AtomicFile removes the temporary file.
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
    QIODevice *device() const;
    // Appends bytes; false (and the file is doomed) when they could not all be written.
    bool write(const QByteArray &bytes);
    // Makes the new content the file. False when anything failed since open(); the old file stays.
    bool commit();
    // Why the last step failed, for the message to the user.
    QString errorString() const;

    // The whole content in one call: open, write, commit.
    static bool replace(const QString &path, const QByteArray &bytes, QString *error = nullptr);

private:
    class Private;
    QString m_path;
    std::unique_ptr<Private> d;
};
