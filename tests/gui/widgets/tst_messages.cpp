// The archives' reports that reach the user through the message boxes: an interrupted save that
// could not be completed is told once, in a warning, whichever thread opened the archive.

#include "archivetesthelpers.h"
#include "modalwatcher.h"

#include "core/records/archive.h"
#include "core/records/archivejournal.h"
#include "gui/widgets/messages.h"

#include <QTemporaryDir>
#include <QTest>
#include <QThread>

using namespace ArchiveTesting;

namespace {

constexpr int kSize = 3643;

} // namespace

class TestMessages final : public QObject
{
    Q_OBJECT

private slots:
    void interruptedSaveIsToldOnce();
};

void TestMessages::interruptedSaveIsToldOnce()
{
    QTemporaryDir dir;
    const QString archive = dir.filePath(QStringLiteral("Clienti.pro"));
    writeWholeFile(archive, taggedRecords(kSize, 3));
    // The journal of an overwrite of record 3, from before an older copy was put back.
    writeWholeFile(ArchiveJournal::pathFor(archive),
                   ArchiveJournal::encode(
                       {QStringLiteral("Clienti.pro"), 3, taggedRecord(kSize, 8, 3), taggedRecord(kSize, 9, 3)}));
    Messages::showInterruptedSaves();
    ModalWatcher watcher;
    QThread *opener = QThread::create([&] {
        for (int open = 0; open < 2; ++open)
            TArchivio(archive, kSize).close();
    });
    opener->start();
    QVERIFY(opener->wait(60000));
    delete opener;
    QTRY_COMPARE(watcher.texts(), QStringList{Messages::interruptedSaveText(QStringLiteral("Clienti.pro"), 3)});
    QCOMPARE(watcher.boxes().at(0).icon, QMessageBox::Warning);
    QCoreApplication::sendPostedEvents(); // whatever else the two opens reported has been posted by now
    QCOMPARE(watcher.texts().size(), 1);
    TArchivio::setInterruptedSaveReport({});
}

QTEST_MAIN(TestMessages)
#include "tst_messages.moc"
