// Searching recipe archives of 10,000 and 100,000 records, against the same search done by SQLite
// over a table of the same records and against reading the file raw; then 100,000 rows sorted and
// shown in a search window's list. The archives and the database are made here, once per run.
// Prints the aims as ratios of this run's figures at the end.

#include "core/recipes/reciperecord.h"
#include "core/records/archive.h"
#include "core/records/recordlayout.h"
#include "core/search/archivesearch.h"
#include "core/search/rowformats.h"
#include "core/search/rowtexts.h"
#include "recipetext.h"
#include "widgetbenchmarks.h"
#include "gui/search/resultlist.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// clang-format off
const char *const kDishes[] = {
    "Risotto", "Tagliatelle", "Gnocchi", "Lasagne", "Ravioli", "Zuppa", "Minestrone", "Polenta",
    "Arrosto", "Brasato", "Ossobuco", "Cotoletta", "Frittata", "Insalata", "Torta", "Crostata",
    "Panna cotta", "Tiramisù", "Semifreddo", "Carpaccio", "Vitello", "Baccalà", "Orata", "Pasta",
};
// Word pools: a recipe name is a dish, a manner and the record's index; the course comes from
// kCourses.
const char *const kManners[] = {
    "alla milanese", "al ragù", "ai funghi porcini", "con zucca", "al forno", "alla griglia",
    "in umido", "al pomodoro", "con le verdure", "della casa", "al tartufo", "ai frutti di mare",
};
const char *const kCourses[] = {
    "Aperitivo", "Antipasto", "Primo piatto", "Secondo piatto", "Piatto unico", "Pizza", "Contorno",
    "Formaggi", "Dessert", "Frutta", "Bevanda", "Vino", "Digestivo", "Caffè", "Liquore",
};
// clang-format on

template <typename T, std::size_t N>
const char *pick(QRandomGenerator &random, T (&from)[N])
{
    // Uniform pick over the whole array; N comes from the array's type, so adding words needs no
    // other change.
    return from[random.bounded(static_cast<int>(N))];
}

// Text columns of the table, in the record's order.
std::vector<std::string> columnNames()
{
    // One name per layout field, flags included, in layout order; table columns and insert
    // parameters both follow this order.
    std::vector<std::string> names;
    for (const Field &field : recipeLayout().fields())
        names.push_back(field.name.toStdString());
    return names;
}

// A recipe archive and a SQLite table holding the same records.
class Corpus final
{
public:
    // Builds the archive and the table in the constructor, so corpus() callers pay it once, before
    // any timed loop.
    explicit Corpus(int recipes)
        : m_recipes(recipes)
    {
        if (!m_dir.isValid())
            std::abort();
        m_archive = m_dir.filePath(kRecipeArchiveName);
        m_database = QFile::encodeName(m_dir.filePath(QStringLiteral("ricettario.sqlite"))).toStdString();
        build();
    }
    // Members are destroyed after this body, so the database is closed before the temporary
    // directory holding it is removed.
    ~Corpus() { sqlite3_close(m_db); }

