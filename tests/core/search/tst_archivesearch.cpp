// The scan behind every search window and list, on small archives in a temporary folder.

#include "core/customers/customerrecord.h"
#include "core/menus/menurecord.h"
#include "core/records/archive.h"
#include "core/records/cp1252.h"
#include "core/recipes/reciperecord.h"
#include "core/search/archivesearch.h"
#include "core/search/listfind.h"
#include "core/search/rowformats.h"
#include "core/search/rowtexts.h"
#include "core/search/searchtext.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <cstring>
#include <type_traits>

namespace {

// The few fields these tests set on a recipe; by default a recipe is not flagged and has an empty
// note. The note is a field the list row does not show, so it can tell apart records whose rows
// read the same.
struct Recipe {
    const char *nome;
    const char *portata;
    bool flagged = false;
    const char *note = "";
};

// Each test gets its own QTemporaryDir, which is removed when the fixture is destroyed, so
// archives written by one test never reach another; path() is the recipe archive's name inside
// that folder.
class ArchiveSearchTest : public testing::Test
{
protected:
    QString path() const { return m_dir.filePath(kRecipeArchiveName); }

    // Builds a recipe record from a fresh Record of the recipe layout, setting name, course, note
    // and the Segnalata flag; every other field stays as a fresh Record leaves it.
    static Record recipe(const Recipe &r)
    {
        Record record(recipeLayout());
        record.setText(u"Nome", QString::fromUtf8(r.nome));
        record.setText(u"Portata", QString::fromUtf8(r.portata));
        record.setText(u"Note", QString::fromUtf8(r.note));
        record.setFlag(u"Segnalata", r.flagged);
        return record;
    }

    // Appends the recipes in the order given, after whatever the file already holds; the first
    // record appended to an empty file is shown as #1 in the expectations below. A second call
    // adds records rather than replacing them, which is why the ties test removes the file first.
    void store(std::initializer_list<Recipe> recipes) const
    {
        TArchivio archive(path(), recipeLayout().size());
        for (const Recipe &r : recipes)
            archive.append(recipe(r).bytes());
        archive.close();
    }

    // A sorted search of the recipe archive with the given filters and recipe row formats; tests
    // that need file order or a required flag change the returned request's members afterwards.
    SearchRequest request(QList<FilterText> filters = {}) const
    {
        return {path(), &recipeLayout(), std::move(filters), {}, RowFormats::recipes(), true};
    }

    // The rows' texts as the list shows them, read from the archive now.
    QStringList texts(const ResultRows &rows) const
    {
        // The RowTexts is built at call time and each row is read by its record number, so a file
        // changed after the search shows its current contents, or empty texts where records are
        // gone.
        const RowTexts made(request());
        RowTexts::Reader reader(made);
        QStringList result;
        for (const ResultRow &row : rows)
            result.append(reader.text(row.number));
        return result;
    }

    QStringList names(const ResultRows &rows) const
    {
        const QStringList shown = texts(rows);
        QStringList result;
        // Keeps the first 40 characters of the shown row, trimmed, and appends '#' and the record
        // number; for example a row beginning with "Arrosto" read from record 2 becomes
        // "Arrosto#2".
        for (int k = 0; k < rows.size(); ++k)
            result.append(shown[k].left(40).trimmed() + QLatin1Char('#') + QString::number(rows[k].number));
        return result;
    }

    QTemporaryDir m_dir;
};

// A search of an archive that does not exist lists nothing and leaves an empty file at its path
// instead of failing.
TEST_F(ArchiveSearchTest, AMissingArchiveIsCreatedEmpty)
{
    EXPECT_TRUE(ArchiveSearch::run(request()).isEmpty());
    EXPECT_TRUE(QFileInfo::exists(path()));
    EXPECT_EQ(QFileInfo(path()).size(), 0);
}

// Case is ignored when sorting: "pasta" and "Pasta" compare equal, so they keep file order (#3
// before #4), and the accented "bignè" falls between "Arrosto" and "pasta". The filter "primo"
// matches "Primo piatto" regardless of case, and its rows keep the sorted order.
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

// Unsorted, the flagged rows come in file order: Zuppa#1 before Bignè#3, although sorting would
// put Bignè first; the unflagged Arrosto#2 is left out.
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
    // A folder at the archive's path cannot be opened as a file, so both the scan and a pick throw
    // ArchiveError instead of returning nothing.
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(kRecipeArchiveName));
    EXPECT_THROW(ArchiveSearch::run(request()), ArchiveError);
    EXPECT_THROW(ArchiveSearch::readPicked(path(), recipeLayout(), RowFormats::recipes(),
                                           ResultRow::listed(1, QStringLiteral("x"))),
                 ArchiveError);
}

