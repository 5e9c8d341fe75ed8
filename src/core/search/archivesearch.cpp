#include "core/search/archivesearch.h"

#include "core/records/archive.h"
#include "core/search/fieldscan.h"
#include "core/search/rowtexts.h"
#include "core/search/searchtext.h"

#include <QHash>

#include <QThread>

#include <algorithm>
#include <atomic>
#include <exception>
#include <thread>
#include <utility>
#include <vector>

namespace {

// Archives smaller than this are scanned by one thread: starting more would cost more than it saves.
constexpr int kRecordsPerPart = 4096;
constexpr int kMostParts = 4;

int partsFor(int records)
{
    const int cores = std::max(1, QThread::idealThreadCount());
    return std::clamp(records / kRecordsPerPart, 1, std::min(cores, kMostParts));
}

// The records of one part: the last part runs on to the end of the file, so that records appended
// during the scan are visited as a single scan would.
std::pair<int, int> partBounds(int records, int parts, int part)
{
    const int first = static_cast<int>(qint64(records) * part / parts) + 1;
    const int last = part + 1 == parts ? 0 : static_cast<int>(qint64(records) * (part + 1) / parts);
    return {first, last};
}

// Runs every part, the first on this thread and the others each on a thread of its own, and
// rethrows the first failure once all have ended. A failing part stops the others.
void inParallel(int parts, const std::function<void(int)> &runPart, std::atomic<bool> &stop)
{
    std::vector<std::exception_ptr> failures(static_cast<std::size_t>(parts));
    const auto guarded = [&](int part) {
        try {
            runPart(part);
        } catch (...) {
            failures[static_cast<std::size_t>(part)] = std::current_exception();
            stop = true;
        }
    };
    std::vector<std::thread> threads;
    for (int part = 1; part < parts; ++part)
        threads.emplace_back(guarded, part);
    guarded(0);
    for (std::thread &thread : threads)
        thread.join();
    for (const std::exception_ptr &failure : failures) {
        if (failure)
            std::rethrow_exception(failure);
    }
}

// The stretch of `text` from `offset` that orders a row among rows whose texts agree before it.
void setKey(ResultRow &row, QStringView text, int offset)
{
    for (int i = 0; i < ResultRow::kKeyLength; ++i) {
        const qsizetype at = offset + i;
        row.key[i] = at < text.size() ? SearchText::orderOf(text[at].unicode()) : u'\0';
    }
}

// How much of the text from `offset` the key holds: a text ending inside the key comes before any
// longer one that agrees with it so far.
int keptLength(const ResultRow &row, int offset)
{
    return std::clamp(row.length - offset, 0, ResultRow::kKeyLength);
}

bool keyBefore(const ResultRow &a, const ResultRow &b, int offset)
{
    if (a.key != b.key)
        return a.key < b.key;
    return keptLength(a, offset) < keptLength(b, offset);
}

bool sameKey(const ResultRow &a, const ResultRow &b, int offset)
{
    return a.key == b.key && keptLength(a, offset) == keptLength(b, offset);
}

// Rows [begin, end) sorted by their keys at one offset, whose order is still open.
struct Tie {
    qsizetype begin;
    qsizetype end;
    int offset;
};

bool sameText(const ResultRow &a, const ResultRow &b)
{
    return a.check == b.check && a.length == b.length;
}

// Adds the runs of rows in [begin, end) whose keys at `offset` agree and whose texts go on past them.
void collectTies(const ResultRows &rows, qsizetype begin, qsizetype end, int offset, bool checksTellTexts,
                 std::vector<Tie> &ties)
{
    qsizetype start = begin;
    while (start < end) {
        qsizetype stop = start + 1;
        bool allSame = true;
        while (stop < end && sameKey(rows[start], rows[stop], offset)) {
            allSame = allSame && sameText(rows[start], rows[stop]);
            ++stop;
        }
        const bool goesOn = keptLength(rows[start], offset) == ResultRow::kKeyLength;
        if (stop - start > 1 && goesOn && !(checksTellTexts && allSame))
            ties.push_back({start, stop, offset});
        start = stop;
    }
}

} // namespace

ResultRow ResultRow::listed(int number, QStringView shown, QStringView recordText)
{
    ResultRow row;
    row.number = number;
    row.length = static_cast<int>(shown.size());
    row.check = checkOf(recordText);
    setKey(row, shown, 0);
    return row;
}

quint64 ResultRow::checkOf(QStringView recordText)
{
    return qHash(recordText, 0);
}

