#include "gui/search/resultlist.h"

#include "gui/widgets/eventhook.h"

#include <QFontMetrics>
#include <QKeyEvent>

#include <algorithm>

namespace {

// Rows are at least this wide, in pixels: wider than the list, as the rows are long.
constexpr int kMinimumRowWidth = 1600;

} // namespace

ResultListModel::ResultListModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

void ResultListModel::setRows(ResultRows rows, const QSize &rowSize)
{
    beginResetModel();
    m_rows = std::move(rows);
    m_rowSize = rowSize;
    endResetModel();
}

int ResultListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

QVariant ResultListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    switch (role) {
    case Qt::DisplayRole: return m_rows[index.row()].text;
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
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
        if (index.isValid())
            emit rowPicked(index.row());
    });
}

void ResultList::setRows(ResultRows rows)
{
    qsizetype longest = 0;
    for (const ResultRow &row : std::as_const(rows))
        longest = std::max(longest, row.text.size());
    // The font is fixed-width: the longest row in characters is the widest.
    const QFontMetrics metrics(font());
    const int widest = metrics.horizontalAdvance(QLatin1Char('M')) * static_cast<int>(longest) + 8;
    m_model->setRows(std::move(rows), QSize(std::max(kMinimumRowWidth, widest), metrics.height() + 2));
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
    if (index.isValid())
        scrollTo(index);
}

QStringList ResultList::texts() const
{
    QStringList texts;
    texts.reserve(m_model->rows().size());
    for (const ResultRow &row : m_model->rows())
        texts.append(row.text);
    return texts;
}

void ResultList::keyPressEvent(QKeyEvent *event)
{
    if (isEnterKey(event) && currentRow() >= 0) {
        emit rowPicked(currentRow());
        return;
    }
    QListView::keyPressEvent(event);
}
