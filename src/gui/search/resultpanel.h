#pragma once

#include "core/search/archivesearch.h"
#include "core/search/rowtexts.h"

#include <QWidget>

class ListHeader;
class QLabel;
class QLineEdit;
class QPushButton;
class ResultList;

// The result part shared by the search windows and the lists: the rows, Trova to step through the
// rows holding a word, Stampa to print them, Chiudi, and (in the search windows) the count.
class ResultPanel final : public QWidget
{
    Q_OBJECT

public:
    // The search windows show how many rows they found; the lists say that they are being filled.
    enum class Extra { Count, WaitLabel };

    ResultPanel(const QString &printTitle, Extra extra, QWidget *parent);

    ResultList *list() const { return m_lstRecords; }
    QLineEdit *findField() const { return m_txtTrova; }
    QLabel *waitLabel() const { return m_lblAttendere; } // null in the search windows
    // The line above the rows that names their columns.
    void setHeaderLine(const QString &text);

    // New rows, their texts made by `texts`, with the count text shown under them.
    void setRows(ResultRows rows, RowTexts texts, const QString &countText = {});
    // As the window is shown: nothing searched yet, the first row current, Trova's field empty.
    void startOver();

public slots:
    void btnTrovaClick();
    void btnStampaClick();

signals:
    void rowPicked(int row);
    void closeRequested();

private:
    QString m_printTitle;
    QString m_lastSearched;
    ResultList *m_lstRecords = nullptr;
    ListHeader *m_header = nullptr;
    QLineEdit *m_txtTrova = nullptr;
    QPushButton *m_btnTrova = nullptr;
    QLabel *m_lblTrovate = nullptr;
    QLabel *m_lblAttendere = nullptr;
};
