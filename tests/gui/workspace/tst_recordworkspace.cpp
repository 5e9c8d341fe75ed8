/*
 * Runs a Qt Test suite against a RecordWorkspace subclass built on a three-field note layout, with
 * its archive kept in a temporary folder. Each test writes numbered records with writeNotes(),
 * opens a fresh window with open(), and may put a record on screen. It then feeds a
 * blank-separated script to run() while a ModalWatcher lists every message box and answers the
 * ones queued for it. The checks compare box texts, icons and buttons, the position label, the
 * fields and the archive bytes. init() and cleanup() give every data row its own folder and
 * destroy the window before that folder.
 */
#include "archivetesthelpers.h"
#include "modalwatcher.h"
#include "windowlookup.h"

#include "gui/workspace/recordworkspace.h"

#include <QCheckBox>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

// The workspace base on a layout of its own: three fields, a tool bar with the record actions.
namespace {

// limitsAndClearingFollowTheLayout expects the bound line edits to have a maxLength of 10 and 20,
// the third value of each group.
inline constexpr std::array kNoteFields = {
    FieldGroup{"Nome", 1, 10},
    FieldGroup{"Nota", 1, 20},
    flagField("Segnato"),
};

const RecordLayout &noteLayout()
{
    // A function-local static is built once, on the first call. Every window, Record, noteBytes()
    // call and size calculation then shares this one layout, and it outlives every window that
    // holds it.
    static const RecordLayout layout("TSchedaNota", TextEncoding::LengthPrefixed, kNoteFields);
    return layout;
}

// The tests compare these texts exactly against the boxes shown, including the "\n\r\n\r" breaks,
// so any change to the workspace's wording must be made here as well.
const QString kNameMissing = QStringLiteral("Manca il nome.");
const QString kEmpty = QStringLiteral("L'archivio non contiene nessuna scheda.");
const QString kStored = QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio.");
const QString kAppended = QStringLiteral("La scheda corrente è stata inserita in archivio.");
const QString kDuplicateFirst = QStringLiteral(
    "Attenzione: la duplicazione di una scheda può avvenire soltanto dopo che questa è stata inserita in archivio.");
const QString kDuplicated =
    QStringLiteral("E' ora possibile apportare le proprie modifiche alla scheda corrente.\n\r\n\r"
                   "Al termine premere Salva per inserire la scheda in archivio.");
const QString kUnsaved = QStringLiteral("La scheda corrente è stata modificata. Salvare le modifiche?");
const QString kAccess =
    QStringLiteral("Attenzione: il sistema non permette di accedere all'archivio.\n\r\n\r"
                   "Accertarsi di possedere i privilegi di scrittura nella cartella di installazione del programma.");

// Concrete workspace used by every test. Its widget object names are the ones the tests look up
// with child().
class TfrmNote final : public RecordWorkspace
{
public:
    TfrmNote(const QString &folder, const FailureBoxes &boxes, bool duplicateOpensArchive)
        : RecordWorkspace(noteLayout(), folder)
    {
        auto *bar = new QWidget(this);
        auto *tools = new QHBoxLayout(bar);
        // The fourth entry becomes the button's hint. For example, cmdPrimo has "Prima", and
        // keysPressTheirButtons expects its statusHint to be "Prima (Ctrl+Home)".
        const Tool kTools[] = {
            {"cmdPrimo", "primo", "Primo", "Prima"},
            {"cmdIndietro", "indietro", nullptr, "Precedente"},
            kPositionSlot,
            {"cmdAvanti", "avanti", nullptr, "Successiva"},
            {"cmdUltimo", "ultimo", "Ultimo", "Ultima"},
            {"cmdNuovo", "nuovo", "Nuovo", "Nuova"},
            {"cmdDuplica", "duplica", "Duplica", "Duplica"},
            {"cmdSalva", "salva", "Salva", "Salva"},
            {"cmdEsci", "esci_tb", "Esci", "Esci"},
        };
        for (const Tool &tool : kTools)
            tools->addWidget(makeTool(bar, tool));
        // The field widgets are named txtNome, txtNota and chkSegnato, matching the layout's
        // fields Nome, Nota and Segnato. limitsAndClearingFollowTheLayout expects bindRecord() to
        // leave no field unbound.
        m_nome = new QLineEdit(this);
        m_nome->setObjectName(QStringLiteral("txtNome"));
        m_nota = new QLineEdit(this);
        m_nota->setObjectName(QStringLiteral("txtNota"));
        auto *segnato = new QCheckBox(this);
        segnato->setObjectName(QStringLiteral("chkSegnato"));

        auto *layout = new QVBoxLayout(this);
        for (QWidget *widget : {bar, static_cast<QWidget *>(m_nome), static_cast<QWidget *>(m_nota),
                                static_cast<QWidget *>(segnato), static_cast<QWidget *>(statusLine())})
            layout->addWidget(widget);
        // bindRecord() runs only after every field widget and the status line have been created
        // and named.
        bindRecord();
        setFailureBoxes(boxes);
        setDuplicateOpensArchive(duplicateOpensArchive);
    }

