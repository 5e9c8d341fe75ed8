// An archive that another workstation holds locked: the windows wait for it with a busy pointer,
// past a second with a notice that lets the user give up, and give up by themselves after the
// longest wait. The waiting takes no real time here: the pause is the test's own.

#include "modalwatcher.h"

#include "core/customers/customerrecord.h"
#include "core/records/recordlayout.h"
#include "gui/customers/customerworkspace.h"
#include "gui/widgets/lockwait.h"
#include "gui/widgets/messages.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <sys/file.h>

namespace {

// Marks a row with no release or no give-up by the user. The clock starts at 0 and only grows, so
// it never equals -1. The give-up check still tests for -1 on its own, because now >= -1 would
// always hold.
constexpr int kNever = -1;

// Finds the visible top-level window with the notice's object name, or null when none is up. A
// widget of that name that is not a QMessageBox also gives null.
QMessageBox *waitNotice()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QStringLiteral("msgAttesa") && widget->isVisible())
            return qobject_cast<QMessageBox *>(widget);
    }
    return nullptr;
}

} // namespace

class TestLockWait final : public QObject
{
    Q_OBJECT

private slots:
    void aBusyArchiveIsWaitedForWithoutFreezing_data();
    void aBusyArchiveIsWaitedForWithoutFreezing();
};

void TestLockWait::aBusyArchiveIsWaitedForWithoutFreezing_data()
{
    QTest::addColumn<int>("releaseAtMs");
    QTest::addColumn<int>("giveUpAtMs");
    QTest::addColumn<bool>("noticeSeen");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QStringList>("messages");
    // The shown text joins the window's position and the txtDitta field. It is "1 Trattoria" when
    // the record was read, and "0 " with an empty field when the wait was given up and the access
    // failure reported.
    QTest::newRow("freed within a second") << 500 << kNever << false << QStringLiteral("1 Trattoria") << QStringList();
    QTest::newRow("freed while the notice is up")
        << 2500 << kNever << true << QStringLiteral("1 Trattoria") << QStringList();
    QTest::newRow("given up by the user")
        << kNever << 1500 << true << QStringLiteral("0 ") << QStringList{Messages::accessFailureText()};
    QTest::newRow("given up after the longest wait")
        << kNever << kNever << true << QStringLiteral("0 ") << QStringList{Messages::accessFailureText()};
}

void TestLockWait::aBusyArchiveIsWaitedForWithoutFreezing()
{
    QFETCH(int, releaseAtMs);
    QFETCH(int, giveUpAtMs);
    QFETCH(bool, noticeSeen);
    QFETCH(QString, shown);
    QFETCH(QStringList, messages);

    QTemporaryDir dir;
    const QString archive = QDir(dir.path()).filePath(kCustomerArchiveName);
    Record customer(customerLayout());
    customer.setText(u"Ditta", QStringLiteral("Trattoria"));
    {
        QFile file(archive);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(customer.bytes());
    }
    // Another workstation storing into the archive.
    QFile other(archive);
    QVERIFY(other.open(QIODevice::ReadOnly));
    // The lock is taken on a second open of the file, without blocking. It holds against the
    // window's own open until LOCK_UN below.
    QCOMPARE(::flock(other.handle(), LOCK_EX | LOCK_NB), 0);

    int now = 0;
    bool sawNotice = false;
    bool alwaysBusy = true;
    // Each pause the waiter asks for runs here instead of real time. It advances the clock, checks
    // the busy pointer and lets events run so a raised notice can be found. It clicks the notice's
    // first button once the give-up time is reached. It frees the lock only when the clock equals
    // releaseAtMs exactly.
    LockWaitNotice waiter([&](int milliseconds, bool) {
        now += milliseconds;
        alwaysBusy = alwaysBusy && QGuiApplication::overrideCursor()
            && QGuiApplication::overrideCursor()->shape() == Qt::WaitCursor;
        QCoreApplication::processEvents();
        if (QMessageBox *notice = waitNotice()) {
            sawNotice = true;
            QCOMPARE(notice->text(), Messages::archiveInUseText());
            if (now >= giveUpAtMs && giveUpAtMs != kNever)
                notice->buttons().first()->click();
        }
        if (now == releaseAtMs)
            ::flock(other.handle(), LOCK_UN);
    });
    FileLock::setWaiter(&waiter);

    TfrmFornitori window(dir.path());
    window.show();
    ModalWatcher watcher;
    window.cmdPrimoClick();
    // Cleared here, before waiter, a local, is destroyed.
    FileLock::setWaiter(nullptr);

    QCOMPARE(QString::number(window.position()) + u' '
                 + window.findChild<QLineEdit *>(QStringLiteral("txtDitta"))->text(),
             shown);
    QCOMPARE(watcher.texts(), messages);
    QCOMPARE(sawNotice, noticeSeen);
    QVERIFY(alwaysBusy);
    QVERIFY(!QGuiApplication::overrideCursor());
    QVERIFY(!waitNotice());
    // The clock never passes the longest wait, even in the row where nobody gives up.
    QVERIFY(now <= LockWaitNotice::kGiveUpAfterMs);
}

QTEST_MAIN(TestLockWait)
#include "tst_lockwait.moc"
