#include "gui/shell/application.h"

#include "core/documents/pagefonts.h"
#include "gui/widgets/artwork.h"
#include "gui/widgets/eventhook.h"
#include "gui/widgets/formhelpers.h"
#include "gui/shell/launcher.h"
#include "gui/shell/loginwindows.h"
#include "gui/widgets/messages.h"
#include "core/security/passwordstore.h"
#include "gui/customers/customerworkspace.h"
#include "gui/menus/menuwindow.h"
#include "gui/quotes/quoteworkspace.h"
#include "gui/quotes/yearwindow.h"
#include "gui/recipes/recipeworkspace.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QLayout>
#include <QScreen>
#include <QSessionManager>
#include <QSettings>
#include <QTimer>
#include <QFont>
#include <QLibraryInfo>
#include <QTranslator>

#include <exception>
#include <functional>
#include <memory>

GuardedApplication::GuardedApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
}

bool GuardedApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &failure) {
        Messages::error(activeWindow(), QString::fromUtf8(failure.what()));
    } catch (...) {
        Messages::error(activeWindow(), unexpectedFailureText());
    }
    return false;
}

QString GuardedApplication::unexpectedFailureText()
{
    return QStringLiteral("Si è verificato un errore imprevisto.");
}

namespace {

// A window made ahead of need is also styled, laid out at the size it will have and painted once
// where nobody sees it (the style rules, the glyphs and the icons are then ready), so that showing
// it later only paints it.
void prepareMaximised(QWidget &window)
{
    if (window.isVisible()) // the user was quicker
        return;
    window.ensurePolished();
    if (QScreen *screen = window.screen())
        window.setGeometry(screen->availableGeometry());
    if (QLayout *layout = window.layout())
        layout->activate();
    QImage nowhere(1, 1, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&nowhere);
    window.render(&painter, QPoint(), QRegion(window.rect()));
}

// Maximised also where no window manager honours the request (a kiosk, a virtual display).
void showMaximizedOnScreen(QWidget *window)
{
    if (QScreen *screen = window->screen())
        window->setGeometry(screen->availableGeometry());
    window->showMaximized();
    window->raise();
    window->activateWindow();
}

void showCentred(QWidget *window)
{
    window->adjustSize();
    centreOnScreen(window);
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace

WindowFlow::WindowFlow(const QString &programDir)
    : m_programDir(programDir)
    , m_passwordStore(std::make_unique<PasswordStore>(programDir))
    , m_login(std::make_unique<TfrmPassword>(*m_passwordStore))
{
    connect(m_login.get(), &TfrmPassword::accepted, this, [this] {
        showLauncher();
        m_login->hide();
    });
    connect(m_login.get(), &TfrmPassword::exitRequested, this, &WindowFlow::quit);
#ifndef QT_NO_SESSIONMANAGER
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager &session) {
        if (session.allowsInteraction() && !mayEndRun())
            session.cancel();
    });
#endif
    // The launcher comes next whatever the user does: make it while the password is typed. The
    // workspaces follow while the user looks at the launcher: a workspace that is not open holds
    // only its controls, a few hundred kilobytes, and opens at once the first time.
    prepareAfterFirstPaint(m_login.get(), {[this] { prepareMaximised(launcher()); }});
}

WindowFlow::~WindowFlow() = default;

void WindowFlow::start()
{
    showCentred(m_login.get());
}

void WindowFlow::prepareAfterFirstPaint(QWidget *window, QList<std::function<void()>> steps)
{
    auto pending = std::make_shared<bool>(true);
    hookEvents(window, [this, window, pending, steps = std::move(steps)](QEvent *event) {
        // On screen, not the painting of a window prepared out of sight.
        if (*pending && event->type() == QEvent::Paint && window->isVisible()) {
            *pending = false;
            prepareInTurn(steps);
        }
        return false;
    });
}

void WindowFlow::prepareInTurn(QList<std::function<void()>> steps)
{
    if (steps.isEmpty())
        return;
    // A zero timer: the window that asked finishes painting first, and a click or a key waits for
    // one step at most.
    QTimer::singleShot(0, this, [this, steps = std::move(steps)]() mutable {
        const std::function<void()> step = steps.takeFirst();
        step();
        prepareInTurn(std::move(steps));
    });
}

