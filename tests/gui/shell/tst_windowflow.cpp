// The way a user moves through the program: login, launcher, each workspace and back.
#include "programrun.h"

#include "gui/shell/application.h"
#include "gui/shell/launcher.h"
#include "core/security/passwordstore.h"
#include "modalwatcher.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

namespace {

template <class Child>
Child *control(const char *windowName, const char *controlName)
{
    QWidget *owner = programWindow(windowName);
    return owner ? owner->findChild<Child *>(QLatin1String(controlName)) : nullptr;
}

} // namespace

class TestWindowFlow final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startsOnTheLoginWindowAlone();
    void correctPasswordOpensTheLauncher();
    void tilesOpenTheirWorkspaceAndClosingComesBack_data();
    void tilesOpenTheirWorkspaceAndClosingComesBack();
    void quotesGoThroughTheYearWindow();
    void closingTheLauncherEndsTheRun();
    void endingTheRunAsksAboutAChangedRecord();
    void theLauncherWorksWithoutAMouse();
    void windowsBelongToTheMenuEntry();

private:
    void logIn();
    void clickTile(const char *tile);

    std::unique_ptr<ProgramRun> m_run;
};

void TestWindowFlow::init()
{
    m_run = std::make_unique<ProgramRun>();
}

void TestWindowFlow::cleanup()
{
    m_run.reset();
}

void TestWindowFlow::logIn()
{
    auto *password = control<QLineEdit>("TfrmPassword", "txtPassword");
    QVERIFY(password);
    QTest::keyClicks(password, QStringLiteral("  ChiaveIniziale "));
    QTest::mouseClick(control<QAbstractButton>("TfrmPassword", "cmdOK"), Qt::LeftButton);
}

void TestWindowFlow::clickTile(const char *tile)
{
    auto *label = control<QLabel>("TfrmAvvio", tile);
    QVERIFY(label);
    QTest::mouseClick(label, Qt::LeftButton);
}

void TestWindowFlow::startsOnTheLoginWindowAlone()
{
    QVERIFY(programWindow("TfrmPassword")->isVisible());
    // The launcher is made while the password is typed, and stays out of sight until it is right.
    QTRY_VERIFY(programWindow("TfrmAvvio"));
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (top->objectName() != QLatin1String("TfrmPassword"))
            QVERIFY2(!top->isVisible(), qPrintable(top->objectName()));
    }
}

void TestWindowFlow::correctPasswordOpensTheLauncher()
{
    logIn();
    QVERIFY(programWindow("TfrmAvvio")->isVisible());
    QVERIFY(!programWindow("TfrmPassword")->isVisible());
    QCOMPARE(programWindow("TfrmAvvio")->windowTitle(), QStringLiteral(" Tavolenza"));

    // The workspaces are made while the launcher is on screen, and stay out of sight.
    for (const char *name : {"TfrmFornitori", "TfrmRicette", "TfrmMenu", "TfrmMenuPreventivi", "TfrmPreventivi"}) {
        QTRY_VERIFY2(programWindow(name), name);
        QVERIFY2(!programWindow(name)->isVisible(), name);
    }
    QVERIFY(programWindow("TfrmAvvio")->isVisible());
}

void TestWindowFlow::tilesOpenTheirWorkspaceAndClosingComesBack_data()
{
    QTest::addColumn<QString>("tile");
    QTest::addColumn<QString>("workspace");
    QTest::newRow("clienti, picture") << "imgApp01"
                                      << "TfrmFornitori";
    QTest::newRow("ricette, label") << "btnApp02"
                                    << "TfrmRicette";
    QTest::newRow("menu, picture") << "imgApp03"
                                   << "TfrmMenu";
    QTest::newRow("preventivi, label") << "btnApp04"
                                       << "TfrmMenuPreventivi";
}

void TestWindowFlow::tilesOpenTheirWorkspaceAndClosingComesBack()
{
    QFETCH(QString, tile);
    QFETCH(QString, workspace);
    logIn();
    QWidget *firstOpened = nullptr;
    for (int visit = 1; visit <= 2; ++visit) {
        clickTile(tile.toLatin1().constData());
        QWidget *opened = programWindow(workspace.toLatin1().constData());
        QVERIFY(opened->isVisible());
        QVERIFY(!programWindow("TfrmAvvio")->isVisible());
        // The workspace lives for the whole run: coming back to it shows the same window.
        if (firstOpened)
            QCOMPARE(opened, firstOpened);
        firstOpened = opened;

        opened->close();
        QVERIFY(!opened->isVisible());
        QVERIFY(programWindow("TfrmAvvio")->isVisible());
        QVERIFY(!programWindow("TfrmPassword")->isVisible());
    }
    const QWidgetList tops = QApplication::topLevelWidgets();
    QCOMPARE(std::count_if(tops.begin(), tops.end(), [&](QWidget *top) { return top->objectName() == workspace; }), 1);
}

