#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QStringList>

class QWidget;
class QWindow;

// Walks a scripted path through the windows for the start-up benchmarks. It waits until a window is
// on screen and painted, prints one line for it ("<window> <milliseconds> <resident kB>": the time
// since the step that opened it, or since the probe was made for the first window), then, after the
// pause a user takes before acting, the next step: "control=text" types text into an edit,
// "control" clicks a control as the mouse would.
// After the last window of the path and the pause it prints "settled 0 <resident kB>" and ends the run.
class OpeningProbe final : public QObject
{
    Q_OBJECT

public:
    explicit OpeningProbe(const QStringList &steps, QObject *parent = nullptr);

    // The hidden switch that asks for a probe; the steps follow it in the program's arguments.
    static QString switchName();
    static bool requested(const QStringList &arguments);
    static QStringList stepsIn(const QStringList &arguments);

    // Resident memory of the process in kB (0 where the system does not say).
    static qint64 residentKilobytes();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void windowShown(QWidget *window);
    void takeSteps();
    void fail(const QString &why);

    QStringList m_steps;
    QElapsedTimer m_sinceStep;
    QPointer<QWidget> m_stepWindow;
    bool m_waiting = true;
};
