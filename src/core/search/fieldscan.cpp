/*
 * Reads from each record of a fixed-size archive only the byte stretches holding a chosen set of
 * fields. The constructor merges the fields' ranges into segments and weighs reading them call by
 * call against reading whole records. plan picks the segments for a subset of those fields, and a
 * visitor calls Record::need with a plan before reading the bytes. Record keeps a flag per
 * segment, cleared on each move, so no stretch is read twice for one record.
 */
#include "core/search/fieldscan.h"

#include "core/records/filelock.h"

#include <QFile>

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

namespace {

// Reading a stretch of this many bytes costs about as much as one more read call: gaps shorter than
// this are read through, and field by field must beat whole records by that measure.
constexpr int kCallCost = 4096;
// A long zero-terminated field is read by its first bytes; short texts end there.
constexpr int kOpenPrefix = 512;
// Records visited under one shared lock before writers get their turn.
constexpr int kRecordsPerLock = 64;

// Loops because pread may return fewer bytes than asked; an interrupted call is retried, and an
// error or an early end of file throws ArchiveError.
void readExactly(int fd, char *into, int length, qint64 at)
{
    while (length > 0) {
        const ssize_t got = ::pread(fd, into, static_cast<std::size_t>(length), at);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            throw ArchiveError("cannot read archive: " + std::string(got < 0 ? std::strerror(errno) : "cut short"));
        into += got;
        length -= static_cast<int>(got);
        at += got;
    }
}

} // namespace

FieldScan::FieldScan(const RecordLayout &layout, const QList<int> &fields)
    : m_layout(layout)
    , m_fields(fields)
{
    QList<Segment> ranges;
    for (int index : fields) {
        const Field &field = layout.fields()[index];
        // A field's range takes one byte past its capacity: a field of capacity 39 at offset 0
        // covers bytes 0 up to 40.
        const int end = field.offset + field.capacity + 1;
        // A zero-terminated field over 1,024 bytes is open: only its first 512 bytes join a
        // segment, and the rest is left for need.
        const bool open = layout.encoding() == TextEncoding::ZeroTerminated && end - field.offset > 2 * kOpenPrefix;
        ranges.append({field.offset, open ? field.offset + kOpenPrefix : end});
        if (open)
            m_openFields.append({index, field.offset, end, 0});
    }
    std::sort(ranges.begin(), ranges.end(), [](const Segment &a, const Segment &b) { return a.begin < b.begin; });
    int cost = 0;
    for (const Segment &range : std::as_const(ranges)) {
        // Ranges sorted by start merge when the gap from the last segment's end is under
        // kCallCost, overlapping ranges included: 0–40 and 100–110 become one segment 0–110.
        if (!m_segments.isEmpty() && range.begin - m_segments.last().end < kCallCost)
            m_segments.last().end = std::max(m_segments.last().end, range.end);
        else
            m_segments.append(range);
    }
    // Each segment costs one call plus its bytes: 0–110 costs 4,206, under a 5,000-byte record, so
    // fields are read alone; a 2,000-byte record would be read whole.
    for (const Segment &segment : std::as_const(m_segments))
        cost += kCallCost + (segment.end - segment.begin);
    for (OpenField &open : m_openFields)
        open.readUpTo = std::min(open.end, m_segments[segmentOf(open.offset)].end);
    m_fieldsOnly = !m_segments.isEmpty() && cost < layout.size();
    m_everyField = plan(fields);
}

int FieldScan::segmentOf(int offset) const
{
    for (int i = 0; i < m_segments.size(); ++i) {
        if (offset >= m_segments[i].begin && offset < m_segments[i].end)
            return i;
    }
    return -1;
}

FieldScan::Plan FieldScan::plan(const QList<int> &fields) const
{
    Plan plan;
    // When whole records are read, plans stay empty and need does nothing.
    if (!m_fieldsOnly)
        return plan;
    for (int index : fields) {
        const Field &field = m_layout.fields()[index];
        const int segment = segmentOf(field.offset);
        Q_ASSERT_X(segment >= 0, "FieldScan::plan", "a field not given to the scan");
        if (!plan.segments.contains(segment))
            plan.segments.append(segment);
        for (int open = 0; open < m_openFields.size(); ++open) {
            if (m_openFields[open].field == index)
                plan.openFields.append(open);
        }
    }
    return plan;
}

