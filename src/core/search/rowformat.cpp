/*
 * Turns a row format into column pieces bound to field offsets, then builds each row straight from
 * record bytes. fixedLength and headerLine walk the format to place captions above the columns of
 * fixed width.
 */
#include "core/search/rowformat.h"

#include "core/records/cp1252.h"
#include "core/records/fieldbytes.h"

#include <algorithm>

RowBuilder::RowBuilder(const RecordLayout &layout, const RowFormat &format)
    : m_encoding(layout.encoding())
{
    for (const RowColumn &column : format) {
        Column compiled{{}, column.width};
        for (const RowPiece &piece : column.pieces) {
            if (piece.field.isEmpty()) {
                compiled.pieces.append({piece.literal});
                m_typicalLength += static_cast<int>(piece.literal.size());
                continue;
            }
            const Field &field = layout.field(piece.field);
            compiled.pieces.append({{}, field.offset, field.capacity});
            m_fields.append(layout.indexOf(piece.field));
            // m_typicalLength only sizes the reserve in build: literals and widths count as they
            // stand, and a field in a column without a width is guessed at 16 characters.
            m_typicalLength += column.width > 0 ? 0 : 16;
        }
        m_typicalLength += column.width;
        m_columns.append(compiled);
    }
}

QString RowBuilder::build(const char *record) const
{
    QString row;
    row.reserve(m_typicalLength);
    for (const Column &column : m_columns) {
        const qsizetype start = row.size();
        for (const Piece &piece : column.pieces) {
            if (piece.offset < 0)
                row += piece.literal;
            else
                appendValue(row, record + piece.offset, piece.capacity);
        }
        // A width of 10 pads "Torta" with five blanks and cuts a 14-character text to 10, counting
        // from the column's own start.
        if (column.width > 0) {
            const qsizetype end = start + column.width;
            if (row.size() > end)
                row.truncate(end);
            else
                row.resize(end, QLatin1Char(' '));
        }
    }
    return row;
}

// Appends the field's trimmed value, decoded straight into the row.
void RowBuilder::appendValue(QString &row, const char *field, int capacity) const
{
    const FieldBytes value = FieldBytes::stored(m_encoding, field, capacity).trimmed();
    const qsizetype at = row.size();
    // The row grows by one character per stored byte, each byte decoded through Windows-1252 in
    // place.
    row.resize(at + static_cast<qsizetype>(value.size()));
    QChar *out = row.data() + at;
    for (const char *byte = value.begin; byte < value.end; ++byte)
        *out++ = Cp1252::toUnicode(*byte);
}

namespace {

// The characters a column takes in every row, or -1 when that depends on the record.
int fixedLength(const RowColumn &column)
{
    if (column.width > 0)
        return column.width;
    int length = 0;
    for (const RowPiece &piece : column.pieces) {
        if (!piece.field.isEmpty())
            return -1;
        length += static_cast<int>(piece.literal.size());
    }
    return length;
}

} // namespace

int fixedLength(const RowFormat &format)
{
    int length = 0;
    for (const RowColumn &column : format) {
        const int columnLength = fixedLength(column);
        // Sums up to the first column of no fixed width: a column of width 30, then the literal "
        // | ", then a bare field column give 33.
        if (columnLength < 0)
            break;
        length += columnLength;
    }
    return length;
}

QString headerLine(const RowFormat &format)
{
    struct Placed {
        int at;
        QString caption;
    };
    QList<Placed> placed;
    int at = 0;
    for (const RowColumn &column : format) {
        // A column's caption is placed before its length is checked, so the first column of no
        // fixed width still gets its caption.
        if (!column.caption.isEmpty())
            placed.append({at, column.caption});
        const int length = fixedLength(column);
        if (length < 0)
            break;
        at += length;
    }
    QString line;
    for (int i = 0; i < placed.size(); ++i) {
        // Pads the line with blanks up to where the caption starts.
        line = line.leftJustified(placed[i].at, QLatin1Char(' '), true);
        QString caption = placed[i].caption;
        // Captions at 0 and 10 leave the first at most 9 characters, keeping a blank between them;
        // the last caption is never cut.
        if (i + 1 < placed.size())
            caption.truncate(std::max(0, placed[i + 1].at - placed[i].at - 1));
        line += caption;
    }
    return line;
}
