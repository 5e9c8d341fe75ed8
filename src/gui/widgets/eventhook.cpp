#include "gui/widgets/eventhook.h"

#include <QKeyEvent>
#include <QWidget>

EventHook::EventHook(QObject *target, std::function<bool(QEvent *)> handler)
    : QObject(target)
    , m_handler(std::move(handler))
{
    target->installEventFilter(this);
}

bool EventHook::eventFilter(QObject *, QEvent *event)
{
    return m_handler(event);
}

void hookEvents(QObject *target, std::function<bool(QEvent *)> handler)
{
    new EventHook(target, std::move(handler));
}

bool isEnterKey(const QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent *>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

void ignoreEscape(QWidget *window)
{
    // A key the focused control leaves alone travels up to the window, which would close on Escape.
    hookEvents(window, [](QEvent *event) {
        return event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->matches(QKeySequence::Cancel);
    });
}
