#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

class QIODevice;

// Replaces one file whole or not at all. What is written goes to a temporary file beside the
// target, locked while it is written; commit() renames it over the target only when every write succeeded and the data is on
// the disk. Until then, and on any failure, the previous file stays exactly as it was. Destroying
// an uncommitted AtomicFile removes the temporary file.
//
// Nothing is taken on trust: every write is checked, the temporary file is flushed to the disk
// before the rename and the folder after it, so that a power cut never leaves an empty or half
// written file in the target's place.
//
// What stands at the target's name is replaced, whatever it is: a link there is replaced by the
// new file and the file it names stays as it was, so that nothing outside the folder is written by
// way of a link put in the program folder. Only the settings files, which several workstations may
// share through links, are written through a link (ThroughLink). A file there that is read-only is
// never replaced: the write is refused.
class AtomicFile final
{
public:
    enum class Target {
        OwnName,     // the name itself: a link there is replaced
        ThroughLink, // the file that a link there names
    };

    explicit AtomicFile(const QString &path, Target target = Target::OwnName);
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
    static bool replace(const QString &path, const QByteArray &bytes, QString *error = nullptr,
                        Target target = Target::OwnName);

    // Removes the temporary files that writers of this class left in `folder` when they were cut
    // off (a killed program, a power cut): those of `fileName`, or all of them when it is empty.
    // Files still being written are held by their writers and stay. Returns how many went. Every
    // write does this for its own file name first; the program does it for its folders at start.
    static int removeAbandoned(const QString &folder, const QString &fileName = QString());

    // The words errorString() uses for a system error number, or for kReadOnlyFile.
    static QString describeError(int errnum);
    // Not a system error number: the file in the target's place is read-only.
    static constexpr int kReadOnlyFile = -1;

private:
    class Private;
    QString m_path;
    std::unique_ptr<Private> d;
};