TEST_F(ArchiveSearchTest, ACancelledScanStopsAtTheNextRecord)
{
    store({{"Uno", "a"}, {"Due", "a"}, {"Tre", "a"}});
    int asked = 0;
    // The callback answers no on its first call and yes on every later one, so only record 1 is
    // listed; records 2 and 3 are never added.
    const ResultRows rows = ArchiveSearch::run(request(), [&asked] { return ++asked > 1; });
    EXPECT_EQ(names(rows), QStringList{QStringLiteral("Uno#1")});
}

TEST_F(ArchiveSearchTest, APickReadsExactlyTheRecordOfItsRow)
{
    // Both rows show the same text and differ only in the note, which the row does not show; a
    // pick must therefore go by record number, not by text.
    store({{"Pasta", "Primo", false, "prima"}, {"Pasta", "Primo", false, "seconda"}});
    const ResultRows rows = ArchiveSearch::run(request());
    ASSERT_EQ(rows.size(), 2);
    ASSERT_EQ(texts(rows)[0], texts(rows)[1]);

    store({{"Pasta", "Primo", false, "terza"}}); // another program appends an equal row
    // Each pick returns the record its row was made from, prima for the first row and seconda for
    // the second, even though a third record with the same row text now exists.
    for (int i = 0; i < 2; ++i) {
        const std::optional<Record> picked =
            ArchiveSearch::readPicked(path(), recipeLayout(), RowFormats::recipes(), rows[i]);
        ASSERT_TRUE(picked);
        EXPECT_EQ(picked->text(u"Note"), i == 0 ? QStringLiteral("prima") : QStringLiteral("seconda"));
    }
}

// A pick gives nothing when the record's row would no longer read as listed, or the record no
// longer exists; a change only to fields the row does not show still loads the record.
TEST_F(ArchiveSearchTest, APickOfARecordChangedOrGoneReadsNothing)
{
    store({{"Pasta", "Primo"}, {"Risotto", "Primo"}});
    const ResultRows rows = ArchiveSearch::run(request());
    ASSERT_EQ(rows.size(), 2);

    // Only the price at the far end of row 2 changed, long after what orders the row.
    {
        Record changed = recipe({"Risotto", "Primo"});
        changed.setText(u"Prezzo", QStringLiteral("12,50"));
        TArchivio archive(path(), recipeLayout().size());
        archive.write(2, changed.bytes());
        archive.close();
    }
    // The row text is compared in full, so a difference in a field shown at the end of the row is
    // enough to refuse the pick.
    EXPECT_FALSE(ArchiveSearch::readPicked(path(), recipeLayout(), RowFormats::recipes(), rows[1]));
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
    // Record 1 now has a new note and its flag set, but its row text is unchanged, so the pick
    // still returns it.
    EXPECT_TRUE(ArchiveSearch::readPicked(path(), recipeLayout(), RowFormats::recipes(), rows[0]));

    // The file cut short: record 2 is gone.
    ASSERT_TRUE(QFile::resize(path(), recipeLayout().size()));
    // The file now holds exactly one record, so record 2 lies past its end.
    EXPECT_FALSE(ArchiveSearch::readPicked(path(), recipeLayout(), RowFormats::recipes(), rows[1]));
    QFile::remove(path());
    // A missing file gives no record rather than throwing, unlike the folder case above.
    EXPECT_FALSE(ArchiveSearch::readPicked(path(), recipeLayout(), RowFormats::recipes(), rows[0]));
}

// The stored text of a zero-terminated field, untrimmed, as the filter must see it.
QString storedText(const QByteArray &record, const Field &field)
{
    // The field spans capacity + 1 bytes; the text ends at the first zero byte inside them, or, if
    // there is none, takes all of them. For example, with a capacity of 120, 121 non-zero bytes
    // decode to 121 characters.
    const char *begin = record.constData() + field.offset;
    const auto *terminator = static_cast<const char *>(std::memchr(begin, 0, field.capacity + 1));
    return Cp1252::toUnicode(QByteArrayView(begin, terminator ? terminator - begin : field.capacity + 1));
}

