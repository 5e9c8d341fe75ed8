#pragma once

#include "core/records/filelock.h"
#include "gui/widgets/formhelpers.h"

#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

class QMessageBox;

// How the window thread waits for an archive that another workstation holds locked: never frozen.
// The pointer shows the program busy at once; past a second a notice says that the archive is in
// use by another workstation, and its "Annulla" gives up; past kGiveUpAfterMs the waiting ends by
// itself. Either way the action then fails as any access to the archive fails, with the access
// message. Install it on the window thread with FileLock::setWaiter().
class LockWaitNotice final : public FileLock::Waiter
{
public:
    // Lets the program run for the given milliseconds; the window thread's events are handled
    // meanwhile, the user's input only while the notice is up (it is modal then). Tests give one of
    // their own, which need not take any time.
    using Pause = std::function<void(int milliseconds, bool withUserInput)>;

    static constexpr int kPauseMs = 100;
    static constexpr int kNoticeAfterMs = 1000;
    static constexpr int kGiveUpAfterMs = 30000;

    explicit LockWaitNotice(Pause pause = {});
    ~LockWaitNotice() override;

    bool keepWaiting(int attempt) override;
    void finished() override;

private:
    void showNotice();

    Pause m_pause;
    int m_waitedMs = 0;
    std::optional<BusyCursor> m_busy;
    std::unique_ptr<QMessageBox> m_notice;
};
