// Every window whole and usable on the screen the suite runs on (ctest runs it once per screen
// size, through the offscreen platform's screen description): each named control lies within the
// window or within the area it scrolls, and no caption is cut.
#include "modalwatcher.h"
#include "programrun.h"

#include "core/security/passwordstore.h"
#include "gui/shell/application.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// The scroll area whose page holds `control`, if any.
QScrollArea *scrollingPage(QWidget *control, QWidget *window)
{
    for (QWidget *up = control->parentWidget(); up && up != window; up = up->parentWidget()) {
        if (auto *area = qobject_cast<QScrollArea *>(up); area && area->widget())
            return area;
    }
    return nullptr;
}

QString place(const QWidget *control, const QRect &rect)
{
    return QStringLiteral("%1 at %2,%3 %4x%5")
        .arg(control->objectName())
        .arg(rect.x())
        .arg(rect.y())
        .arg(rect.width())
        .arg(rect.height());
}

// The caption of a button or a one-line label, when the control shows one.
QString captionOf(const QWidget *control)
{
    if (auto *button = qobject_cast<const QAbstractButton *>(control))
        return button->text();
    if (auto *label = qobject_cast<const QLabel *>(control); label && !label->wordWrap())
        return label->textFormat() == Qt::RichText ? QString() : label->text();
    return {};
}

// What is wrong with `window` on its screen; empty when it is whole.
QStringList faults(QWidget *window)
{
    QStringList found;
    // The offscreen platform puts a maximised window's frame outside the screen and the window a few
    // pixels in: the window's size is what must fit.
    const QSize screen = window->screen()->availableGeometry().size();
    if (window->width() > screen.width() || window->height() > screen.height())
        found.append(place(window, window->geometry()) + QStringLiteral(" larger than the screen"));
    for (QWidget *control : window->findChildren<QWidget *>()) {
        const QString name = control->objectName();
        if (name.isEmpty() || name.startsWith(u"qt_") || !control->isVisibleTo(window) || name == u"panInfo")
            continue;
        QRect shown(control->mapTo(window, QPoint(0, 0)), control->size());
        QRect within = window->rect();
        if (QScrollArea *area = scrollingPage(control, window)) {
            shown = QRect(control->mapTo(area->widget(), QPoint(0, 0)), control->size());
            within = area->widget()->rect();
        }
        if (!within.contains(shown))
            found.append(place(control, shown) + QStringLiteral(" outside ") + place(window, within));
        const QString caption = captionOf(control).remove(QLatin1Char('&'));
        if (caption.isEmpty() || caption.contains(QLatin1Char('\n')))
            continue;
        // A button draws its caption inside a margin of a few pixels; a label from its edge.
        const int margin = qobject_cast<QAbstractButton *>(control) ? 4 : 0;
        const int needed = control->fontMetrics().horizontalAdvance(caption) + margin;
        if (needed > control->contentsRect().width())
            found.append(QStringLiteral("%1: \"%2\" needs %3 pixels, has %4")
                             .arg(name, caption)
                             .arg(needed)
                             .arg(control->contentsRect().width()));
    }
    return found;
}

} // namespace

class TestScreenSizes final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void loginAndLauncher();
    void workspacesAndTheirWindows_data();
    void workspacesAndTheirWindows();

private:
    void logIn();
    // Opens the modal window behind `button` of `owner`, checks it and closes it.
    void checkModalBehind(QWidget *owner, const char *button);

    std::unique_ptr<ProgramRun> m_run;
};

void TestScreenSizes::init()
{
    qInfo("screen %dx%d", QGuiApplication::primaryScreen()->size().width(),
          QGuiApplication::primaryScreen()->size().height());
    m_run = std::make_unique<ProgramRun>();
}

void TestScreenSizes::cleanup()
{
    m_run.reset();
}

