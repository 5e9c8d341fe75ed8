/*
 * A read-only table model over an archive. load counts the records and clears the cache. data
 * serves column 0 as the 1-based record number and the other columns from rowCells. rowCells finds
 * the row's block of kBlockRows rows through an LRU cache of at most kCachedBlocks blocks, which
 * readBlock fills on a miss by opening the archive.
 */
#include "core/export/archivetablemodel.h"

#include "core/records/archive.h"

#include <algorithm>

ArchiveTableModel::ArchiveTableModel(const SheetDescription &sheet, QObject *parent)
    : QAbstractTableModel(parent)
    , m_sheet(sheet)
{
}

void ArchiveTableModel::load(const QString &archivePath)
{
    // The reset tells views to drop every row and column before the count changes.
    beginResetModel();
    m_archivePath = archivePath;
    m_cache.clear();
    m_rows = 0;
    try {
        // The archive is opened only to count its records; a failure leaves zero rows.
        TArchivio archive(archivePath, m_sheet.layout->size());
        m_rows = archive.count();
        archive.close();
    } catch (const ArchiveError &) {
        m_rows = 0;
    }
    endResetModel();
}

int ArchiveTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int ArchiveTableModel::columnCount(const QModelIndex &parent) const
{
    // One column more than the sheet, for the record number.
    return parent.isValid() ? 0 : static_cast<int>(m_sheet.columns.size()) + 1;
}

QVariant ArchiveTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= columnCount())
        return QAbstractTableModel::headerData(section, orientation, role);
    return section == 0 ? QStringLiteral("N.") : m_sheet.columns[section - 1].gridHeader;
}

QVariant ArchiveTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows)
        return {};
    const int column = index.column();
    if (role == Qt::TextAlignmentRole) {
        // The record number lines up like the numbers it is.
        const bool right = column == 0 || m_sheet.columns[column - 1].alignment == CellAlignment::Right;
        // Column 0 is always right-aligned; the others follow their sheet column.
        return QVariant::fromValue(Qt::AlignVCenter | (right ? Qt::AlignRight : Qt::AlignLeft));
    }
    if (role != Qt::DisplayRole)
        return {};
    if (column == 0)
        return QString::number(index.row() + 1);
    const QStringList &cells = rowCells(index.row());
    return column - 1 < cells.size() ? cells[column - 1] : QString();
}

const QStringList &ArchiveTableModel::rowCells(int row) const
{
    static const QStringList kNoCells;
    // Blocks start at multiples of 64: row 130 lies in the block starting at 128, at offset 2.
    const Block &found = block(row - row % kBlockRows);
    const int offset = row - found.first;
    // A block cut short by a read error has fewer rows, and the missing ones show empty.
    return offset < found.rows.size() ? found.rows[offset] : kNoCells;
}

const ArchiveTableModel::Block &ArchiveTableModel::block(int first) const
{
    // Linear search, over at most kCachedBlocks entries.
    const auto cached =
        std::find_if(m_cache.begin(), m_cache.end(), [first](const Block &b) { return b.first == first; });
    if (cached != m_cache.end()) {
        // Moves the block found to the front and keeps the others in order, so the last block is
        // always the least recently used. The reference returned stays valid only until the next
        // lookup changes the cache.
        if (cached != m_cache.begin())
            std::rotate(m_cache.begin(), cached, cached + 1);
        return m_cache.front();
    }
    // Drops the least recently used block before a new one is added.
    if (m_cache.size() >= kCachedBlocks)
        m_cache.removeLast();
    m_cache.prepend(readBlock(first));
    return m_cache.front();
}

ArchiveTableModel::Block ArchiveTableModel::readBlock(int first) const
{
    Block block;
    block.first = first;
    // The last block stops at the record count: with 130 records, the block at 128 holds 2 rows.
    const int last = std::min(first + kBlockRows, m_rows);
    const SheetRowReader reader(m_sheet);
    try {
        TArchivio archive(m_archivePath, m_sheet.layout->size());
        for (int row = first; row < last; ++row) {
            // Archive records are numbered from 1.
            const QByteArray record = archive.read(row + 1);
            QStringList cells;
            reader.read(record.constData(), cells);
            block.rows.append(std::move(cells));
        }
        archive.close();
    } catch (const ArchiveError &) {
        // The rows read so far stay; the others show empty.
    }
    return block;
}