    // The test's archive() builds the same path from the temporary folder, so the two must agree
    // on the file name.
    QString archivePath() const override { return QDir(programDir()).filePath(QStringLiteral("Note.pro")); }

    // Data kept beside the record, as a workspace with a file of its own would keep it.
    QByteArray beside;
    // Numbers that recordStored() received. unsavedChanges checks that the stored position appears
    // here only when a store happened.
    QList<int> besideStored;

protected:
    // An empty txtNome stops the store with a kNameMissing warning, as in the row "store without a
    // name".
    bool checkBeforeStore() override { return requireText(m_nome, kNameMissing); }
    QWidget *firstField() const override { return m_nome; }
    // Only the note is emptied on Duplica, so the "duplicate" row still shows the copied name
    // "Scheda 2".
    void clearForDuplicate() override { m_nota->clear(); }
    QByteArray besideRecord() const override { return beside; }
    void recordStored(int number) override { besideStored.append(number); }

private:
    QLineEdit *m_nome = nullptr;
    QLineEdit *m_nota = nullptr;
};

// Record n holds "Scheda n", "nota n" and a flag set only for odd n. For n = 3 that gives "Scheda
// 3", "nota 3" and flagged. The expected names and the kept note "nota 2" depend on this.
QByteArray noteBytes(int number)
{
    Record record(noteLayout());
    record.setText(u"Nome", QStringLiteral("Scheda %1").arg(number));
    record.setText(u"Nota", QStringLiteral("nota %1").arg(number));
    record.setFlag(u"Segnato", number % 2 == 1);
    return record.bytes();
}

} // namespace

class TestRecordWorkspace : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void actions_data();
    void actions();
    void failureBoxes_data();
    void failureBoxes();
    void unsavedChanges_data();
    void unsavedChanges();
    void limitsAndClearingFollowTheLayout();
    void showingStartsANewRecordWithTheReadyText();
    void textsAreShownFromTheirStart();
    void keysPressTheirButtons_data();
    void keysPressTheirButtons();

private:
    QString archive() const { return m_folder->filePath(QStringLiteral("Note.pro")); }
    void writeNotes(int count) const;
    int storedCount() const;
    void open(const RecordWorkspace::FailureBoxes &boxes = {}, bool duplicateOpensArchive = false);
    QLineEdit *edit(const char *name) const { return child<QLineEdit>(m_window.get(), name); }
    void run(const QString &steps);

    // Each test function gets a new folder from init(), and open() replaces the window.
    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<TfrmNote> m_window;
    // Points to the ModalWatcher on the running test's stack. It is set before run() so that
    // "answer:" steps reach that watcher.
    ModalWatcher *m_watcher = nullptr;
};

void TestRecordWorkspace::init()
{
    // init() runs before every data row, so no row sees another row's archive.
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
}

void TestRecordWorkspace::cleanup()
{
    // The window is destroyed first, while its folder still exists.
    m_window.reset();
    m_folder.reset();
}

void TestRecordWorkspace::writeNotes(int count) const
{
    QByteArray bytes;
    // A count of 0 appends nothing, so the file is written empty and "nothing stored" rows start
    // from an existing empty archive.
    for (int number = 1; number <= count; ++number)
        bytes += noteBytes(number);
    ArchiveTesting::writeWholeFile(archive(), bytes);
}

int TestRecordWorkspace::storedCount() const
{
    // Integer division counts whole records only. Three records give 3·size / size = 3, and a
    // partial trailing record is not counted.
    return int(ArchiveTesting::readWholeFile(archive()).size() / noteLayout().size());
}

