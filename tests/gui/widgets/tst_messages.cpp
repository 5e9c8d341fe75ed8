// The archives' reports that reach the user through the message boxes: an interrupted save that
// could not be completed is told once, in a warning, whichever thread opened the archive. And the
// answer Enter gives to a confirmation.

#include "archivetesthelpers.h"
#include "modalwatcher.h"

#include "core/records/archive.h"
#include "core/records/archivejournal.h"
#include "gui/widgets/messages.h"

#include <QApplication>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

using namespace ArchiveTesting;

namespace {

constexpr int kSize = 3643;

} // namespace

class TestMessages final : public QObject
{
    Q_OBJECT

private slots:
    void interruptedSaveIsToldOnce();
    void enterGivesThePresetAnswer_data();
    void enterGivesThePresetAnswer();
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

void TestMessages::enterGivesThePresetAnswer_data()
{
    QTest::addColumn<Messages::Preset>("preset");
    QTest::addColumn<bool>("answer");
    QTest::newRow("Sì preset") << Messages::Preset::Yes << true;
    QTest::newRow("No preset, before what cannot be undone") << Messages::Preset::No << false;
}

void TestMessages::enterGivesThePresetAnswer()
{
    QFETCH(Messages::Preset, preset);
    QFETCH(bool, answer);
    QTimer enter;
    connect(&enter, &QTimer::timeout, this, [] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
            QTest::keyClick(box, Qt::Key_Return);
    });
    enter.start(10);
    QCOMPARE(Messages::confirm(nullptr, QStringLiteral("Procedere?"), preset), answer);
}

QTEST_MAIN(TestMessages)
#include "tst_messages.moc"