// Compares the scan with a plain reference: read each record whole, decode each filtered field,
// lower-case both sides and test for a substring. Each shown row must also equal what RowBuilder
// makes of the whole record.
TEST_F(ArchiveSearchTest, ListsWhatReadingEveryRecordWholeWouldList)
{
    // Recipes whose fields end anywhere: short, past the first few hundred bytes, or filling the
    // field without a terminator, with the words to find at the end of long texts.
    const RecordLayout &layout = recipeLayout();
    const QStringList words = {QStringLiteral("zafferano"), QStringLiteral("Città"), QStringLiteral("pepe nero"),
                               QStringLiteral("BURRO"), QStringLiteral("olio")};
    // Fixed seeds make the 120 records the same on every run.
    QRandomGenerator random(7);
    {
        TArchivio archive(path(), layout.size());
        for (int k = 0; k < 120; ++k) {
            QByteArray bytes = Record(layout).bytes();
            for (const char *name : {"Nome", "Portata", "Ingredienti", "Preparazione", "Note", "Prezzo"}) {
                const Field &field = layout.field(QString::fromLatin1(name));
                // Five lengths: empty, short, a third of the field, just short of full, and
                // capacity + 1, which fills the field with no terminator.
                const int lengths[] = {0, 7, field.capacity / 3, field.capacity - 10, field.capacity + 1};
                const int length = lengths[random.bounded(5)];
                QByteArray text(length, 'x');
                const QByteArray word = Cp1252::fromUnicode(words[random.bounded(words.size())]);
                // Half the time, and only when it fits, the word replaces the end of the text, so
                // matches sit at the far end of long fields.
                if (length >= word.size() && random.bounded(2) == 0)
                    text.replace(length - word.size(), word.size(), word);
                std::memcpy(bytes.data() + field.offset, text.constData(), text.size());
                // A field of capacity + 1 bytes gets no terminator; the next field's bytes follow
                // directly.
                if (length <= field.capacity)
                    bytes[field.offset + length] = '\0';
            }
            archive.append(bytes);
        }
        archive.close();
    }
    // The typed words differ in case from the stored ones ("città" against "Città", "PEPE NERO"
    // against "pepe nero"), and a second filter of "x" also tests that every filter must hold.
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
        const ResultRows rows = ArchiveSearch::run(unsorted);
        const QStringList shown = texts(rows);
        for (int k = 0; k < rows.size(); ++k) {
            found.append(rows[k].number);
            const QString built =
                RowBuilder(layout, RowFormats::recipes()).build(Record(layout, archive.read(rows[k].number)));
            EXPECT_EQ(shown[k], built);
            // A row's length counts the characters of the text that RowBuilder makes for it.
            EXPECT_EQ(rows[k].length, built.size());
        }
        EXPECT_EQ(found, expected) << filters.first().typed.toStdString();
        // Each search must find at least one record, so the equality above is never a comparison
        // of two empty lists.
        EXPECT_FALSE(expected.isEmpty()) << filters.first().typed.toStdString();
        // Cut into parts scanned side by side, the scan lists the same rows in the same order.
        for (int parts : {2, 7}) {
            QList<int> inParts;
            // The third argument sets how many parts the archive is cut into for scanning; the
            // rows must come back in the same file order as a single scan.
            for (const ResultRow &row : ArchiveSearch::run(unsorted, {}, parts))
                inParts.append(row.number);
            EXPECT_EQ(inParts, expected) << parts << " parts";
        }
    }
    archive.close();
}

