// The status line follows the mouse over the controls, and keeps what an action wrote into it
// while a modal window it opened took the mouse away and gave it back.
#include "gui/widgets/formhelpers.h"
#include "modalwatcher.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

void send(QWidget *control, QEvent::Type type)
{
    QEvent event(type);
    QCoreApplication::sendEvent(control, &event);
}

} // namespace

class TestStatusHints final : public QObject
{
    Q_OBJECT

private slots:
    void followTheMouseAndSurviveAModalWindow();
};

void TestStatusHints::followTheMouseAndSurviveAModalWindow()
{
    QWidget window;
    auto *statusLine = new QLabel(&window);
    auto *button = new QPushButton(QStringLiteral("Esporta"), &window);
    auto *hints = new StatusHints(statusLine);
    hints->add(button, QStringLiteral("Esporta l'archivio."));
    window.show();

    send(button, QEvent::Enter);
    QCOMPARE(statusLine->text(), QStringLiteral("Esporta l'archivio."));
    send(button, QEvent::Leave);
    QCOMPARE(statusLine->text(), QString());

    // The button opens a modal window over itself; the action writes the line before it ends.
    ModalWatcher watcher;
    watcher.onDialog = [button, statusLine](QDialog *dialog) {
        send(button, QEvent::Leave);
        statusLine->setText(QStringLiteral("File salvato: /tmp/Ricettario.xls"));
        dialog->accept();
    };
    send(button, QEvent::Enter);
    QDialog question(&window);
    question.exec();
    send(button, QEvent::Enter); // the mouse is back where it was when the window closes
    QCOMPARE(statusLine->text(), QStringLiteral("File salvato: /tmp/Ricettario.xls"));

    // From then on the hints follow the mouse again.
    send(button, QEvent::Leave);
    QCOMPARE(statusLine->text(), QString());
    send(button, QEvent::Enter);
    QCOMPARE(statusLine->text(), QStringLiteral("Esporta l'archivio."));
}

QTEST_MAIN(TestStatusHints)
#include "tst_statushints.moc"
