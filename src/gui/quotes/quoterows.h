#pragma once

#include <QStackedWidget>

#include <array>

class FocusFrame;
class QCheckBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QToolButton;
class StatusHints;

// The controls of one article row of a quote.
struct QuoteRow {
    QLineEdit *quantity = nullptr;     // txtQuantNN
    QLineEdit *course = nullptr;       // txtCodiceNN
    QLineEdit *description = nullptr;  // txtDescNN
    QLineEdit *price = nullptr;        // txtPrezzoNN
    QLineEdit *discount = nullptr;     // txtPercScontoNN
    QLabel *amount = nullptr;          // txtImportoNN
    QCheckBox *exempt = nullptr;       // chkEsNN
    QToolButton *importDish = nullptr; // impMagNN
};

// The thirty article rows of a quote on six pages of five (grpPage01 ... grpPage06), one page on
// screen at a time, turned with the arrows at the ends of each page. Typing in a row's quantity,
// price or discount empties that row's amount at once and reports that the totals are stale.
class QuoteRowPages final : public QStackedWidget
{
    Q_OBJECT

public:
    static constexpr int kRowsPerPage = 5;
    static constexpr int kPageCount = 6;
    static constexpr int kRowCount = kRowsPerPage * kPageCount;

    QuoteRowPages(FocusFrame *focusFrame, StatusHints *hints, QWidget *parent);

    const QuoteRow &row(int number) const { return m_rows.at(number - 1); } // 1 ... 30
    int currentPage() const { return currentIndex() + 1; }
    void showPage(int page);   // 1 ... 6
    void turnToPage(int page); // shows it and puts the focus on its first quantity

signals:
    void figureTyped();

private:
    QWidget *buildPage(int page, StatusHints *hints);
    void addColumnTitles(QGridLayout *grid, QWidget *page);
    void addRow(QGridLayout *grid, int gridRow, int number, QWidget *page);
    void connectRow(QuoteRow &row, FocusFrame *focusFrame, StatusHints *hints);

    std::array<QuoteRow, kRowCount> m_rows;
};
