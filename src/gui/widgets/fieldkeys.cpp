#include "gui/widgets/fieldkeys.h"

#include <QAbstractButton>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QWidget>

namespace {

bool isEnter(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

bool isEditingKey(int key)
{
    return key == Qt::Key_Backspace || key == Qt::Key_Delete || key == Qt::Key_Left || key == Qt::Key_Right
        || key == Qt::Key_Tab || key == Qt::Key_Backtab;
}

bool isAccepted(NumberKeys::Accepts accepts, QChar c)
{
    const bool digit = c >= u'0' && c <= u'9';
    return digit || (accepts == NumberKeys::Accepts::DigitsAndComma && c == u',');
}

class ExitWatcher final : public QObject
{
public:
    ExitWatcher(QWidget *field, std::function<void()> onExit)
        : QObject(field)
        , m_onExit(std::move(onExit))
    {
        field->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::FocusOut) {
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                m_onExit();
        }
        return false;
    }

private:
    std::function<void()> m_onExit;
};

class EnterClicks final : public QObject
{
public:
    explicit EnterClicks(QAbstractButton *button)
        : QObject(button)
    {
        button->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress || !isEnter(static_cast<QKeyEvent *>(event)->key()))
            return false;
        static_cast<QAbstractButton *>(watched)->click();
        return true;
    }
};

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
    if (event->type() == QEvent::ShortcutOverride && m_claimsShortcuts) {
        event->accept();
        return true;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    if (m_onAnyKey)
        m_onAnyKey();
    const auto *keyEvent = static_cast<QKeyEvent *>(event);
    if (isEnter(keyEvent->key())) {
        if (!m_movesOnEnter)
            return false;
        if (m_enterTarget)
            m_enterTarget->setFocus(Qt::OtherFocusReason);
        return true;
    }
    if (isEditingKey(keyEvent->key()))
        return false;
    // A character typed with a command modifier is a command, not a figure.
    const QString typed = keyEvent->text();
    const bool commandKey = keyEvent->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    return commandKey || typed.size() != 1 || !isAccepted(m_accepts, typed.front());
}

void onFieldExit(QWidget *field, std::function<void()> onExit)
{
    new ExitWatcher(field, std::move(onExit));
}

void clickOnEnter(QAbstractButton *button)
{
    new EnterClicks(button);
}
