// The shell around the workspaces: the general error box, the desktop "open" action, the launcher's
// information windows and guide, and the first-access password store of the installation.
#include "gui/shell/aboutwindows.h"
#include "gui/shell/application.h"
#include "gui/widgets/guidewindow.h"
#include "gui/shell/launcher.h"
#include "core/shell/launcherguide.h"
#include "desktoprecorder.h"
#include "core/shell/misc.h"
#include "core/security/passwordstore.h"
#include "core/recipes/recipeguide.h"
#include "core/records/cp1252.h"

#include "archivetesthelpers.h"
#include "modalwatcher.h"
#include "windowlookup.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>

#include <memory>
#include <stdexcept>

namespace {

// The colour a link label shows at rest; linksTurnOrangeWhileHeld compares the label's WindowText
// palette entry with it before the press and after the release.
const QColor kLinkColour(0x00, 0x00, 0x8B);
// The colour the same label must show while the mouse button is held on it, before any address has
// gone to the desktop.
const QColor kPressedLinkColour(0xFF, 0xA5, 0x00);

// The schemes the desktop is watched in; "c" catches a drive letter mistaken for an address.
QStringList watchedSchemes()
{
    // Every DesktopRecorder in this file is built from this one list, so all link tests watch the
    // same schemes.
    return {QStringLiteral("file"), QStringLiteral("mailto"), QStringLiteral("http"), QStringLiteral("https"),
            QStringLiteral("c")};
}

// The link styling is checked through the WindowText role of the label's palette, the colour its
// text is painted with.
QColor linkColour(const QLabel *link)
{
    return link->palette().color(QPalette::WindowText);
}

// Throws whatever it was given when it receives its event, as a faulty handler would.
class Faulty final : public QObject
{
public:
    // Holds the callable until a User event arrives; each data row builds its own Faulty.
    explicit Faulty(std::function<void()> failure)
        : m_failure(std::move(failure))
    {
    }

protected:
    // Only QEvent::User runs the failure; every other event goes to QObject::event unchanged.
    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::User)
            m_failure();
        // Reached for a User event only when the failure returned instead of throwing.
        return QObject::event(event);
    }

private:
    std::function<void()> m_failure;
};

// Splits at blank lines written as CR LF pairs, e.g. "Primo.\r\n\r\nSecondo." gives two
// paragraphs; text using bare LF comes back as a single paragraph.
QStringList paragraphsOf(const QString &text)
{
    return text.split(QStringLiteral("\r\n\r\n"));
}

// Starts the helper whose path is fixed at build time through TAVOLENZA_MAKE_PASSWORD_STORE, and
// waits with no time limit.
int runMakePasswordStore(const QStringList &arguments)
{
    QProcess tool;
    tool.start(QStringLiteral(TAVOLENZA_MAKE_PASSWORD_STORE), arguments);
    // A helper that fails to start, crashes or is killed gives -1, which keeps it apart from any
    // exit code the helper returns itself.
    if (!tool.waitForFinished(-1) || tool.exitStatus() != QProcess::NormalExit)
        return -1;
    return tool.exitCode();
}

} // namespace

// Each private slot is a Qt Test case; a slot ending in _data feeds rows to the slot of the same
// name, which reads them with QFETCH.
class TestShell final : public QObject
{
    Q_OBJECT

private slots:
    void generalErrorBoxReportsWhatNoHandlerCaught_data();
    void generalErrorBoxReportsWhatNoHandlerCaught();

    void openHandsTheTargetToTheDesktop_data();
    void openHandsTheTargetToTheDesktop();

    void informationWindowsCloseOnlyThroughChiudi_data();
    void informationWindowsCloseOnlyThroughChiudi();
    void linksOpenTheMakersPlaceholders_data();
    void linksOpenTheMakersPlaceholders();
    void supportMailKeepsSubjectAndBodyAsWritten();
    void linksTurnOrangeWhileHeld();
    void guideLinkOpensThePdfGuideOfTheProgramFolder();

