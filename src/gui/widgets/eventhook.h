#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class QEvent;
class QMetaObject;
class QWidget;

// Routes the events of one object to a function, for as long as the object lives; the function
// returns true to swallow the event. The one way the windows watch a control's events.
//
// Like a connection's context, `context` is the object whose members the function uses (the
// window, usually). While the watched object or the context is being destroyed, events still
// arrive (a field loses the focus as its window goes), and the function must not run then: the
// hook stays quiet once either is no longer the kind of object it was when the hook was made.
class EventHook final : public QObject
{
public:
    EventHook(QObject *target, QObject *context, std::function<bool(QEvent *)> handler);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    const QMetaObject *m_targetType;
    QPointer<QObject> m_context;
    const QMetaObject *m_contextType;
    std::function<bool(QEvent *)> m_handler;
};

// Installs an EventHook on `target`; `context` defaults to the target itself.
void hookEvents(QObject *target, QObject *context, std::function<bool(QEvent *)> handler);
void hookEvents(QObject *target, std::function<bool(QEvent *)> handler);

// A key press of Return or of the keypad's Enter.
bool isEnterKey(const QEvent *event);

// Escape no longer closes the window: the small windows that close only through their own buttons.
void ignoreEscape(QWidget *window);
