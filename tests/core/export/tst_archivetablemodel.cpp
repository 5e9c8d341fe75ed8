/*
 * Checks the grid model that shows an archive as rows: a numbered first column followed by the
 * sheet's own columns, with its own headings and alignments. Each test writes a fixture archive
 * with writeArchive, builds an ArchiveTableModel from the sheet description of one kind, calls
 * load, and then reads cells back through data(). The tests cover a few cases: rows spread over
 * several blocks of kBlockRows, an archive that is missing, one that cannot be opened, and one
 * truncated after loading. The expected cell texts come from the hand-typed rows in the fixtures,
 * not from the program's writers.
 */
#include "sheetfixtures.h"

#include "core/export/archivetablemodel.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace SheetFixtures;

namespace {

// Reads the display text of one cell, because data() with no role argument asks for the display
// role.
QString cell(const ArchiveTableModel &model, int row, int column)
{
    return model.data(model.index(row, column)).toString();
}

// Recipes named by their number, so that every row tells where it came from.
QList<FieldValues> numberedRecipes(int count)
{
    // n starts at 1, so grid row r holds "Ricetta r+1" and the price "r+1,00". For example, row 0
    // shows "Ricetta 1" and "1,00", so a row read from the wrong record shows up at once.
    QList<FieldValues> records;
    for (int n = 1; n <= count; ++n)
        records.append({{QStringLiteral("Nome"), QStringLiteral("Ricetta %1").arg(n)},
                        {QStringLiteral("Prezzo"), QStringLiteral("%1,00").arg(n)}});
    return records;
}

TEST(ArchiveTableModel, NumberColumnThenTheSheetColumns)
{
    QTemporaryDir dir;
    const QString archive = dir.filePath(QStringLiteral("Clienti.pro"));
    writeArchive(archive, SheetKind::Customers, recordsOf(customerCases()));
    ArchiveTableModel model(sheetDescription(SheetKind::Customers));
    model.load(archive);

    ASSERT_EQ(model.rowCount(), 3);
    // 23 is the number column plus the 22 Customers columns, which span A to V in the workbook.
    ASSERT_EQ(model.columnCount(), 23);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), u"N.");
    EXPECT_EQ(model.headerData(5, Qt::Horizontal).toString(), QString::fromUtf8("Città"));
    const QList<RecordCase> cases = customerCases();
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(cell(model, row, 0), QString::number(row + 1));
        for (int column = 1; column < 23; ++column) {
            // The grid keeps the blank between an empty province and the town; only files trim it.
            EXPECT_EQ(cell(model, row, column).trimmed(), cases[row].expectedRow[column - 1])
                << cases[row].name << ", column " << column;
        }
    }
    // Row 1, column 5 is the second customer's town. Untrimmed, it still ends in the blank that
    // the export files drop.
    EXPECT_EQ(cell(model, 1, 5), QString::fromUtf8("Città di Castello "));
}

TEST(ArchiveTableModel, GridHeadingsAreTheGridsOwn)
{
    ArchiveTableModel model(sheetDescription(SheetKind::Quotes));
    // Grid headings may differ from the file headings. Grid column 7 is sheet column 6, because
    // column 0 holds the row number.
    EXPECT_EQ(model.headerData(7, Qt::Horizontal).toString(), u"Cognome e nome o ragione sociale Cliente");
    ArchiveTableModel recipes(sheetDescription(SheetKind::Recipes));
    // Grid column 9 is recipe sheet column 8, whose heading in the exported file is "Prezzo
    // porzione" and in the grid is only "Prezzo".
    EXPECT_EQ(recipes.headerData(9, Qt::Horizontal).toString(), u"Prezzo");
}