// An erased record (every field empty) is left out of every list, whether the scan reads the
// records whole or field by field; a record holding anything at all, in any one field the list
// never shows, is listed.
TEST_F(ArchiveSearchTest, OnlyRecordsWithEveryFieldEmptyAreLeftOut)
{
    // One archive kind: its file name, record layout and row format.
    struct Archive {
        const char *name;
        const RecordLayout &layout;
        const RowFormat &row;
    };
    const Archive archives[] = {
        {"recipes", recipeLayout(), RowFormats::recipes()},
        {"customers", customerLayout(), RowFormats::customers()},
        {"menus", menuLayout(), RowFormats::menus()},
    };
    for (const Archive &source : archives) {
        SCOPED_TRACE(source.name);
        const RecordLayout &layout = source.layout;
        const QString file = m_dir.filePath(QString::fromLatin1(source.name));
        QList<int> expected;
        {
            TArchivio archive(file, layout.size());
            // Text fields holding only blanks, tabs and line ends; this record is expected to be
            // left out just like the all-zero ones, while its flag fields stay unset.
            Record blanks(layout);
            for (const Field &field : layout.fields()) {
                if (field.kind == FieldKind::Text)
                    blanks.setText(field.name, QStringLiteral(" \t\r\n "));
            }
            archive.append(Record(layout).bytes());
            archive.append(blanks.bytes());
            // One record for each field, holding only that field: a set flag, or the text "x". The
            // number append returns for it is the record number the scan must list.
            for (const Field &field : layout.fields()) {
                Record only(layout);
                if (field.kind == FieldKind::Flag)
                    only.setFlag(field.name, true);
                else
                    only.setText(field.name, QStringLiteral("x"));
                expected.append(archive.append(only.bytes()));
            }
            // A trailing empty record checks that empty records are left out at the end of the
            // file too, not only at the start.
            archive.append(Record(layout).bytes());
            archive.close();
        }
        for (int parts : {1, 3}) {
            QList<int> found;
            // No filters, no required flag and no sorting, so the expected rows come in file
            // order.
            for (const ResultRow &row : ArchiveSearch::run({file, &layout, {}, {}, source.row, false}, {}, parts))
                found.append(row.number);
            EXPECT_EQ(found, expected) << parts << " parts";
        }
    }
}

TEST_F(ArchiveSearchTest, AWordNoArchiveCanHoldListsNothing)
{
    store({{"Pasta", "Primo"}});
    // A name with letters outside Windows-1252 can never be stored, so a filter holding it matches
    // no record.
    EXPECT_TRUE(ArchiveSearch::run(request({{QStringLiteral("Nome"), QStringLiteral("łódź")}})).isEmpty());
}

} // namespace

namespace {

// Rows of the texts given, numbered from 1 in their order, and their texts by number for the ties.
struct TextRows {
    // The texts by record number: texts[k] belongs to record k + 1.
    QStringList texts;
    // Counted across every call of the tie reader, so later sorts add to it.
    int read = 0; // texts asked for by the sort

    ResultRows rows() const
    {
        ResultRows rows;
        for (int k = 0; k < texts.size(); ++k)
            rows.append(ResultRow::listed(k + 1, texts[k]));
        return rows;
    }
    // The tie reader receives record numbers in ascending order and hands each text, with its
    // index, to `found`; it stops as soon as `found` returns false. `read` counts every text
    // handed over.
    ArchiveSearch::SortTies ties(bool checksTellTexts = true)
    {
        const auto readTexts = [this](const QList<int> &numbers, const ArchiveSearch::TextFound &found) {
            EXPECT_TRUE(std::is_sorted(numbers.begin(), numbers.end()));
            for (qsizetype k = 0; k < numbers.size(); ++k) {
                ++read;
                if (!found(k, texts.at(numbers[k] - 1)))
                    return;
            }
        };
        return {readTexts, checksTellTexts};
    }
    // The order of the rows as their texts alone give it.
    QList<int> expectedOrder() const
    {
        QList<int> numbers;
        for (int k = 0; k < texts.size(); ++k)
            numbers.append(k + 1);
        std::stable_sort(numbers.begin(), numbers.end(),
                         [this](int a, int b) { return SearchText::compareRows(texts[a - 1], texts[b - 1]) < 0; });
        return numbers;
    }
};

QList<int> numbersOf(const ResultRows &rows)
{
    QList<int> numbers;
    for (const ResultRow &row : rows)
        numbers.append(row.number);
    return numbers;
}

} // namespace

// A row holds its record number and the length of its text, not the text itself: 5 for "Pasta",
// 5000 for the long one.
TEST(ResultRows, HoldNoTextsWhateverTheRecordsHold)
{
    // A row is a few plain numbers: nothing it holds points at memory that grows with its text.
    EXPECT_TRUE(std::is_trivially_copyable_v<ResultRow>);
    EXPECT_LE(sizeof(ResultRow), 40u);
    const ResultRow shortRow = ResultRow::listed(1, QStringLiteral("Pasta"));
    const ResultRow longRow = ResultRow::listed(2, QString(5000, QLatin1Char('x')));
    EXPECT_EQ(shortRow.length, 5);
    EXPECT_EQ(longRow.length, 5000);
}

