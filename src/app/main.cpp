#include "gui/shell/application.h"
#include "gui/shell/openingprobe.h"
#include "core/numbers/formats.h"
#include "core/records/atomicfile.h"
#include "core/records/attachments.h"
#include "gui/widgets/lockwait.h"
#include "gui/widgets/messages.h"

#include <QCoreApplication>

#include <exception>
#include <memory>

int main(int argc, char *argv[])
{
    // Draw in software: the program must start at once on any graphics card.
    QCoreApplication::setAttribute(Qt::AA_UseSoftwareOpenGL);
    GuardedApplication app(argc, argv);
    presentToDesktop(app);
    app.setQuitOnLastWindowClosed(false); // the flow between windows decides when the run ends

    const QString programDir = QCoreApplication::applicationDirPath();
    Formats::applyProcessWide();
    keepToolkitSettingsIn(programDir);
    installItalianTranslations(app, programDir);
    installFontSubstitutes();
    Messages::showInterruptedSaves();
    // What writes cut off in an earlier run left behind (a killed program, a power cut).
    AtomicFile::removeAbandoned(programDir);
    AtomicFile::removeAbandoned(Attachments::folderPath(programDir));
    // An archive that another workstation holds is waited for without freezing the windows.
    LockWaitNotice lockWait;
    FileLock::setWaiter(&lockWait);

    // Hidden switch of the start-up benchmarks: time the windows along a scripted path.
    std::unique_ptr<OpeningProbe> probe;
    if (OpeningProbe::requested(app.arguments()))
        probe = std::make_unique<OpeningProbe>(OpeningProbe::stepsIn(app.arguments()));

    // Making the login window happens before any event is handled, so the error box of the event
    // handling cannot catch a failure there: say what went wrong instead of vanishing.
    try {
        WindowFlow flow(programDir);
        flow.start();
        return app.exec();
    } catch (const std::exception &failure) {
        Messages::error(nullptr, QString::fromUtf8(failure.what()));
    } catch (...) {
        Messages::error(nullptr, GuardedApplication::unexpectedFailureText());
    }
    return 1;
}