void TestScreenSizes::logIn()
{
    QWidget *login = programWindow(QStringLiteral("TfrmPassword"));
    QVERIFY(login);
    QTest::keyClicks(login->findChild<QLineEdit *>(QStringLiteral("txtPassword")), QStringLiteral("chiaveiniziale"));
    login->findChild<QAbstractButton *>(QStringLiteral("cmdOK"))->click();
    QTRY_VERIFY(programWindow(QStringLiteral("TfrmAvvio")) && programWindow(QStringLiteral("TfrmAvvio"))->isVisible());
}

void TestScreenSizes::checkModalBehind(QWidget *owner, const char *button)
{
    QStringList found;
    QString opened;
    ModalWatcher watcher;
    watcher.onDialog = [&](QDialog *dialog) {
        opened = dialog->objectName();
        found = faults(dialog);
        dialog->reject();
    };
    auto *press = owner->findChild<QAbstractButton *>(QLatin1String(button));
    QVERIFY2(press, button);
    press->click();
    QVERIFY2(!opened.isEmpty(), button);
    QVERIFY2(found.isEmpty(), qPrintable(opened + QStringLiteral(": ") + found.join(QStringLiteral("; "))));
}

void TestScreenSizes::loginAndLauncher()
{
    QWidget *login = programWindow(QStringLiteral("TfrmPassword"));
    QTRY_VERIFY(login->isVisible());
    QStringList found = faults(login);
    QVERIFY2(found.isEmpty(), qPrintable(found.join(QStringLiteral("; "))));
    logIn();
    QWidget *launcher = programWindow(QStringLiteral("TfrmAvvio"));
    found = faults(launcher);
    QVERIFY2(found.isEmpty(), qPrintable(found.join(QStringLiteral("; "))));
}

void TestScreenSizes::workspacesAndTheirWindows_data()
{
    QTest::addColumn<QString>("tile");
    QTest::addColumn<QString>("workspace");
    QTest::addColumn<QStringList>("modalButtons"); // the search, list and export windows it opens

    const auto names = [](std::initializer_list<const char *> buttons) {
        QStringList list;
        for (const char *button : buttons)
            list.append(QString::fromLatin1(button));
        return list;
    };
    QTest::newRow("clienti") << "imgApp01"
                             << "TfrmFornitori" << names({"cmdTrova", "cmdRicontatta", "cmdEsporta"});
    QTest::newRow("ricette") << "imgApp02"
                             << "TfrmRicette" << names({"cmdTrova", "cmdSegnalate", "cmdEsporta"});
    QTest::newRow("menu") << "imgApp03"
                          << "TfrmMenu" << names({"cmdTrova", "cmdSegnalati", "cmdEsporta", "impPietanza01"});
    QTest::newRow("preventivi") << "imgApp04"
                                << "TfrmPreventivi"
                                << names({"cmdTrova", "cmdSospese", "cmdEsporta", "impMag01", "impCliente"});
}

void TestScreenSizes::workspacesAndTheirWindows()
{
    QFETCH(QString, tile);
    QFETCH(QString, workspace);
    QFETCH(QStringList, modalButtons);
    logIn();
    QWidget *launcher = programWindow(QStringLiteral("TfrmAvvio"));
    QTest::mouseClick(launcher->findChild<QLabel *>(tile), Qt::LeftButton);
    if (workspace == u"TfrmPreventivi") {
        QWidget *year = programWindow(QStringLiteral("TfrmMenuPreventivi"));
        QTRY_VERIFY(year->isVisible());
        QStringList found = faults(year);
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QStringLiteral("; "))));
        year->findChild<QAbstractButton *>(QStringLiteral("btnApriPreventivi"))->click();
    }
    QWidget *window = programWindow(workspace);
    QTRY_VERIFY(window && window->isVisible());
    const QStringList found = faults(window);
    QVERIFY2(found.isEmpty(), qPrintable(found.join(QStringLiteral("; "))));
    for (const QString &button : modalButtons)
        checkModalBehind(window, button.toLatin1().constData());
}

QTEST_MAIN(TestScreenSizes)
#include "tst_screensizes.moc"
