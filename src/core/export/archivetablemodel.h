#pragma once

#include "core/export/sheetdescription.h"
#include "core/export/sheetrows.h"

#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <QStringList>

// The export window's grid over an archive file: column 0 holds the record number, the others the
// cells of the sheet's columns. Loading only counts the records; rows are read from the file in
// small blocks when the view asks for them, and a few blocks are kept, so that an archive of a
// hundred thousand records opens at once and never sits in memory. Every read opens the file and
// closes it again, as every other action does.
class ArchiveTableModel final : public QAbstractTableModel
{
    Q_OBJECT

public:
    ArchiveTableModel(const SheetDescription &sheet, QObject *parent = nullptr);

    // Counts the records of `archivePath`, creating the file empty when it is missing. An archive
    // that cannot be opened leaves the grid empty; a block that cannot be read shows empty rows.
    void load(const QString &archivePath);

    const SheetDescription &sheet() const { return m_sheet; }
    const QString &archivePath() const { return m_archivePath; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    static constexpr int kBlockRows = 64;
    static constexpr int kCachedBlocks = 16;

private:
    struct Block {
        int first = 0; // 0-based row of the first record in the block
        QList<QStringList> rows;
    };

    const QStringList &rowCells(int row) const;
    const Block &block(int first) const;
    Block readBlock(int first) const;

    const SheetDescription &m_sheet;
    QString m_archivePath;
    int m_rows = 0;
    mutable QList<Block> m_cache; // most recently used first
};