    void launcherIconsOpenTheirWindowsFresh_data();
    void launcherIconsOpenTheirWindowsFresh();
    void launcherSiteAndExit();
    void launcherGuideTellsTheWholeProgram();

    void installPutsTheFirstAccessStoreOnlyWhereNoneIs();
};

// Two rows: a std::runtime_error, whose message must appear in the box as is, and a thrown int,
// which carries no text and must give the application's generic failure text instead.
void TestShell::generalErrorBoxReportsWhatNoHandlerCaught_data()
{
    QTest::addColumn<std::function<void()>>("failure");
    QTest::addColumn<QString>("message");
    QTest::newRow("a failure with a message")
        << std::function<void()>([] { throw std::runtime_error("Unable to write to /tmp/Numerazione.ini"); })
        << QStringLiteral("Unable to write to /tmp/Numerazione.ini");
    QTest::newRow("a failure without one")
        << std::function<void()>([] { throw 42; }) << GuardedApplication::unexpectedFailureText();
}

void TestShell::generalErrorBoxReportsWhatNoHandlerCaught()
{
    QFETCH(std::function<void()>, failure);
    QFETCH(QString, message);
    // Sending QEvent::User makes Faulty throw during event delivery; the test expects a critical
    // box rather than an end of the run, so the catching is left to the GuardedApplication built
    // in main.
    Faulty faulty(failure);
    ModalWatcher boxes;
    // Twice: the program goes on after the box and reports the next failure too.
    for (int time = 1; time <= 2; ++time) {
        QEvent event(QEvent::User);
        QCoreApplication::sendEvent(&faulty, &event);
        // The watcher keeps every box it has seen, so the count must equal the round: one box per
        // failure, none extra.
        QCOMPARE(boxes.boxes().size(), time);
        QCOMPARE(boxes.lastText(), message);
        QCOMPARE(boxes.boxes().last().icon, QMessageBox::Critical);
        QCOMPARE(boxes.boxes().last().buttons, (QStringList{QStringLiteral("OK"), QStringLiteral("Annulla")}));
    }
}

void TestShell::openHandsTheTargetToTheDesktop_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("scheme");
    QTest::addColumn<QString>("target"); // the local path of a file, the whole address otherwise; empty: any

    // A name with a space, a hash, a semicolon, a tilde, an ampersand and a non-ASCII letter; it
    // must reach the desktop as one local path with every character kept.
    const QString odd = QStringLiteral("/tmp/Documenti Allegati/ricetta #2; rm -rf ~ & più.pdf");
    QTest::newRow("quoted document") << QStringLiteral("\"/tmp/Tavolenza/Guida.pdf\"") << "file"
                                     << QStringLiteral("/tmp/Tavolenza/Guida.pdf");
    QTest::newRow("quoted document, shell characters in its name")
        << QLatin1Char('"') + odd + QLatin1Char('"') << "file" << odd;
    QTest::newRow("folder without quotes") << QStringLiteral("/tmp/Tavolenza/Documenti_Allegati") << "file"
                                           << QStringLiteral("/tmp/Tavolenza/Documenti_Allegati");
    // A drive-letter path must come out as a file URL, not an address with scheme c; its local
    // form differs by platform, so the target is left empty and only the scheme is checked.
    QTest::newRow("drive letter is no address")
        << QStringLiteral("\"C:\\Tavolenza\\Guida.pdf\"") << "file" << QString();
    QTest::newRow("web address") << QStringLiteral("https://www.example.com") << "https"
                                 << QStringLiteral("https://www.example.com");
    QTest::newRow("quoted mail link") << QStringLiteral("\"mailto:cliente@example.com\"") << "mailto"
                                      << QStringLiteral("mailto:cliente@example.com");
    // Neither an empty command nor empty quotes may hand anything to the desktop.
    QTest::newRow("nothing") << QString() << QString() << QString();
    QTest::newRow("empty quotes") << QStringLiteral("\"\"") << QString() << QString();
}

