#include "gui/search/listheader.h"

#include <QListView>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>

ListHeader::ListHeader(QListView *list, QWidget *parent)
    : QWidget(parent)
    , m_list(list)
{
    setObjectName(QStringLiteral("lblIntestazione"));
    setFont(list->font());
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    connect(list->horizontalScrollBar(), &QScrollBar::valueChanged, this, qOverload<>(&QWidget::update));
}

void ListHeader::setText(const QString &text)
{
    m_text = text;
    setAccessibleName(text.simplified());
    setVisible(!text.isEmpty());
    update();
}

// The list draws an item's text inside the item by the style's focus-frame margin and one pixel
// more; the items start at the left of the viewport, inside the list's frame.
int ListHeader::textLeft() const
{
    if (!m_list)
        return 0;
    const int textMargin = m_list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_list) + 1;
    const int viewportLeft = m_list->mapTo(parentWidget(), m_list->viewport()->pos()).x() - x();
    return viewportLeft + textMargin - m_list->horizontalScrollBar()->value();
}

QSize ListHeader::sizeHint() const
{
    return {0, fontMetrics().height() + 6};
}

void ListHeader::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0xE4, 0xEB, 0xF3));
    painter.setPen(QColor(0x1F, 0x3A, 0x5F));
    painter.drawLine(rect().bottomLeft(), rect().bottomRight());
    painter.setPen(Qt::black);
    const QRect line(textLeft(), 0, fontMetrics().horizontalAdvance(m_text) + 1, height());
    painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, m_text);
}
