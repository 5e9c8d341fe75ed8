#pragma once

#include "core/records/recordlayout.h"

#include <QList>
#include <QString>

// A list row of the search and list windows, written as data: columns of fields and literal texts.
// A column with a width holds exactly that many characters (its text padded on the right with
// blanks or cut); a column without one is used as it stands. Field values are always trimmed.
struct RowPiece {
    QString literal; // text as it stands, blanks included
    QString field;   // or the trimmed value of this field

    static RowPiece text(const char *utf8) { return {QString::fromUtf8(utf8), {}}; }
    static RowPiece value(const char *fieldName) { return {{}, QString::fromLatin1(fieldName)}; }
};

struct RowColumn {
    QList<RowPiece> pieces;
    int width = 0;        // 0: neither padded nor cut
    QString caption = {}; // names the column in the header line above a list; empty for a literal
};

using RowFormat = QList<RowColumn>;

// The line above a list of rows that names their columns: each caption starts where its column
// starts, so in a fixed-width font it stands above the column. A caption is cut where it would
// run into the next one; captions after a column of no fixed width cannot be placed and are left out.
QString headerLine(const RowFormat &format);
// The characters every row of `format` takes before its first column of no fixed width.
int fixedLength(const RowFormat &format);

// Builds rows of one format from records of one layout, decoding only the fields it shows.
class RowBuilder final
{
public:
    RowBuilder(const RecordLayout &layout, const RowFormat &format);

    // `record` holds the layout's size in bytes.
    QString build(const char *record) const;
    QString build(const Record &record) const { return build(record.bytes().constData()); }

    // The fields that rows show, as indexes into the layout's fields.
    const QList<int> &fields() const { return m_fields; }

private:
    struct Piece {
        QString literal;
        int offset = -1; // of the field, or -1 for a literal
        int capacity = 0;
    };
    struct Column {
        QList<Piece> pieces;
        int width = 0;
    };

    void appendValue(QString &row, const char *field, int capacity) const;

    TextEncoding m_encoding;
    QList<Column> m_columns;
    QList<int> m_fields;
    int m_typicalLength = 0;
};
