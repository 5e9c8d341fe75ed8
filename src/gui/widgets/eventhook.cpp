#include "gui/widgets/eventhook.h"

#include <QKeyEvent>
#include <QWidget>

EventHook::EventHook(QObject *target, QObject *context, std::function<bool(QEvent *)> handler)
    : QObject(target)
    , m_targetType(target->metaObject())
    , m_context(context)
    , m_contextType(context->metaObject())
    , m_handler(std::move(handler))
{
    target->installEventFilter(this);
}

// An object being destroyed has already become its base class: its meta-object says so.
bool EventHook::eventFilter(QObject *watched, QEvent *event)
{
    if (!watched->metaObject()->inherits(m_targetType) || !m_context
        || !m_context->metaObject()->inherits(m_contextType))
        return false;
    return m_handler(event);
}

void hookEvents(QObject *target, QObject *context, std::function<bool(QEvent *)> handler)
{
    new EventHook(target, context, std::move(handler));
}

void hookEvents(QObject *target, std::function<bool(QEvent *)> handler)
{
    hookEvents(target, target, std::move(handler));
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
