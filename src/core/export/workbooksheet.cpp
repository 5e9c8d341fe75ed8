/*
 * Writes a sheet's rows into an xlsx workbook with libxlsxwriter, then copies the finished file
 * over the target. CellFormats creates four formats in the workbook. SheetWriter uses them to
 * write the heading row and page setup, then one row per record with amounts and dates typed where
 * they parse, and finally the autofilter over every written row. writeXlsx drives these steps in
 * that order and turns read failures, cancellation and library errors into an ExportResult.
 */
#include "core/export/sheetexport.h"

#include "core/numbers/formats.h"
#include "core/numbers/numbertext.h"
#include "core/records/archive.h"
#include "core/records/atomicfile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryFile>

#include <xlsxwriter.h>

#include <memory>

namespace {

// Progress is reported after rows 256, 512, 768 and so on.
constexpr int kRowsPerProgressReport = 256;
constexpr uint8_t kPaperA4 = 9;

// Frees the workbook on every early return; writeXlsx releases it only to hand it to
// workbook_close().
struct WorkbookFree {
    void operator()(lxw_workbook *workbook) const { lxw_workbook_free(workbook); }
};
using WorkbookHandle = std::unique_ptr<lxw_workbook, WorkbookFree>;

QString libraryError(lxw_error error)
{
    return QString::fromUtf8(lxw_strerror(error));
}

// The cell formats of one workbook; the workbook owns them.
struct CellFormats {
    // The format pointers stay valid while the workbook lives; it is closed only after the last
    // row is written.
    explicit CellFormats(lxw_workbook *workbook)
        : heading(workbook_add_format(workbook))
        , rightText(workbook_add_format(workbook))
        , amount(workbook_add_format(workbook))
        , date(workbook_add_format(workbook))
    {
        format_set_bold(heading);
        format_set_align(rightText, LXW_ALIGN_RIGHT);
        format_set_num_format(amount, "0.00");
        format_set_num_format(date, "dd/mm/yyyy");
    }

    lxw_format *heading;
    lxw_format *rightText;
    lxw_format *amount;
    lxw_format *date;
};

class SheetWriter final
{
public:
    SheetWriter(const SheetDescription &sheet, lxw_worksheet *worksheet, const CellFormats &formats)
        : m_sheet(sheet)
        , m_worksheet(worksheet)
        , m_formats(formats)
    {
    }

    void writeHeading()
    {
        for (qsizetype c = 0; c < m_sheet.columns.size(); ++c) {
            const SheetColumn &column = m_sheet.columns[c];
            const auto col = static_cast<lxw_col_t>(c);
            worksheet_set_column_pixels(m_worksheet, col, col, static_cast<uint32_t>(column.width), nullptr);
            // Each column's width is set in pixels before its heading is written as UTF-8 in bold.
            worksheet_write_string(m_worksheet, 0, col, column.sheetHeader.toUtf8().constData(), m_formats.heading);
        }
        // Freezes the heading row, so it stays visible while scrolling.
        worksheet_freeze_panes(m_worksheet, 1, 0);
        // Printed, the sheet runs across A4 pages lying down, each with the headings on top.
        worksheet_set_paper(m_worksheet, kPaperA4);
        worksheet_set_landscape(m_worksheet);
        worksheet_repeat_rows(m_worksheet, 0, 0);
    }

    // Row 1 of the sheet is the first record.
    void writeRow(lxw_row_t row, const QStringList &cells)
    {
        // Stops at whichever is shorter, the columns or the cells.
        for (qsizetype c = 0; c < m_sheet.columns.size() && c < cells.size(); ++c) {
            const QStringView text = exportedCell(cells[c]);
            // An empty cell is left unwritten rather than written as an empty string.
            if (!text.isEmpty())
                writeCell(row, static_cast<lxw_col_t>(c), m_sheet.columns[c], text);
        }
    }

