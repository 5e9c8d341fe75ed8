// The scan behind every search window and list, on small archives in a temporary folder.

#include "core/records/archive.h"
#include "core/records/cp1252.h"
#include "core/recipes/reciperecord.h"
#include "core/search/archivesearch.h"
#include "core/search/rowformats.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <cstring>

namespace {

struct Recipe {
    const char *nome;
    const char *portata;
    bool flagged = false;
    const char *note = "";
};

class ArchiveSearchTest : public testing::Test
{
protected:
    QString path() const { return m_dir.filePath(kRecipeArchiveName); }

    static Record recipe(const Recipe &r)
    {
        Record record(recipeLayout());
        record.setText(u"Nome", QString::fromUtf8(r.nome));
        record.setText(u"Portata", QString::fromUtf8(r.portata));
        record.setText(u"Note", QString::fromUtf8(r.note));
        record.setFlag(u"Segnalata", r.flagged);
        return record;
    }

    void store(std::initializer_list<Recipe> recipes) const
    {
        TArchivio archive(path(), recipeLayout().size());
        for (const Recipe &r : recipes)
            archive.append(recipe(r).bytes());
        archive.close();
    }

    SearchRequest request(QList<FilterText> filters = {}) const
    {
        return {path(), &recipeLayout(), std::move(filters), {}, RowFormats::recipes(), true};
    }

    static QStringList names(const ResultRows &rows)
    {
        QStringList result;
        for (const ResultRow &row : rows)
            result.append(row.text.left(40).trimmed() + QLatin1Char('#') + QString::number(row.number));
        return result;
    }

    QTemporaryDir m_dir;
};

TEST_F(ArchiveSearchTest, AMissingArchiveIsCreatedEmpty)
{
    EXPECT_TRUE(ArchiveSearch::run(request()).isEmpty());
    EXPECT_TRUE(QFileInfo::exists(path()));
    EXPECT_EQ(QFileInfo(path()).size(), 0);
}

TEST_F(ArchiveSearchTest, RowsAreSortedAndKeepTheirRecordNumbers)
{
    store({{"zuppa di farro", "Primo piatto"},
           {"Arrosto", "Secondo piatto"},
           {"pasta", "Primo piatto", false, "prima"},
           {"Pasta", "Primo piatto", false, "seconda"},
           {"bignè", "Dessert"}});
    const ResultRows all = ArchiveSearch::run(request());
    EXPECT_EQ(names(all),
              (QStringList{QStringLiteral("Arrosto#2"), QStringLiteral("bignè#5"), QStringLiteral("pasta#3"),
                           QStringLiteral("Pasta#4"), QStringLiteral("zuppa di farro#1")}));
    const ResultRows firsts = ArchiveSearch::run(request({{QStringLiteral("Portata"), QStringLiteral("primo")}}));
    EXPECT_EQ(names(firsts),
              (QStringList{QStringLiteral("pasta#3"), QStringLiteral("Pasta#4"), QStringLiteral("zuppa di farro#1")}));
}

TEST_F(ArchiveSearchTest, AListKeepsFileOrderWhenUnsorted)
{
    store({{"Zuppa", "Primo", true}, {"Arrosto", "Secondo", false}, {"Bignè", "Dessert", true}});
    SearchRequest flagged = request();
    flagged.requiredFlag = QStringLiteral("Segnalata");
    flagged.sorted = false;
    EXPECT_EQ(names(ArchiveSearch::run(flagged)), (QStringList{QStringLiteral("Zuppa#1"), QStringLiteral("Bignè#3")}));
}

TEST_F(ArchiveSearchTest, AnArchiveThatCannotBeReachedThrows)
{
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(kRecipeArchiveName));
    EXPECT_THROW(ArchiveSearch::run(request()), ArchiveError);
    EXPECT_THROW(ArchiveSearch::readPicked(path(), recipeLayout(), RowFormats::recipes(), {QStringLiteral("x"), 1}),
                 ArchiveError);
}

TEST_F(ArchiveSearchTest, ACancelledScanStopsAtTheNextRecord)
{
    store({{"Uno", "a"}, {"Due", "a"}, {"Tre", "a"}});
    int asked = 0;
    const ResultRows rows = ArchiveSearch::run(request(), [&asked] { return ++asked > 1; });
    EXPECT_EQ(names(rows), QStringList{QStringLiteral("Uno#1")});
}

TEST_F(ArchiveSearchTest, APickReadsExactlyTheRecordOfItsRow)
{
    store({{"Pasta", "Primo", false, "prima"}, {"Pasta", "Primo", false, "seconda"}});
    const ResultRows rows = ArchiveSearch::run(request());
    ASSERT_EQ(rows.size(), 2);
    ASSERT_EQ(rows[0].text, rows[1].text);

    store({{"Pasta", "Primo", false, "terza"}}); // another program appends an equal row
    for (int i = 0; i < 2; ++i) {
        const std::optional<Record> picked =
            ArchiveSearch::readPicked(path(), recipeLayout(), RowFormats::recipes(), rows[i]);
        ASSERT_TRUE(picked);
        EXPECT_EQ(picked->text(u"Note"), i == 0 ? QStringLiteral("prima") : QStringLiteral("seconda"));
    }
}

