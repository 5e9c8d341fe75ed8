// Scanning a large recipe archive and decoding every field, against reading the same bytes with a
// plain read loop. Search windows, lists and exports all scan whole archives this way.

#include "core/recipes/reciperecord.h"
#include "core/records/archive.h"
#include "core/records/recordlayout.h"
#include "core/records/textfields.h"
#include "recipetext.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace {

// Number of records written into the archive; reportPerRecord multiplies every iteration by it, so
// it must match what the constructor builds.
constexpr int kRecipes = 10000;

// Owns a temporary directory holding one generated recipe archive; the directory and its file go
// away with the object.
class RecipeArchive final
{
public:
    RecipeArchive()
    {
        // Without a usable temporary directory no benchmark has a file to read, so the whole run
        // stops here.
        if (!m_dir.isValid())
            std::abort();
        m_path = m_dir.filePath(kRecipeArchiveName);
        // Fixed seed: every run writes the same text into the same fields, so figures compare
        // across runs.
        QRandomGenerator random(20240601);
        TArchivio archive(m_path, recipeLayout().size());
        for (int k = 0; k < kRecipes; ++k) {
            Record record(recipeLayout());
            for (int i = 0; i < recipeLayout().fields().size(); ++i) {
                const Field &field = recipeLayout().fields()[i];
                // Flags are set on every third record (k = 0, 3, 6, …); other fields get prose of
                // the field's typical length, with the last argument true for fields of capacity
                // 5000 or more.
                if (field.kind == FieldKind::Flag)
                    record.setFlag(field.name, k % 3 == 0);
                else
                    record.setText(i,
                                   BenchText::prose(random, BenchText::typicalLength(field), field.capacity >= 5000));
            }
            archive.append(record.bytes());
        }
    }

    const QString &path() const { return m_path; }

private:
    QTemporaryDir m_dir;
    QString m_path;
};

// Function-local static: the archive is built once, on the first call, and each benchmark calls
// this before its timed loop, so building never counts in a figure.
const RecipeArchive &recipeArchive()
{
    static const RecipeArchive archive;
    return archive;
}

// Per iteration, kRecipes items and kRecipes full records of bytes; e.g. 4 iterations give 40,000
// items. The product is 64-bit because iterations() is.
void reportPerRecord(benchmark::State &state)
{
    state.SetItemsProcessed(state.iterations() * kRecipes);
    state.SetBytesProcessed(state.iterations() * kRecipes * int64_t(recipeLayout().size()));
}

// Every field decoded straight from the scan's buffer.
void BM_ScanDecodeFields(benchmark::State &state)
{
    const RecordLayout &layout = recipeLayout();
    const QString &path = recipeArchive().path();
    for (auto _ : state) {
        // The archive is opened inside the loop so each iteration pays the open, as BM_RawRead
        // pays its ::open.
        const TArchivio archive(path, layout.size());
        qsizetype characters = 0;
        archive.scan([&](int, const char *record) {
            for (const Field &field : layout.fields())
                characters += TextFields::decode(layout.encoding(), record + field.offset, field.capacity).size();
            return true;
        });
        benchmark::DoNotOptimize(characters);
    }
    reportPerRecord(state);
}
BENCHMARK(BM_ScanDecodeFields)->Unit(benchmark::kMillisecond);

// The same through a Record over the scan's buffer, as a search window or an export reads.
void BM_ScanDecodeRecord(benchmark::State &state)
{
    const RecordLayout &layout = recipeLayout();
    const QString &path = recipeArchive().path();
    for (auto _ : state) {
        const TArchivio archive(path, layout.size());
        qsizetype characters = 0;
        archive.scan([&](int, const char *bytes) {
            // fromRawData wraps the scan's bytes without copying, so this Record is only usable
            // inside the callback.
            const Record record(layout, QByteArray::fromRawData(bytes, layout.size()));
            for (int i = 0; i < layout.fields().size(); ++i)
                characters += record.text(i).size();
            return true;
        });
        benchmark::DoNotOptimize(characters);
    }
    reportPerRecord(state);
}
BENCHMARK(BM_ScanDecodeRecord)->Unit(benchmark::kMillisecond);

// Only the scan, visiting each record without decoding it.
void BM_ScanOnly(benchmark::State &state)
{
    const QString &path = recipeArchive().path();
    for (auto _ : state) {
        const TArchivio archive(path, recipeLayout().size());
        long sum = 0;
        archive.scan([&](int, const char *record) {
            // One byte per record keeps the visit from being optimised away while adding almost no
            // work.
            sum += record[0];
            return true;
        });
        benchmark::DoNotOptimize(sum);
    }
    reportPerRecord(state);
}
BENCHMARK(BM_ScanOnly)->Unit(benchmark::kMillisecond);

// Decoding alone, from records already in memory: what the scan adds to reading.
void BM_DecodeInMemory(benchmark::State &state)
{
    const RecordLayout &layout = recipeLayout();
    // The 32 records are read once, before timing, into one contiguous block.
    constexpr int kBlock = 32;
    QByteArray block;
    {
        const TArchivio archive(recipeArchive().path(), layout.size());
        for (int k = 1; k <= kBlock; ++k)
            block += archive.read(k);
    }
    for (auto _ : state) {
        qsizetype characters = 0;
        for (int k = 0; k < kBlock; ++k) {
            // Records sit back to back, so record k starts at k × record size; e.g. the third (k =
            // 2) at twice the size.
            const char *record = block.constData() + k * layout.size();
            for (const Field &field : layout.fields())
                characters += TextFields::decode(layout.encoding(), record + field.offset, field.capacity).size();
        }
        benchmark::DoNotOptimize(characters);
    }
    // Items count decoded records (32 per iteration); no byte rate and the default time unit, as
    // one iteration is short.
    state.SetItemsProcessed(state.iterations() * kBlock);
}
BENCHMARK(BM_DecodeInMemory);

// The floor: the file read with plain read calls into one reused buffer, a few records at a time.
void BM_RawRead(benchmark::State &state)
{
    // ::open takes the file name in the local 8-bit encoding.
    const QByteArray path = QFile::encodeName(recipeArchive().path());
    const int recordSize = recipeLayout().size();
    // Room for 32 records per read call.
    std::vector<char> buffer(std::size_t(recordSize) * 32);
    for (auto _ : state) {
        const int fd = ::open(path.constData(), O_RDONLY);
        long sum = 0;
        ssize_t got;
        while ((got = ::read(fd, buffer.data(), buffer.size())) > 0) {
            // Only whole records inside what one read returned are visited; with 2.5 records
            // returned, offsets 0 and one record size are read and the half record is not.
            for (ssize_t offset = 0; offset + recordSize <= got; offset += recordSize)
                sum += buffer[std::size_t(offset)];
        }
        ::close(fd);
        benchmark::DoNotOptimize(sum);
    }
    reportPerRecord(state);
}
BENCHMARK(BM_RawRead)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
