#pragma once

#include "core/records/archive.h"
#include "core/records/recordlayout.h"

#include <QByteArray>
#include <QList>

// Reads every record of an archive, but only the fields a search looks at, and each only when the
// search comes to it. A recipe is 12,718 bytes of which a search by name needs a few hundred, and
// the price at the far end only for the recipes it lists: reading just those bytes costs far less
// than copying every record whole. Where the fields needed fill most of a record (the smaller
// archives), whole blocks of records are read as TArchivio::scan does.
class FieldScan final
{
public:
    // Which stretches of a record hold a group of fields.
    struct Plan {
        QList<int> segments;
        QList<int> openFields;
    };

    // The record being visited. Only the fields of the plans asked for are there; the other bytes
    // are undefined.
    class Record final
    {
    public:
        int number() const { return m_number; }
        const char *bytes() const { return m_bytes; }
        // Reads the plan's fields of this record, unless they have been read already.
        void need(const Plan &plan);
        // Whether every field of the record is empty (an erased record). The scan's own fields
        // decide most records; only when they are all empty is the rest of the record read.
        bool holdsNothing();

    private:
        friend class FieldScan;
        Record(const FieldScan &scan, int fd, char *buffer);
        // `bytes`: the whole record, when whole records are read; otherwise the fields go into the
        // buffer as they are needed.
        void moveTo(int number, const char *bytes = nullptr);

        const FieldScan &m_scan;
        int m_fd;
        char *m_buffer;
        const char *m_bytes;
        int m_number = 0;
        QList<bool> m_segmentRead;
        QList<bool> m_openRead;
    };
    using Visitor = std::function<bool(Record &record)>;

    // `fields` are all the fields a visitor may need, as indexes into the layout's fields. Fields
    // that lie close together are read with one call, whichever of them is needed first.
    FieldScan(const RecordLayout &layout, const QList<int> &fields);

    bool readsFieldsOnly() const { return m_fieldsOnly; }
    // The plan of some of the fields given to the constructor; empty when whole records are read.
    Plan plan(const QList<int> &fields) const;

    // Visits the whole records of the open archive at `path` in file order, from record `first` to
    // `last` or, with `last` 0, to the end of the file; the visitor returns false to stop. Several
    // threads may each run a part of one scan with a visitor of their own. Throws ArchiveError when
    // the file cannot be read.
    void run(const TArchivio &archive, const QString &path, const Visitor &visit, int first = 1, int last = 0) const;

private:
    struct Segment {
        int begin = 0;
        int end = 0;
    };
    // A long zero-terminated field is read by its first bytes; the rest only when no terminator is
    // among them.
    struct OpenField {
        int field = 0; // index in the layout
        int offset = 0;
        int end = 0;      // of the field
        int readUpTo = 0; // what its segment covers
    };

    int segmentOf(int offset) const;

    const RecordLayout &m_layout;
    QList<int> m_fields; // given to the constructor
    Plan m_everyField;   // the plan of m_fields
    QList<Segment> m_segments;
    QList<OpenField> m_openFields;
    bool m_fieldsOnly = false;
};
