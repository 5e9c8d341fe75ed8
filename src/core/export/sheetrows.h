#pragma once

#include "core/export/sheetdescription.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>

// The cells of one record as the export window's grid shows them: one text per column, each
// field trimmed, the fields of a joined column separated by a blank. Line breaks and other control
// characters become blanks, so that every row stays on one line of the grid and of the file.
class SheetRowReader final
{
public:
    explicit SheetRowReader(const SheetDescription &sheet);

    // `record` holds one whole record of the sheet's layout; `cells` is resized to the columns.
    void read(const char *record, QStringList &cells) const;

private:
    QString fieldText(const char *record, int fieldIndex) const;

    const SheetDescription &m_sheet;
};

// A cell as it goes into a file: without the blanks the grid may show around it (a customer
// without province has a town followed by a blank).
QStringView exportedCell(QStringView gridCell);

// Hands out the rows of a sheet one at a time, in order; the visitor returns false to stop.
using RowVisitor = std::function<bool(const QStringList &cells)>;

class SheetRows
{
public:
    virtual ~SheetRows() = default;
    // How many rows forEach() will hand out at most, for progress reports.
    virtual int count() const = 0;
    // Throws ArchiveError when the rows cannot be read.
    virtual void forEach(const RowVisitor &visit) const = 0;
};

// The records of an archive file from the first one on, no more than `limit` of them: the rows
// that the grid shows. The file is opened for the length of forEach() only.
class ArchiveRows : public SheetRows
{
public:
    ArchiveRows(const SheetDescription &sheet, const QString &archivePath, int limit);

    int count() const override { return m_limit; }
    void forEach(const RowVisitor &visit) const override;

protected:
    // Adds cells of its own after the sheet's cells of record `number`, whose bytes are `record`.
    using RowCompletion = std::function<void(int number, const char *record, QStringList &cells)>;
    // Asked once the archive is open and rows are to be read, for the length of one forEach(); none
    // at first.
    virtual RowCompletion completion() const { return {}; }
    const QString &archivePath() const { return m_archivePath; }

private:
    const SheetDescription &m_sheet;
    QString m_archivePath;
    int m_limit;
};
