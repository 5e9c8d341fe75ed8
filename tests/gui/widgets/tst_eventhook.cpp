#include "gui/widgets/eventhook.h"

#include <QLineEdit>
#include <QTest>

// A window of its own kind, as every window of the program is.
class HookedWindow : public QWidget
{
    Q_OBJECT
};

class TestEventHook : public QObject
{
    Q_OBJECT

private slots:
    void runsUntilTheFieldOrItsWindowGoes();
};

// A field loses the focus while its window is destroyed; the hook must not run into a window (or
// a field) that is already half gone.
void TestEventHook::runsUntilTheFieldOrItsWindowGoes()
{
    int exits = 0;
    auto *window = new HookedWindow;
    auto *field = new QLineEdit(window);
    auto *other = new QLineEdit(window);
    hookEvents(field, window, [&exits](QEvent *event) {
        if (event->type() == QEvent::FocusOut)
            ++exits;
        return false;
    });
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    field->setFocus();
    other->setFocus();
    QCOMPARE(exits, 1);

    field->setFocus();
    QCOMPARE(QApplication::focusWidget(), field);
    delete window;
    QCOMPARE(exits, 1);
}

QTEST_MAIN(TestEventHook)
#include "tst_eventhook.moc"