FieldScan::Record::Record(const FieldScan &scan, int fd, char *buffer)
    : m_scan(scan)
    , m_fd(fd)
    , m_buffer(buffer)
    , m_bytes(buffer)
    , m_segmentRead(scan.m_segments.size(), false)
    , m_openRead(scan.m_openFields.size(), false)
{
}

void FieldScan::Record::moveTo(int number, const char *bytes)
{
    m_number = number;
    m_bytes = bytes ? bytes : m_buffer;
    std::fill(m_segmentRead.begin(), m_segmentRead.end(), false);
    std::fill(m_openRead.begin(), m_openRead.end(), false);
}

void FieldScan::Record::need(const Plan &plan)
{
    // Records count from 1, so record 3 of a 100-byte layout starts at byte 200. Each stretch
    // lands at its own offset in the buffer, so the layout's field offsets hold there too.
    const qint64 start = qint64(m_number - 1) * m_scan.m_layout.size();
    for (int index : plan.segments) {
        if (m_segmentRead[index])
            continue;
        const Segment &segment = m_scan.m_segments[index];
        readExactly(m_fd, m_buffer + segment.begin, segment.end - segment.begin, start + segment.begin);
        m_segmentRead[index] = true;
    }
    for (int index : plan.openFields) {
        const OpenField &open = m_scan.m_openFields[index];
        if (m_openRead[index])
            continue;
        // The rest of the field is read only when the part already in the buffer holds no
        // terminator.
        if (open.readUpTo < open.end && !std::memchr(m_buffer + open.offset, 0, open.readUpTo - open.offset))
            readExactly(m_fd, m_buffer + open.readUpTo, open.end - open.readUpTo, start + open.readUpTo);
        m_openRead[index] = true;
    }
}

bool FieldScan::Record::holdsNothing()
{
    const RecordLayout &layout = m_scan.m_layout;
    // Whole bytes from the archive answer at once. Otherwise any non-empty scan field answers
    // false without more reading, and only a record whose scan fields are all empty is read whole
    // and marked read.
    if (m_bytes != m_buffer)
        return isEmptyRecord(layout, m_bytes);
    need(m_scan.m_everyField);
    for (int index : m_scan.m_fields) {
        if (!fieldIsEmpty(layout, layout.fields()[index], m_bytes))
            return false;
    }
    readExactly(m_fd, m_buffer, layout.size(), qint64(m_number - 1) * layout.size());
    std::fill(m_segmentRead.begin(), m_segmentRead.end(), true);
    std::fill(m_openRead.begin(), m_openRead.end(), true);
    return isEmptyRecord(layout, m_bytes);
}

void FieldScan::run(const TArchivio &archive, const QString &path, const Visitor &visit, int first, int last) const
{
    if (!m_fieldsOnly) {
        Record record(*this, -1, nullptr);
        archive.scan([&](int number, const char *bytes) {
            if (number < first)
                return true;
            if (last > 0 && number > last)
                return false;
            record.moveTo(number, bytes);
            return visit(record);
        });
        return;
    }
    // A descriptor of its own, so that records can be read at their places without moving the
    // archive's; the archive stays open meanwhile, and the locks on both are of one kind.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        throw ArchiveError("cannot open archive: " + path.toStdString());
    QByteArray buffer(m_layout.size(), Qt::Uninitialized);
    Record record(*this, file.handle(), buffer.data());
    // Each batch of up to 64 records takes its own shared lock, dropped at the end of the loop
    // body so that writers can get in between batches.
    for (qint64 batch = first;; batch += kRecordsPerLock) {
        // Shared, as TArchivio's readers lock it.
        const FileLock lock(file.handle(), FileLock::Kind::Shared);
        if (lock.gaveUp())
            throw ArchiveError("archive in use by another program, waiting given up: " + path.toStdString());
        // The end follows the file's current size, not counting a trailing partial record. With
        // first 1 and 130 records the batches are 1–64, 65–128 and 129–130, then 193 passes the
        // end and the scan returns.
        qint64 end = std::min<qint64>(batch + kRecordsPerLock - 1, file.size() / m_layout.size());
        if (last > 0)
            end = std::min<qint64>(end, last);
        if (batch > end)
            return;
        for (qint64 number = batch; number <= end; ++number) {
            record.moveTo(static_cast<int>(number));
            if (!visit(record))
                return;
        }
    }
}
