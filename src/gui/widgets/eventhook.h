#pragma once

#include <QObject>

#include <functional>

class QEvent;
class QWidget;

// Routes the events of one object to a function, for as long as the object lives; the function
// returns true to swallow the event. The one way the windows watch a control's events.
class EventHook final : public QObject
{
public:
    EventHook(QObject *target, std::function<bool(QEvent *)> handler);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::function<bool(QEvent *)> m_handler;
};

// Installs an EventHook on `target`.
void hookEvents(QObject *target, std::function<bool(QEvent *)> handler);

// A key press of Return or of the keypad's Enter.
bool isEnterKey(const QEvent *event);

// Escape no longer closes the window: the small windows that close only through their own buttons.
void ignoreEscape(QWidget *window);
