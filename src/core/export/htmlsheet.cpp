#include "core/export/sheetexport.h"

#include "core/records/archive.h"
#include "core/records/atomicfile.h"
#include "core/records/cp1252.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// Every data cell is marked as text, for Excel in its style and for LibreOffice in the attribute
// that it reads: a field typed as "=1+1" or "=HYPERLINK(...)" stays that text instead of becoming a
// live formula, and a postcode or a phone number keeps its leading zeros.
const char kLeftCell[] = "<td style=\"text-align: left; mso-number-format:'\\@';\" sdnum=\"1040;0;@\">";
const char kRightCell[] = "<td style=\"text-align: right; mso-number-format:'\\@';\" sdnum=\"1040;0;@\">";
constexpr qsizetype kLongestEntity = 6; // "&quot;"

// Writes into memory already made room for; the caller allows for the longest output.
class ByteWriter final
{
public:
    explicit ByteWriter(char *at)
        : m_at(at)
    {
    }
    char *at() const { return m_at; }

    void put(QByteArrayView bytes)
    {
        std::memcpy(m_at, bytes.data(), static_cast<std::size_t>(bytes.size()));
        m_at += bytes.size();
    }

    // Each character becomes one Windows-1252 byte, or an entity for the four that HTML reserves.
    void putEscaped(QStringView text)
    {
        const char16_t *characters = text.utf16();
        const qsizetype size = text.size();
        qsizetype i = 0;
        while (i < size) {
            i = putPlainRun(characters, i, size);
            if (i < size)
                putOne(characters, i, size);
        }
    }

private:
    static const char *entityOf(char16_t c)
    {
        switch (c) {
        case u'&': return "&amp;";
        case u'<': return "&lt;";
        case u'>': return "&gt;";
        case u'"': return "&quot;";
        default: return nullptr;
        }
    }

    // Copies the plain ASCII characters from `i` on, eight at a time where the processor allows,
    // up to the first one that needs more; returns where it stopped.
    qsizetype putPlainRun(const char16_t *characters, qsizetype i, qsizetype size)
    {
#if defined(__SSE2__)
        const __m128i zero = _mm_setzero_si128();
        const __m128i aboveAscii = _mm_set1_epi16(static_cast<short>(0xFF80));
        const __m128i ampersand = _mm_set1_epi16(u'&');
        const __m128i less = _mm_set1_epi16(u'<');
        const __m128i greater = _mm_set1_epi16(u'>');
        const __m128i quote = _mm_set1_epi16(u'"');
        while (i + 8 <= size) {
            const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i *>(characters + i));
            const __m128i ascii = _mm_cmpeq_epi16(_mm_and_si128(chunk, aboveAscii), zero);
            const __m128i reserved =
                _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi16(chunk, ampersand), _mm_cmpeq_epi16(chunk, less)),
                             _mm_or_si128(_mm_cmpeq_epi16(chunk, greater), _mm_cmpeq_epi16(chunk, quote)));
            const int plain = _mm_movemask_epi8(_mm_andnot_si128(reserved, ascii));
            _mm_storel_epi64(reinterpret_cast<__m128i *>(m_at), _mm_packus_epi16(chunk, chunk));
            if (plain != 0xFFFF) {
                // Keep the plain characters before the first other one; it is written again below.
                const int run = __builtin_ctz(~plain) / 2;
                m_at += run;
                return i + run;
            }
            m_at += 8;
            i += 8;
        }
#endif
        while (i < size && characters[i] < 0x80 && !entityOf(characters[i]))
            *m_at++ = static_cast<char>(characters[i++]);
        return i;
    }

    // Writes the character at `i` (two code units for a surrogate pair) and moves past it.
    void putOne(const char16_t *characters, qsizetype &i, qsizetype size)
    {
        const char16_t c = characters[i++];
        if (c < 0x80) {
            if (const char *entity = entityOf(c))
                put(entity);
            else
                *m_at++ = static_cast<char>(c);
        } else if (c >= 0xA0 && c <= 0xFF) {
            *m_at++ = static_cast<char>(c); // the code page's upper half is Latin-1
        } else {
            // A surrogate pair is one character outside the code page: one '?'.
            if (QChar::isHighSurrogate(c) && i < size && QChar::isLowSurrogate(characters[i]))
                ++i;
            *m_at++ = Cp1252::fromUnicode(QChar(c));
        }
    }

    char *m_at;
};

// Makes room for `most` more bytes at the end of `out`, lets `write` fill them through a writer,
// and keeps what it wrote.
template <typename Write>
void appendBounded(QByteArray &out, qsizetype most, Write write)
{
    const qsizetype start = out.size();
    out.resize(start + most);
    ByteWriter writer(out.data() + start);
    write(writer);
    out.resize(writer.at() - out.constData());
}

} // namespace

namespace HtmlSheet {

void appendEscaped(QByteArray &out, QStringView text)
{
    appendBounded(out, text.size() * kLongestEntity, [text](ByteWriter &writer) { writer.putEscaped(text); });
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
    const qsizetype columns = sheet.columns.size();
    qsizetype most = qsizetype(sizeof "<tr></tr>");
    for (qsizetype c = 0; c < columns; ++c)
        most +=
            qsizetype(sizeof kRightCell + sizeof "</td>") + (c < cells.size() ? cells[c].size() : 0) * kLongestEntity;
    appendBounded(out, most, [&](ByteWriter &writer) {
        writer.put("<tr>");
        for (qsizetype c = 0; c < columns; ++c) {
            writer.put(sheet.columns[c].alignment == CellAlignment::Right ? QByteArrayView(kRightCell)
                                                                          : QByteArrayView(kLeftCell));
            if (c < cells.size())
                writer.putEscaped(exportedCell(cells[c]));
            writer.put("</td>");
        }
        writer.put("</tr>");
    });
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
    // Room for the largest row beyond a full chunk, so that rows never move the buffer.
    chunk.reserve(kChunkBytes + 128 * 1024);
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
        return {ExportResult::Status::Unreadable, QString::fromStdString(error.what())};
    }
    if (cancelled)
        return {ExportResult::Status::Cancelled, {}};
    chunk.append(HtmlSheet::tail());
    if (!writing || !file.write(chunk) || !file.commit())
        return {ExportResult::Status::Failed, file.errorString()};
    return {ExportResult::Status::Written, {}};
}

} // namespace SheetExport
