#include "gui/shell/application.h"

#include "core/numbers/formats.h"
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
#include <QScreen>
#include <QFont>
#include <QLibraryInfo>
#include <QTranslator>

#include <exception>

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
{
    // The single windows of the run, the login window first.
    m_login = std::make_unique<TfrmPassword>(*m_passwordStore);
    m_launcher = std::make_unique<TfrmAvvio>(programDir);
    m_clienti = std::make_unique<TfrmFornitori>(programDir);
    m_ricette = std::make_unique<TfrmRicette>(programDir);
    m_menu = std::make_unique<TfrmMenu>(programDir);
    m_preventivi = std::make_unique<TfrmPreventivi>(programDir);
    m_anno = std::make_unique<TfrmMenuPreventivi>(programDir, m_preventivi.get());

    connect(m_login.get(), &TfrmPassword::accepted, this, [this] {
        showLauncher();
        m_login->hide();
    });
    connect(m_login.get(), &TfrmPassword::exitRequested, this, &WindowFlow::quit);

    connect(m_launcher.get(), &TfrmAvvio::exitRequested, this, &WindowFlow::quit);
    connect(m_launcher.get(), &TfrmAvvio::clientiRequested, this, [this] { openWorkspace(m_clienti.get()); });
    connect(m_launcher.get(), &TfrmAvvio::ricetteRequested, this, [this] { openWorkspace(m_ricette.get()); });
    connect(m_launcher.get(), &TfrmAvvio::menuRequested, this, [this] { openWorkspace(m_menu.get()); });
    connect(m_launcher.get(), &TfrmAvvio::preventiviRequested, this, [this] { openWorkspace(m_anno.get()); });

    for (RecordWorkspace *workspace :
         std::initializer_list<RecordWorkspace *>{m_clienti.get(), m_ricette.get(), m_menu.get(), m_preventivi.get()}) {
        connect(workspace, &RecordWorkspace::closed, this, [this, workspace] { backToLauncher(workspace); });
    }
    connect(m_anno.get(), &TfrmMenuPreventivi::closedToLauncher, this, [this] { backToLauncher(m_anno.get()); });
    connect(m_anno.get(), &TfrmMenuPreventivi::yearOpened, this, [this] {
        showMaximizedOnScreen(m_preventivi.get());
        m_anno->hide();
    });
}

WindowFlow::~WindowFlow() = default;

void WindowFlow::start()
{
    showCentred(m_login.get());
}

void WindowFlow::openWorkspace(QWidget *workspace)
{
    showMaximizedOnScreen(workspace);
    m_launcher->hide();
}

void WindowFlow::backToLauncher(QWidget *workspace)
{
    showLauncher();
    workspace->hide();
}

void WindowFlow::showLauncher()
{
    showMaximizedOnScreen(m_launcher.get());
}

void WindowFlow::quit()
{
    QCoreApplication::quit();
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

void installFontSubstitutes()
{
    // Metric-compatible stand-ins for the fonts the pages are designed with.
    QFont::insertSubstitutions(QStringLiteral("Arial"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(QStringLiteral("Times New Roman"),
                               {QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif")});
    QFont::insertSubstitutions(QStringLiteral("Courier New"),
                               {QStringLiteral("Liberation Mono"), QStringLiteral("DejaVu Sans Mono")});
    QFont::insertSubstitutions(QStringLiteral("Verdana"),
                               {QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")});
}
