#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <functional>
#include <stdexcept>

// Any failure to open, create, position, read, write or close an archive.
class ArchiveError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// One fixed-record archive file, open for the length of one action. The file is a plain run of
// records; record k (from 1) starts at (k - 1) * recordSize. Each operation holds an advisory lock
// on the file while it works (shared to read, exclusive to write), so that two workstations storing
// into one folder never interleave records and a reader never sees half a record. A torn tail left
// by an interrupted copy is not a record: counts see whole records only and the next append
// overwrites it.
//
// Nothing reports success before it is on the disk: appends and overwrites are flushed before they
// return. An overwrite goes through a journal beside the archive (ArchiveJournal), so that a record
// cut off half way is finished at the next open instead of being shown half new and half old. The
// journal lies beside the real file: an archive reached through a link (several workstations
// sharing one file) has one journal that every workstation finds.
class TArchivio final
{
public:
    // Opens the file for reading and writing, creating it empty when it is missing. A folder or
    // file without write permission fails here, also for actions that only read. An overwrite that
    // was cut off is finished here.
    TArchivio(const QString &path, int recordSize);
    ~TArchivio();

    TArchivio(const TArchivio &) = delete;
    TArchivio &operator=(const TArchivio &) = delete;

    int recordSize() const { return m_recordSize; }
    int count() const;
    QByteArray read(int number) const;
    void write(int number, const QByteArray &record);
    int append(const QByteArray &record); // returns the new record's number

    // Writes record `number` whether or not it exists yet, for archives kept beside another one and
    // numbered like it: a missing record is appended, after as many `filler` records as the gap
    // needs, all under one exclusive lock so that two workstations never fill the same gap.
    void put(int number, const QByteArray &record, const QByteArray &filler);

    // Appends the record unless a record already stored clashes with it, looking and appending under
    // one exclusive lock, so that two workstations cannot both store what only one may. Returns the
    // new record's number, or 0 when a stored record clashes (nothing is written then).
    using Clash = std::function<bool(const char *stored)>;
    int appendUnless(const QByteArray &record, const Clash &clashes);

    // Runs `work` under the archive's exclusive lock, for data kept beside the archive that must
    // change in step with it (the invoice numbers of a year change under the lock of its quotes).
    void whileLocked(const std::function<void()> &work);

    // Visits every record from number 1 to the end in file order, reading a block of records at a
    // time. The visitor returns false to stop early.
    using Visitor = std::function<bool(int number, const char *record)>;
    void scan(const Visitor &visit) const;

    // Told, from the thread that opened the archive, when an overwrite cut off earlier could not be
    // finished because the archive was changed or replaced meanwhile: its journal is thrown away and
    // record `number` keeps what it holds now. Set once at start; none is set at first.
    using InterruptedSaveReport = std::function<void(const QString &archivePath, int number)>;
    static void setInterruptedSaveReport(InterruptedSaveReport report);

    // Ends the action's use of the file. A failure to close (a network share that could not write
    // back what it was given) is an access failure like any other; the file is closed all the same.
    void close();

private:
    class Lock;

    qint64 wholeRecordsIn(qint64 bytes) const { return bytes / m_recordSize; }
    void requireWholeRecord(const QByteArray &record) const;
    void writeAt(qint64 offset, const QByteArray &record);
    void putBack(qint64 offset, const QByteArray &previous);
    void overwriteLocked(int number, const QByteArray &record);
    int appendLocked(const QByteArray &record);
    void readBlock(qint64 first, qint64 total, QByteArray &block) const;
    void finishInterruptedOverwrite();
    QByteArray recordInPlace(int number) const;
    const QString &journalPath() const { return m_journalPath; }

    mutable QFile m_file;
    int m_recordSize;
    QString m_realName;    // the file name of the archive itself, links resolved
    QString m_journalPath; // beside the archive itself
};