TEST(ResultRows, SortInTheOrderOfTheirTextsReadingOnlyTheTies)
{
    // A text exactly one sort key long, so the cases can put differences inside the key, just past
    // it, or several keys further on.
    const QString key(ResultRow::kKeyLength, QLatin1Char('k'));
    struct Case {
        const char *what;
        QStringList texts;
        // An upper bound on calls to the tie reader, not an exact count.
        int mostRead; // texts the sort may ask for
    };
    // Texts that differ within the key sort without reading anything; "pasta", "Pasta", "PASTA"
    // and "pastA" compare equal and keep numbers 1 to 4. Texts that agree over whole keys must be
    // read to order them.
    const Case cases[] = {
        {"keys alone", {QStringLiteral("zuppa"), QStringLiteral("Arrosto"), QStringLiteral("bignè"), QString()}, 0},
        {"a to z as A to Z, equal rows in file order",
         {QStringLiteral("pasta"), QStringLiteral("Pasta"), QStringLiteral("PASTA"), QStringLiteral("pastA")},
         0},
        {"texts ending inside the key and just past it",
         {key + QStringLiteral("a"), key, key.left(5), key + QStringLiteral("A"), key + QChar(u'\0')},
         4},
        {"ties over several keys told apart at the end",
         {key + key + key + QStringLiteral("b"), key + key + key + QStringLiteral("a"), key + key + key,
          key + key + QStringLiteral("Z"), key + key + key + QStringLiteral("b")},
         20},
        {"equal long texts, as empty records give, are never read", QStringList(500, key + key + key), 0},
    };
    for (const Case &c : cases) {
        TextRows rows{c.texts};
        ResultRows sorted = rows.rows();
        ArchiveSearch::sortRows(sorted, rows.ties());
        EXPECT_EQ(numbersOf(sorted), rows.expectedOrder()) << c.what;
        EXPECT_LE(rows.read, c.mostRead) << c.what;
        // Rows that show more than their record's text are told apart by reading them.
        ResultRows marked = rows.rows();
        // With the flag false, only the resulting order is checked, not how many texts were read.
        ArchiveSearch::sortRows(marked, rows.ties(false));
        EXPECT_EQ(numbersOf(marked), rows.expectedOrder()) << c.what;
    }
}

TEST(ResultRows, SortRandomTextsWithLongCommonStartsAsTheirTexts)
{
    // 2000 texts of zero to seven pieces, including empty ones, with case differences, an accented
    // letter and the euro sign. Many of them share long starts, so numerous ties must be settled
    // by reading.
    QRandomGenerator random(11);
    const QStringList pieces = {
        QStringLiteral("Ristorante "), QStringLiteral("ristorante "), QStringLiteral("Da "), QStringLiteral("Mario"),
        QStringLiteral("Maria"),       QStringLiteral("è"),           QStringLiteral(" "),   QStringLiteral("€")};
    TextRows rows;
    for (int k = 0; k < 2000; ++k) {
        QString text;
        const int count = random.bounded(8);
        for (int piece = 0; piece < count; ++piece)
            text += pieces[random.bounded(pieces.size())];
        rows.texts.append(text);
    }
    ResultRows sorted = rows.rows();
    ArchiveSearch::sortRows(sorted, rows.ties());
    EXPECT_EQ(numbersOf(sorted), rows.expectedOrder());
}

TEST(ResultRows, ACancelledSortReadsNothingAndLosesNoRow)
{
    const QString key(ResultRow::kKeyLength, QLatin1Char('k'));
    TextRows rows{{key + QStringLiteral("b"), key + QStringLiteral("a"), QStringLiteral("a")}};
    ResultRows sorted = rows.rows();
    // The sort is cancelled before it starts: no text is read, and each of the three rows is still
    // present, in whatever order.
    ArchiveSearch::sortRows(sorted, rows.ties(), [] { return true; });
    EXPECT_EQ(rows.read, 0);
    QList<int> numbers = numbersOf(sorted);
    std::sort(numbers.begin(), numbers.end());
    EXPECT_EQ(numbers, (QList<int>{1, 2, 3}));
}