TfrmAvvio &WindowFlow::launcher()
{
    if (m_launcher)
        return *m_launcher;
    m_launcher = std::make_unique<TfrmAvvio>(m_programDir);
    TfrmAvvio *tiles = m_launcher.get();
    connect(tiles, &TfrmAvvio::exitRequested, this, &WindowFlow::quit);
    connect(tiles, &TfrmAvvio::clientiRequested, this, [this] { openWorkspace(workspace(m_clienti)); });
    connect(tiles, &TfrmAvvio::ricetteRequested, this, [this] { openWorkspace(workspace(m_ricette)); });
    connect(tiles, &TfrmAvvio::menuRequested, this, [this] { openWorkspace(workspace(m_menu)); });
    connect(tiles, &TfrmAvvio::preventiviRequested, this, [this] { openWorkspace(yearWindow()); });
    prepareAfterFirstPaint(tiles,
                           {[this] { prepareMaximised(workspace(m_clienti)); },
                            [this] { prepareMaximised(workspace(m_ricette)); },
                            [this] { prepareMaximised(workspace(m_menu)); }, [this] { prepareMaximised(yearWindow()); },
                            [this] { prepareMaximised(workspace(m_preventivi)); }});
    return *m_launcher;
}

template <class Workspace>
Workspace &WindowFlow::workspace(std::unique_ptr<Workspace> &slot)
{
    if (!slot) {
        slot = std::make_unique<Workspace>(m_programDir);
        Workspace *made = slot.get();
        connect(made, &RecordWorkspace::closed, this, [this, made] { backToLauncher(made); });
    }
    return *slot;
}

TfrmMenuPreventivi &WindowFlow::yearWindow()
{
    if (m_anno)
        return *m_anno;
    auto quotes = [this]() -> TfrmPreventivi & { return workspace(m_preventivi); };
    m_anno = std::make_unique<TfrmMenuPreventivi>(m_programDir, quotes);
    TfrmMenuPreventivi *year = m_anno.get();
    connect(year, &TfrmMenuPreventivi::closedToLauncher, this, [this, year] { backToLauncher(year); });
    connect(year, &TfrmMenuPreventivi::yearOpened, this, [year, quotes] {
        showMaximizedOnScreen(&quotes());
        year->hide();
    });
    return *m_anno;
}

void WindowFlow::openWorkspace(QWidget &workspace)
{
    showMaximizedOnScreen(&workspace);
    launcher().hide();
}

void WindowFlow::backToLauncher(QWidget *workspace)
{
    showLauncher();
    workspace->hide();
}

void WindowFlow::showLauncher()
{
    showMaximizedOnScreen(&launcher());
}

bool WindowFlow::mayEndRun()
{
    const QList<RecordWorkspace *> workspaces = {m_clienti.get(), m_ricette.get(), m_menu.get(), m_preventivi.get()};
    for (RecordWorkspace *workspace : workspaces) {
        if (workspace && workspace->isVisible() && !workspace->leaveRecord())
            return false;
    }
    return true;
}

void WindowFlow::quit()
{
    QCoreApplication::quit();
}

void presentToDesktop(QApplication &app)
{
    app.setApplicationName(QStringLiteral(TAVOLENZA_APPLICATION_NAME));
    QGuiApplication::setDesktopFileName(QStringLiteral(TAVOLENZA_DESKTOP_ID));
    QApplication::setWindowIcon(Artwork::icon(QStringLiteral(TAVOLENZA_DESKTOP_ID)));
}

void installItalianTranslations(QApplication &app, const QString &programDir)
{
    // The copy in the program folder first, so that a folder moved to another machine keeps them.
    const QStringList places = {QDir(programDir).filePath(QStringLiteral("translations")),
                                QLibraryInfo::path(QLibraryInfo::TranslationsPath)};
    for (const char *catalogue : {"qtbase_it", "qt_it"}) {
        for (const QString &place : places) {
            auto *translator = new QTranslator(&app);
            if (translator->load(QString::fromLatin1(catalogue), place)) {
                app.installTranslator(translator);
                break;
            }
            delete translator;
        }
    }
}

void keepToolkitSettingsIn(const QString &programDir)
{
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, programDir);
}

void installFontSubstitutes()
{
    PageFonts::installSubstitutes();
}