void TestRecordWorkspace::open(const RecordWorkspace::FailureBoxes &boxes, bool duplicateOpensArchive)
{
    m_window = std::make_unique<TfrmNote>(m_folder->path(), boxes, duplicateOpensArchive);
    // Showing the window starts a new record at position 0, as
    // showingStartsANewRecordWithTheReadyText checks. Tests that need a stored record call
    // showRecord() afterwards.
    m_window->show();
}

// Steps separated by blanks: a button's name, "show:<n>" for showRecord(n), "answer:<button>" to
// answer the next box with that button, "blank" to empty the
// name, "name" to type one, "note" to change the note and "back" to type the note of record 2 again, "beside" to change
// the data kept beside the record, "copy" to duplicate.
void TestRecordWorkspace::run(const QString &steps)
{
    // SkipEmptyParts turns an empty script into no steps, which unsavedChanges relies on for its
    // "" edits. The prefix steps are tested first, and any word left over is clicked as a button
    // name. An "answer:" step must come before the click that raises its box.
    for (const QString &step : steps.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (step.startsWith(u"show:"))
            m_window->showRecord(step.mid(5).toInt());
        else if (step.startsWith(u"answer:"))
            m_watcher->queueAnswer(step.mid(7));
        else if (step == u"blank")
            edit("txtNome")->clear();
        else if (step == u"note")
            edit("txtNota")->setText(QStringLiteral("cambiata"));
        else if (step == u"name")
            edit("txtNome")->setText(QStringLiteral("Nuova"));
        else if (step == u"back")
            edit("txtNota")->setText(QStringLiteral("nota 2"));
        else if (step == u"beside")
            m_window->beside = "allergeni";
        else if (step == u"copy")
            child<QAbstractButton>(m_window.get(), "cmdDuplica")->click();
        else
            child<QAbstractButton>(m_window.get(), step)->click();
    }
}