    const QString &archive() const { return m_archive; }
    sqlite3 *db() const { return m_db; }
    int recipes() const { return m_recipes; }

private:
    // A few hundred distinct memos and notes, shared out among the records: writing a fresh page of
    // prose for each of 100,000 recipes would take longer than every benchmark together.
    void build()
    {
        // Same seed as elsewhere, so every run builds the same records.
        QRandomGenerator random(20240601);
        std::vector<QString> memos;
        std::vector<QString> notes;
        for (int i = 0; i < 512; ++i) {
            // Memos run 1200 to 1799 characters and notes 60 to 119, since bounded(n) returns 0 to
            // n − 1.
            memos.push_back(BenchText::prose(random, 1200 + random.bounded(600), true));
            notes.push_back(BenchText::prose(random, 60 + random.bounded(60), false));
        }
        const RecordLayout &layout = recipeLayout();
        QFile file(m_archive);
        if (!file.open(QIODevice::WriteOnly))
            std::abort();

        // The database is filled in the same loop as the file, so table row k and archive record k
        // hold the same recipe.
        openDatabase();
        sqlite3_stmt *insert = prepareInsert();
        // One transaction around all inserts, so they commit together.
        sqlite3_exec(m_db, "BEGIN", nullptr, nullptr, nullptr);
        for (int k = 0; k < m_recipes; ++k) {
            Record record(layout);
            const QString name = QString::fromUtf8(pick(random, kDishes)) + QLatin1Char(' ')
                + QString::fromUtf8(pick(random, kManners)) + QLatin1Char(' ') + QString::number(k);
            record.setText(u"Nome", name);
            record.setText(u"Portata", QString::fromUtf8(pick(random, kCourses)));
            record.setText(u"Nazionalita", QStringLiteral("Italia"));
            record.setText(u"Difficolta", QStringLiteral("Media"));
            record.setText(u"Vino", QStringLiteral("Barbera d'Asti"));
            record.setText(u"Tempo", QStringLiteral("45 minuti"));
            record.setText(u"Calorie", QString::number(200 + random.bounded(600)));
            record.setText(u"Ingredienti", memos[random.bounded(512)]);
            record.setText(u"Preparazione", memos[random.bounded(512)]);
            record.setText(u"Descrizione", notes[random.bounded(512)]);
            record.setText(u"Prezzo", QStringLiteral("%1,50").arg(6 + random.bounded(20)));
            record.setText(u"Fonte", QStringLiteral("Ricettario di famiglia"));
            record.setText(u"Servizio", notes[random.bounded(512)]);
            record.setText(u"Note", notes[random.bounded(512)]);
            // Every seventh record is flagged (k = 0, 7, 14, …).
            record.setFlag(u"Segnalata", k % 7 == 0);
            // A short write would shift every later record off its slot, so the build stops.
            if (file.write(record.bytes()) != layout.size())
                std::abort();
            insertRow(insert, record);
        }
        sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_finalize(insert);
        file.close();
    }

