/*
 * Shared building blocks for the program's windows: free functions that size, place and paint
 * windows and build buttons, scroll areas and links with one look, and small QObject helpers that
 * watch other widgets through event filters. EnterChain, StatusHints and FocusFrame each install
 * themselves as the filter of the widgets handed to them, and only EnterChain ever consumes an
 * event, the Enter key. Their state lives in the filter object, or for FocusFrame in a dynamic
 * property on each field. LinkLabel and ClickableLabel turn releases (and, for the picture, Enter
 * or Space) into a clicked signal that makePictureLink ties to one action.
 */
#include "gui/widgets/formhelpers.h"

#include "gui/widgets/artwork.h"
#include "gui/widgets/eventhook.h"
#include "gui/widgets/fieldkeys.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QToolButton>

#include <algorithm>

// CustomizeWindowHint switches off the default title-bar buttons, so with only WindowTitleHint
// added the window shows a title and no close, minimise or maximise button.
Qt::WindowFlags fixedWindowFlags()
{
    return Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
}

Qt::WindowFlags fixedDialogFlags()
{
    return Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
}

QSize fittedToScreen(const QWidget *window, const QSize &wanted)
{
    // Room for the frame and the title bar that the desktop adds around the window.
    constexpr QSize kFrame(16, 40);
    const QWidget *owner = window->parentWidget();
    const QScreen *screen = owner ? owner->screen() : window->screen();
    if (!screen)
        return wanted;
    // boundedTo keeps the smaller value of each dimension: with 1366×728 available the limit is
    // 1350×688, so 676×598 stays as it is while 1400×800 becomes 1350×688.
    return wanted.boundedTo(screen->availableGeometry().size() - kFrame);
}

void centreOnScreen(QWidget *window)
{
    QWidget *owner = window->parentWidget();
    const QScreen *screen = owner ? owner->screen() : window->screen();
    if (!screen)
        return;
    // frameGeometry includes title bar and border, and move() positions that same outer rectangle,
    // so the whole decorated window is centred in the available area.
    QRect placed = window->frameGeometry();
    placed.moveCenter(screen->availableGeometry().center());
    window->move(placed.topLeft());
}

void paintTopDownGradient(QWidget *widget, const QGradientStops &stops)
{
    // A QPainter can open on a widget only during its paint event; the gradient runs down the y
    // axis, so stop 0 lands on row 0 and stop 1 on the last row at any height.
    QPainter painter(widget);
    QLinearGradient gradient(0, 0, 0, widget->height());
    gradient.setStops(stops);
    painter.fillRect(widget->rect(), gradient);
}

QScrollArea *scrolled(QWidget *page)
{
    auto *area = new QScrollArea(page->parentWidget());
    area->setObjectName(page->objectName() + QStringLiteral("Scorrimento"));
    area->setFrameShape(QFrame::NoFrame);
    // The page is stretched to fill the viewport but not below its minimum size; once the viewport
    // is smaller than that, scroll bars appear.
    area->setWidgetResizable(true);
    area->setFocusPolicy(Qt::NoFocus);
    // The selector reaches the area and the page inside the viewport; with both autofill flags
    // cleared, nothing paints over the window's background.
    area->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    area->viewport()->setAutoFillBackground(false);
    page->setAutoFillBackground(false);
    area->setWidget(page);
    return area;
}

void runModal(QDialog *window)
{
    // The attribute makes the dialog delete itself once closed, so after exec() returns the caller
    // must not keep the pointer.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->exec();
}

QToolButton *makeToolButton(QWidget *parent, const QString &objectName, const QString &artwork, const QString &caption,
                            int iconSize)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(objectName);
    button->setIcon(Artwork::icon(artwork));
    button->setIconSize(QSize(iconSize, iconSize));
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setCursor(Qt::PointingHandCursor);
    if (!caption.isEmpty()) {
        button->setText(caption);
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    }
    return button;
}

QToolButton *makePictureButton(QWidget *parent, const QString &objectName, const QString &artwork, int iconSize)
{
    auto *button = makeToolButton(parent, objectName, artwork, {}, iconSize);
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    return button;
}

void normaliseText(QLineEdit *field, std::function<QString(const QString &)> rule, NormaliseAfter after)
{
    const auto apply = [field, rule = std::move(rule)](const QString &text) {
        const QString wanted = rule(text);
        // Under AnyChange, setText below emits textChanged again with `wanted`; this check ends
        // that second call once `rule` gives back its own input.
        if (wanted == text)
            return;
        // Blanks dropped before the caret move it back with them.
        int leadingRemoved = 0;
        // With "  ab", caret at 4 and a rule that trims, two leading characters are counted and
        // the caret lands at 2, clamped to the new length.
        while (leadingRemoved < text.size() && text.at(leadingRemoved).unicode() <= 32)
            ++leadingRemoved;
        const int caret = std::clamp(field->cursorPosition() - leadingRemoved, 0, int(wanted.size()));
        field->setText(wanted);
        field->setCursorPosition(caret);
    };
    // textEdited comes only from the user's editing, never from setText, so with Typing the
    // program's own setText calls are left as they are.
    if (after == NormaliseAfter::Typing)
        QObject::connect(field, &QLineEdit::textEdited, field, apply);
    else
        QObject::connect(field, &QLineEdit::textChanged, field, apply);
}