void TestShell::openHandsTheTargetToTheDesktop()
{
    QFETCH(QString, command);
    QFETCH(QString, scheme);
    QFETCH(QString, target);
    DesktopRecorder desktop(watchedSchemes());
    TMisc::Open(command);
    // An empty expected scheme means Open must not reach the desktop at all.
    if (scheme.isEmpty()) {
        QVERIFY(desktop.urls.isEmpty());
        return;
    }
    QCOMPARE(desktop.urls.size(), 1);
    const QUrl url = desktop.urls.constFirst();
    QCOMPARE(url.scheme(), scheme);
    // A local file is compared by path, so percent-encoding of spaces or # in the URL does not
    // matter; other URLs are compared as whole strings.
    if (!target.isEmpty())
        QCOMPARE(url.isLocalFile() ? url.toLocalFile() : url.toString(), target);
}

void TestShell::informationWindowsCloseOnlyThroughChiudi_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    // The about and credits windows must ignore Escape and only the guide closes on it; a null
    // QSize skips the size check.
    QTest::addColumn<QSize>("size"); // empty: the window's own
    QTest::addColumn<bool>("escapeCloses");
    QTest::newRow("about") << "TfrmInfo"
                           << " Informazioni su Tavolenza" << QSize() << false;
    QTest::newRow("credits") << "TfrmSplash" << QStringLiteral("Tavolenza Officine Fornello") << QSize() << false;
    QTest::newRow("guide") << "TfrmGuida"
                           << " Guida all'utilizzo del software" << QSize(676, 598) << true;
}

void TestShell::informationWindowsCloseOnlyThroughChiudi()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QSize, size);
    QFETCH(bool, escapeCloses);
    std::unique_ptr<QDialog> window;
    // The guide window needs a program folder; the temporary path serves because this test clicks
    // no link.
    if (name == QLatin1String("TfrmInfo"))
        window = std::make_unique<TfrmInfo>();
    else if (name == QLatin1String("TfrmSplash"))
        window = std::make_unique<TfrmSplash>();
    else
        window = std::make_unique<TfrmGuida>(QDir::tempPath());

    QCOMPARE(window->objectName(), name);
    // Both the object name and the class name reported by the meta-object must equal the row's
    // name.
    QCOMPARE(QString::fromLatin1(window->metaObject()->className()), name);
    QCOMPARE(window->windowTitle(), caption);
    // No close, minimize or maximize buttons, and a fixed size since minimum equals maximum, so
    // Chiudi is the way out that remains.
    QVERIFY(!(window->windowFlags() & (Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint)));
    QCOMPARE(window->minimumSize(), window->maximumSize());
    if (size.isValid())
        QCOMPARE(window->size(), size);

    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // Escape goes to the focused child when there is one, as a real key press would.
    QWidget *focused = window->focusWidget() ? window->focusWidget() : window.get();
    QTest::keyClick(focused, Qt::Key_Escape);
    QCOMPARE(window->isVisible(), !escapeCloses);
    // Shown again so that Chiudi is tested on a visible window whether or not Escape closed it.
    window->show();
    auto *chiudi = child<QPushButton>(window.get(), "cmdChiudi");
    QCOMPARE(chiudi->text(), QStringLiteral("Chiudi"));
    chiudi->click();
    QVERIFY(!window->isVisible());
}

void TestShell::linksOpenTheMakersPlaceholders_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("scheme");
    // Each window has a text link and a picture link, and both must open the same kind of address.
    QTest::newRow("about, address") << "TfrmInfo"
                                    << "lnkWeb"
                                    << "mailto";
    QTest::newRow("about, e-mail icon") << "TfrmInfo"
                                        << "imgEmail"
                                        << "mailto";
    QTest::newRow("credits, site") << "TfrmSplash"
                                   << "lnkWeb"
                                   << "https";
    QTest::newRow("credits, globe") << "TfrmSplash"
                                    << "imgWeb"
                                    << "https";
}

