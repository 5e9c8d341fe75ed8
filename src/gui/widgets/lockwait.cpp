/*
 * Waits for a locked archive in 100 ms pauses driven by repeated keepWaiting calls: attempt 1
 * resets the count and shows the busy pointer, the tenth pause (1000 ms) opens the cancellable
 * notice, and after 300 pauses (30000 ms) the next call returns false. finished(), also run on
 * destruction, closes the notice and restores the pointer.
 */
#include "gui/widgets/lockwait.h"

#include "gui/widgets/formhelpers.h"
#include "gui/widgets/messages.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEventLoop>
#include <QMessageBox>
#include <QTimer>

namespace {

void pauseHandlingEvents(int milliseconds, bool withUserInput)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec(withUserInput ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
}

} // namespace

LockWaitNotice::LockWaitNotice(Pause pause)
    : m_pause(pause ? std::move(pause) : Pause(pauseHandlingEvents))
{
}

LockWaitNotice::~LockWaitNotice()
{
    finished();
}

bool LockWaitNotice::keepWaiting(int attempt)
{
    if (attempt == 1) {
        m_waitedMs = 0;
        m_busy.emplace();
    }
    if (m_notice && m_notice->clickedButton())
        return false; // "Annulla"
    if (m_waitedMs >= kGiveUpAfterMs)
        return false;
    // User input is let through only once the notice is up, so Annulla can be pressed during the
    // pause.
    m_pause(kPauseMs, m_notice != nullptr);
    m_waitedMs += kPauseMs;
    if (!m_notice && m_waitedMs >= kNoticeAfterMs)
        showNotice();
    return !(m_notice && m_notice->clickedButton());
}

void LockWaitNotice::showNotice()
{
    m_notice = Messages::openWaitNotice(QApplication::activeWindow(), Messages::archiveInUseText());
}

void LockWaitNotice::finished()
{
    m_notice.reset();
    m_busy.reset();
}
