// The list printout of a search window: laying out the pages of 1,000 / 10,000 / 100,000 rows, and
// painting them all into a PDF (what the printer receives), to show that both grow in proportion to
// the rows.

#include "core/documents/listdocument.h"
#include "core/documents/pdfoutput.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QStringList>

namespace {

// Fixed-width lines with the row number right-aligned in 6 places, so rows differ only in their
// numbers and page count follows row count.
QStringList listRows(int count)
{
    QStringList rows;
    rows.reserve(count);
    for (int row = 1; row <= count; ++row) {
        rows.append(
            QStringLiteral("%1  Bianchi Elena            Via Roma %2           50100  Firenze        FI  055 %3")
                .arg(row, 6)
                .arg(row % 200)
                .arg(1000000 + row));
    }
    return rows;
}

// Timed part is preparing the pages; the date is fixed so the output doesn't depend on the day of
// the run.
void prepareListPages(benchmark::State &state)
{
    const QStringList rows = listRows(int(state.range(0)));
    std::size_t pages = 0;
    for (auto _ : state) {
        const PreparedDocument document =
            prepare(ListDocument::report(QStringLiteral("Elenco clienti"), rows), QDate(2024, 3, 12));
        pages = document.pages.size();
        benchmark::DoNotOptimize(pages);
    }
    // Page count of the last iteration, the same in each since input and date don't change.
    state.counters["pages"] = double(pages);
    // The row count as N lets Complexity() fit the times of the three sizes to a growth curve.
    state.SetComplexityN(state.range(0));
}
BENCHMARK(prepareListPages)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();

void paintListIntoPdf(benchmark::State &state)
{
    const QStringList rows = listRows(int(state.range(0)));
    // Prepared once before timing, so only painting into the PDF is measured.
    const PreparedDocument document =
        prepare(ListDocument::report(QStringLiteral("Elenco clienti"), rows), QDate(2024, 3, 12));
    for (auto _ : state) {
        const QByteArray pdf = PdfOutput::pdfBytes(document, {QStringLiteral("Elenco"), QStringLiteral("Elenco")});
        benchmark::DoNotOptimize(pdf.size());
        // Size of the PDF produced, in millions of bytes.
        state.counters["MB"] = pdf.size() / 1e6;
    }
    state.SetComplexityN(state.range(0));
}
// One iteration per size: painting 100,000 rows is slow enough that one run gives the figure.
BENCHMARK(paintListIntoPdf)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Complexity();

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv); // fonts for painting
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