    void finish(lxw_row_t lastRow)
    {
        const auto lastColumn = static_cast<lxw_col_t>(m_sheet.columns.size() - 1);
        // The filter covers the heading row down to the last written record, across every column.
        worksheet_autofilter(m_worksheet, 0, 0, lastRow, lastColumn);
    }

private:
    void writeCell(lxw_row_t row, lxw_col_t col, const SheetColumn &column, QStringView text)
    {
        // A text that is no number or no date (a menu price typed as "s.q.") stays a text.
        if (column.type == CellType::Amount) {
            if (const std::optional<double> value = NumberText::parseStored(text)) {
                worksheet_write_number(m_worksheet, row, col, *value, m_formats.amount);
                return;
            }
        } else if (column.type == CellType::Date) {
            const QDate date = Formats::parseDate(text.toString());
            // Only years from 1900 to 9999 become date cells; other dates are written as text.
            if (date.isValid() && date.year() >= 1900 && date.year() <= 9999) {
                lxw_datetime when{date.year(), date.month(), date.day(), 0, 0, 0.0};
                worksheet_write_datetime(m_worksheet, row, col, &when, m_formats.date);
                return;
            }
        }
        // Right alignment applies only to this text fallback; parsed amounts and dates use their
        // number formats.
        lxw_format *format = column.alignment == CellAlignment::Right ? m_formats.rightText : nullptr;
        worksheet_write_string(m_worksheet, row, col, text.toUtf8().constData(), format);
    }

    const SheetDescription &m_sheet;
    lxw_worksheet *m_worksheet;
    const CellFormats &m_formats;
};

} // namespace

namespace SheetExport {

ExportResult writeXlsx(const SheetDescription &sheet, const SheetRows &rows, const QString &path,
                       const ExportProgress &progress)
{
    // The library builds the workbook in files of its own, kept out of the program folder in the
    // system's folder for temporary files, where nothing is left to pile up if the program is
    // killed meanwhile; the finished workbook then replaces the target through the same door as
    // every other file.
    AtomicFile file(path);
    // Opening the target first means an unwritable destination fails before any work is done.
    if (!file.open())
        return {ExportResult::Status::Failed, file.errorString()};
    QTemporaryFile scratch(QDir(QDir::tempPath()).filePath(QStringLiteral("tavolenza-XXXXXX.xlsx")));
    if (!scratch.open())
        return {ExportResult::Status::Failed, scratch.errorString()};
    // Closed so that the library can write the file by its name; QTemporaryFile still removes it
    // when it goes out of scope.
    scratch.close();

    QByteArray scratchDir = QFile::encodeName(QDir::tempPath());
    // Constant-memory mode, with scratch files in the temporary folder: the library then needs the
    // rows in rising order, which the loop below keeps.
    lxw_workbook_options options{LXW_TRUE, scratchDir.data(), LXW_FALSE};
    WorkbookHandle workbook(workbook_new_opt(QFile::encodeName(scratch.fileName()).constData(), &options));
    if (!workbook)
        return {ExportResult::Status::Failed, QStringLiteral("cannot start the workbook")};
    lxw_worksheet *worksheet = workbook_add_worksheet(workbook.get(), sheet.worksheetName.toUtf8().constData());
    if (!worksheet)
        return {ExportResult::Status::Failed, QStringLiteral("cannot add the worksheet")};

    const CellFormats formats(workbook.get());
    SheetWriter writer(sheet, worksheet, formats);
    writer.writeHeading();
    // Row 0 holds the headings, and the pre-increment gives the first record row 1.
    lxw_row_t row = 0;
    bool cancelled = false;
    try {
        rows.forEach([&](const QStringList &cells) {
            writer.writeRow(++row, cells);
            // Returning false stops forEach(): a progress callback that refuses at row 512 ends
            // the export with 512 rows written, reported as Cancelled.
            if (progress && row % kRowsPerProgressReport == 0 && !progress(static_cast<int>(row)))
                cancelled = true;
            return !cancelled;
        });
    } catch (const ArchiveError &error) {
        return {ExportResult::Status::Unreadable, QString::fromStdString(error.what())};
    }
    if (cancelled)
        return {ExportResult::Status::Cancelled, {}};
    // With no records, lastRow is 0 and the filter covers the heading row alone.
    writer.finish(row);

    // Closing writes the file and frees the workbook, whatever the outcome.
    const lxw_error closed = workbook_close(workbook.release());
    if (closed != LXW_NO_ERROR)
        return {ExportResult::Status::Failed, libraryError(closed)};

    QFile workbookFile(scratch.fileName());
    // The scratch workbook is copied into the AtomicFile, and only commit() replaces the target.
    if (!workbookFile.open(QIODevice::ReadOnly) || !file.writeFrom(workbookFile) || !file.commit())
        return {ExportResult::Status::Failed, file.errorString()};
    return {ExportResult::Status::Written, {}};
}

} // namespace SheetExport
