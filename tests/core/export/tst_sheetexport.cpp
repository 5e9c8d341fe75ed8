/*
 * Tests the two spreadsheet exports, the one-line HTML table saved as .xls and the .xlsx workbook,
 * for each of the four archive kinds. Each test writes a fixture archive, exports it through an
 * ArchiveRows or another SheetRows source, and reads the file back with readers that are
 * independent of the program. These are Qt's HTML importer, unzip with an XML reader, or
 * LibreOffice when it is installed. Other tests check the exact bytes of a small HTML export,
 * texts that a spreadsheet might take for formulas or numbers, and the allergen columns added to
 * the recipe workbook. The last group checks that an export replaces the previous file only on
 * success: after a full disk, a read-only folder, an unreadable archive or a cancellation, the
 * previous file must remain and nothing else may be left in the folder.
 */
#include "archivetesthelpers.h"
#include "sheetfixtures.h"

#include "core/export/allergensheet.h"
#include "core/export/sheetexport.h"
#include "core/recipes/allergenarchive.h"
#include "core/recipes/reciperecord.h"
#include "core/records/archive.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>

using namespace SheetFixtures;

namespace {

// Qt's HTML importer needs the fonts of a GUI application.
class GuiEnvironment final : public ::testing::Environment
{
public:
    // QGuiApplication keeps references to argc and argv for its whole life, so both are static and
    // outlive the application object.
    void SetUp() override
    {
        static int argc = 1;
        static char name[] = "tst_sheetexport";
        static char *argv[] = {name, nullptr};
        m_app = std::make_unique<QGuiApplication>(argc, argv);
    }
    // The application is destroyed after the last test and before gtest tears down its own state.
    void TearDown() override { m_app.reset(); }

private:
    std::unique_ptr<QGuiApplication> m_app;
};
// gtest takes ownership of the environment. Registering it during static initialisation makes
// SetUp run before the first test.
const auto *const kGuiEnvironment = ::testing::AddGlobalTestEnvironment(new GuiEnvironment);

// The returned names become parameterised test names, so they must contain only letters and
// digits.
const char *kindName(SheetKind kind)
{
    switch (kind) {
    case SheetKind::Recipes: return "Recipes";
    case SheetKind::Menus: return "Menus";
    case SheetKind::Customers: return "Customers";
    case SheetKind::Quotes: return "Quotes";
    }
    // Reached only for a value outside the four enumerators.
    return "?";
}

// Which columns hold amounts and dates in the workbook, and the filtered range for the fixture.
struct WorkbookExpectation {
    // 0-based sheet columns, with no number column. For Quotes, columns 17 to 22 are amounts and
    // column 1 is a date.
    QList<int> amountColumns;
    QList<int> dateColumns;
    // The autofilter covers the heading row plus one row per record. Recipes has 13 columns (A to
    // M) and 3 records, so the range is A1:M4.
    const char *filterRange;
    // With no records, only the heading row is filtered, for example A1:M1.
    const char *emptyFilterRange;
};

WorkbookExpectation workbookExpectation(SheetKind kind)
{
    switch (kind) {
    case SheetKind::Recipes: return {{8}, {}, "A1:M4", "A1:M1"};
    case SheetKind::Menus: return {{4, 6, 8, 10, 12, 14, 16, 18, 20, 22}, {}, "A1:Y3", "A1:Y1"};
    case SheetKind::Customers: return {{}, {}, "A1:V4", "A1:V1"};
    case SheetKind::Quotes: return {{17, 18, 19, 20, 21, 22}, {1}, "A1:Y3", "A1:Y1"};
    }
    return {};
}

// A decimal-comma text read the plain way, independently of the program's number texts.
bool decimalComma(const QString &text, double *value)
{
    // The copy is needed because replace changes the string in place. "12,50" gives 12.5. "350
    // kcal" fails, so that cell is expected as text.
    bool ok = false;
    *value = QString(text).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    return ok;
}

double excelSerial(const QString &ddmmyyyy)
{
    // Counting from 30 December 1899 gives the serials that spreadsheets store for dates after
    // February 1900. For example, "01/02/2024" is 1 February 2024, which is 45323.
    return QDate(1899, 12, 30).daysTo(QDate::fromString(ddmmyyyy, QStringLiteral("dd/MM/yyyy")));
}

QStringList entriesOf(const QString &folder)
{
    // Hidden and system entries are listed too, so that a leftover temporary file whose name
    // starts with a dot is still counted.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

class SheetExportTest : public ::testing::TestWithParam<SheetKind>
{
protected:
    // The description is looked up again on each call, and the reference refers to a description
    // that the sheetDescription function keeps.
    const SheetDescription &sheet() const { return sheetDescription(GetParam()); }
    QString path(const QString &name) const { return m_dir.filePath(name); }
    QString archive() const { return path(QStringLiteral("archivio.pro")); }

    // The fixture archive of this kind, one record per case.
    int writeFixture()
    {
        // The count returned is the number of records the export must be asked for.
        const QList<RecordCase> cases = casesOf(GetParam());
        writeArchive(archive(), GetParam(), recordsOf(cases));
        return static_cast<int>(cases.size());
    }

    // Each test gets its own folder, which is removed together with everything in it when the
    // fixture is destroyed.
    QTemporaryDir m_dir;
};

TEST_P(SheetExportTest, XlsHoldsEveryRecordCellByCell)
{
    // ArchiveRows is given the record count, just as the grid would pass it.
    const int records = writeFixture();
    const QString target = path(sheet().xlsFileName());
    ASSERT_TRUE(SheetExport::writeXls(sheet(), ArchiveRows(sheet(), archive(), records), target).written());

    const QByteArray bytes = readFile(target);
    EXPECT_TRUE(bytes.startsWith("<html xmlns:o=")) << bytes.left(40).constData();
    EXPECT_TRUE(bytes.endsWith("</table></body></html>"));
    // CR and LF are both absent, so cells with memo lines must hold their breaks in some other
    // form.
    EXPECT_FALSE(bytes.contains('\n') || bytes.contains('\r')) << "the file is one line";
    EXPECT_TRUE(bytes.contains(QByteArray("<x:Name>" + sheet().worksheetName.toLatin1() + "</x:Name>")));

    // Qt's importer reads the first table back as texts, heading row first, so there is one row
    // more than there are records.
    const QList<QStringList> rows = readHtmlTable(bytes);
    ASSERT_EQ(rows.size(), records + 1);
    EXPECT_EQ(rows[0], expectedHeadings(GetParam()));
    const QList<RecordCase> cases = casesOf(GetParam());
    for (int r = 0; r < records; ++r)
        EXPECT_EQ(rows[r + 1], cases[r].expectedRow) << cases[r].name;

    const QList<int> right = expectedRightColumns(GetParam());
    // Only the data rows are returned, so their number equals the number of records.
    const QList<QStringList> alignments = htmlCellAlignments(bytes);
    ASSERT_EQ(alignments.size(), records);
    for (const QStringList &rowAlignments : alignments) {
        // Each data row has as many cells as there are headings, including cells that are empty.
        ASSERT_EQ(rowAlignments.size(), expectedHeadings(GetParam()).size());
        for (int c = 0; c < rowAlignments.size(); ++c)
            EXPECT_EQ(rowAlignments[c], right.contains(c) ? u"right" : u"left") << "column " << c;
    }
}

TEST_P(SheetExportTest, XlsxHoldsTheSameCellsWithNumbersAndDates)
{
    // The workbook can only be read back through unzip, so without it the test is skipped rather
    // than failed.
    if (!unzipAvailable())
        GTEST_SKIP() << "unzip is not installed: the workbook cannot be read back";
    const int records = writeFixture();
    const QString target = path(sheet().xlsxFileName());
    const ExportResult result = SheetExport::writeXlsx(sheet(), ArchiveRows(sheet(), archive(), records), target);
    ASSERT_TRUE(result.written()) << result.error.toStdString();

    Workbook book;
    QString why;
    ASSERT_TRUE(readWorkbook(target, &book, &why)) << why.toStdString();
    const WorkbookExpectation expected = workbookExpectation(GetParam());
    EXPECT_EQ(book.sheetName, sheet().worksheetName);
    EXPECT_EQ(book.frozenTopLeft, u"A2");
    EXPECT_EQ(book.autoFilter, QString::fromLatin1(expected.filterRange));
    // The row count includes the heading row.
    ASSERT_EQ(book.rows.size(), records + 1);

    const QStringList headings = expectedHeadings(GetParam());
    ASSERT_EQ(book.rows[0].size(), headings.size());
    // Every column stores a width. For example, a column 300 pixels wide should be stored as about
    // 300 / 7 ≈ 42.86.
    ASSERT_EQ(book.columnWidths.size(), headings.size());
    for (int c = 0; c < headings.size(); ++c) {
        EXPECT_EQ(book.rows[0][c].text, headings[c]);
        EXPECT_TRUE(book.rows[0][c].bold) << "heading " << c;
        // Stored in digit widths of the default font, seven pixels each, the cell padding included.
        EXPECT_NEAR(book.columnWidths[c] * 7, sheet().columns[c].width, 1.0) << "column " << c;
    }

    const QList<RecordCase> cases = casesOf(GetParam());
    for (int r = 0; r < records; ++r) {
        const QList<WorkbookCell> &cells = book.rows[r + 1];
        const QStringList &wanted = cases[r].expectedRow;
        for (int c = 0; c < wanted.size(); ++c) {
            // A row may end before the last column when its trailing cells are empty. A missing
            // cell counts as a default WorkbookCell, whose kind is Empty.
            const WorkbookCell cell = c < cells.size() ? cells[c] : WorkbookCell();
            const std::string where = std::string(cases[r].name) + ", column " + std::to_string(c);
            double number = 0;
            // The order of the checks decides the expected kind: empty text first, then date
            // columns, then amounts that parse with a decimal comma, then everything else as text.
            if (wanted[c].isEmpty()) {
                EXPECT_EQ(cell.kind, WorkbookCell::Kind::Empty) << where;
            } else if (expected.dateColumns.contains(c)) {
                EXPECT_EQ(cell.kind, WorkbookCell::Kind::Number) << where;
                EXPECT_EQ(cell.number, excelSerial(wanted[c])) << where;
                EXPECT_EQ(cell.numberFormat, u"dd/mm/yyyy") << where;
            } else if (expected.amountColumns.contains(c) && decimalComma(wanted[c], &number)) {
                EXPECT_EQ(cell.kind, WorkbookCell::Kind::Number) << where;
                EXPECT_DOUBLE_EQ(cell.number, number) << where;
                EXPECT_EQ(cell.numberFormat, u"0.00") << where;
            } else {
                EXPECT_EQ(cell.kind, WorkbookCell::Kind::Text) << where;
                EXPECT_EQ(cell.text, wanted[c]) << where;
            }
        }
    }
}

// The HTML part runs even without unzip. The skip further down stops only the workbook check.
TEST_P(SheetExportTest, EmptyArchiveGivesTheHeadingRowOnly)
{
    // With no records, the archive file is written but holds nothing.
    writeArchive(archive(), GetParam(), {});
    const ArchiveRows rows(sheet(), archive(), 0);
    const QString xls = path(sheet().xlsFileName());
    ASSERT_TRUE(SheetExport::writeXls(sheet(), rows, xls).written());
    const QList<QStringList> table = readHtmlTable(readFile(xls));
    ASSERT_EQ(table.size(), 1);
    EXPECT_EQ(table[0], expectedHeadings(GetParam()));

    if (!unzipAvailable())
        GTEST_SKIP() << "unzip is not installed: the workbook cannot be read back";
    const QString xlsx = path(sheet().xlsxFileName());
    ASSERT_TRUE(SheetExport::writeXlsx(sheet(), rows, xlsx).written());
    Workbook book;
    QString why;
    ASSERT_TRUE(readWorkbook(xlsx, &book, &why)) << why.toStdString();
    EXPECT_EQ(book.rows.size(), 1);
    EXPECT_EQ(book.autoFilter, QString::fromLatin1(workbookExpectation(GetParam()).emptyFilterRange));
}

TEST_P(SheetExportTest, TornTailIsNoRow)
{
    const int records = writeFixture();
    QFile file(archive());
    ASSERT_TRUE(file.open(QIODevice::Append));
    // The appended half record of 'x' bytes is too short to be a record, so it must not become a
    // row.
    file.write(QByteArray(sheet().layout->size() / 2, 'x'));
    file.close();

    const QString target = path(sheet().xlsFileName());
    // The grid counts the whole records; the export is asked for more and still finds only those.
    ASSERT_TRUE(SheetExport::writeXls(sheet(), ArchiveRows(sheet(), archive(), records + 1), target).written());
    // records + 1 is the heading row plus the complete records, even though the export was asked
    // for one row more.
    EXPECT_EQ(readHtmlTable(readFile(target)).size(), records + 1);
}

// Each test of SheetExportTest runs once for each of the four kinds, and the test names come from
// kindName.
INSTANTIATE_TEST_SUITE_P(EveryArchive, SheetExportTest,
                         ::testing::Values(SheetKind::Recipes, SheetKind::Menus, SheetKind::Customers,
                                           SheetKind::Quotes),
                         [](const ::testing::TestParamInfo<SheetKind> &kind) { return kindName(kind.param); });

// The recipe workbook ends with the allergens: the numbers, then one Sì/No column per allergen; a
// recipe not declared says so and leaves the fourteen empty.
TEST(RecipeWorkbook, EndsWithTheAllergenNumbersAndOneSiNoColumnPerAllergen)
{
    if (!unzipAvailable())
        GTEST_SKIP() << "unzip is not installed: the workbook cannot be read back";
    QTemporaryDir dir;
    const QString archive = dir.filePath(QStringLiteral("Ricettario.pro"));
    const QList<RecordCase> cases = recipeCases();
    // At least three recipes are needed: one with allergens, one with none and one never declared.
    ASSERT_GE(cases.size(), 3);
    writeArchive(archive, SheetKind::Recipes, recordsOf(cases));
    const QByteArray recipesBefore = readFile(archive);
    {
        TArchivio recipes(archive, recipeLayout().size());
        // Record numbers 1 and 2 here become workbook rows 1 and 2, the first two recipes. The
        // declarations are kept under dir.path() and are not written into the recipe archive.
        AllergenArchive::storeRecipe(recipes, dir.path(), 1, recipes.read(1), AllergenDeclaration::of({1, 7}));
        AllergenArchive::storeRecipe(recipes, dir.path(), 2, recipes.read(2), AllergenDeclaration::of({}));
        recipes.close();
    }
    ASSERT_EQ(readFile(archive), recipesBefore) << "declaring allergens leaves the recipe archive as it was";

    const SheetDescription &sheet = AllergenSheet::recipesWithAllergens();
    const QString target = dir.filePath(QStringLiteral("Ricettario.xlsx"));
    // The rows come from AllergenSheet::Rows, which adds the allergen cells after each recipe's
    // own cells.
    ASSERT_TRUE(SheetExport::writeXlsx(sheet, AllergenSheet::Rows(archive, int(cases.size())), target).written());
    Workbook book;
    QString why;
    ASSERT_TRUE(readWorkbook(target, &book, &why)) << why.toStdString();

    // first is the number of plain recipe columns, 13. The allergen list sits in column first, and
    // allergen n sits in column first + n.
    const int first = int(expectedHeadings(SheetKind::Recipes).size());
    // The 15 extra columns are the list column and the 14 allergen columns.
    ASSERT_EQ(book.rows[0].size(), first + 15);
    EXPECT_EQ(book.rows[0][first].text, QStringLiteral("Allergeni"));
    EXPECT_EQ(book.rows[0][first + 1].text, QStringLiteral("1 Glutine"));
    EXPECT_EQ(book.rows[0][first + 14].text, QStringLiteral("14 Molluschi"));
    const auto cellText = [&](int row, int column) {
        // Cells missing at the end of a row read as empty text, just as in the checks above.
        return column < book.rows[row].size() ? book.rows[row][column].text : QString();
    };
    // Recipe 1 declares 1 and 7, recipe 2 none, recipe 3 nothing at all.
    EXPECT_EQ(cellText(1, first), QStringLiteral("1, 7"));
    for (int number = 1; number <= 14; ++number) {
        EXPECT_EQ(cellText(1, first + number), number == 1 || number == 7 ? QStringLiteral("Sì") : QStringLiteral("No"))
            << number;
        EXPECT_EQ(cellText(2, first + number), QStringLiteral("No")) << number;
        // Recipe 3 has no declaration at all, so it leaves the fourteen cells empty instead of
        // "No".
        EXPECT_EQ(cellText(3, first + number), QString()) << number;
    }
    EXPECT_EQ(cellText(2, first), QStringLiteral("nessuno"));
    EXPECT_EQ(cellText(3, first), QStringLiteral("Allergeni non indicati"));
    // The recipe's own columns are those of the plain workbook.
    for (int c = 0; c < first; ++c)
        EXPECT_EQ(cellText(0, c), expectedHeadings(SheetKind::Recipes)[c]);
}

// The whole file of a small recipe archive, put together by hand from the file format.
TEST(HtmlSheetBytes, RecipeExportIsExactlyTheFormat)
{
    // The expected file below is built from the HTML format alone, independently of the program's
    // writers.
    QTemporaryDir dir;
    const QString archive = dir.filePath(QStringLiteral("Ricettario.pro"));
    const QList<RecordCase> cases = recipeCases();
    // Only the second and third recipe cases are exported, in that order.
    writeArchive(archive, SheetKind::Recipes, {cases[1].fields, cases[2].fields});
    const SheetDescription &sheet = sheetDescription(SheetKind::Recipes);
    const QString target = dir.filePath(QStringLiteral("Ricettario.xls"));
    ASSERT_TRUE(SheetExport::writeXls(sheet, ArchiveRows(sheet, archive, 2), target).written());

    // The expected ActiveRow value, 3, is the one written for this two-record export.
    QByteArray expected =
        "<html xmlns:o=\"urn:schemas-microsoft-com:office:office\" xmlns:x=\"urn:schemas-microsoft-com:office:excel\""
        " xmlns=\"http://www.w3.org/TR/REC-html40\">"
        "<head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">"
        "<!--[if gte mso 9]><xml><x:ExcelWorkbook><x:ExcelWorksheets><x:ExcelWorksheet>"
        "<x:Name>Archivio Ricette</x:Name>"
        "<x:WorksheetOptions><x:Selected/><x:Panes><x:Pane><x:Number>1</x:Number><x:ActiveRow>3</x:ActiveRow>"
        "</x:Pane></x:Panes><x:ProtectContents>False</x:ProtectContents><x:ProtectObjects>False</x:ProtectObjects>"
        "<x:ProtectScenarios>False</x:ProtectScenarios></x:WorksheetOptions></x:ExcelWorksheet>"
        "</x:ExcelWorksheets></x:ExcelWorkbook></xml><![endif]--></head><body><table x:str>";
    // Each pair holds a heading cell's width attribute and its heading, with letters as single
    // Windows-1252 bytes.
    const QList<QPair<int, QByteArray>> headings = {
        {300, "Nome pietanza"},
        {250, "Portata"},
        {250, "Nazionalit\xE0"},
        {250, "Difficolt\xE0"},
        {250, "Vino o bevanda abbinata"},
        {200, "Tempo occorrente"},
        {200, "Calorie"},
        {350, "Descrizione per menu"},
        {200, "Prezzo porzione"},
        {250, "Fonte ricetta"},
        {350, "Servizio in tavola"},
        {350, "Note"},
        {150, "Segnalata"},
    };
    // Heading cells are bold and left-aligned, and only they carry a width. Data cells carry none.
    expected += "<tr>";
    for (const auto &[width, heading] : headings)
        expected += "<td style=\"text-align: left; font-weight: bold;\" width=" + QByteArray::number(width) + ">"
            + heading + "</td>";
    expected += "</tr>";
    // String literals are split after a hex escape so that the following letter is not read as
    // part of the escape. Markup characters appear escaped as &amp;, &lt;, &gt; and &quot;.
    const QList<QList<QByteArray>> rows = {
        {"Pasta &amp; fagioli &lt;speciale&gt;", "Primo piatto", "", "", "", "", "",
         "Con &quot;cotiche&quot; &gt; 2 etti", "8,00", "", "", "spazi attorno", "No"},
        {"Cr\xE8me br\xFBl\xE9"
         "e",
         "Dessert", "Francese", "Difficolt\xE0 alta", "Passito di Pantelleria", "1 ora", "350 kcal",
         "Crema cotta \x80 6 \x97 ricetta \xAB"
         "classica\xBB",
         "6,00",
         "Cucina \xD1"
         "and\xFA",
         "Cocotte",
         "\x8C"
         "uvre",
         "S\xEC"},
    };
    for (const QList<QByteArray> &cells : rows) {
        expected += "<tr>";
        for (const QByteArray &cell : cells)
            expected += "<td style=\"text-align: left; mso-number-format:'\\@';\" sdnum=\"1040;0;@\">" + cell + "</td>";
        expected += "</tr>";
    }
    expected += "</table></body></html>";

    EXPECT_EQ(readFile(target), expected);
}

// Texts that a spreadsheet would otherwise take for formulas, numbers, dates or truth values.
const QStringList kTextsThatLookLikeOtherThings = {
    QStringLiteral("=1+1"),
    QStringLiteral("=HYPERLINK(\"http://example.com\";\"clic\")"),
    QStringLiteral("=WEBSERVICE(\"http://example.com\")"),
    QStringLiteral("+39 06 5551234"),
    QStringLiteral("-2+3"),
    QStringLiteral("@SUM(1;2)"),
    QStringLiteral("00184"),
    QStringLiteral("01234567890"),
    QStringLiteral("01/02/2024"),
    QStringLiteral("12,50"),
    QStringLiteral("50%"),
    QStringLiteral("1e5"),
    QStringLiteral("VERO"),
    QStringLiteral("TRUE"),
};

// One row of the texts above, as many as the sheet has columns, repeated in the next row shifted
// by one column so that every text also lands in a right-aligned column.
class TrickyRows final : public SheetRows
{
public:
    // columns is the width of the sheet the rows are for. Every row has exactly that many cells.
    explicit TrickyRows(int columns)
        : m_columns(columns)
    {
    }
    // Always two rows, whatever columns is set to.
    int count() const override { return 2; }
    void forEach(const RowVisitor &visit) const override
    {
        // The loop stops at the first visitor call that returns false, so the rows after it are
        // not produced.
        for (int row = 0; row < count(); ++row) {
            if (!visit(cells(row)))
                return;
        }
    }
    QStringList cells(int row) const
    {
        // The texts are reused cyclically. With 14 texts, row 0, column 14 starts again at "=1+1",
        // and row 1, column 0 gets the second text.
        QStringList cells;
        for (int c = 0; c < m_columns; ++c)
            cells << kTextsThatLookLikeOtherThings[(c + row) % kTextsThatLookLikeOtherThings.size()];
        return cells;
    }

private:
    int m_columns;
};

// Comma-separated values as LibreOffice writes them with every field quoted.
QList<QStringList> parseQuotedCsv(const QString &text)
{
    // Empty lines are skipped. A row is split only at commas outside quotes.
    QList<QStringList> rows;
    for (const QString &line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        QStringList cells;
        QString cell;
        bool quoted = false;
        for (qsizetype i = 0; i < line.size(); ++i) {
            const QChar c = line[i];
            // Inside quotes, a doubled quote stands for one quote character. For example, "a
            // ""b""","c" gives the cells a "b" and c.
            if (quoted && c == u'"' && i + 1 < line.size() && line[i + 1] == u'"') {
                cell += c;
                ++i;
            } else if (c == u'"') {
                quoted = !quoted;
            } else if (!quoted && c == u',') {
                cells << cell;
                cell.clear();
            } else if (c != u'\r') {
                cell += c;
            }
        }
        // The last cell of a line has no comma after it and is added here.
        cells << cell;
        rows << cells;
    }
    return rows;
}

// LibreOffice is the spreadsheet program most likely at hand; it is asked to read the file back.
TEST(HtmlSheetInOffice, EveryCellReadsBackAsTheTextItIs)
{
    const QString office = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (office.isEmpty())
        GTEST_SKIP() << "LibreOffice is not installed: the sheet cannot be read back";
    QTemporaryDir dir;
    // The Quotes sheet has both left and right columns, so the tricky texts reach both kinds of
    // cell.
    const SheetDescription &sheet = sheetDescription(SheetKind::Quotes); // left and right columns
    const TrickyRows rows(static_cast<int>(sheet.columns.size()));
    const QString target = dir.filePath(QStringLiteral("Preventivi.xls"));
    ASSERT_TRUE(SheetExport::writeXls(sheet, rows, target).written());

    const auto convert = [&](const QString &filter) {
        // A separate profile folder inside the temporary folder keeps LibreOffice off the user's
        // own profile.
        QProcess process;
        process.start(office,
                      {QStringLiteral("-env:UserInstallation=")
                           + QUrl::fromLocalFile(dir.filePath(QStringLiteral("profilo"))).toString(),
                       QStringLiteral("--headless"), QStringLiteral("--convert-to"), filter, QStringLiteral("--outdir"),
                       dir.filePath(QStringLiteral("letto")), target});
        // The wait is limited to 180000 ms, three minutes. A timeout or a non-zero exit code
        // counts as a failed conversion.
        return process.waitForFinished(180000) && process.exitCode() == 0;
    };
    // Every field quoted, UTF-8, the values as stored (a formula would give its result).
    ASSERT_TRUE(convert(QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76,1,,0,true,false,false,false")));
    // The flat XML document shows how each cell was typed, which the CSV file cannot show.
    ASSERT_TRUE(convert(QStringLiteral("fods")));
    const QByteArray csv = ArchiveTesting::fileBytes(dir.filePath(QStringLiteral("letto/Preventivi.csv")));
    const QByteArray document = ArchiveTesting::fileBytes(dir.filePath(QStringLiteral("letto/Preventivi.fods")));
    ASSERT_FALSE(csv.isEmpty());
    ASSERT_FALSE(document.isEmpty());

    const QList<QStringList> cells = parseQuotedCsv(QString::fromUtf8(csv));
    // Three rows: the headings and the two tricky rows.
    ASSERT_EQ(cells.size(), 3);
    EXPECT_EQ(cells[0], expectedHeadings(SheetKind::Quotes));
    EXPECT_EQ(cells[1], rows.cells(0));
    EXPECT_EQ(cells[2], rows.cells(1));
    // A formula cell carries table:formula, and a number cell carries office:value-type="float".
    // Either one means a text was not kept as text.
    EXPECT_FALSE(document.contains("table:formula")) << "a text was read as a formula";
    EXPECT_FALSE(document.contains("office:value-type=\"float\"")) << "a text was read as a number";
}

// The workbook stores texts as shared strings, never as formulas or numbers: so it must stay.
TEST(WorkbookTexts, EveryTextCellHoldsTheTextItIs)
{
    if (!unzipAvailable())
        GTEST_SKIP() << "unzip is not installed: the workbook cannot be read back";
    QTemporaryDir dir;
    // The Customers sheet has no amount or date columns, so every tricky text must come back as a
    // Text cell.
    const SheetDescription &sheet = sheetDescription(SheetKind::Customers); // texts only
    const TrickyRows rows(static_cast<int>(sheet.columns.size()));
    const QString target = dir.filePath(sheet.xlsxFileName());
    ASSERT_TRUE(SheetExport::writeXlsx(sheet, rows, target).written());
    Workbook book;
    QString why;
    ASSERT_TRUE(readWorkbook(target, &book, &why)) << why.toStdString();
    // The heading row plus the two rows of TrickyRows.
    ASSERT_EQ(book.rows.size(), 3);
    for (int r = 0; r < 2; ++r) {
        const QStringList wanted = rows.cells(r);
        ASSERT_EQ(book.rows[r + 1].size(), wanted.size());
        for (int c = 0; c < wanted.size(); ++c) {
            EXPECT_EQ(book.rows[r + 1][c].kind, WorkbookCell::Kind::Text) << "row " << r << ", column " << c;
            EXPECT_EQ(book.rows[r + 1][c].text, wanted[c]);
        }
    }
}

TEST(HtmlSheetBytes, CharacterOutsideTheCodePageBecomesAQuestionMark)
{
    QByteArray out;
    // Ω and the four-byte character each become a single "?", including the one made of two UTF-16
    // halves. The euro sign has a place in the code page and stays one byte.
    HtmlSheet::appendEscaped(out, u"Ω & \U0001F600 €");
    EXPECT_EQ(out, QByteArray("? &amp; ? \x80"));
}

// Replacing an export goes through a temporary file: the previous export survives every failure.
class ExportReplacementTest : public ::testing::TestWithParam<bool> // true: the workbook
{
protected:
    void SetUp() override
    {
        // The archive must exist before each test, and the previous export stands in the place of
        // the target file.
        writeArchive(m_archive, SheetKind::Recipes, recordsOf(recipeCases()));
        writeFile(target(), m_previous);
    }

    QString target() const { return m_dir.filePath(GetParam() ? m_sheet.xlsxFileName() : m_sheet.xlsFileName()); }
    // progress defaults to an empty callable, and both writers are given the same one.
    ExportResult exportFrom(const QString &archive, int rows, const ExportProgress &progress = {}) const
    {
        const ArchiveRows source(m_sheet, archive, rows);
        return GetParam() ? SheetExport::writeXlsx(m_sheet, source, target(), progress)
                          : SheetExport::writeXls(m_sheet, source, target(), progress);
    }
    void expectPreviousExportKept(const QStringList &entriesBefore) const
    {
        EXPECT_EQ(readFile(target()), m_previous);
        // Comparing the whole listing shows both that no temporary file is left and that nothing
        // was removed.
        EXPECT_EQ(entriesOf(m_dir.path()), entriesBefore) << "no temporary file is left behind";
    }

    // m_dir must be declared before m_archive, because m_archive is initialised from m_dir's path.
    QTemporaryDir m_dir;
    const SheetDescription &m_sheet = sheetDescription(SheetKind::Recipes);
    const QString m_archive = m_dir.filePath(QStringLiteral("Ricettario.pro"));
    const QByteArray m_previous = "the previous export";
};

TEST_P(ExportReplacementTest, ExportingAgainReplacesTheFile)
{
    ASSERT_TRUE(exportFrom(m_archive, 3).written());
    EXPECT_NE(readFile(target()), m_previous);
    // The two entries are the archive and the new export, so no temporary file remains.
    EXPECT_EQ(entriesOf(m_dir.path()).size(), 2) << "the archive and the export, nothing else";
}

TEST_P(ExportReplacementTest, FullDiskKeepsThePreviousExport)
{
    // A limit on the size of written files fails the writes the way a full disk does.
    writeArchive(m_archive, SheetKind::Recipes, QList<FieldValues>(2000, recipeCases()[0].fields));
    const QStringList before = entriesOf(m_dir.path());
    // Going over the file size limit raises SIGXFSZ, which would end the process. While it is
    // ignored, the writes fail instead.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit limited = saved;
    limited.rlim_cur = 4096;
    // The limit is set after the archive is written, so only the export's writes are affected.
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    const ExportResult result = exportFrom(m_archive, 2000);
    // The limit and the handler are restored before any check, so that gtest and later tests can
    // write freely.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_EQ(result.status, ExportResult::Status::Failed);
    EXPECT_FALSE(result.error.isEmpty());
    expectPreviousExportKept(before);
}

TEST_P(ExportReplacementTest, ReadOnlyFolderKeepsThePreviousExport)
{
    const QStringList before = entriesOf(m_dir.path());
    ExportResult result;
    {
        const ArchiveTesting::ReadOnlyFolder readOnly(m_dir.path());
        // The guard is scoped to the block, so the export runs without write access and the checks
        // after the block run as the original user.
        const ArchiveTesting::ActingAsNobody nobody; // root writes into read-only folders
        if (!nobody.ok())
            GTEST_SKIP() << "running as root, and this system does not let root act as the user nobody";
        // The read-only folder still allows reading the existing export.
        ASSERT_EQ(ArchiveTesting::fileBytes(target()), m_previous) << "the folder is readable, only not writable";
        result = exportFrom(m_archive, 3);
    }
    EXPECT_EQ(result.status, ExportResult::Status::Failed);
    EXPECT_FALSE(result.error.isEmpty());
    expectPreviousExportKept(before);
}

// Also when the grid is empty because the archive could not be read: that is no empty archive.
TEST_P(ExportReplacementTest, UnreadableArchiveKeepsThePreviousExport)
{
    const QString folderInstead = m_dir.filePath(QStringLiteral("cartella.pro"));
    ASSERT_TRUE(QDir().mkdir(folderInstead));
    const QStringList before = entriesOf(m_dir.path());
    // With a grid of 3 rows and with a grid of 0 rows, the unreadable archive must give
    // Unreadable. Zero rows must not be treated as an empty archive and written as a heading-only
    // file.
    for (const int gridRows : {3, 0}) {
        SCOPED_TRACE(gridRows);
        const ExportResult result = exportFrom(folderInstead, gridRows);
        EXPECT_EQ(result.status, ExportResult::Status::Unreadable);
        EXPECT_FALSE(result.error.isEmpty());
        expectPreviousExportKept(before);
    }
}

TEST_P(ExportReplacementTest, CancelledExportKeepsThePreviousExport)
{
    // 600 records are enough to reach the first progress report.
    writeArchive(m_archive, SheetKind::Recipes, QList<FieldValues>(600, recipeCases()[0].fields));
    const QStringList before = entriesOf(m_dir.path());
    QList<int> reports;
    // The callable receives the number of rows done so far, and returning false asks for the
    // export to stop.
    const ExportResult result = exportFrom(m_archive, 600, [&reports](int rows) {
        reports.append(rows);
        return false;
    });
    EXPECT_EQ(result.status, ExportResult::Status::Cancelled);
    // The first report comes after 256 rows, and returning false there cancels the export, so no
    // second report follows.
    EXPECT_EQ(reports, QList<int>{256});
    expectPreviousExportKept(before);
}

// false runs the HTML export and true runs the workbook, and the test names become Xls and Xlsx.
INSTANTIATE_TEST_SUITE_P(BothFormats, ExportReplacementTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool> &format) { return format.param ? "Xlsx" : "Xls"; });

} // namespace
