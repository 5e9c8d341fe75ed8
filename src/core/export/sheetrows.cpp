/*
 * Turns raw fixed-size archive records into rows of grid cells, and walks an archive file to hand
 * those rows to a visitor. SheetRowReader decodes each column's fields through the sheet's layout.
 * ArchiveRows opens the archive, skips empty records, lets a subclass append cells, and stops at
 * the limit or when the visitor declines.
 */
#include "core/export/sheetrows.h"

#include "core/records/archive.h"
#include "core/records/textfields.h"

SheetRowReader::SheetRowReader(const SheetDescription &sheet)
    : m_sheet(sheet)
{
}

QString SheetRowReader::fieldText(const char *record, int fieldIndex) const
{
    const Field &field = m_sheet.layout->fields()[fieldIndex];
    // Decodes the field's full capacity of bytes, starting at its offset, in the layout's
    // encoding.
    QString text = TextFields::decode(m_sheet.layout->encoding(), record + field.offset, field.capacity);
    for (QChar &c : text) {
        if (c.unicode() < 32)
            c = QLatin1Char(' ');
    }
    return text;
}

void SheetRowReader::read(const char *record, QStringList &cells) const
{
    const QList<SheetColumn> &columns = m_sheet.columns;
    // The same list is reused from record to record; resizing it keeps one cell per column.
    cells.resize(columns.size());
    for (qsizetype c = 0; c < columns.size(); ++c) {
        const QList<int> &fields = columns[c].fields;
        // Every column has at least one field, since column() always appends the first.
        QString cell = fieldText(record, fields.first());
        for (qsizetype f = 1; f < fields.size(); ++f)
            cell += QLatin1Char(' ') + fieldText(record, fields[f]);
        cells[c] = std::move(cell);
    }
}

QStringView exportedCell(QStringView gridCell)
{
    return TextFields::trimmedView(gridCell);
}

ArchiveRows::ArchiveRows(const SheetDescription &sheet, const QString &archivePath, int limit)
    : m_sheet(sheet)
    , m_archivePath(archivePath)
    , m_limit(limit)
{
}

// The archive is opened also when the grid holds no rows: a grid left empty because the archive
// could not be read must not turn into an export of the heading row alone.
void ArchiveRows::forEach(const RowVisitor &visit) const
{
    TArchivio archive(m_archivePath, m_sheet.layout->size());
    // With no rows to hand out, the file is only opened and closed.
    if (m_limit <= 0) {
        archive.close();
        return;
    }
    const SheetRowReader reader(m_sheet);
    const RowCompletion complete = completion();
    QStringList cells;
    archive.scan([&](int number, const char *record) {
        // An empty record is skipped, yet it still counts against the limit, because the test uses
        // the record's number rather than the rows handed out.
        if (isEmptyRecord(*m_sheet.layout, record))
            return number < m_limit;
        reader.read(record, cells);
        if (complete)
            complete(number, record, cells);
        return visit(cells) && number < m_limit;
    });
    archive.close();
}
