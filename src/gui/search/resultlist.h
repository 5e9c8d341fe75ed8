#pragma once

#include "core/search/archivesearch.h"
#include "core/search/rowtexts.h"

#include <QAbstractListModel>
#include <QListView>
#include <QSize>

// The rows of a search or list window, each with the number of the record it came from. The texts
// are made from the records when the view asks for them, a stretch of rows around the one asked at
// a time, and only that stretch is kept.
class ResultListModel final : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit ResultListModel(QObject *parent = nullptr);

    // Every row has the size given, so the view never measures rows one by one.
    void setRows(ResultRows rows, RowTexts texts, const QSize &rowSize);
    const ResultRows &rows() const { return m_rows; }
    const RowTexts &texts() const { return m_texts; }
    QString text(int row) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    void readAround(int row) const;

    ResultRows m_rows;
    RowTexts m_texts;
    QSize m_rowSize;
    mutable int m_firstKept = 0;
    mutable QStringList m_kept; // the texts of the rows from m_firstKept on
};

// The list `lstRecords`: one row of fixed-width text per record in Courier New 12, black on white
// whatever the desktop's style says, and rows far wider than the list, so long rows scroll sideways.
// A double click or Enter on a row asks for that row to be picked.
class ResultList final : public QListView
{
    Q_OBJECT

public:
    explicit ResultList(QWidget *parent = nullptr);

    void setRows(ResultRows rows, RowTexts texts);
    void clear() { setRows({}, {}); }
    const ResultRows &rows() const { return m_model->rows(); }
    const RowTexts &rowTexts() const { return m_model->texts(); }
    int count() const { return static_cast<int>(m_model->rows().size()); }

    int currentRow() const; // -1 when no row is current
    void setCurrentRow(int row);
    // Every row's text, read from the archive: for short lists only.
    QStringList texts() const;

signals:
    void rowPicked(int row);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    ResultListModel *m_model;
};