TEST(ArchiveTableModel, RowsAcrossBlocksComeFromTheirRecords)
{
    QTemporaryDir dir;
    const QString archive = dir.filePath(QStringLiteral("Ricettario.pro"));
    // Three full blocks plus five rows, so the archive fills four blocks and the last one is
    // partly empty.
    const int count = 3 * ArchiveTableModel::kBlockRows + 5;
    writeArchive(archive, SheetKind::Recipes, numberedRecipes(count));
    ArchiveTableModel model(sheetDescription(SheetKind::Recipes));
    model.load(archive);
    ASSERT_EQ(model.rowCount(), count);

    // Backwards, forwards and back again, as a user scrolls.
    for (int row : {count - 1, 0, ArchiveTableModel::kBlockRows - 1, ArchiveTableModel::kBlockRows,
                    2 * ArchiveTableModel::kBlockRows + 7, count - 1, 1}) {
        // Column 9 is the price, so this checks that the whole record came from the same place and
        // not only its name.
        EXPECT_EQ(cell(model, row, 1), QStringLiteral("Ricetta %1").arg(row + 1)) << "row " << row;
        EXPECT_EQ(cell(model, row, 9), QStringLiteral("%1,00").arg(row + 1)) << "row " << row;
    }
}

TEST(ArchiveTableModel, MissingArchiveIsCreatedEmpty)
{
    QTemporaryDir dir;
    const QString archive = dir.filePath(QStringLiteral("Menu.pro"));
    ArchiveTableModel model(sheetDescription(SheetKind::Menus));
    model.load(archive);
    EXPECT_EQ(model.rowCount(), 0);
    // 26 is the 25 Menus columns (A to Y in the workbook) plus the number column.
    EXPECT_EQ(model.columnCount(), 26);
    EXPECT_TRUE(QFile::exists(archive));
    EXPECT_EQ(QFile(archive).size(), 0);
}

TEST(ArchiveTableModel, ArchiveThatCannotBeOpenedLeavesTheGridEmpty)
{
    QTemporaryDir dir;
    const QString folderInstead = dir.filePath(QStringLiteral("Menu.pro"));
    ASSERT_TRUE(QDir().mkdir(folderInstead));
    ArchiveTableModel model(sheetDescription(SheetKind::Menus));
    model.load(folderInstead);
    EXPECT_EQ(model.rowCount(), 0);
}

TEST(ArchiveTableModel, ArchiveCutShortAfterLoadingShowsEmptyRows)
{
    QTemporaryDir dir;
    const QString archive = dir.filePath(QStringLiteral("Ricettario.pro"));
    writeArchive(archive, SheetKind::Recipes, numberedRecipes(4));
    ArchiveTableModel model(sheetDescription(SheetKind::Recipes));
    model.load(archive);
    // The file is truncated after load has counted the rows. The grid keeps its row count and
    // reads the fields again when asked.
    ASSERT_TRUE(QFile::resize(archive, 0));
    // The number column comes from the row index alone, so it still shows "3" even though the
    // record is gone.
    EXPECT_EQ(cell(model, 2, 0), u"3");
    EXPECT_EQ(cell(model, 2, 1), QString());
}

TEST(ArchiveTableModel, AmountsOfQuotesAreRightAligned)
{
    ArchiveTableModel model(sheetDescription(SheetKind::Quotes));
    QTemporaryDir dir;
    const QString archive = dir.filePath(QStringLiteral("2024.pre"));
    writeArchive(archive, SheetKind::Quotes, recordsOf(quoteCases()));
    model.load(archive);
    const auto alignment = [&model](int column) {
        // The mask drops any vertical alignment flag, so that only left or right is compared.
        return model.data(model.index(0, column), Qt::TextAlignmentRole).value<Qt::Alignment>()
            & Qt::AlignHorizontal_Mask;
    };
    EXPECT_EQ(alignment(1), Qt::AlignLeft);
    EXPECT_EQ(alignment(23), Qt::AlignRight); // TOTALE PREVENTIVO
    // Grid column 25 is the last Quotes column, Y in the workbook, which is not one of the
    // amounts.
    EXPECT_EQ(alignment(25), Qt::AlignLeft);
}

} // namespace