// Each row sets the file, the record on screen, an optional truncation and a script, then states
// the expected screen, boxes and file length.
void TestRecordWorkspace::actions_data()
{
    QTest::addColumn<int>("stored");        // records in the file at the start
    QTest::addColumn<int>("shown");         // record on screen before the steps; 0: a new one typed
    QTest::addColumn<int>("cutTo");         // the file cut short meanwhile to this many records; -1: not
    QTest::addColumn<QString>("steps");     // see run()
    QTest::addColumn<int>("position");      // lblPosizione after
    QTest::addColumn<QString>("name");      // txtNome after
    QTest::addColumn<QStringList>("boxes"); // messages shown
    QTest::addColumn<int>("icon");          // of the first box
    QTest::addColumn<int>("records");       // in the file after

    // An icon of -1 means no box is expected, so actions() skips the icon check.
    const int none = -1;
    const int info = QMessageBox::Information;
    const int warning = QMessageBox::Warning;
    const int error = QMessageBox::Critical;
    const int question = QMessageBox::Question;
    // Matches the name that actions() types when shown is 0.
    const QString typed = QStringLiteral("Nuova");
    auto name = [](int number) { return QStringLiteral("Scheda %1").arg(number); };

    // clang-format off
    // Navigation.
    QTest::newRow("first")                  << 3 << 2 << -1 << "cmdPrimo"    << 1 << name(1) << QStringList() << none << 3;
    QTest::newRow("last")                   << 3 << 1 << -1 << "cmdUltimo"   << 3 << name(3) << QStringList() << none << 3;
    QTest::newRow("next")                   << 3 << 1 << -1 << "cmdAvanti"   << 2 << name(2) << QStringList() << none << 3;
    QTest::newRow("next on the last")       << 3 << 3 << -1 << "cmdAvanti"   << 3 << name(3) << QStringList() << none << 3;
    // A typed new record is changed, so Avanti first asks. The queued answer No drops it and moves
    // to record 1.
    QTest::newRow("next on a new record")   << 3 << 0 << -1 << "answer:No cmdAvanti"   << 1 << name(1) << QStringList{kUnsaved} << question << 3;
    QTest::newRow("previous")               << 3 << 3 << -1 << "cmdIndietro" << 2 << name(2) << QStringList() << none << 3;
    QTest::newRow("previous on the first")  << 3 << 1 << -1 << "cmdIndietro" << 1 << name(1) << QStringList() << none << 3;
    QTest::newRow("previous on a new one")  << 3 << 0 << -1 << "answer:No cmdIndietro" << 1 << name(1) << QStringList{kUnsaved} << question << 3;
    QTest::newRow("first, nothing stored")  << 0 << 0 << -1 << "cmdPrimo"    << 0 << typed   << QStringList{kEmpty} << info << 0;
    QTest::newRow("last, nothing stored")   << 0 << 0 << -1 << "cmdUltimo"   << 0 << typed   << QStringList{kEmpty} << info << 0;
    // With record 2 on screen, the file is emptied. Avanti reports kEmpty and sets the position to
    // 0, but the name stays on screen.
    QTest::newRow("next, emptied")          << 2 << 2 <<  0 << "cmdAvanti"   << 0 << name(2) << QStringList{kEmpty} << info << 0;
    QTest::newRow("previous on 1, emptied") << 1 << 1 <<  0 << "cmdIndietro" << 1 << name(1) << QStringList() << none << 0;
    QTest::newRow("previous, emptied")      << 2 << 2 <<  0 << "cmdIndietro" << 2 << name(2) << QStringList{kEmpty} << info << 0;
    // The file was cut short elsewhere while record 5 was on screen.
    QTest::newRow("previous, cut short")    << 5 << 5 <<  3 << "cmdIndietro" << 3 << name(3) << QStringList() << none << 3;
    QTest::newRow("next, cut short")        << 5 << 5 <<  3 << "cmdAvanti"   << 5 << name(5) << QStringList() << none << 3;
    QTest::newRow("last, cut short")        << 5 << 5 <<  3 << "cmdUltimo"   << 3 << name(3) << QStringList() << none << 3;
    // showRecord(7) with only 3 stored raises the access box as Critical and keeps record 1 on
    // screen.
    QTest::newRow("show past the end")      << 3 << 1 << -1 << "show:7"      << 1 << name(1) << QStringList{kAccess} << error << 3;
    QTest::newRow("show the last")          << 3 << 1 << -1 << "show:3"      << 3 << name(3) << QStringList() << none << 3;
    // Storing.
    QTest::newRow("store a new record")     << 3 << 0 << -1 << "note cmdSalva" << 4 << typed << QStringList{kAppended} << info << 4;
    QTest::newRow("store into an empty file") << 0 << 0 << -1 << "cmdSalva"  << 1 << typed   << QStringList{kAppended} << info << 1;
    QTest::newRow("store over record 2")    << 3 << 2 << -1 << "note cmdSalva" << 2 << name(2) << QStringList{kStored} << info << 3;
    // Record 5 no longer exists after the cut to 3, so storing it fails with kAccess and the file
    // keeps its 3 records.
    QTest::newRow("store past the end")     << 5 << 5 <<  3 << "note cmdSalva" << 5 << name(5) << QStringList{kAccess} << error << 3;
    QTest::newRow("store without a name")   << 3 << 2 << -1 << "blank cmdSalva" << 2 << QString() << QStringList{kNameMissing} << warning << 3;
    // New record and duplicate.
    QTest::newRow("new")                    << 3 << 2 << -1 << "cmdNuovo"    << 0 << QString() << QStringList() << none << 3;
    QTest::newRow("duplicate")              << 3 << 2 << -1 << "cmdDuplica"  << 0 << name(2) << QStringList{kDuplicated} << info << 3;
    QTest::newRow("duplicate a new record") << 3 << 0 << -1 << "cmdDuplica"  << 0 << typed   << QStringList{kDuplicateFirst} << warning << 3;
    // The copy of record 2 has position 0 until Salva appends it as record 4. The first box,
    // kDuplicated, gives the expected icon.
    QTest::newRow("duplicate and store")    << 3 << 2 << -1 << "cmdDuplica cmdSalva" << 4 << name(2) << QStringList{kDuplicated, kAppended} << info << 4;
    // clang-format on
}

