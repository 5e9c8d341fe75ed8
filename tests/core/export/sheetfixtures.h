#pragma once

// Small archives for the export tests, and readers of what the exports wrote that do not go
// through the program's own writers: the HTML table is read by Qt's HTML importer, the workbook
// by unzip and an XML reader.

#include "core/export/sheetdescription.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <ostream>

// Readable failures: gtest shows texts as texts.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace SheetFixtures {

// Field name -> text; a flag field takes "Sì" or "No".
using FieldValues = QMap<QString, QString>;

// One record of an archive and the row its export must hold, typed out by hand.
struct RecordCase {
    const char *name;
    FieldValues fields;
    QStringList expectedRow;
};

QList<RecordCase> recipeCases();
QList<RecordCase> menuCases();
QList<RecordCase> customerCases();
QList<RecordCase> quoteCases();
QList<RecordCase> casesOf(SheetKind kind);

// The spreadsheet headings of each export, in order, as the files must show them.
QStringList expectedHeadings(SheetKind kind);
// 0-based columns whose cells are right-aligned in the HTML table.
QList<int> expectedRightColumns(SheetKind kind);

// Writes the records into a new archive file with the layout of `kind`.
void writeArchive(const QString &path, SheetKind kind, const QList<FieldValues> &records);
QList<FieldValues> recordsOf(const QList<RecordCase> &cases);

QByteArray readFile(const QString &path);
void writeFile(const QString &path, const QByteArray &bytes);

// Every row of the first table of an HTML document in Windows-1252, heading row first.
QList<QStringList> readHtmlTable(const QByteArray &bytes);
// The alignment ("left" or "right") of every data cell, row by row.
QList<QStringList> htmlCellAlignments(const QByteArray &bytes);

// A workbook read back: each cell's text, its kind and its number format.
struct WorkbookCell {
    enum class Kind { Empty, Text, Number } kind = Kind::Empty;
    QString text; // the string, or the number as written in the file
    double number = 0;
    QString numberFormat; // "General" when none
    bool bold = false;
};
struct Workbook {
    QString sheetName;
    QList<QList<WorkbookCell>> rows; // row 1 first
    QString frozenTopLeft;           // the first cell below a frozen pane, "" when none
    QString autoFilter;              // the filtered range, "" when none
    QList<double> columnWidths;      // in characters, as stored
};
// False (with a reason) when the file is no workbook that unzip can open.
bool readWorkbook(const QString &path, Workbook *workbook, QString *why);
bool unzipAvailable();

} // namespace SheetFixtures
