/*
 * Shows search results without making every row's text up front. ResultList works out one size for
 * all rows from the longest row and passes rows, texts and size to ResultListModel. The model
 * makes texts only for a stretch of kKeptRows rows around the row asked for, and replaces the
 * stretch when a row outside it is asked. A double click, or Enter on the current row, raises
 * rowPicked. texts() is the only path here that reads every row.
 */
#include "gui/search/resultlist.h"

#include "gui/widgets/eventhook.h"

#include <QFontMetrics>
#include <QKeyEvent>

#include <algorithm>

namespace {

// Rows are at least this wide, in pixels: wider than the list, as the rows are long.
constexpr int kMinimumRowWidth = 1600;
// The texts kept at a time: a few screens of rows, read with the archive opened once.
constexpr int kKeptRows = 256;

} // namespace

ResultListModel::ResultListModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

// The reset makes the view drop its row count and cached sizes. Emptying m_kept forces the next
// text() call to read again, so no text from the old rows survives.
void ResultListModel::setRows(ResultRows rows, RowTexts texts, const QSize &rowSize)
{
    beginResetModel();
    m_rows = std::move(rows);
    m_texts = std::move(texts);
    m_rowSize = rowSize;
    m_firstKept = 0;
    m_kept.clear();
    endResetModel();
}

QString ResultListModel::text(int row) const
{
    if (row < 0 || row >= m_rows.size())
        return {};
    // A row outside the kept stretch moves the stretch, and afterwards the row is always inside
    // it.
    if (row < m_firstKept || row >= m_firstKept + m_kept.size())
        readAround(row);
    return m_kept[row - m_firstKept];
}

// The view paints downwards, and scrolls both ways: the rows kept start a little above the one asked.
void ResultListModel::readAround(int row) const
{
    const int count = static_cast<int>(m_rows.size());
    // With 1000 rows, asking row 500 gives 500 - 64 = 436, inside [0, 744], so rows 436 to 691 are
    // kept. Row 10 clamps to 0. With 100 rows the upper bound is max(0, -156) = 0, so all 100 are
    // kept.
    m_firstKept = std::clamp(row - kKeptRows / 4, 0, std::max(0, count - kKeptRows));
    const int end = std::min(count, m_firstKept + kKeptRows);
    m_kept.clear();
    RowTexts::Reader reader(m_texts);
    for (int k = m_firstKept; k < end; ++k)
        m_kept.append(reader.text(m_rows[k].number));
}

int ResultListModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: only the invisible root has children.
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

QVariant ResultListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    switch (role) {
    case Qt::DisplayRole: return text(index.row());
    // Every row reports the same size, set in setRows, so no text is read to measure a row.
    case Qt::SizeHintRole: return m_rowSize;
    default: return {};
    }
}

ResultList::ResultList(QWidget *parent)
    : QListView(parent)
    , m_model(new ResultListModel(this))
{
    setObjectName(QStringLiteral("lstRecords"));
    setModel(m_model);
    // With uniform sizes and a single layout pass, the view takes one row's size for all of them
    // and asks no other row for its text.
    setUniformItemSizes(true);
    setLayoutMode(QListView::SinglePass);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setWordWrap(false);
    setTextElideMode(Qt::ElideNone);
    // The font and colours hold whatever the desktop's style would choose.
    QFont courier(QStringLiteral("Courier New"), 12);
    courier.setStyleHint(QFont::TypeWriter);
    setFont(courier);
    setStyleSheet(QStringLiteral("QListView#lstRecords { color: black; background: white; }"
                                 "QListView#lstRecords::item:selected { color: white; background: #0A246A; }"));
    // The signal carries the row's position in the list. The record number is looked up from
    // rows() by whoever picks.
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
        if (index.isValid())
            emit rowPicked(index.row());
    });
}

void ResultList::setRows(ResultRows rows, RowTexts texts)
{
    int longest = 0;
    for (const ResultRow &row : std::as_const(rows))
        longest = std::max(longest, row.length);
    // The font is fixed-width: the longest row in characters is the widest.
    const QFontMetrics metrics(font());
    // If 'M' is 10 px wide and the longest row has 120 characters, the width is 1208, so 1600 is
    // used. At 200 characters it is 2008.
    const int widest = metrics.horizontalAdvance(QLatin1Char('M')) * longest + 8;
    m_model->setRows(std::move(rows), std::move(texts),
                     QSize(std::max(kMinimumRowWidth, widest), metrics.height() + 2));
}

int ResultList::currentRow() const
{
    const QModelIndex index = currentIndex();
    return index.isValid() ? index.row() : -1;
}

void ResultList::setCurrentRow(int row)
{
    const QModelIndex index = m_model->index(row, 0);
    setCurrentIndex(index);
    // An out-of-range row gives an invalid index: the current row is cleared and nothing scrolls.
    if (index.isValid())
        scrollTo(index);
}

QStringList ResultList::texts() const
{
    QStringList texts;
    texts.reserve(m_model->rows().size());
    RowTexts::Reader reader(m_model->texts());
    // One reader serves the whole pass over every row, which is why this is meant only for short
    // lists.
    for (const ResultRow &row : m_model->rows())
        texts.append(reader.text(row.number));
    return texts;
}

void ResultList::keyPressEvent(QKeyEvent *event)
{
    // Enter with a current row picks it and does not reach QListView. Without a current row, the
    // key goes on as usual.
    if (isEnterKey(event) && currentRow() >= 0) {
        emit rowPicked(currentRow());
        return;
    }
    QListView::keyPressEvent(event);
}
