#pragma once

#include "core/search/archivesearch.h"

#include <QAbstractListModel>
#include <QListView>
#include <QSize>

// The rows of a search or list window, each with the number of the record it came from.
class ResultListModel final : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit ResultListModel(QObject *parent = nullptr);

    // Every row has the size given, so the view never measures rows one by one.
    void setRows(ResultRows rows, const QSize &rowSize);
    const ResultRows &rows() const { return m_rows; }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    ResultRows m_rows;
    QSize m_rowSize;
};

// The list `lstRecords`: one row of fixed-width text per record in Courier New 12, black on white
// whatever the desktop's style says, and rows far wider than the list, so long rows scroll sideways.
// A double click or Enter on a row asks for that row to be picked.
class ResultList final : public QListView
{
    Q_OBJECT

public:
    explicit ResultList(QWidget *parent = nullptr);

    void setRows(ResultRows rows);
    void clear() { setRows({}); }
    const ResultRows &rows() const { return m_model->rows(); }
    int count() const { return static_cast<int>(m_model->rows().size()); }

    int currentRow() const; // -1 when no row is current
    void setCurrentRow(int row);
    QStringList texts() const;

signals:
    void rowPicked(int row);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    ResultListModel *m_model;
};
