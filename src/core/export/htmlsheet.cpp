#include "core/export/sheetexport.h"

#include "core/records/archive.h"
#include "core/records/atomicfile.h"
#include "core/records/cp1252.h"

namespace {

// Bytes gathered before each write to the file.
constexpr qsizetype kChunkBytes = 256 * 1024;
constexpr int kRowsPerProgressReport = 256;

// clang-format off
const char kHeadStart[] =
    "<html xmlns:o=\"urn:schemas-microsoft-com:office:office\""
    " xmlns:x=\"urn:schemas-microsoft-com:office:excel\""
    " xmlns=\"http://www.w3.org/TR/REC-html40\">"
    "<head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">"
    "<!--[if gte mso 9]><xml><x:ExcelWorkbook><x:ExcelWorksheets><x:ExcelWorksheet><x:Name>";
const char kHeadEnd[] =
    "</x:Name><x:WorksheetOptions><x:Selected/><x:Panes><x:Pane><x:Number>1</x:Number>"
    "<x:ActiveRow>3</x:ActiveRow></x:Pane></x:Panes><x:ProtectContents>False</x:ProtectContents>"
    "<x:ProtectObjects>False</x:ProtectObjects><x:ProtectScenarios>False</x:ProtectScenarios>"
    "</x:WorksheetOptions></x:ExcelWorksheet></x:ExcelWorksheets></x:ExcelWorkbook></xml><![endif]-->"
    "</head><body><table x:str>";
const char kTail[] = "</table></body></html>";
// clang-format on

const char kLeftCell[] = "<td style=\"text-align: left;\">";
const char kRightCell[] = "<td style=\"text-align: right;\">";

} // namespace

namespace HtmlSheet {

void appendEscaped(QByteArray &out, QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        switch (c.unicode()) {
        case u'&': out.append("&amp;"); break;
        case u'<': out.append("&lt;"); break;
        case u'>': out.append("&gt;"); break;
        case u'"': out.append("&quot;"); break;
        default:
            // A surrogate pair is one character outside the code page: one '?'.
            if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
                ++i;
            out.append(Cp1252::fromUnicode(c));
        }
    }
}

QByteArray head(const SheetDescription &sheet)
{
    QByteArray out(kHeadStart);
    appendEscaped(out, sheet.worksheetName);
    out.append(kHeadEnd);
    out.append("<tr>");
    for (const SheetColumn &column : sheet.columns) {
        out.append("<td style=\"text-align: left; font-weight: bold;\" width=");
        out.append(QByteArray::number(column.width));
        out.append('>');
        appendEscaped(out, column.sheetHeader);
        out.append("</td>");
    }
    out.append("</tr>");
    return out;
}

void appendRow(QByteArray &out, const SheetDescription &sheet, const QStringList &cells)
{
    out.append("<tr>");
    for (qsizetype c = 0; c < sheet.columns.size(); ++c) {
        out.append(sheet.columns[c].alignment == CellAlignment::Right ? kRightCell : kLeftCell);
        if (c < cells.size())
            appendEscaped(out, exportedCell(cells[c]));
        out.append("</td>");
    }
    out.append("</tr>");
}

QByteArray tail()
{
    return QByteArray(kTail);
}

} // namespace HtmlSheet

namespace SheetExport {

ExportResult writeXls(const SheetDescription &sheet, const SheetRows &rows, const QString &path,
                      const ExportProgress &progress)
{
    AtomicFile file(path);
    if (!file.open())
        return {ExportResult::Status::Failed, file.errorString()};

    QByteArray chunk = HtmlSheet::head(sheet);
    chunk.reserve(kChunkBytes + 16 * 1024);
    bool writing = true;
    bool cancelled = false;
    int written = 0;
    try {
        rows.forEach([&](const QStringList &cells) {
            HtmlSheet::appendRow(chunk, sheet, cells);
            if (chunk.size() >= kChunkBytes) {
                writing = file.write(chunk);
                chunk.clear();
            }
            ++written;
            if (progress && written % kRowsPerProgressReport == 0 && !progress(written))
                cancelled = true;
            return writing && !cancelled;
        });
    } catch (const ArchiveError &error) {
        return {ExportResult::Status::Failed, QString::fromStdString(error.what())};
    }
    if (cancelled)
        return {ExportResult::Status::Cancelled, {}};
    chunk.append(HtmlSheet::tail());
    if (!writing || !file.write(chunk) || !file.commit())
        return {ExportResult::Status::Failed, file.errorString()};
    return {ExportResult::Status::Written, {}};
}

} // namespace SheetExport
