#include "core/search/archivesearch.h"

#include "core/records/archive.h"
#include "core/search/allergensearch.h"
#include "core/search/fieldscan.h"
#include "core/search/searchtext.h"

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

} // namespace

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
                rows.append({builder.build(record.bytes()), record.number()});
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
    if (request.sorted && !stopped)
        sortRows(rows);
    return rows;
}

void sortRows(ResultRows &rows)
{
    std::stable_sort(rows.begin(), rows.end(), [](const ResultRow &a, const ResultRow &b) {
        return SearchText::compareRows(a.text, b.text) < 0;
    });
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
    const QString built = TextFields::trimmed(RowBuilder(layout, format).build(record));
    const QString shown = TextFields::trimmed(row.text);
    if (shown != built && !AllergenSearch::isMarkedRow(shown, built))
        return std::nullopt;
    return record;
}

} // namespace ArchiveSearch