void TestRecordWorkspace::actions()
{
    QFETCH(int, stored);
    QFETCH(int, shown);
    QFETCH(int, cutTo);
    QFETCH(QString, steps);
    QFETCH(int, position);
    QFETCH(QString, name);
    QFETCH(QStringList, boxes);
    QFETCH(int, icon);
    QFETCH(int, records);

    writeNotes(stored);
    open();
    // A shown value of 0 types an unsaved new record: name "Nuova", note "appunto".
    if (shown > 0) {
        QVERIFY(m_window->showRecord(shown));
    } else {
        edit("txtNome")->setText(QStringLiteral("Nuova"));
        edit("txtNota")->setText(QStringLiteral("appunto"));
    }
    // left(cutTo · size) keeps the first cutTo records. A cutTo of 0 empties the file.
    if (cutTo >= 0)
        ArchiveTesting::writeWholeFile(archive(),
                                       ArchiveTesting::readWholeFile(archive()).left(cutTo * noteLayout().size()));
    // The snapshot is taken after the cut, so the per-record comparison below measures only what
    // the steps changed.
    const QByteArray before = ArchiveTesting::readWholeFile(archive());

    ModalWatcher watcher;
    m_watcher = &watcher;
    run(steps);

    QCOMPARE(watcher.texts(), boxes);
    // The icon is checked only for the first box.
    if (icon >= 0)
        QCOMPARE(int(watcher.boxes().constFirst().icon), icon);
    // An information box reports what is done: there is nothing to cancel.
    for (const ModalWatcher::Box &box : watcher.boxes()) {
        if (box.icon == QMessageBox::Information)
            QCOMPARE(box.buttons, QStringList{QStringLiteral("OK")});
    }
    QCOMPARE(m_window->position(), position);
    // The label shows the number, or nothing when the position is 0.
    QCOMPARE(child<QLabel>(m_window.get(), "lblPosizione")->text(),
             position > 0 ? QString::number(position) : QString());
    QCOMPARE(edit("txtNome")->text(), name);
    QCOMPARE(storedCount(), records);

    // What was stored is the screen, at its number; every other record is as it was.
    const QByteArray after = ArchiveTesting::readWholeFile(archive());
    const int size = noteLayout().size();
    // Only rows whose boxes report a store expect a changed record. In "store a new record",
    // record 4 must equal recordOnScreen().bytes(), and records 1 to 3 must equal the snapshot.
    const bool wrote = boxes.contains(kStored) || boxes.contains(kAppended);
    for (int number = 1; number <= records; ++number) {
        const QByteArray record = after.mid((number - 1) * size, size);
        if (wrote && number == position)
            QCOMPARE(record, m_window->recordOnScreen().bytes());
        else
            QCOMPARE(record, before.mid((number - 1) * size, size));
    }
}

// The icon column is compared with the last box shown, which is the failure box under test.
void TestRecordWorkspace::failureBoxes_data()
{
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("kind"); // the box set apart from the others, which stay error boxes
    QTest::addColumn<bool>("duplicateOpensArchive");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<int>("icon");

    const int plain = QMessageBox::NoIcon;
    // clang-format off
    QTest::newRow("first")     << "cmdPrimo"            << "first"     << false << QStringList{kAccess} << plain;
    QTest::newRow("previous")  << "cmdIndietro"         << "previous"  << false << QStringList{kAccess} << plain;
    QTest::newRow("next")      << "cmdAvanti"           << "next"      << false << QStringList{kAccess} << plain;
    QTest::newRow("last")      << "cmdUltimo"           << "last"      << false << QStringList{kAccess} << plain;
    // showRecord() reports its failure with the box kind given for first.
    QTest::newRow("show")      << "show:1"              << "first"     << false << QStringList{kAccess} << plain;
    QTest::newRow("store")     << "cmdSalva"            << "store"     << false << QStringList{kAccess} << plain;
    // The number on screen is already emptied when the archive fails to open.
    // The name typed is a change to the record numbered 2: the question comes first.
    QTest::newRow("duplicate") << "answer:No cmdDuplica" << "duplicate" << true  << QStringList{kUnsaved, kAccess} << plain;
    // Without opening the archive, the duplicate succeeds despite the unreachable file and shows
    // kDuplicated as Information.
    QTest::newRow("duplicate without opening") << "answer:No cmdDuplica" << "duplicate" << false
                                               << QStringList{kUnsaved, kDuplicated} << int(QMessageBox::Information);
    // clang-format on
}

