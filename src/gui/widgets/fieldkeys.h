#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class QAbstractButton;
class QLineEdit;
class QWidget;

// The key discipline of the number fields: every key press first runs `onAnyKey` (so figures
// computed from the field are dropped), Backspace, Delete, Left and Right edit as usual, the accepted
// characters are typed, and every other key is swallowed. Tab and Shift+Tab still move the focus, or
// the keyboard could never leave the field. Enter moves the focus to `enterTarget`; without one it is
// left to whatever else watches the field (its Enter chain or its window).
class NumberKeys final : public QObject
{
    Q_OBJECT
public:
    enum class Accepts { Digits, DigitsAndComma };

    NumberKeys(QWidget *field, Accepts accepts, QWidget *enterTarget = nullptr);
    void setOnAnyKey(std::function<void()> onAnyKey) { m_onAnyKey = std::move(onAnyKey); }
    // A field inside a window full of shortcuts claims them all, so that a key such as Ctrl+S is
    // judged here (and swallowed) instead of acting on the window while the user types a number.
    void claimShortcuts() { m_claimsShortcuts = true; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Accepts m_accepts;
    bool m_movesOnEnter;
    QPointer<QWidget> m_enterTarget;
    std::function<void()> m_onAnyKey;
    bool m_claimsShortcuts = false;
};

// Runs `onExit` when the focus moves from `field` to another control of the program. Activating
// another window or a menu is not leaving the field, so a message box never rewrites what it shows.
// `context` is the object whose members onExit uses (see EventHook); by default the field.
void onFieldExit(QWidget *field, QObject *context, std::function<void()> onExit);
void onFieldExit(QWidget *field, std::function<void()> onExit);

// True for a key press or shortcut override of a key that an action of `field`'s window is bound
// to (the workspaces' Ctrl+S, F1, ...): fields that claim every other key let these reach the window.
bool isWindowKey(const QWidget *field, const QEvent *event);

// Enter on a focused button presses it, as the keyboard user of these windows expects.
void clickOnEnter(QAbstractButton *button);

// The most characters the user may type into `field`. A longer text that the program puts there (a
// value read from a file) is shown and kept whole: the limit makes room for it, and comes back once
// the user has shortened the text to fit.
void setTypingLimit(QLineEdit *field, int limit);
// Puts `text` into `field` whole, however long it is; the typing limit stays for what is typed.
void setTextWhole(QLineEdit *field, const QString &text);