namespace ArchiveSearch {

ResultRows run(const SearchRequest &request, const std::function<bool()> &cancelled, int parts)
{
    const RecordFilter filter(*request.layout, request.filters, request.requiredFlag);
    const RowBuilder builder(*request.layout, request.row);
    // Each test reads its field only for the records that passed the tests before it, and the row's
    // fields are read only for the records listed.
    const FieldScan scan(*request.layout, filter.fields() + builder.fields());
    QList<FieldScan::Plan> testPlans;
    for (int test = 0; test < filter.testCount(); ++test)
        testPlans.append(scan.plan({filter.testField(test)}));
    const FieldScan::Plan rowPlan = scan.plan(builder.fields());

    TArchivio archive(request.archivePath, request.layout->size());
    const int records = archive.count();
    if (!scan.readsFieldsOnly())
        parts = 1;
    else if (parts <= 0)
        parts = partsFor(records);
    std::vector<ResultRows> found(static_cast<std::size_t>(parts));
    std::atomic<bool> stopped = false;
    const auto scanPart = [&](int part) {
        // The filter keeps a scratch buffer: one filter a thread.
        const RecordFilter partFilter = filter;
        ResultRows &rows = found[static_cast<std::size_t>(part)];
        const auto [first, last] = partBounds(records, parts, part);
        scan.run(
            archive, request.archivePath,
            [&](FieldScan::Record &record) {
                if (stopped || (cancelled && cancelled())) {
                    stopped = true;
                    return false;
                }
                for (int test = 0; test < partFilter.testCount(); ++test) {
                    record.need(testPlans[test]);
                    if (!partFilter.passes(test, record.bytes()))
                        return true;
                }
                record.need(rowPlan);
                if (record.holdsNothing())
                    return true;
                rows.append(ResultRow::listed(record.number(), builder.build(record.bytes())));
                return true;
            },
            first, last);
    };
    inParallel(parts, scanPart, stopped);
    archive.close();

    // The parts' rows are moved, not copied, so that a long list is never held twice.
    ResultRows rows = std::move(found.front());
    for (std::size_t part = 1; part < found.size(); ++part)
        rows.append(std::move(found[part]));
    // The list lives as long as the window: it keeps no room grown for rows that never came.
    rows.squeeze();
    if (request.sorted && !stopped)
        sortRows(rows, RowTexts(request).ties(), cancelled);
    return rows;
}

void sortRows(ResultRows &rows, const SortTies &ties, const std::function<bool()> &cancelled)
{
    const auto byKeyAt = [](int offset) {
        return [offset](const ResultRow &a, const ResultRow &b) { return keyBefore(a, b, offset); };
    };
    std::stable_sort(rows.begin(), rows.end(), byKeyAt(0));
    std::vector<Tie> round;
    collectTies(rows, 0, rows.size(), 0, ties.checksTellTexts, round);
    // Every tie of a round is at the same offset: their records are read together, in file order.
    while (!round.empty()) {
        if (cancelled && cancelled())
            return;
        const int next = round.front().offset + ResultRow::kKeyLength;
        std::vector<std::pair<int, qsizetype>> places; // record number, place in `rows`
        for (const Tie &tie : round) {
            for (qsizetype i = tie.begin; i < tie.end; ++i)
                places.emplace_back(rows[i].number, i);
        }
        std::sort(places.begin(), places.end());
        QList<int> numbers;
        numbers.reserve(static_cast<qsizetype>(places.size()));
        for (const auto &place : places)
            numbers.append(place.first);
        bool stopped = false;
        ties.readTexts(numbers, [&](qsizetype index, const QString &text) {
            setKey(rows[places[static_cast<std::size_t>(index)].second], text, next);
            stopped = cancelled && cancelled();
            return !stopped;
        });
        if (stopped)
            return;
        std::vector<Tie> nextRound;
        for (const Tie &tie : round) {
            std::stable_sort(rows.begin() + tie.begin, rows.begin() + tie.end, byKeyAt(next));
            collectTies(rows, tie.begin, tie.end, next, ties.checksTellTexts, nextRound);
        }
        round = std::move(nextRound);
    }
}

std::optional<Record> readPicked(const QString &archivePath, const RecordLayout &layout, const RowFormat &format,
                                 const ResultRow &row)
{
    TArchivio archive(archivePath, layout.size());
    if (row.number < 1 || row.number > archive.count()) {
        archive.close();
        return std::nullopt;
    }
    Record record(layout, archive.read(row.number));
    archive.close();
    if (ResultRow::checkOf(RowBuilder(layout, format).build(record)) != row.check)
        return std::nullopt;
    return record;
}

} // namespace ArchiveSearch
