/*
 * A measuring aid, switched on by a command-line switch, that watches every event of the
 * application for a window being exposed. For each new window it prints the window's name, the
 * milliseconds since the last step began and the resident memory in kilobytes, then waits a pause
 * and performs the next scripted steps. A step "name=text" sets the text of a visible line edit; a
 * bare name posts a click on a visible control and waits for a different window to appear. When
 * the steps run out it prints a settled line and exits with 0; a failed step exits with 2.
 */
#include "gui/shell/openingprobe.h"

#include <QAbstractButton>
#include <QApplication>
#include <QExposeEvent>
#include <QFile>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTextStream>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <unistd.h>

namespace {

QWidget *topLevelOf(QWindow *window)
{
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (top->windowHandle() == window)
            return top;
    }
    return nullptr;
}

// Searches only visible top-level windows and returns the first visible child with that name. A
// name used in several windows, such as cmdOK in both password windows, finds whichever visible
// window comes first.
QWidget *visibleControl(const QString &name)
{
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (!top->isVisible())
            continue;
        if (auto *control = top->findChild<QWidget *>(name); control && control->isVisible())
            return control;
    }
    return nullptr;
}

// A press and a release at the centre of the control, posted so that a modal window opened by the
// click runs its own loop without holding up the probe.
void postClick(QWidget *control)
{
    const QPointF centre = QRectF(control->rect()).center();
    const QPointF global = control->mapToGlobal(centre);
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        // Both events are for the left button: the press holds it down and the release holds no
        // button.
        const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
        QCoreApplication::postEvent(control,
                                    new QMouseEvent(type, centre, global, Qt::LeftButton, held, Qt::NoModifier));
    }
}

void printLine(const QString &line)
{
    QTextStream out(stdout);
    out << line << Qt::endl;
}

} // namespace

OpeningProbe::OpeningProbe(const QStringList &steps, QObject *parent)
    : QObject(parent)
    , m_steps(steps)
{
    m_sinceStep.start();
    qApp->installEventFilter(this);
}

QString OpeningProbe::switchName()
{
    return QStringLiteral("--measure-opening");
}

bool OpeningProbe::requested(const QStringList &arguments)
{
    return arguments.contains(switchName());
}

QStringList OpeningProbe::stepsIn(const QStringList &arguments)
{
    const qsizetype at = arguments.indexOf(switchName());
    // Every argument after the switch is a step: "--measure-opening txtPassword=abc cmdOK" gives
    // the steps "txtPassword=abc" and "cmdOK".
    return at < 0 ? QStringList() : arguments.mid(at + 1);
}

qint64 OpeningProbe::residentKilobytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> pages = statm.readAll().split(' ');
    // The second field of statm is the count of resident pages: 5000 pages of 4096 bytes give
    // 20000 kilobytes. The result is 0 if the file cannot be read or has fewer than two fields.
    return pages.size() > 1 ? pages.at(1).toLongLong() * sysconf(_SC_PAGESIZE) / 1024 : 0;
}

bool OpeningProbe::eventFilter(QObject *watched, QEvent *event)
{
    if (m_waiting && event->type() == QEvent::Expose) {
        auto *window = qobject_cast<QWindow *>(watched);
        QWidget *widget = window && window->isExposed() ? topLevelOf(window) : nullptr;
        // The window of the previous step is skipped, so a repaint of that window is not mistaken
        // for the new one; clearing m_waiting lets only the first new window count for each step.
        if (widget && widget != m_stepWindow) {
            m_waiting = false;
            // Queued, so that the window has painted itself once the line is printed.
            QMetaObject::invokeMethod(
                this, [this, shown = QPointer<QWidget>(widget)] { windowShown(shown); }, Qt::QueuedConnection);
        }
    }
    return QObject::eventFilter(watched, event);
}

void OpeningProbe::windowShown(QWidget *window)
{
    const double milliseconds = static_cast<double>(m_sinceStep.nsecsElapsed()) / 1e6;
    QString name = window ? window->objectName() : QStringLiteral("?");
    // A null window gets the name "?", which is not empty, so the className branch only runs for a
    // real window.
    if (name.isEmpty()) // Qt's own dialogs (print, files) have no name: their class says what they are
        name = QString::fromLatin1(window->metaObject()->className());
    printLine(name + QLatin1Char(' ') + QString::number(milliseconds, 'f', 2) + QLatin1Char(' ')
              + QString::number(residentKilobytes()));
    m_stepWindow = window;
    // Nobody clicks sooner than this after a window appears; the program may use the pause.
    constexpr int kUserPauseMs = 250;
    QTimer::singleShot(kUserPauseMs, this, &OpeningProbe::takeSteps);
}

void OpeningProbe::takeSteps()
{
    // Edit steps take effect at once and the loop goes on to the next step. A click step restarts
    // the timer, posts the click and stops, and the next window's appearance resumes the loop.
    while (!m_steps.isEmpty()) {
        const QString step = m_steps.takeFirst();
        const qsizetype equals = step.indexOf(QLatin1Char('='));
        QWidget *control = visibleControl(equals < 0 ? step : step.left(equals));
        if (!control)
            return fail(QStringLiteral("no control for step ") + step);
        if (equals >= 0) {
            auto *edit = qobject_cast<QLineEdit *>(control);
            if (!edit)
                return fail(QStringLiteral("not an edit: ") + step);
            edit->setText(step.mid(equals + 1));
            continue;
        }
        m_waiting = true;
        m_sinceStep.start();
        postClick(control);
        return;
    }
    // What the program holds once it has settled after the last window.
    printLine(QStringLiteral("settled 0 ") + QString::number(residentKilobytes()));
    QCoreApplication::exit(0);
}

void OpeningProbe::fail(const QString &why)
{
    printLine(QStringLiteral("error ") + why);
    QCoreApplication::exit(2);
}