TEST_F(ArchiveSearchTest, APickOfARecordChangedOrGoneReadsNothing)
{
    store({{"Pasta", "Primo"}, {"Risotto", "Primo"}});
    const ResultRows rows = ArchiveSearch::run(request());
    ASSERT_EQ(rows.size(), 2);

    // Record 2 rewritten by another program: its row is no longer the one listed.
    {
        TArchivio archive(path(), recipeLayout().size());
        archive.write(2, recipe({"Risotto nero", "Primo"}).bytes());
        archive.close();
    }
    EXPECT_FALSE(ArchiveSearch::readPicked(path(), recipeLayout(), RowFormats::recipes(), rows[1]));
    // A change the row does not show still loads the record.
    {
        TArchivio archive(path(), recipeLayout().size());
        archive.write(1, recipe({"Pasta", "Primo", true, "nota nuova"}).bytes());
        archive.close();
    }
    EXPECT_TRUE(ArchiveSearch::readPicked(path(), recipeLayout(), RowFormats::recipes(), rows[0]));

    // The file cut short: record 2 is gone.
    ASSERT_TRUE(QFile::resize(path(), recipeLayout().size()));
    EXPECT_FALSE(ArchiveSearch::readPicked(path(), recipeLayout(), RowFormats::recipes(), rows[1]));
    QFile::remove(path());
    EXPECT_FALSE(ArchiveSearch::readPicked(path(), recipeLayout(), RowFormats::recipes(), rows[0]));
}

// The stored text of a zero-terminated field, untrimmed, as the filter must see it.
QString storedText(const QByteArray &record, const Field &field)
{
    const char *begin = record.constData() + field.offset;
    const auto *terminator = static_cast<const char *>(std::memchr(begin, 0, field.capacity + 1));
    return Cp1252::toUnicode(QByteArrayView(begin, terminator ? terminator - begin : field.capacity + 1));
}

TEST_F(ArchiveSearchTest, ListsWhatReadingEveryRecordWholeWouldList)
{
    // Recipes whose fields end anywhere: short, past the first few hundred bytes, or filling the
    // field without a terminator, with the words to find at the end of long texts.
    const RecordLayout &layout = recipeLayout();
    const QStringList words = {QStringLiteral("zafferano"), QStringLiteral("Città"), QStringLiteral("pepe nero"),
                               QStringLiteral("BURRO"), QStringLiteral("olio")};
    QRandomGenerator random(7);
    {
        TArchivio archive(path(), layout.size());
        for (int k = 0; k < 120; ++k) {
            QByteArray bytes = Record(layout).bytes();
            for (const char *name : {"Nome", "Portata", "Ingredienti", "Preparazione", "Note", "Prezzo"}) {
                const Field &field = layout.field(QString::fromLatin1(name));
                const int lengths[] = {0, 7, field.capacity / 3, field.capacity - 10, field.capacity + 1};
                const int length = lengths[random.bounded(5)];
                QByteArray text(length, 'x');
                const QByteArray word = Cp1252::fromUnicode(words[random.bounded(words.size())]);
                if (length >= word.size() && random.bounded(2) == 0)
                    text.replace(length - word.size(), word.size(), word);
                std::memcpy(bytes.data() + field.offset, text.constData(), text.size());
                if (length <= field.capacity)
                    bytes[field.offset + length] = '\0';
            }
            archive.append(bytes);
        }
        archive.close();
    }
    const QList<QList<FilterText>> searches = {
        {{QStringLiteral("Nome"), QStringLiteral("zafferano")}},
        {{QStringLiteral("Ingredienti"), QStringLiteral("città")}, {QStringLiteral("Note"), QStringLiteral("x")}},
        {{QStringLiteral("Preparazione"), QStringLiteral("PEPE NERO")}},
        {{QStringLiteral("Portata"), QStringLiteral("olio")}, {QStringLiteral("Ingredienti"), QStringLiteral("x")}},
    };
    TArchivio archive(path(), layout.size());
    for (const QList<FilterText> &filters : searches) {
        QList<int> expected;
        for (int number = 1; number <= archive.count(); ++number) {
            const QByteArray record = archive.read(number);
            bool listed = true;
            for (const FilterText &filter : filters)
                listed =
                    listed && storedText(record, layout.field(filter.field)).toLower().contains(filter.typed.toLower());
            if (listed)
                expected.append(number);
        }
        SearchRequest unsorted = request(filters);
        unsorted.sorted = false;
        QList<int> found;
        for (const ResultRow &row : ArchiveSearch::run(unsorted)) {
            found.append(row.number);
            EXPECT_EQ(row.text,
                      RowBuilder(layout, RowFormats::recipes()).build(Record(layout, archive.read(row.number))));
        }
        EXPECT_EQ(found, expected) << filters.first().typed.toStdString();
        EXPECT_FALSE(expected.isEmpty()) << filters.first().typed.toStdString();
        // Cut into parts scanned side by side, the scan lists the same rows in the same order.
        for (int parts : {2, 7}) {
            QList<int> inParts;
            for (const ResultRow &row : ArchiveSearch::run(unsorted, {}, parts))
                inParts.append(row.number);
            EXPECT_EQ(inParts, expected) << parts << " parts";
        }
    }
    archive.close();
}

TEST_F(ArchiveSearchTest, AWordNoArchiveCanHoldListsNothing)
{
    store({{"Pasta", "Primo"}});
    EXPECT_TRUE(ArchiveSearch::run(request({{QStringLiteral("Nome"), QStringLiteral("łódź")}})).isEmpty());
}

} // namespace