void TestShell::linksOpenTheMakersPlaceholders()
{
    QFETCH(QString, window);
    QFETCH(QString, link);
    QFETCH(QString, scheme);
    std::unique_ptr<QDialog> dialog;
    if (window == QLatin1String("TfrmInfo"))
        dialog = std::make_unique<TfrmInfo>();
    else
        dialog = std::make_unique<TfrmSplash>();
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));

    DesktopRecorder desktop(watchedSchemes());
    QTest::mouseClick(child<QLabel>(dialog.get(), qPrintable(link)), Qt::LeftButton);
    QCOMPARE(desktop.urls.size(), 1);
    const QUrl url = desktop.urls.constFirst();
    QCOMPARE(url.scheme(), scheme);
    // The reserved example domain, never somebody's real address.
    const QString place = scheme == QLatin1String("mailto") ? url.path().section(QLatin1Char('@'), 1) : url.host();
    QVERIFY2(place == QLatin1String("example.com") || place.endsWith(QLatin1String(".example.com")),
             qPrintable(url.toString()));
    // Following a link must leave the window open.
    QVERIFY(dialog->isVisible());
}

void TestShell::supportMailKeepsSubjectAndBodyAsWritten()
{
    const QString body = QStringLiteral("Salve, desidererei avere le seguenti informazioni sul software in oggetto:");
    // The command keeps subject and body unencoded, spaces and colon included, inside one pair of
    // quotes.
    QCOMPARE(TfrmInfo::supportMailCommand(),
             QStringLiteral("\"mailto:") + kSupportAddress + QStringLiteral("?subject=Software Tavolenza&body=") + body
                 + QLatin1Char('"'));

    TfrmInfo info;
    QCOMPARE(child<QLabel>(&info, "lnkWeb")->text(), kSupportAddress);
    info.show();
    QVERIFY(QTest::qWaitForWindowExposed(&info));
    DesktopRecorder desktop(watchedSchemes());
    QTest::mouseClick(child<QLabel>(&info, "lnkWeb"), Qt::LeftButton);
    QCOMPARE(desktop.urls.size(), 1);
    const QUrl mail = desktop.urls.constFirst();
    QCOMPARE(mail.path(), kSupportAddress);
    const QUrlQuery query(mail);
    // FullyDecoded is used so that the spaces and colon compare equal whether or not the desktop
    // URL carries them percent-encoded.
    QCOMPARE(query.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded), QStringLiteral("Software Tavolenza"));
    QCOMPARE(query.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded), body);
}

void TestShell::linksTurnOrangeWhileHeld()
{
    TfrmInfo info;
    info.show();
    QVERIFY(QTest::qWaitForWindowExposed(&info));
    auto *link = child<QLabel>(&info, "lnkWeb");
    DesktopRecorder desktop(watchedSchemes());
    QCOMPARE(linkColour(link), kLinkColour);
    // The press alone switches the colour and opens nothing; the address goes out on release, when
    // the colour returns to rest.
    QTest::mousePress(link, Qt::LeftButton);
    QCOMPARE(linkColour(link), kPressedLinkColour);
    QVERIFY(desktop.urls.isEmpty());
    QTest::mouseRelease(link, Qt::LeftButton);
    QCOMPARE(linkColour(link), kLinkColour);
    QCOMPARE(desktop.urls.size(), 1);
}