EnterChain::EnterChain(QObject *parent)
    : QObject(parent)
{
}

void EnterChain::setChain(const QList<QWidget *> &fields, bool loop)
{
    // Pairs each field with the next: [a, b, c] gives a→b and b→c, plus c→a when looping; an empty
    // or one-field list adds nothing.
    for (int i = 0; i + 1 < fields.size(); ++i)
        addStep(fields[i], fields[i + 1]);
    if (loop && fields.size() > 1)
        addStep(fields.last(), fields.first());
}

void EnterChain::addStep(QWidget *from, QWidget *to)
{
    from->installEventFilter(this);
    m_steps.append(qMakePair(QPointer<QWidget>(from), QPointer<QWidget>(to)));
}

bool EnterChain::eventFilter(QObject *watched, QEvent *event)
{
    if (!isEnterKey(event))
        return false;
    // Steps are searched in the order added and the first from this field with a live target wins;
    // returning true keeps Enter from the field, while a field without such a step gets it as
    // usual.
    for (const auto &step : std::as_const(m_steps)) {
        if (step.first == watched && step.second) {
            step.second->setFocus(Qt::OtherFocusReason);
            return true;
        }
    }
    return false;
}

namespace {

// Whether a modal window that `window` (or one of its windows) owns is showing. Qt sends the Leave
// of the control under the mouse while such a window opens, before it counts as the active modal
// widget, so the windows themselves are asked.
bool modalOpenedOver(const QWidget *window)
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::any_of(windows.cbegin(), windows.cend(), [window](const QWidget *other) {
        if (other == window || !other->isVisible() || !other->isModal())
            return false;
        // Climbs every ancestor of the other window, so a box opened over a dialog that `window`
        // owns also counts.
        for (const QWidget *owner = other->parentWidget(); owner; owner = owner->parentWidget()) {
            if (owner->window() == window)
                return true;
        }
        return false;
    });
}

} // namespace

StatusHints::StatusHints(QLabel *statusLine)
    : QObject(statusLine)
    , m_statusLine(statusLine)
{
}

void StatusHints::add(QWidget *control, const QString &hint)
{
    control->setProperty("statusHint", hint);
    control->setAttribute(Qt::WA_Hover);
    control->installEventFilter(this);
}

bool StatusHints::eventFilter(QObject *watched, QEvent *event)
{
    if (!m_statusLine)
        return false;
    if (event->type() == QEvent::Enter) {
        // The mark is cleared on any Enter, so only the first Enter back on the covered control
        // skips writing its hint.
        const bool backFromModal = m_coveredByModal == watched;
        m_coveredByModal = nullptr;
        if (!backFromModal)
            m_statusLine->setText(watched->property("statusHint").toString());
    } else if (event->type() == QEvent::Leave) {
        auto *control = qobject_cast<QWidget *>(watched);
        // Hovering a save button shows its hint; its question box causes a Leave that marks the
        // button, and when the box closes the Enter on it leaves the line as the action set it.
        if (control && modalOpenedOver(control->window()))
            m_coveredByModal = watched;
        else
            m_statusLine->clear();
    }
    return false;
}

FocusFrame::FocusFrame(QObject *parent)
    : QObject(parent)
{
}

void FocusFrame::add(QWidget *field)
{
    field->installEventFilter(this);
}

QFrame *FocusFrame::frameFor(QWidget *field)
{
    // The frame is a sibling of the field kept in a dynamic property, so both share the parent's
    // coordinates; a field without a parent gets no frame.
    auto *frame = field->property("focusFrame").value<QFrame *>();
    if (!frame && field->parentWidget()) {
        frame = new QFrame(field->parentWidget());
        frame->setObjectName(QStringLiteral("focusFrame"));
        frame->setStyleSheet(
            QStringLiteral("QFrame#focusFrame { background: qradialgradient(cx:0.5, cy:0.5, radius:0.9, fx:0.5, fy:0.5,"
                           " stop:0.55 #FFFF00, stop:1 #FFFFFF); border-radius: 4px; }"));
        frame->hide();
        field->setProperty("focusFrame", QVariant::fromValue(frame));
    }
    return frame;
}