// The archive cannot be reached (a folder stands where the file should be): each action reports
// it in its own kind of box, and the screen keeps what it showed.
void TestRecordWorkspace::failureBoxes()
{
    QFETCH(QString, steps);
    QFETCH(QString, kind);
    QFETCH(bool, duplicateOpensArchive);
    QFETCH(QStringList, boxes);
    QFETCH(int, icon);

    using Kind = Messages::Kind;
    // All six kinds start as Error, and exactly one is then switched to Plain, so the last box's
    // icon shows which kind the action used.
    RecordWorkspace::FailureBoxes failureBoxes{Kind::Error, Kind::Error, Kind::Error,
                                               Kind::Error, Kind::Error, Kind::Error};
    // Any kind not listed falls through to duplicate.
    Kind *setApart = kind == u"first" ? &failureBoxes.first
        : kind == u"previous"         ? &failureBoxes.previous
        : kind == u"next"             ? &failureBoxes.next
        : kind == u"last"             ? &failureBoxes.last
        : kind == u"store"            ? &failureBoxes.store
                                      : &failureBoxes.duplicate;
    *setApart = Kind::Plain;
    // A folder named like the archive makes the path exist without being a readable record file.
    QVERIFY(QDir(m_folder->path()).mkdir(QStringLiteral("Note.pro")));
    open(failureBoxes, duplicateOpensArchive);
    edit("txtNome")->setText(QStringLiteral("Nuova"));
    // A duplicate needs a record number on screen.
    if (steps.endsWith(u"cmdDuplica"))
        child<QLabel>(m_window.get(), "lblPosizione")->setText(QStringLiteral("2"));

    ModalWatcher watcher;
    m_watcher = &watcher;
    run(steps);

    QCOMPARE(watcher.texts(), boxes);
    QCOMPARE(int(watcher.boxes().constLast().icon), icon);
    QCOMPARE(edit("txtNome")->text(), QStringLiteral("Nuova"));
    // Whatever failed, the position stays 0 and the typed name is kept.
    QCOMPARE(m_window->position(), 0);
}

// The loop makes five rows for each of the eight triggers, 40 in all, and seven single rows
// follow.
void TestRecordWorkspace::unsavedChanges_data()
{
    QTest::addColumn<int>("shown");          // record on screen, of 3 stored; 0: a new one
    QTest::addColumn<QString>("edit");       // see run(); "" leaves the screen as shown
    QTest::addColumn<QString>("trigger");    // a button, or "close" for the window's close box
    QTest::addColumn<QString>("answer");     // to the question; "" when none may come
    QTest::addColumn<QStringList>("boxes");  // every box shown
    QTest::addColumn<int>("position");       // lblPosizione after; -1: the window closed
    QTest::addColumn<QString>("storedNote"); // Nota of the record on screen before, in the file after

    const QString changed = QStringLiteral("cambiata");
    const QString kept = QStringLiteral("nota 2");
    // What each trigger leads to from record 2 once the user lets it go: another record, a new
    // one, a copy, or the window closed.
    const QList<QPair<QString, int>> triggers = {
        {QStringLiteral("cmdPrimo"), 1},  {QStringLiteral("cmdIndietro"), 1}, {QStringLiteral("cmdAvanti"), 3},
        {QStringLiteral("cmdUltimo"), 3}, {QStringLiteral("cmdNuovo"), 0},    {QStringLiteral("cmdDuplica"), 0},
        {QStringLiteral("cmdEsci"), -1},  {QStringLiteral("close"), -1},
    };
    for (const auto &[trigger, leadsTo] : triggers) {
        const QByteArray name = trigger.toLatin1();
        // Duplica tells that the copy is ready after the answer; storing tells it was stored.
        const QStringList done = trigger == u"cmdDuplica" ? QStringList{kDuplicated} : QStringList();
        // clang-format off
        QTest::newRow(QByteArray(name + ", Sì").constData())        << 2 << "note"  << trigger << "Sì"      << (QStringList{kUnsaved, kStored} + done) << leadsTo << changed;
        QTest::newRow(QByteArray(name + ", No").constData())        << 2 << "note"  << trigger << "No"      << (QStringList{kUnsaved} + done) << leadsTo << kept;
        QTest::newRow(QByteArray(name + ", Annulla").constData())   << 2 << "note"  << trigger << "Annulla" << QStringList{kUnsaved} << 2 << kept;
        // The name is blanked, so Sì tries to store and kNameMissing stops the store. The trigger
        // is then dropped and record 2 stays on screen.
        QTest::newRow(QByteArray(name + ", refused").constData())   << 2 << "blank" << trigger << "Sì"      << QStringList{kUnsaved, kNameMissing} << 2 << kept;
        QTest::newRow(QByteArray(name + ", unchanged").constData()) << 2 << ""      << trigger << ""        << done << leadsTo << kept;
        // clang-format on
    }
    // clang-format off
    QTest::newRow("typed back")           << 2 << "note back" << "cmdPrimo" << "" << QStringList() << 1 << kept;
    // A change only to the data kept beside the record still counts as unsaved.
    QTest::newRow("beside the record")    << 2 << "beside"    << "cmdPrimo" << "Annulla" << QStringList{kUnsaved} << 2 << kept;
    // A new named record answered Sì is appended as record 4 before the screen moves to record 1.
    QTest::newRow("new, Sì appends")      << 0 << "name note" << "cmdPrimo" << "Sì" << QStringList{kUnsaved, kAppended} << 1 << changed;
    QTest::newRow("new, No")              << 0 << "name note" << "cmdUltimo" << "No" << QStringList{kUnsaved} << 3 << QString();
    QTest::newRow("new, left empty")      << 0 << ""          << "close" << "" << QStringList() << -1 << QString();
    // A copy not yet stored counts as changed. Annulla keeps it on screen at position 0.
    QTest::newRow("copy not stored yet")  << 2 << "copy"      << "cmdPrimo" << "Annulla" << QStringList{kDuplicated, kUnsaved} << 0 << kept;
    QTest::newRow("stored, then left")    << 2 << "note cmdSalva" << "cmdPrimo" << "" << QStringList{kStored} << 1 << changed;
    // clang-format on
}