void TestWindowFlow::quotesGoThroughTheYearWindow()
{
    logIn();
    clickTile("imgApp04");
    auto *year = control<QLineEdit>("TfrmMenuPreventivi", "txtAnnoPreventivi");
    year->setText(QStringLiteral("2025"));
    QTest::mouseClick(control<QAbstractButton>("TfrmMenuPreventivi", "btnApriPreventivi"), Qt::LeftButton);

    QWidget *quotes = programWindow("TfrmPreventivi");
    QVERIFY(quotes->isVisible());
    QVERIFY(!programWindow("TfrmMenuPreventivi")->isVisible());
    QCOMPARE(quotes->windowTitle(), QStringLiteral(" Tavolenza - Emissione preventivi anno 2025"));

    // Closing the quotes comes back to the launcher, not to the year window.
    quotes->close();
    QVERIFY(programWindow("TfrmAvvio")->isVisible());
    QVERIFY(!programWindow("TfrmMenuPreventivi")->isVisible());
}

void TestWindowFlow::closingTheLauncherEndsTheRun()
{
    logIn();
    auto *launcher = qobject_cast<TfrmAvvio *>(programWindow("TfrmAvvio"));
    QSignalSpy exit(launcher, &TfrmAvvio::exitRequested);
    launcher->close();
    QCOMPARE(exit.count(), 1);
}

// Tab and the arrows walk the four tiles and the icons, the one with the focus is framed, and
// Enter or Space opens it.
void TestWindowFlow::theLauncherWorksWithoutAMouse()
{
    logIn();
    auto *launcher = qobject_cast<TfrmAvvio *>(programWindow("TfrmAvvio"));
    launcher->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(launcher));
    QCOMPARE(launcher->focusWidget()->objectName(), QStringLiteral("imgApp01"));

    const struct {
        Qt::Key key;
        const char *focused;
    } walk[] = {
        {Qt::Key_Right, "imgApp02"}, {Qt::Key_Tab, "imgApp03"},  {Qt::Key_Down, "imgApp04"},
        {Qt::Key_Right, "imgInfo"},  {Qt::Key_Left, "imgApp04"}, {Qt::Key_Up, "imgApp03"},
    };
    for (const auto &step : walk) {
        QTest::keyClick(QApplication::focusWidget(), step.key);
        QCOMPARE(QApplication::focusWidget()->objectName(), QString::fromLatin1(step.focused));
    }
    // The focus shows: the framed picture differs from the same picture without the focus.
    QWidget *menuTile = QApplication::focusWidget();
    const QImage focused = menuTile->grab().toImage();
    QTest::keyClick(menuTile, Qt::Key_Right);
    QVERIFY(focused != menuTile->grab().toImage());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);

    QSignalSpy menu(launcher, &TfrmAvvio::menuRequested);
    QTest::keyClick(menuTile, Qt::Key_Space);
    QCOMPARE(menu.count(), 1);
    programWindow("TfrmMenu")->close();
    launcher->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(launcher));
    QTest::keyClick(menuTile, Qt::Key_Return);
    QCOMPARE(menu.count(), 2);
}

// The desktop's session ends while a workspace holds a changed record: the user is asked, and
// Annulla keeps the run going.
void TestWindowFlow::endingTheRunAsksAboutAChangedRecord()
{
    logIn();
    QVERIFY(m_run->flow().mayEndRun());
    clickTile("imgApp02");
    QVERIFY(m_run->flow().mayEndRun()); // a new recipe nobody typed into
    control<QLineEdit>("TfrmRicette", "txtNome")->setText(QStringLiteral("Minestrone"));

    ModalWatcher watcher;
    watcher.queueAnswer(QStringLiteral("Annulla"));
    QVERIFY(!m_run->flow().mayEndRun());
    watcher.queueAnswer(QStringLiteral("No"));
    QVERIFY(m_run->flow().mayEndRun());
    QCOMPARE(watcher.texts(),
             QStringList(2, QStringLiteral("La scheda corrente è stata modificata. Salvare le modifiche?")));
}

// The menu entry finds the running windows by their class and shows the icon they carry.
void TestWindowFlow::windowsBelongToTheMenuEntry()
{
    presentToDesktop(*qApp);
    QFile entry(QStringLiteral(TAVOLENZA_DESKTOP_ENTRY));
    QVERIFY(entry.open(QIODevice::ReadOnly | QIODevice::Text));
    QHash<QString, QString> keys;
    for (const QString &line : QString::fromUtf8(entry.readAll()).split(QLatin1Char('\n'))) {
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals > 0)
            keys.insert(line.left(equals), line.mid(equals + 1));
    }
    QCOMPARE(keys.value(QStringLiteral("StartupWMClass")), QCoreApplication::applicationName());
    QCOMPARE(QFileInfo(entry).completeBaseName(), QGuiApplication::desktopFileName());
    QCOMPARE(keys.value(QStringLiteral("Icon")), QGuiApplication::desktopFileName());

    logIn();
    for (const char *name : {"TfrmPassword", "TfrmAvvio"}) {
        const QImage icon = programWindow(name)->windowIcon().pixmap(QSize(32, 32)).toImage();
        QVERIFY2(!icon.isNull(), name);
        // The program's own picture: the burgundy of its tile above the cloche.
        const QRgb tile = icon.pixel(16, 6);
        QVERIFY2(qRed(tile) > 2 * qGreen(tile) && qAlpha(tile) == 255, name);
    }
}

QTEST_MAIN(TestWindowFlow)
#include "tst_windowflow.moc"