void TestShell::guideLinkOpensThePdfGuideOfTheProgramFolder()
{
    QTemporaryDir programDir;
    // The text link and the PDF picture are each checked on a fresh guide window.
    for (const char *link : {"lnkPDF", "imgPDF"}) {
        TfrmGuida guide(programDir.path());
        // The memo must show CR LF breaks as LF: "Primo.\r\n\r\nSecondo." becomes
        // "Primo.\n\nSecondo.".
        guide.setGuide(QStringLiteral("Titolo"), QStringLiteral("Primo.\r\n\r\nSecondo."));
        QCOMPARE(child<QLabel>(&guide, "lblTitolo")->text(), QStringLiteral("Titolo"));
        auto *memo = child<QPlainTextEdit>(&guide, "txtGuida");
        QVERIFY(memo->isReadOnly());
        QCOMPARE(memo->toPlainText(), QStringLiteral("Primo.\n\nSecondo."));
        guide.show();
        QVERIFY(QTest::qWaitForWindowExposed(&guide));

        DesktopRecorder desktop(watchedSchemes());
        QTest::mouseClick(child<QLabel>(&guide, link), Qt::LeftButton);
        QCOMPARE(desktop.urls.size(), 1);
        QVERIFY2(desktop.urls.constFirst().isLocalFile(), link);
        // Both sides go through cleanPath, so doubled or trailing separators from the way the
        // folder path is joined do not fail the comparison.
        QCOMPARE(QDir::cleanPath(desktop.urls.constFirst().toLocalFile()),
                 QDir::cleanPath(programDir.filePath(QStringLiteral("Guida.pdf"))));
    }
}

void TestShell::launcherIconsOpenTheirWindowsFresh_data()
{
    QTest::addColumn<QString>("icon");
    QTest::addColumn<QString>("window");
    QTest::newRow("information") << "imgInfo"
                                 << "TfrmInfo";
    QTest::newRow("guide") << "imgGuida"
                           << "TfrmGuida";
    QTest::newRow("credits") << "imgCopyright"
                             << "TfrmSplash";
}