    void openDatabase()
    {
        if (sqlite3_open(m_database.c_str(), &m_db) != SQLITE_OK)
            std::abort();
        // Journaling and syncing are off: only query time is measured and the database is thrown
        // away at exit.
        sqlite3_exec(m_db, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF", nullptr, nullptr, nullptr);
        std::string create = "CREATE TABLE ricette (";
        // The comma goes before each name but the first, detected by the string still ending in
        // '('; e.g. "CREATE TABLE ricette (Nome TEXT, Portata TEXT, …)".
        for (const std::string &name : columnNames())
            create += (create.back() == '(' ? "" : ", ") + name + " TEXT";
        create += ")";
        if (sqlite3_exec(m_db, create.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
            std::abort();
    }

    sqlite3_stmt *prepareInsert() const
    {
        std::string insert = "INSERT INTO ricette VALUES (";
        // One placeholder per column, e.g. three columns give "VALUES (?, ?, ?)".
        for (std::size_t i = 0; i < columnNames().size(); ++i)
            insert += i == 0 ? "?" : ", ?";
        insert += ")";
        sqlite3_stmt *statement = nullptr;
        if (sqlite3_prepare_v2(m_db, insert.c_str(), -1, &statement, nullptr) != SQLITE_OK)
            std::abort();
        return statement;
    }

    static void insertRow(sqlite3_stmt *insert, const Record &record)
    {
        const int fields = static_cast<int>(record.layout().fields().size());
        for (int i = 0; i < fields; ++i) {
            const QByteArray utf8 = record.text(i).toUtf8();
            // SQLITE_TRANSIENT makes SQLite copy the text; utf8 is destroyed at the end of each
            // pass, before sqlite3_step runs.
            sqlite3_bind_text(insert, i + 1, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
        }
        if (sqlite3_step(insert) != SQLITE_DONE)
            std::abort();
        // Reset lets the same statement run for the next record; every parameter is bound again
        // there.
        sqlite3_reset(insert);
    }

    int m_recipes;
    QTemporaryDir m_dir;
    QString m_archive;
    std::string m_database;
    sqlite3 *m_db = nullptr;
};

// One Corpus per size, built on first use and kept until exit; BM_SortAndShow reuses the 100,000
// corpus built for searching.
const Corpus &corpus(int recipes)
{
    static std::map<int, std::unique_ptr<Corpus>> built;
    std::unique_ptr<Corpus> &entry = built[recipes];
    if (!entry)
        entry = std::make_unique<Corpus>(recipes);
    return *entry;
}

// One filter on the name; three filters on the name, the course and the ingredients.
QList<FilterText> filters(int count)
{
    // Any count other than 3 gives the single name filter.
    QList<FilterText> typed = {{QStringLiteral("Nome"), QStringLiteral("risotto")}};
    if (count == 3) {
        typed = {{QStringLiteral("Nome"), QStringLiteral("al")},
                 {QStringLiteral("Portata"), QStringLiteral("piatto")},
                 {QStringLiteral("Ingredienti"), QStringLiteral("zafferano")}};
    }
    return typed;
}

const char *sqlFor(int count)
{
    // The same filters as LIKE '%…%' substring tests; after rowid come the five columns whose
    // bytes are summed below.
    return count == 3 ? "SELECT rowid, Nome, Portata, Nazionalita, Calorie, Prezzo FROM ricette "
                        "WHERE Nome LIKE '%al%' AND Portata LIKE '%piatto%' AND Ingredienti LIKE '%zafferano%'"
                      : "SELECT rowid, Nome, Portata, Nazionalita, Calorie, Prezzo FROM ricette "
                        "WHERE Nome LIKE '%risotto%'";
}

// The search as a window runs it, without the final sort (the query below has no ORDER BY either).
// The third argument is the number of parts scanned side by side; 0 lets the search choose.
void BM_Search(benchmark::State &state)
{
    // range(0) is the record count, range(1) the filter count, range(2) the parts scanned side by
    // side.
    const Corpus &data = corpus(static_cast<int>(state.range(0)));
    const SearchRequest request{
        data.archive(), &recipeLayout(), filters(static_cast<int>(state.range(1))), {}, RowFormats::recipes(), false};
    qsizetype found = 0;
    for (auto _ : state) {
        const ResultRows rows = ArchiveSearch::run(request, {}, static_cast<int>(state.range(2)));
        found = rows.size();
        benchmark::DoNotOptimize(found);
    }
    state.counters["rows"] = static_cast<double>(found);
}
// 2 × 2 × 2 = 8 runs, named like BM_Search/100000/3/0, the names RatioReporter looks up.
BENCHMARK(BM_Search)->ArgsProduct({{10000, 100000}, {1, 3}, {0, 1}})->Unit(benchmark::kMillisecond);

// The same filters as a LIKE query over a table of the same records; only the query is timed.
void BM_SQLite(benchmark::State &state)
{
    const Corpus &data = corpus(static_cast<int>(state.range(0)));
    int found = 0;
    for (auto _ : state) {
        sqlite3_stmt *query = nullptr;
        // Prepared inside the loop, so compiling the query counts as part of it.
        sqlite3_prepare_v2(data.db(), sqlFor(static_cast<int>(state.range(1))), -1, &query, nullptr);
        found = 0;
        std::size_t characters = 0;
        while (sqlite3_step(query) == SQLITE_ROW) {
            ++found;
            // Columns 1 to 5 skip rowid; fetching their byte counts makes SQLite produce each
            // row's text.
            for (int column = 1; column <= 5; ++column)
                characters += static_cast<std::size_t>(sqlite3_column_bytes(query, column));
        }
        sqlite3_finalize(query);
        benchmark::DoNotOptimize(characters);
    }
    state.counters["rows"] = found;
}
BENCHMARK(BM_SQLite)->ArgsProduct({{10000, 100000}, {1, 3}})->Unit(benchmark::kMillisecond);

// The floor: the archive read with plain read calls into one buffer, nothing decoded.
void BM_RawRead(benchmark::State &state)
{
    const QByteArray path = QFile::encodeName(corpus(static_cast<int>(state.range(0))).archive());
    // 1 MiB per read; one byte per read is summed, so the figure is almost all reading.
    std::vector<char> buffer(std::size_t(1) << 20);
    for (auto _ : state) {
        const int fd = ::open(path.constData(), O_RDONLY);
        long sum = 0;
        ssize_t got;
        while ((got = ::read(fd, buffer.data(), buffer.size())) > 0)
            sum += buffer[0];
        ::close(fd);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_RawRead)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Every recipe of the large archive as rows in file order, then sorted and shown in the list of a
// search window, painted once.
void BM_SortAndShow(benchmark::State &state)
{
    const Corpus &data = corpus(static_cast<int>(state.range(0)));
    const SearchRequest request{data.archive(), &recipeLayout(), {}, {}, RowFormats::recipes(), false};
    // Search and row texts are made once; each iteration copies the unsorted rows, so every sort
    // starts from file order.
    const ResultRows unsorted = ArchiveSearch::run(request);
    const RowTexts texts(request);
    ResultList list;
    list.resize(960, 420);
    // Shown before timing, so the window's first show is not measured.
    list.show();
    for (auto _ : state) {
        ResultRows rows = unsorted;
        ArchiveSearch::sortRows(rows, texts.ties());
        list.setRows(std::move(rows), texts);
        list.setCurrentRow(0);
        list.doItemsLayout();
        list.viewport()->repaint();
        QCoreApplication::processEvents();
    }
    state.counters["rows"] = static_cast<double>(unsorted.size());
}
BENCHMARK(BM_SortAndShow)->Arg(100000)->Unit(benchmark::kMillisecond);

// Remembers each figure of the run, then prints the aims as ratios.
class RatioReporter final : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            // Only iteration runs with at least one iteration are kept, not aggregates; seconds
            // per iteration is total real time over iterations, e.g. 2.4 s over 12 gives 0.2 s.
            if (run.run_type == Run::RT_Iteration && run.iterations > 0)
                m_seconds[run.benchmark_name()] = run.real_accumulated_time / static_cast<double>(run.iterations);
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void Finalize() override
    {
        // The base table is printed first, the aims after it.
        ConsoleReporter::Finalize();
        std::printf("\nAims (one run)\n");
        for (const char *records : {"10000", "100000"}) {
            for (const char *count : {"1", "3"}) {
                const std::string args = std::string(records) + "/" + count;
                const double ours = figure("BM_Search/" + args + "/0");
                const double oneThread = figure("BM_Search/" + args + "/1");
                const double sqlite = figure("BM_SQLite/" + args);
                const double raw = figure(std::string("BM_RawRead/") + records);
                // A line is printed only when all four figures exist; a filtered run leaves
                // missing names at 0 and skips it.
                if (ours > 0 && oneThread > 0 && sqlite > 0 && raw > 0)
                    std::printf("%6s recipes, %s filter(s): search / SQLite query = %.2f (aim <= 1; one thread "
                                "%.2f), search / raw read = %.2f (aim <= 2; one thread %.2f)\n",
                                records, count, ours / sqlite, oneThread / sqlite, ours / raw, oneThread / raw);
            }
        }
        const double shown = figure("BM_SortAndShow/100000");
        if (shown > 0)
            std::printf("100000 rows sorted and shown: %.3f s (aim < 0.5 s)\n", shown);
    }

private:
    double figure(const std::string &name) const
    {
        const auto found = m_seconds.find(name);
        // 0 for a name not run, which the checks above treat as missing.
        return found == m_seconds.end() ? 0.0 : found->second;
    }

    std::map<std::string, double> m_seconds;
};

} // namespace

int main(int argc, char **argv)
{
    RatioReporter reporter;
    return runWidgetBenchmarks(argc, argv, &reporter);
}
