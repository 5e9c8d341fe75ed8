#pragma once

#include <QBrush>
#include <QColor>
#include <QLabel>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QAbstractButton;
class QDialog;
class QFrame;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QToolButton;
class QWidget;

// Window flags of the small fixed windows that close only through their own buttons.
Qt::WindowFlags fixedWindowFlags(); // top-level window, title only
Qt::WindowFlags fixedDialogFlags(); // dialog, title only

// `wanted`, made no larger than the screen `window` opens on (its owner's, for an owned window) leaves
// for a window inside its frame.
QSize fittedToScreen(const QWidget *window, const QSize &wanted);

// Places a window in the middle of the screen it is on (its owner's, for an owned window).
void centreOnScreen(QWidget *window);

// Fills the whole of `widget` with a gradient running from its top (stop 0) to its bottom (stop 1);
// called from the widget's paintEvent.
void paintTopDownGradient(QWidget *widget, const QGradientStops &stops);

// A scroll area without a frame holding `page`, which it stretches to fill it: where the screen is
// smaller than the page needs, the window scrolls instead of cutting its controls. The window's own
// background shows through.
QScrollArea *scrolled(QWidget *page);

// Shows a window made for one use modally over its owner; it is destroyed when it closes.
void runModal(QDialog *window);

// A picture button of a tool bar: icon from the artwork, a short caption under it.
QToolButton *makeToolButton(QWidget *parent, const QString &objectName, const QString &artwork,
                            const QString &caption = {}, int iconSize = 32);

// A push button of a dialog, at least `minimumWidth` wide when given. It is never the default
// button: a dialog makes its first push button the default one, which Enter in any field would press.
// Enter or Space on the focused button presses it.
QPushButton *makePushButton(QWidget *parent, const QString &objectName, const QString &caption, int minimumWidth = 0);

// A small picture button without caption (import arrows, erasers, check buttons).
QToolButton *makePictureButton(QWidget *parent, const QString &objectName, const QString &artwork, int iconSize = 20);

// Replaces a field's text by `rule(text)` after each change the user types (or after any change at
// all, values put there by the program included), keeping the caret where it was.
enum class NormaliseAfter { Typing, AnyChange };
void normaliseText(QLineEdit *field, std::function<QString(const QString &)> rule,
                   NormaliseAfter after = NormaliseAfter::Typing);

// The mouse pointer shows the program is busy for as long as the object lives: for work on the
// window's own thread that can take a moment on a large archive.
class BusyCursor final
{
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;
};

// Enter (Return or keypad Enter) in one field moves the focus to the next one of the chain; the
// last one goes back to the first when `loop` is set. The Enter key never reaches the fields.
class EnterChain final : public QObject
{
    Q_OBJECT
public:
    explicit EnterChain(QObject *parent);
    void setChain(const QList<QWidget *> &fields, bool loop = true);
    void addStep(QWidget *from, QWidget *to);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QList<QPair<QPointer<QWidget>, QPointer<QWidget>>> m_steps;
};

// The hint of the control under the mouse goes into the status line; leaving it empties the line.
// A modal window opened over the control (a question, an export window) takes the mouse away and
// gives it back without the user moving it: that neither empties the line nor writes the hint over
// what the action put there meanwhile ("File salvato: ...").
class StatusHints final : public QObject
{
    Q_OBJECT
public:
    explicit StatusHints(QLabel *statusLine);
    void add(QWidget *control, const QString &hint);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QLabel> m_statusLine;
    QPointer<QObject> m_coveredByModal; // the control a modal window was opened over
};

// A yellow frame, slightly larger than the field, shown behind it while it holds the focus.
class FocusFrame final : public QObject
{
    Q_OBJECT
public:
    explicit FocusFrame(QObject *parent);
    void add(QWidget *field);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QFrame *frameFor(QWidget *field);
};

// Style sheet for one-line fields: a sky-blue border, `background` normally, yellow while focused.
QString focusFieldStyle(const QString &widgetClass, const QColor &background = Qt::white);

// A text link drawn dark blue, orange while the mouse button is held on it.
class LinkLabel final : public QLabel
{
    Q_OBJECT
public:
    LinkLabel(const QString &text, QWidget *parent = nullptr);

    // Orange while held; a picture beside the link shows its own press on the link too.
    void showPressed(bool pressed);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
};

// A picture that reacts to a click like a button. Given a focus policy it also takes the focus, shows
// it with a frame, and Enter or Space presses it.
class ClickableLabel final : public QLabel
{
    Q_OBJECT
public:
    using QLabel::QLabel;

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
};

// A 28-pixel picture and a text link that both run `open` when clicked (a web site, a mail, a PDF).
struct PictureLink {
    ClickableLabel *picture;
    LinkLabel *link;
};
PictureLink makePictureLink(QWidget *parent, const QString &pictureName, const QString &artwork,
                            const QString &linkName, const QString &text, const std::function<void()> &open);

// The "Chiudi" button (cmdChiudi) of the information windows: it closes the dialog.
QPushButton *makeCloseButton(QDialog *dialog);
