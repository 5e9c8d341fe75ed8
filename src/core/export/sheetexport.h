#pragma once

#include "core/export/sheetdescription.h"
#include "core/export/sheetrows.h"

#include <QString>

#include <functional>

// Told how many rows are written so far, every few hundred rows; answering false abandons the
// export, and the previous file stays as it was.
using ExportProgress = std::function<bool(int rowsWritten)>;

struct ExportResult {
    // Unreadable: the archive could not be opened or read; nothing was written.
    enum class Status { Written, Failed, Unreadable, Cancelled };
    Status status = Status::Failed;
    QString error; // why it failed, in the words of the system

    bool written() const { return status == Status::Written; }
};

// Both files replace `path` whole or not at all: a failure at any point, reading the archive
// included, leaves the previous export untouched.
namespace SheetExport {

// The HTML table with the spreadsheet markup that office suites open as a worksheet: one line of
// Windows-1252 text, every cell escaped for HTML.
ExportResult writeXls(const SheetDescription &sheet, const SheetRows &rows, const QString &path,
                      const ExportProgress &progress = {});

// An Office Open XML workbook: amounts as numbers with two decimals, dates as dates, the heading
// row bold, frozen and filtered, the columns as wide as in the table.
ExportResult writeXlsx(const SheetDescription &sheet, const SheetRows &rows, const QString &path,
                       const ExportProgress &progress = {});

} // namespace SheetExport

// The pieces of the HTML table, for the writer and for those who want to look at them.
namespace HtmlSheet {

QByteArray head(const SheetDescription &sheet); // up to and including the heading row
void appendRow(QByteArray &out, const SheetDescription &sheet, const QStringList &cells);
QByteArray tail();

// Windows-1252 bytes of `text` with &, <, > and " written as HTML entities; a character outside
// the code page becomes '?'.
void appendEscaped(QByteArray &out, QStringView text);

} // namespace HtmlSheet
