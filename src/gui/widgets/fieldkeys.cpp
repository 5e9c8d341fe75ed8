/*
 * Keyboard and focus rules for the entry fields. NumberKeys filters a number field's key presses
 * itself, while onFieldExit and clickOnEnter go through EventHook. The typing limit is kept in the
 * field's typingLimit property, and maxLength is widened beyond it while the program shows a
 * longer text.
 */
#include "gui/widgets/fieldkeys.h"

#include "core/numbers/numbertext.h"
#include "gui/widgets/eventhook.h"

#include <QAbstractButton>
#include <QAction>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>

#include <algorithm>

namespace {

const char *const kTypingLimit = "typingLimit";

bool isEditingKey(int key)
{
    return key == Qt::Key_Backspace || key == Qt::Key_Delete || key == Qt::Key_Left || key == Qt::Key_Right
        || key == Qt::Key_Tab || key == Qt::Key_Backtab;
}

bool isAccepted(NumberKeys::Accepts accepts, QChar c)
{
    if (accepts == NumberKeys::Accepts::DigitsAndComma)
        return NumberText::isNumberKeyChar(c);
    return c >= u'0' && c <= u'9';
}

} // namespace

NumberKeys::NumberKeys(QWidget *field, Accepts accepts, QWidget *enterTarget)
    : QObject(field)
    , m_accepts(accepts)
    , m_movesOnEnter(enterTarget != nullptr)
    , m_enterTarget(enterTarget)
{
    field->installEventFilter(this);
}

bool NumberKeys::eventFilter(QObject *, QEvent *event)
{
    // Accepting the override turns a would-be shortcut into an ordinary key press, which the
    // checks below then judge, and returning true keeps the override from the field.
    if (event->type() == QEvent::ShortcutOverride && m_claimsShortcuts) {
        event->accept();
        return true;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    // It runs before any decision, so swallowed keys and Enter also drop the computed figures.
    if (m_onAnyKey)
        m_onAnyKey();
    const auto *keyEvent = static_cast<QKeyEvent *>(event);
    if (isEnterKey(event)) {
        // Returning false passes Enter on to the field and its other watchers.
        if (!m_movesOnEnter)
            return false;
        // If the target has been destroyed, Enter is still swallowed but the focus stays put.
        if (m_enterTarget)
            m_enterTarget->setFocus(Qt::OtherFocusReason);
        return true;
    }
    if (isEditingKey(keyEvent->key()))
        return false;
    // A character typed with a command modifier is a command, not a figure.
    const QString typed = keyEvent->text();
    const bool commandKey = keyEvent->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    // Keys without exactly one character of text, such as F5 or the Up arrow, are swallowed, so
    // "5" is typed while "a" and Ctrl+5 are not.
    return commandKey || typed.size() != 1 || !isAccepted(m_accepts, typed.front());
}

void onFieldExit(QWidget *field, std::function<void()> onExit)
{
    onFieldExit(field, field, std::move(onExit));
}

void onFieldExit(QWidget *field, QObject *context, std::function<void()> onExit)
{
    hookEvents(field, context, [onExit = std::move(onExit)](QEvent *event) {
        if (event->type() == QEvent::FocusOut) {
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            // These reasons mean the focus went to another window or to a popup or menu, not to
            // another control.
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                onExit();
        }
        // Returning false lets the field still receive its FocusOut.
        return false;
    });
}

bool isWindowKey(const QWidget *field, const QEvent *event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
        return false;
    // The whole key combination, modifiers included, must equal one of an enabled action's
    // shortcuts.
    const QKeySequence pressed(static_cast<const QKeyEvent *>(event)->keyCombination());
    const QList<QAction *> actions = field->window()->actions();
    return std::any_of(actions.cbegin(), actions.cend(), [&pressed](const QAction *action) {
        return action->isEnabled() && action->shortcuts().contains(pressed);
    });
}

void clickOnEnter(QAbstractButton *button)
{
    hookEvents(button, [button](QEvent *event) {
        if (!isEnterKey(event))
            return false;
        button->click();
        // Swallowing Enter stops the dialog or window from acting on it a second time.
        return true;
    });
}

void setTypingLimit(QLineEdit *field, int limit)
{
    // A valid property means the textChanged handler is already connected, so a repeated call only
    // updates the limit.
    const bool watched = field->property(kTypingLimit).isValid();
    field->setProperty(kTypingLimit, limit);
    // QLineEdit cuts its text down to maxLength, so with a limit of 20 and a 35-character text
    // maxLength becomes 35 and nothing is lost.
    field->setMaxLength(std::max(limit, int(field->text().size())));
    if (watched)
        return;
    QObject::connect(field, &QLineEdit::textChanged, field, [field](const QString &text) {
        const int typingLimit = field->property(kTypingLimit).toInt();
        // Once the text is shortened to the limit, for example from 35 to 20 characters, maxLength
        // returns to 20; the cursor is saved and restored around the change.
        if (text.size() > typingLimit || field->maxLength() == typingLimit)
            return;
        const int cursor = field->cursorPosition();
        field->setMaxLength(typingLimit);
        field->setCursorPosition(cursor);
    });
}

void setTextWhole(QLineEdit *field, const QString &text)
{
    const QVariant limit = field->property(kTypingLimit);
    // Widening happens before setText, or setText would cut the text to the current maxLength.
    if (limit.isValid())
        field->setMaxLength(std::max(limit.toInt(), int(text.size())));
    field->setText(text);
    field->setCursorPosition(0); // a text longer than the field shows from its start
}