bool FocusFrame::eventFilter(QObject *watched, QEvent *event)
{
    auto *field = qobject_cast<QWidget *>(watched);
    const QEvent::Type type = event->type();
    if (!field
        || (type != QEvent::FocusIn && type != QEvent::FocusOut && type != QEvent::Move && type != QEvent::Resize))
        return false;
    QFrame *frame = frameFor(field);
    if (!frame)
        return false;
    if (type == QEvent::FocusOut) {
        frame->hide();
        return false;
    }
    // A field that moves with its window takes its frame along.
    if (type != QEvent::FocusIn && !frame->isVisible())
        return false;
    // A field at (10, 20) sized 100×24 gets a frame at (6, 16) sized 108×32.
    frame->setGeometry(field->geometry().adjusted(-4, -4, 4, 4));
    frame->show();
    // Stacked just under the field, so only the four-pixel ring around it shows.
    frame->stackUnder(field);
    return false;
}

QString focusFieldStyle(const QString &widgetClass, const QColor &background)
{
    // %1 appears twice and both take widgetClass; name() gives #rrggbb, so the default white
    // becomes #ffffff.
    return QStringLiteral("%1 { border: 1px solid #87CEEB; background: %2; padding: 1px 3px; }"
                          "%1:focus { background: #FFFF00; }")
        .arg(widgetClass, background.name());
}

LinkLabel::LinkLabel(const QString &text, QWidget *parent)
    : QLabel(text, parent)
{
    setCursor(Qt::PointingHandCursor);
    QFont underlined = font();
    underlined.setUnderline(true);
    setFont(underlined);
    showPressed(false);
}

void LinkLabel::showPressed(bool pressed)
{
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, pressed ? QColor(0xFF, 0xA5, 0x00) : QColor(0x00, 0x00, 0x8B));
    setPalette(palette);
}

void LinkLabel::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        showPressed(true);
    QLabel::mousePressEvent(event);
}

void LinkLabel::mouseReleaseEvent(QMouseEvent *event)
{
    // The colour resets on any release, but clicked fires only for a left release still inside the
    // label, so dragging off cancels.
    showPressed(false);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QLabel::mouseReleaseEvent(event);
}

void ClickableLabel::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QLabel::mouseReleaseEvent(event);
}

void ClickableLabel::keyPressEvent(QKeyEvent *event)
{
    if (isEnterKey(event) || event->key() == Qt::Key_Space) {
        emit clicked();
        return;
    }
    QLabel::keyPressEvent(event);
}

void ClickableLabel::paintEvent(QPaintEvent *event)
{
    QLabel::paintEvent(event);
    if (!hasFocus())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(palette().color(QPalette::Highlight), 3));
    // With a 3-pixel pen centred on the path, insetting by 1.5 keeps the whole stroke inside the
    // widget.
    painter.drawRoundedRect(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5), 6, 6);
}

PictureLink makePictureLink(QWidget *parent, const QString &pictureName, const QString &artwork,
                            const QString &linkName, const QString &text, const std::function<void()> &open)
{
    auto *picture = new ClickableLabel(parent);
    picture->setObjectName(pictureName);
    picture->setPixmap(Artwork::pixmap(artwork, QSize(28, 28)));
    picture->setCursor(Qt::PointingHandCursor);
    auto *link = new LinkLabel(text, parent);
    link->setObjectName(linkName);
    // `parent` is the context of both connections, so neither runs `open` once the parent is
    // destroyed.
    QObject::connect(picture, &ClickableLabel::clicked, parent, open);
    QObject::connect(link, &LinkLabel::clicked, parent, open);
    return {picture, link};
}

QPushButton *makePushButton(QWidget *parent, const QString &objectName, const QString &caption, int minimumWidth)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(objectName);
    button->setAutoDefault(false);
    // Enter presses the focused button as Space does; an Enter chain that leaves the button is
    // hooked after this and goes first.
    clickOnEnter(button);
    if (minimumWidth > 0)
        button->setMinimumWidth(minimumWidth);
    return button;
}

QPushButton *makeCloseButton(QDialog *dialog)
{
    auto *cmdChiudi = new QPushButton(QStringLiteral("Chiudi"), dialog);
    cmdChiudi->setObjectName(QStringLiteral("cmdChiudi"));
    cmdChiudi->setMinimumWidth(110);
    QObject::connect(cmdChiudi, &QPushButton::clicked, dialog, &QDialog::accept);
    return cmdChiudi;
}

BusyCursor::BusyCursor()
{
    // Override cursors stack, so nested BusyCursors each push one and the normal pointer returns
    // only when all of them are gone.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

BusyCursor::~BusyCursor()
{
    QGuiApplication::restoreOverrideCursor();
}
