// A result list of a million records: the customer archive listed without a filter, as the search
// window lists it, sorted and not. Reports the time of the scan and the memory the list holds per
// listed record (the heap in use after the search, less the heap in use before it), the customers
// without notes and with a note each; then the same list shown in a search window's list, from the
// start of the search to its first rows painted, with the heap the list and its view hold per
// listed record; last, Trova through the whole list for a word no row holds.
//
// The archives are made here once per run, about 3.6 GB each written to the system's temporary folder.

#include "core/customers/customerrecord.h"
#include "core/records/recordlayout.h"
#include "core/search/archivesearch.h"
#include "core/search/listfind.h"
#include "core/search/rowformats.h"
#include "core/search/rowtexts.h"
#include "widgetbenchmarks.h"

#include <benchmark/benchmark.h>

#include "gui/search/resultlist.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <malloc.h>

#include <memory>
#include <optional>

namespace {

constexpr int kRecords = 1000000;
constexpr int kRecordsPerWrite = 256;

class MillionCustomers final
{
public:
    // `note`, when given, is written into every customer's notes, which end the row.
    explicit MillionCustomers(const QString &note)
    {
        QFile file(path());
        if (!file.open(QIODevice::WriteOnly))
            return;
        Record customer(customerLayout());
        QByteArray block;
        for (int number = 1; number <= kRecords; ++number) {
            customer.setText(u"Ditta", QStringLiteral("Cliente %1").arg(kRecords - number, 7, 10, QLatin1Char('0')));
            customer.setText(u"ComuneRes", QStringLiteral("Roma"));
            customer.setText(u"Note", note);
            block += customer.bytes();
            if (number % kRecordsPerWrite == 0 || number == kRecords) {
                file.write(block);
                block.clear();
            }
        }
        m_ok = file.error() == QFileDevice::NoError;
    }
    bool ok() const { return m_ok; }
    QString path() const { return m_dir.filePath(kCustomerArchiveName); }

private:
    QTemporaryDir m_dir;
    bool m_ok = false;
};

// Without notes, or with a note of 200 characters, a customer's notes as they are often kept.
const MillionCustomers &archive(bool withNotes)
{
    if (withNotes) {
        static const auto made = std::make_unique<MillionCustomers>(
            QStringLiteral("Tavolo vicino alla finestra, niente glutine, paga a fine mese. ").repeated(4).left(200));
        return *made;
    }
    static const auto made = std::make_unique<MillionCustomers>(QString());
    return *made;
}

// Small blocks and the large ones malloc maps on their own (a list's array of rows is one of those).
std::size_t heapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// The customer archive without a filter, sorted when the first argument says so, with notes when
// the second does. Nothing, the benchmark skipped, when the archive could not be made.
std::optional<SearchRequest> listEverything(benchmark::State &state)
{
    const MillionCustomers &customers = archive(state.range(1) != 0);
    if (!customers.ok()) {
        state.SkipWithError("the archive could not be made");
        return std::nullopt;
    }
    return SearchRequest{customers.path(), &customerLayout(), {}, {}, RowFormats::customers(), state.range(0) != 0};
}

void reportHeap(benchmark::State &state, qsizetype listed, std::size_t before, std::size_t after)
{
    state.counters["listed"] = double(listed);
    state.counters["bytes_per_record"] = listed ? double(after - before) / double(listed) : 0;
}

void sortedAndWithNotes(benchmark::internal::Benchmark *benchmark)
{
    benchmark->ArgsProduct({{0, 1}, {0, 1}})->ArgNames({"sorted", "notes"});
}

void BM_ListAMillionCustomers(benchmark::State &state)
{
    const std::optional<SearchRequest> request = listEverything(state);
    if (!request)
        return;
    for (auto _ : state) {
        malloc_trim(0);
        const std::size_t before = heapInUse();
        ResultRows rows = ArchiveSearch::run(*request);
        reportHeap(state, rows.size(), before, heapInUse());
        benchmark::DoNotOptimize(rows);
    }
}
BENCHMARK(BM_ListAMillionCustomers)->Apply(sortedAndWithNotes)->Iterations(1)->Unit(benchmark::kMillisecond);

// The window's path: the rows found on the worker handed to the list, the first row made current and
// the rows in sight painted once.
void BM_ShowAMillionCustomers(benchmark::State &state)
{
    const std::optional<SearchRequest> request = listEverything(state);
    if (!request)
        return;
    double secondsToFirstRows = 0;
    double secondsOnWindowThread = 0; // the part the window waits for: the search runs on a worker
    for (auto _ : state) {
        auto list = std::make_unique<ResultList>();
        list->resize(960, 420);
        list->show();
        QCoreApplication::processEvents();
        malloc_trim(0);
        const std::size_t before = heapInUse();
        QElapsedTimer clock;
        clock.start();
        ResultRows found = ArchiveSearch::run(*request);
        const qint64 searched = clock.nsecsElapsed();
        list->setRows(std::move(found), RowTexts(*request));
        list->setCurrentRow(0);
        list->doItemsLayout();
        list->viewport()->repaint();
        QCoreApplication::processEvents();
        secondsToFirstRows = double(clock.nsecsElapsed()) / 1e9;
        secondsOnWindowThread = double(clock.nsecsElapsed() - searched) / 1e9;
        malloc_trim(0);
        reportHeap(state, list->count(), before, heapInUse());
    }
    state.counters["seconds_to_first_rows"] = secondsToFirstRows;
    state.counters["seconds_on_window_thread"] = secondsOnWindowThread;
}
BENCHMARK(BM_ShowAMillionCustomers)->Apply(sortedAndWithNotes)->Iterations(1)->Unit(benchmark::kMillisecond);

// Trova over the whole sorted list for a word no row holds, as the Trova button does: every row's
// text made from its record and tested; the heap it keeps afterwards per row.
void BM_FindInAMillionCustomers(benchmark::State &state)
{
    const std::optional<SearchRequest> request = listEverything(state);
    if (!request)
        return;
    const ResultRows rows = ArchiveSearch::run(*request);
    const RowTexts texts(*request);
    for (auto _ : state) {
        malloc_trim(0);
        const std::size_t before = heapInUse();
        QString last;
        const auto firstHolding = [&](int start, const QString &wanted) {
            return texts.firstHolding(rows, start, wanted);
        };
        const int found =
            ListFind::next(static_cast<int>(rows.size()), firstHolding, 0, QStringLiteral("nessuno lo contiene"), last);
        benchmark::DoNotOptimize(found);
        malloc_trim(0);
        reportHeap(state, rows.size(), before, heapInUse());
    }
}
BENCHMARK(BM_FindInAMillionCustomers)
    ->Args({1, 1})
    ->ArgNames({"sorted", "notes"})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return runWidgetBenchmarks(argc, argv);
}
