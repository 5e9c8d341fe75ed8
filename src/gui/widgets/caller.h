#pragma once

#include <QString>

class QLabel;
class QWidget;

// Who opened a window that serves several openers, and in a numbered family which row: the window
// writes its result there. The windows show it as the text of their hidden label lblMemory
// ("ricette", "menu_04"), which is only ever written: the window decides by the typed value.
struct Caller {
    enum class Window {
        None,
        Avvio,        // the launcher (the year window before a year is opened)
        Ricette,      // the recipe workspace
        Menu,         // the menu workspace
        MenuDish,     // dish row `row` (1..10) of the menu workspace
        Fornitori,    // the customer workspace
        Preventivi,   // the quote workspace
        QuoteArticle, // article row `row` (1..30) of the quote workspace
    };

    Window window = Window::None;
    int row = 0;

    // The text lblMemory shows: "ricette", "menu_01" ... "menu_10", "pre_art_01" ... "pre_art_30".
    QString tag() const;
    // A window of a numbered family has a row; the others none.
    static bool hasRows(Window window);

    friend bool operator==(const Caller &a, const Caller &b) { return a.window == b.window && a.row == b.row; }
    friend bool operator!=(const Caller &a, const Caller &b) { return !(a == b); }
};

// The hidden label lblMemory of a window and the caller it stands for.
class CallerMemory final
{
public:
    explicit CallerMemory(QWidget *window, Caller initial = {});

    Caller caller() const { return m_caller; }
    Caller::Window window() const { return m_caller.window; }
    void set(Caller caller);

private:
    QLabel *m_lblMemory;
    Caller m_caller;
};
