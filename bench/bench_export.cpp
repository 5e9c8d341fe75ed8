// Exporting the recipe archive to the two spreadsheet files, against writing the same number of
// bytes to a file the same way (through AtomicFile, synced to the disk on commit). Also how long the
// export window's grid takes to open a large archive.

#include "core/export/archivetablemodel.h"
#include "core/export/sheetexport.h"
#include "core/recipes/reciperecord.h"
#include "core/records/atomicfile.h"
#include "core/records/recordlayout.h"
#include "recipetext.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRandomGenerator>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdlib>
#include <memory>

namespace {

// Recipe archives of the sizes measured, made once per run from a few dozen different records.
class RecipeArchives final
{
public:
    const QString &path(int records)
    {
        if (!m_paths.contains(records))
            m_paths.insert(records, make(records));
        return m_paths[records];
    }
    // One file per size, so that the plain writes below copy the size of the matching export.
    QString target(const char *name, int records) const
    {
        return m_dir.filePath(QStringLiteral("%1_%2").arg(records).arg(QString::fromLatin1(name)));
    }

private:
    QString make(int records)
    {
        if (!m_dir.isValid())
            std::abort();
        const RecordLayout &layout = recipeLayout();
        QRandomGenerator random(20240601);
        QList<QByteArray> samples;
        for (int s = 0; s < 64; ++s) {
            Record record(layout);
            for (int i = 0; i < layout.fields().size(); ++i) {
                const Field &field = layout.fields()[i];
                if (field.kind == FieldKind::Flag)
                    record.setFlag(field.name, s % 3 == 0);
                else if (field.name == u"Prezzo")
                    record.setText(i, QStringLiteral("%1,50").arg(5 + s));
                else
                    record.setText(i, BenchText::prose(random, BenchText::typicalLength(field), false));
            }
            // Some names with the characters the HTML table writes as entities.
            if (s % 4 == 0)
                record.setText(u"Nome", QString(record.text(u"Nome").left(80) + QStringLiteral(" & <speciale>")));
            samples.append(record.bytes());
        }
        const QString path = m_dir.filePath(QStringLiteral("Ricettario_%1.pro").arg(records));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            std::abort();
        for (int k = 0; k < records; ++k)
            file.write(samples[k % samples.size()]);
        return path;
    }

    QTemporaryDir m_dir;
    QMap<int, QString> m_paths;
};

RecipeArchives &archives()
{
    static RecipeArchives made;
    return made;
}

const SheetDescription &recipes()
{
    return sheetDescription(SheetKind::Recipes);
}

// Rows already decoded, to tell the writer's cost from the archive's.
class MemoryRows final : public SheetRows
{
public:
    MemoryRows(const QString &archive, int records)
    {
        ArchiveRows(recipes(), archive, records).forEach([this](const QStringList &cells) {
            m_rows.append(cells);
            return true;
        });
    }
    int count() const override { return static_cast<int>(m_rows.size()); }
    void forEach(const RowVisitor &visit) const override
    {
        for (const QStringList &cells : m_rows) {
            if (!visit(cells))
                return;
        }
    }

private:
    QList<QStringList> m_rows;
};

void report(benchmark::State &state, const QString &written)
{
    const qint64 bytes = QFileInfo(written).size();
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetBytesProcessed(state.iterations() * bytes);
    state.counters["file_MB"] = double(bytes) / (1024 * 1024);
}

using Writer = ExportResult (*)(const SheetDescription &, const SheetRows &, const QString &, const ExportProgress &);

// One export of the archive of state.range(0) recipes, straight from the file or from rows decoded
// beforehand (to tell the writer's cost from the archive's).
void exportRecipes(benchmark::State &state, Writer write, const char *file, bool fromMemory)
{
    const int records = static_cast<int>(state.range(0));
    const QString archive = archives().path(records);
    const QString target = archives().target(file, records);
    const std::unique_ptr<SheetRows> rows = fromMemory
        ? std::unique_ptr<SheetRows>(std::make_unique<MemoryRows>(archive, records))
        : std::unique_ptr<SheetRows>(std::make_unique<ArchiveRows>(recipes(), archive, records));
    for (auto _ : state) {
        if (!write(recipes(), *rows, target, {}).written())
            state.SkipWithError("export failed");
    }
    report(state, target);
}

void BM_ExportXls(benchmark::State &state)
{
    exportRecipes(state, SheetExport::writeXls, "Ricettario.xls", false);
}
void BM_ExportXlsFromMemory(benchmark::State &state)
{
    exportRecipes(state, SheetExport::writeXls, "Ricettario.xls", true);
}
void BM_ExportXlsx(benchmark::State &state)
{
    exportRecipes(state, SheetExport::writeXlsx, "Ricettario.xlsx", false);
}
void BM_ExportXlsxFromMemory(benchmark::State &state)
{
    exportRecipes(state, SheetExport::writeXlsx, "Ricettario.xlsx", true);
}
BENCHMARK(BM_ExportXls)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportXlsFromMemory)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportXlsx)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportXlsxFromMemory)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The floor: as many bytes as the export wrote, in the writer's chunks, replaced the same way.
void writeSameBytes(benchmark::State &state, const char *exported)
{
    const int records = static_cast<int>(state.range(0));
    const QString reference = archives().target(exported, records);
    if (!QFile::exists(reference)) {
        state.SkipWithError("run the export benchmark first");
        return;
    }
    const qint64 size = QFileInfo(reference).size();
    const QByteArray chunk(256 * 1024, 'x');
    const QString target = archives().target("bytes.out", records);
    for (auto _ : state) {
        AtomicFile file(target);
        file.open();
        for (qint64 left = size; left > 0; left -= chunk.size())
            file.write(left >= chunk.size() ? chunk : chunk.left(left));
        file.commit();
    }
    state.SetItemsProcessed(state.iterations() * records);
    state.SetBytesProcessed(state.iterations() * size);
    state.counters["file_MB"] = double(size) / (1024 * 1024);
}

void BM_WriteBytesOfXls(benchmark::State &state)
{
    writeSameBytes(state, "Ricettario.xls");
}
BENCHMARK(BM_WriteBytesOfXls)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_WriteBytesOfXlsx(benchmark::State &state)
{
    writeSameBytes(state, "Ricettario.xlsx");
}
BENCHMARK(BM_WriteBytesOfXlsx)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The export window's grid: counting the records and reading the first screenful.
void BM_OpenGrid(benchmark::State &state)
{
    const int records = static_cast<int>(state.range(0));
    const QString archive = archives().path(records);
    for (auto _ : state) {
        ArchiveTableModel model(recipes());
        model.load(archive);
        qsizetype characters = 0;
        for (int row = 0; row < 30; ++row)
            for (int column = 0; column < model.columnCount(); ++column)
                characters += model.data(model.index(row, column)).toString().size();
        benchmark::DoNotOptimize(characters);
    }
}
BENCHMARK(BM_OpenGrid)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