void TestShell::launcherIconsOpenTheirWindowsFresh()
{
    QFETCH(QString, icon);
    QFETCH(QString, window);
    QTemporaryDir programDir;
    TfrmAvvio launcher(programDir.path());
    launcher.show();
    QVERIFY(QTest::qWaitForWindowExposed(&launcher));

    // A QPointer turns null once its dialog is deleted, which lets the loop show that each closed
    // window is destroyed.
    QList<QPointer<QDialog>> shown;
    QString title;
    QString text;
    ModalWatcher watcher;
    // Runs for each dialog the watcher sees: records it, takes the title and text if the dialog
    // has lblTitolo, then presses Chiudi so the modal call returns.
    watcher.onDialog = [&](QDialog *dialog) {
        shown.append(dialog);
        QCOMPARE(dialog->objectName(), window);
        if (auto *guideTitle = dialog->findChild<QLabel *>(QStringLiteral("lblTitolo"))) {
            title = guideTitle->text();
            text = child<QPlainTextEdit>(dialog, "txtGuida")->toPlainText();
        }
        child<QPushButton>(dialog, "cmdChiudi")->click();
    };
    // Twice: each click makes a new window, which is gone once closed.
    for (int time = 1; time <= 2; ++time) {
        QTest::mouseClick(child<QLabel>(&launcher, qPrintable(icon)), Qt::LeftButton);
        QCOMPARE(shown.size(), time);
        // Runs pending deleteLater calls now, so a dialog scheduled for deletion is gone before
        // the QPointer check.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(shown.constLast().isNull());
    }
    QVERIFY(launcher.isVisible());
    if (window == QLatin1String("TfrmGuida")) {
        QCOMPARE(title, QStringLiteral("Uno sguardo a Tavolenza."));
        // The launcher guide is compared in LF form, the way the memo shows it.
        QCOMPARE(text, LauncherGuide::text().replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    }
}

void TestShell::launcherSiteAndExit()
{
    QTemporaryDir programDir;
    TfrmAvvio launcher(programDir.path());
    launcher.show();
    QVERIFY(QTest::qWaitForWindowExposed(&launcher));
    QSignalSpy exit(&launcher, &TfrmAvvio::exitRequested);

    DesktopRecorder desktop(watchedSchemes());
    QTest::mouseClick(child<QLabel>(&launcher, "icoSito"), Qt::LeftButton);
    // The site icon must open exactly the maker's site and must not emit exitRequested; the exit
    // icon then emits it once.
    QCOMPARE(desktop.urls, (QList<QUrl>{QUrl(kMakerSite)}));
    QCOMPARE(exit.size(), 0);

    QTest::mouseClick(child<QLabel>(&launcher, "imgEsci"), Qt::LeftButton);
    QCOMPARE(exit.size(), 1);
}

void TestShell::launcherGuideTellsTheWholeProgram()
{
    const QStringList paragraphs = paragraphsOf(LauncherGuide::text());
    // Forty-six paragraphs, each non-empty, with no edge whitespace and no line break inside, so
    // every CR LF in the text belongs to a blank-line separator.
    QCOMPARE(paragraphs.size(), 46);
    for (const QString &paragraph : paragraphs) {
        QVERIFY2(!paragraph.trimmed().isEmpty(), "empty paragraph");
        QCOMPARE(paragraph, paragraph.trimmed());
        QVERIFY2(!paragraph.contains(QLatin1Char('\r')) && !paragraph.contains(QLatin1Char('\n')),
                 qPrintable(paragraph));
    }
    // Paragraphs 12 to 23 are the recipe workspace's own guide.
    QCOMPARE(paragraphs.mid(11, 12), paragraphsOf(recipeGuideText()));
    // Index 42, the forty-third paragraph, must name the first-access password and the
    // 255-character limit.
    QVERIFY(paragraphs.at(42).contains(QStringLiteral("chiaveiniziale")));
    // It says what the change-password window accepts: no minimum length is enforced.
    QVERIFY(!paragraphs.at(42).contains(QStringLiteral("almeno")));
    QVERIFY(paragraphs.at(42).contains(QStringLiteral("255 caratteri")));
}

void TestShell::installPutsTheFirstAccessStoreOnlyWhereNoneIs()
{
    QTemporaryDir programDir;
    const QString store = programDir.filePath(QStringLiteral("unins000.dll"));

    // On a path with no store the helper writes one and exits 0.
    QCOMPARE(runMakePasswordStore({store}), 0);
    // The file must hold the initial contents encoded as CP1252.
    QCOMPARE(ArchiveTesting::fileBytes(store), Cp1252::fromUnicode(PasswordStore::initialStoreContents()));
    PasswordStore passwords(programDir.path());
    QCOMPARE(passwords.check(QStringLiteral("chiaveiniziale")), PasswordStore::LoginResult::Accepted);

    // A password the user chose survives a reinstallation.
    QCOMPARE(passwords.change(QStringLiteral("chiaveiniziale"), QStringLiteral("Basilico"), QStringLiteral("Basilico")),
             PasswordStore::ChangeResult::Changed);
    const QByteArray chosen = ArchiveTesting::fileBytes(store);
    QCOMPARE(runMakePasswordStore({store}), 0);
    QCOMPARE(ArchiveTesting::fileBytes(store), chosen);
    // "Basilico" was set and "basilico" is accepted, so the check ignores case.
    QCOMPARE(passwords.check(QStringLiteral("basilico")), PasswordStore::LoginResult::Accepted);

    // Failures are told to the install step, which stops.
    QVERIFY(runMakePasswordStore({programDir.filePath(QStringLiteral("manca/unins000.dll"))}) > 0);
    // The failed run must not create the missing folder.
    QVERIFY(!QFile::exists(programDir.filePath(QStringLiteral("manca"))));
    // A run with no arguments is a failure as well.
    QVERIFY(runMakePasswordStore({}) > 0);
}

int main(int argc, char *argv[])
{
    // Every test runs under GuardedApplication, so the general error handling checked in the first
    // test is in place throughout.
    GuardedApplication app(argc, argv);
    TestShell test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_shell.moc"
