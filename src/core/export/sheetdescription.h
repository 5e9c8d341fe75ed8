#pragma once

#include "core/records/recordlayout.h"

#include <QList>
#include <QString>

// What a cell holds once it reaches a workbook: spreadsheet programs sum and sort numbers and
// dates only when they are stored as such.
enum class CellType {
    Text,
    Amount, // a number text with a decimal comma, shown with two decimals
    Date,   // a "dd/mm/yyyy" text
};

enum class CellAlignment { Left, Right };

// One column of an export: its heading in the window's grid and in the sheet, its width in the
// sheet (pixels), and the record fields it shows. A column of several fields joins them with a
// blank, as the town and the province of a customer.
struct SheetColumn {
    QString gridHeader;
    QString sheetHeader;
    int width = 0;
    QList<int> fields; // indices in the record layout
    CellAlignment alignment = CellAlignment::Left;
    CellType type = CellType::Text;
};

enum class SheetKind { Recipes, Menus, Customers, Quotes };

// Everything that makes one archive's export window and files differ from the others'.
struct SheetDescription {
    SheetKind kind = SheetKind::Recipes;
    QString caption;      // its title
    QString archiveName;  // the archive in the program folder; empty for the quotes, whose
                          // year archive is the one the quote workspace has open
    QString fileBaseName; // "Ricettario" -> "Ricettario.xls" and "Ricettario.xlsx"
    QString worksheetName;
    QString guideTitle;
    QString guideText;
    const RecordLayout *layout = nullptr;
    QList<SheetColumn> columns;

    QString xlsFileName() const { return fileBaseName + QStringLiteral(".xls"); }
    QString xlsxFileName() const { return fileBaseName + QStringLiteral(".xlsx"); }
};

const SheetDescription &sheetDescription(SheetKind kind);

// The guide of an export window; `exportedData` says what its button exports.
QString exportGuideText(const QString &exportedData);