TEST_F(ArchiveSearchTest, RowTextsOfAnArchiveCutShortAreEmpty)
{
    store({{"Pasta", "Primo"}, {"Risotto", "Primo"}, {"Zuppa", "Primo"}});
    const ResultRows rows = ArchiveSearch::run(request());
    ASSERT_EQ(rows.size(), 3);
    // Another program cuts the file in the middle of record 2 while the list is open.
    ASSERT_TRUE(QFile::resize(path(), recipeLayout().size() + 100));
    const QStringList shown = texts(rows);
    EXPECT_TRUE(shown[0].startsWith(QStringLiteral("Pasta")));
    EXPECT_EQ(shown[1], QString());
    EXPECT_EQ(shown[2], QString());
    // An archive that cannot be opened at all gives empty texts too.
    QFile::remove(path());
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(kRecipeArchiveName));
    // A folder at the path cannot be opened, yet the texts come back as three empty strings
    // instead of an exception, unlike a search.
    EXPECT_EQ(texts(rows), QStringList(3));
}

TEST_F(ArchiveSearchTest, TiesAreReadFromTheArchiveOneByOneOrInOnePass)
{
    // Two names agree past the sort key; the others tell the archive's size, and with it whether the
    // two are read one by one or in one pass over the file.
    for (int others : {0, 40}) {
        SCOPED_TRACE(others);
        QFile::remove(path());
        // Compared without regard to case, the names differ only in their last letter, 'o' against
        // 'a', so record 2 sorts first. The Zuppa records all sort after both.
        store({{"Ristorante Da Mario", "Primo"}, {"ristorante da Maria", "Primo"}});
        TArchivio archive(path(), recipeLayout().size());
        for (int k = 0; k < others; ++k)
            archive.append(recipe({"Zuppa", "Primo"}).bytes());
        archive.close();
        const QStringList sorted = names(ArchiveSearch::run(request()));
        // Both archive sizes must give the same order for the tied pair.
        EXPECT_EQ(sorted.mid(0, 2),
                  (QStringList{QStringLiteral("ristorante da Maria#2"), QStringLiteral("Ristorante Da Mario#1")}));
        EXPECT_EQ(sorted.size(), others + 2);
    }
}

TEST_F(ArchiveSearchTest, TrovaOverALongListFindsWhatReadingRowByRowFinds)
{
    // More rows than Trova reads one by one, so that a row far from the start is found in a pass
    // over the archive; the word lies in a few recipes spread over the list.
    {
        TArchivio archive(path(), recipeLayout().size());
        // Names run from "Ricetta 0001" to "Ricetta 0700"; " risotto" is appended to records 7,
        // 257 and 507, since only these leave 7 when divided by 250.
        for (int k = 1; k <= 700; ++k) {
            const QByteArray name = QStringLiteral("Ricetta %1%2")
                                        .arg(k, 4, 10, QLatin1Char('0'))
                                        .arg(k % 250 == 7 ? QStringLiteral(" risotto") : QString())
                                        .toUtf8();
            archive.append(recipe({name.constData(), "Primo"}).bytes());
        }
        archive.close();
    }
    SearchRequest reversed = request();
    reversed.sorted = false; // file order, so that list places and record numbers differ below
    ResultRows rows = ArchiveSearch::run(reversed);
    // After reversing, list position p holds record 700 - p: record 507 is at 193, 257 at 443, and
    // 7 at 693.
    std::reverse(rows.begin(), rows.end());
    const RowTexts texts(reversed);
    RowTexts::Reader reader(texts);
    const int count = static_cast<int>(rows.size());
    const ListFind::FirstHolding oneByOne =
        ListFind::oneByOne(count, [&](int row) { return reader.text(rows[row].number); });
    struct Case {
        int start;
        const char *wanted;
    };
    const Case cases[] = {{0, "risotto"},      {190, "risotto"},       {600, "risotto"},   {690, "ricetta 0001"},
                          {5, "ricetta 0001"}, {0, "nessuna ricetta"}, {300, "ricetta 0"}, {5, "ricetta 000"}};
    for (const Case &c : cases) {
        const QString wanted = QString::fromUtf8(c.wanted);
        // For each case, the search over the archive must give the same list position as the
        // reference.
        EXPECT_EQ(texts.firstHolding(rows, c.start, wanted), oneByOne(c.start, wanted)) << c.start << " " << c.wanted;
    }
    // A row whose record is gone is passed over.
    ASSERT_TRUE(QFile::resize(path(), qint64(recipeLayout().size()) * 600));
    EXPECT_EQ(texts.firstHolding(rows, 0, QStringLiteral("ricetta 0650")), -1);
    // Record 1 is still present, at list position 699.
    EXPECT_EQ(texts.firstHolding(rows, 0, QStringLiteral("ricetta 0001")), 699);
}