// Whatever replaces the record on screen or closes the window asks first when the record changed.
void TestRecordWorkspace::unsavedChanges()
{
    QFETCH(int, shown);
    QFETCH(QString, edit);
    QFETCH(QString, trigger);
    QFETCH(QString, answer);
    QFETCH(QStringList, boxes);
    QFETCH(int, position);
    QFETCH(QString, storedNote);

    writeNotes(3);
    open();
    if (shown > 0)
        QVERIFY(m_window->showRecord(shown));
    // Set by the closed signal, so a window that is closed can be told apart from one that is only
    // hidden.
    bool closed = false;
    connect(m_window.get(), &RecordWorkspace::closed, this, [&closed] { closed = true; });

    ModalWatcher watcher;
    m_watcher = &watcher;
    run(edit);
    // The answer is queued after the edits and before the trigger that raises the question.
    if (!answer.isEmpty())
        watcher.queueAnswer(answer);
    if (trigger == u"close")
        m_window->close();
    else
        run(trigger);

    QCOMPARE(watcher.texts(), boxes);
    if (boxes.contains(kUnsaved)) {
        // Sorting makes the check independent of the order in which the box lists its buttons.
        QStringList buttons = watcher.boxes()[boxes.indexOf(kUnsaved)].buttons;
        buttons.sort();
        QCOMPARE(buttons, (QStringList{QStringLiteral("Annulla"), QStringLiteral("No"), QStringLiteral("Sì")}));
    }
    QCOMPARE(closed, position < 0);
    QCOMPARE(m_window->isVisible(), position >= 0);
    if (position >= 0)
        QCOMPARE(m_window->position(), position);
    // A new record is stored after the 3 written, at number 4.
    const int storedAt = shown > 0 ? shown : 4;
    QCOMPARE(m_window->besideStored.contains(storedAt), storedNote == u"cambiata");
    // An empty storedNote means nothing may have been stored, so only the record count is checked.
    if (storedNote.isEmpty()) {
        QCOMPARE(storedCount(), 3);
    } else {
        const QByteArray bytes =
            ArchiveTesting::readWholeFile(archive()).mid((storedAt - 1) * noteLayout().size(), noteLayout().size());
        QCOMPARE(Record(noteLayout(), bytes).text(u"Nota"), storedNote);
    }
}

void TestRecordWorkspace::limitsAndClearingFollowTheLayout()
{
    open();
    QCOMPARE(edit("txtNome")->maxLength(), 10);
    QCOMPARE(edit("txtNota")->maxLength(), 20);
    QCOMPARE(m_window->binder().unboundFields(), QStringList());

    // Both a text and the flag are set, so that New has something to clear in each kind of field.
    edit("txtNome")->setText(QStringLiteral("x"));
    child<QCheckBox>(m_window.get(), "chkSegnato")->setChecked(true);
    ModalWatcher watcher;
    watcher.queueAnswer(QStringLiteral("No"));
    child<QAbstractButton>(m_window.get(), "cmdNuovo")->click();
    QCOMPARE(watcher.texts(), QStringList{kUnsaved});
    QCOMPARE(edit("txtNome")->text(), QString());
    QVERIFY(!child<QCheckBox>(m_window.get(), "chkSegnato")->isChecked());
    // After New, the focus goes to firstField(), which is txtNome.
    QCOMPARE(m_window->focusWidget(), edit("txtNome"));
}

