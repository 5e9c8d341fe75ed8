#pragma once

#include <QPointer>
#include <QWidget>

class QListView;

// The fixed line above a list's rows that names their columns: in the rows' font, its text starting
// where the rows' text starts and scrolling sideways with them.
class ListHeader final : public QWidget
{
    Q_OBJECT

public:
    ListHeader(QListView *list, QWidget *parent);

    void setText(const QString &text);
    const QString &text() const { return m_text; }
    // Where the text starts, in the header's own coordinates, with the list scrolled as it is.
    int textLeft() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPointer<QListView> m_list;
    QString m_text;
};