void TestRecordWorkspace::showingStartsANewRecordWithTheReadyText()
{
    writeNotes(2);
    open();
    QVERIFY(m_window->showRecord(2));
    auto *status = child<QLabel>(m_window.get(), "panInfo");
    QEvent enter(QEvent::Enter);
    // An Enter event on cmdSalva puts that button's hint into the panInfo status line.
    QApplication::sendEvent(child(m_window.get(), "cmdSalva"), &enter);
    QCOMPARE(status->text(), QStringLiteral("Salva (Ctrl+S)"));

    // Hiding and showing again drops the record on screen and replaces the hint with the ready
    // text.
    m_window->hide();
    m_window->show();
    QCOMPARE(status->text(), QStringLiteral("Pronto per archiviare una nuova scheda..."));
    QCOMPARE(m_window->position(), 0);
    QCOMPARE(edit("txtNome")->text(), QString());
}

// A stored text is shown from its start, whatever the width of its field.
void TestRecordWorkspace::textsAreShownFromTheirStart()
{
    writeNotes(2);
    open();
    QVERIFY(m_window->showRecord(2));
    QCOMPARE(edit("txtNota")->text(), QStringLiteral("nota 2"));
    // Cursor position 0 keeps the start of the text visible in the field.
    QCOMPARE(edit("txtNota")->cursorPosition(), 0);
}

void TestRecordWorkspace::keysPressTheirButtons_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<int>("position"); // with record 2 of 3 on screen before
    QTest::addColumn<QStringList>("boxes");

    // clang-format off
    QTest::newRow("Ctrl+Home") << int(Qt::Key_Home)     << "cmdPrimo"    << "Prima (Ctrl+Home)"      << 1 << QStringList();
    QTest::newRow("Ctrl+PgUp") << int(Qt::Key_PageUp)   << "cmdIndietro" << "Precedente (Ctrl+PgUp)" << 1 << QStringList();
    // The hint spells the key "PgDown", while the row name uses "PgDn".
    QTest::newRow("Ctrl+PgDn") << int(Qt::Key_PageDown) << "cmdAvanti"   << "Successiva (Ctrl+PgDown)" << 3 << QStringList();
    QTest::newRow("Ctrl+End")  << int(Qt::Key_End)      << "cmdUltimo"   << "Ultima (Ctrl+End)"      << 3 << QStringList();
    QTest::newRow("Ctrl+N")    << int(Qt::Key_N)        << "cmdNuovo"    << "Nuova (Ctrl+N)"         << 0 << QStringList();
    // Ctrl+S stores record 2 even though it is unchanged, reports kStored and stays at position 2.
    QTest::newRow("Ctrl+S")    << int(Qt::Key_S)        << "cmdSalva"    << "Salva (Ctrl+S)"         << 2 << QStringList{kStored};
    // clang-format on
}

// The usual keys press the record buttons while the focus is in a field, and the buttons' hints
// name them.
void TestRecordWorkspace::keysPressTheirButtons()
{
    QFETCH(int, key);
    QFETCH(QString, button);
    QFETCH(QString, hint);
    QFETCH(int, position);
    QFETCH(QStringList, boxes);
    writeNotes(3);
    open();
    QVERIFY(m_window->showRecord(2));
    QCOMPARE(child(m_window.get(), button)->property("statusHint").toString(), hint);
    // Keys of a window act only while it is the active one.
    m_window->activateWindow();
    // The wait fails the test if the window never becomes active, because the key shortcuts act
    // only then.
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    edit("txtNota")->setFocus();

    ModalWatcher watcher;
    // The key goes to the note field, not to the button, so the shortcut must work while the focus
    // is in a field.
    QTest::keyClick(edit("txtNota"), Qt::Key(key), Qt::ControlModifier);
    QCOMPARE(m_window->position(), position);
    QCOMPARE(watcher.texts(), boxes);
    // Without a button to press the key does nothing: the workspace here has no Trova.
    QTest::keyClick(edit("txtNota"), Qt::Key_F, Qt::ControlModifier);
    QCOMPARE(watcher.texts(), boxes);
}

// QTEST_MAIN supplies main(). The moc include that follows compiles the meta-object code for the
// Q_OBJECT class declared in this file.
QTEST_MAIN(TestRecordWorkspace)
#include "tst_recordworkspace.moc"
