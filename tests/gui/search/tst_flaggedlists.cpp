// The four lists of flagged and pending records, with the real workspaces as openers.

#include "core/customers/customerrecord.h"
#include "core/menus/menurecord.h"
#include "core/quotes/quoterecord.h"
#include "core/recipes/reciperecord.h"
#include "core/search/rowformats.h"
#include "gui/search/flaggedlists.h"
#include "gui/search/listheader.h"
#include "modalwatcher.h"
#include "searchtesting.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QScrollBar>
#include <QTest>
#include <QThreadPool>

#include <memory>

using namespace SearchTesting;

namespace {

// The whole message the recipe window is expected to show when its archive can't be opened,
// compared character for character, line breaks included.
const QString kAccess =
    QStringLiteral("Attenzione: il sistema non permette di accedere all'archivio.\n\r\n\r"
                   "Accertarsi di possedere i privilegi di scrittura nella cartella di installazione del programma.");
// The message expected when Trova is pressed while the list has no rows.
const QString kNotApplicable = QStringLiteral("Ricerca non applicabile: la lista non contiene nessuna voce.");
// The flag value that puts a record in a list; in init, records flagged "No" or left empty are the
// ones the expected rows leave out.
const QString kYes = QStringLiteral("Sì");

} // namespace

// Each test gets a fresh folder, archives and workspaces from init, and cleanup takes down the
// window before the workspaces it was opened over.
class TestFlaggedLists final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void listsOnlyRecordsFlaggedYes_data();
    void listsOnlyRecordsFlaggedYes();
    void pickLoadsTheRecordIntoItsWorkspace_data();
    void pickLoadsTheRecordIntoItsWorkspace();
    void equalCustomerRowsPickTheChosenRecord();
    void emptyListFindsNothingToSearch();
    void unreachableArchiveIsReported();
    void headerScrollsWithTheRowsAndTrovaWorksByKeyboard();

private:
    QString file(const QString &name) const { return m_workspaces->file(name); }
    // Must name the same file that init hands to Workspaces, so TfrmSospesi and the quote
    // workspace read one archive.
    QString quoteArchive() const { return file(QStringLiteral("2024.pre")); }
    FlaggedListWindow *open(const QString &window);
    RecordWorkspace *workspaceOf(const QString &window) const;

    std::unique_ptr<Workspaces> m_workspaces;
    // A QPointer, so the delete in cleanup does nothing once a test has already deleted the window
    // itself, as equalCustomerRowsPickTheChosenRecord does.
    QPointer<FlaggedListWindow> m_window;
};

void TestFlaggedLists::init()
{
    m_workspaces = std::make_unique<Workspaces>(QStringLiteral("2024.pre"));
    QVERIFY(m_workspaces->dir.isValid());

    // The expected list puts "bignè" before "Zuppa inglese", which a case-sensitive code order
    // would reverse. "bignè" is the third record in the file, which is why picking row 0 expects
    // position 3.
    append(file(kRecipeArchiveName), recipeLayout(),
           {{{"Nome", QStringLiteral("Zuppa inglese")}, {"Segnalata", kYes}},
            {{"Nome", QStringLiteral("Arrosto")}, {"Segnalata", QStringLiteral("No")}},
            {{"Nome", QStringLiteral("bignè")}, {"Segnalata", kYes}, {"Note", QStringLiteral("alla crema")}},
            {{"Nome", QStringLiteral("Carpaccio")}, {"Segnalata", QString()}}});
    append(file(kMenuArchiveName), menuLayout(),
           {{{"Titolo", QStringLiteral("Natale")}, {"Segnalato", kYes}},
            {{"Titolo", QStringLiteral("Estate")}, {"Segnalato", QStringLiteral("No")}}});
    // Verdi comes first in the file but Bianchi is expected first in the list, so this list is
    // sorted; row 1 is therefore Verdi, at position 1, with note "nota".
    append(file(kCustomerArchiveName), customerLayout(),
           {{{"Ditta", QStringLiteral("Verdi")},
             {"Ricontatta", kYes},
             {"Questioni", QStringLiteral("Acconto")},
             {"Note", QStringLiteral("nota")}},
            {{"Ditta", QStringLiteral("Bianchi")}, {"Ricontatta", kYes}, {"Questioni", QStringLiteral("Menu bimbi")}},
            {{"Ditta", QStringLiteral("Neri")}, {"Ricontatta", QStringLiteral("No")}}});
    // Quotes stay in file order; the unpaid number 4 is left out, so row 1 is quote 5, the third
    // record, holding the Marca date.
    append(quoteArchive(), quoteLayout(),
           {{{"NumFatt", QStringLiteral("3")}, {"Cliente", QStringLiteral("Zeta")}, {"Saldata", kYes}},
            {{"NumFatt", QStringLiteral("4")}, {"Cliente", QStringLiteral("Alfa")}, {"Saldata", QStringLiteral("No")}},
            {{"NumFatt", QStringLiteral("5")},
             {"Cliente", QStringLiteral("Beta")},
             {"Saldata", kYes},
             {"Marca", QStringLiteral("12/10/2024")}}});
}

void TestFlaggedLists::cleanup()
{
    delete m_window;
    // Lets any task still running on the global pool finish before the workspaces and the
    // temporary folder holding the archives are destroyed.
    QThreadPool::globalInstance()->waitForDone();
    m_workspaces.reset();
}

// Maps a window's class name to the workspace it loads into; any name not matched falls through to
// the quote workspace.
RecordWorkspace *TestFlaggedLists::workspaceOf(const QString &window) const
{
    if (window == u"TfrmRicetteSegnalate")
        return &m_workspaces->recipes;
    if (window == u"TfrmMenuSegnalati")
        return &m_workspaces->menus;
    if (window == u"TfrmRicontattaFor")
        return &m_workspaces->customers;
    return &m_workspaces->quotes;
}

FlaggedListWindow *TestFlaggedLists::open(const QString &window)
{
    RecordWorkspace *owner = workspaceOf(window);
    FlaggedListWindow *opened = nullptr;
    // Follows the same name tests as workspaceOf, so each window is paired with its own archive
    // and workspace.
    if (window == u"TfrmRicetteSegnalate")
        opened = new TfrmRicetteSegnalate(owner, file(kRecipeArchiveName));
    else if (window == u"TfrmMenuSegnalati")
        opened = new TfrmMenuSegnalati(owner, file(kMenuArchiveName));
    else if (window == u"TfrmRicontattaFor")
        opened = new TfrmRicontattaFor(owner, file(kCustomerArchiveName));
    else
        opened = new TfrmSospesi(owner, quoteArchive());
    opened->show();
    // Only the latest window is tracked; a test opening several deletes the earlier ones itself.
    m_window = opened;
    return opened;
}

void TestFlaggedLists::listsOnlyRecordsFlaggedYes_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("caption");
    // Rows are compared after simplified(), so the column padding is not checked here.
    QTest::addColumn<QStringList>("rows"); // each row trimmed, its blanks squeezed
    QTest::newRow("recipes, sorted") << "TfrmRicetteSegnalate"
                                     << " Riepilogo ricette segnalate"
                                     << QStringList{QStringLiteral("bignè Portata: Nazione: kcal: Prezzo: €"),
                                                    QStringLiteral("Zuppa inglese Portata: Nazione: kcal: Prezzo: €")};
    QTest::newRow("menus") << "TfrmMenuSegnalati"
                           << " Riepilogo menu segnalati"
                           << QStringList{QStringLiteral("Natale Stagione: Avvertenze:")};
    QTest::newRow("customers, ending with the pending issues")
        << "TfrmRicontattaFor"
        << " Riepilogo clienti da ricontattare"
        << QStringList{QStringLiteral("Bianchi Tel. Menu bimbi"), QStringLiteral("Verdi Tel. Acconto")};
    QTest::newRow("pending quotes, in file order")
        << "TfrmSospesi"
        << " Riepilogo preventivi in sospeso"
        << QStringList{QStringLiteral("Prev. n. 3 del Zeta P.I. Rif. Tot. €"),
                       QStringLiteral("Prev. n. 5 del Beta P.I. Rif. Tot. €")};
}

void TestFlaggedLists::listsOnlyRecordsFlaggedYes()
{
    QFETCH(QString, window);
    QFETCH(QString, caption);
    QFETCH(QStringList, rows);
    FlaggedListWindow *opened = open(window);
    // The class name and the object name must both equal the name the row opens by.
    QCOMPARE(QString::fromLatin1(opened->metaObject()->className()), window);
    QCOMPARE(opened->objectName(), window);
    QCOMPARE(opened->windowTitle(), caption);
    // Filling finishes after show returns, so the rows are read only once isFilling turns false.
    QTRY_VERIFY(!opened->isFilling());
    QStringList shown;
    for (const QString &row : SearchTesting::rows(opened))
        shown.append(row.simplified());
    QCOMPARE(shown, rows);
    // Once filled, the wait label is hidden and the first row is current.
    QVERIFY(!child(opened, QStringLiteral("lblAttendere"))->isVisible());
    QCOMPARE(list(opened)->currentRow(), 0);
}

void TestFlaggedLists::pickLoadsTheRecordIntoItsWorkspace_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("position");
    // Each row gives the list row to pick, a control in the workspace, the text it should show and
    // the 1-based record position the workspace should reach.
    QTest::newRow("recipe") << "TfrmRicetteSegnalate" << 0 << "txtNote"
                            << "alla crema" << 3;
    QTest::newRow("menu") << "TfrmMenuSegnalati" << 0 << "txtTitolo"
                          << "Natale" << 1;
    QTest::newRow("customer") << "TfrmRicontattaFor" << 1 << "txtNote"
                              << "nota" << 1;
    QTest::newRow("quote") << "TfrmSospesi" << 1 << "memMarca"
                           << "12/10/2024" << 3;
}

void TestFlaggedLists::pickLoadsTheRecordIntoItsWorkspace()
{
    QFETCH(QString, window);
    QFETCH(int, row);
    QFETCH(QString, control);
    QFETCH(QString, value);
    QFETCH(int, position);
    FlaggedListWindow *opened = open(window);
    QTRY_VERIFY(!opened->isFilling());
    doubleClickRow(opened, row);
    // Picking a row loads the record and hides the list window.
    QTRY_VERIFY(!opened->isVisible());
    RecordWorkspace *workspace = workspaceOf(window);
    QCOMPARE(text(workspace, control), value);
    QCOMPARE(workspace->position(), position);
}

void TestFlaggedLists::equalCustomerRowsPickTheChosenRecord()
{
    // Starts over with just two customers that differ only in Note, which the row text doesn't
    // show.
    QFile::remove(file(kCustomerArchiveName));
    const Values same = {
        {"Ditta", QStringLiteral("Rossi")}, {"Ricontatta", kYes}, {"Questioni", QStringLiteral("Saldo")}};
    Values first = same;
    first.push_back({"Note", QStringLiteral("primo")});
    Values second = same;
    second.push_back({"Note", QStringLiteral("secondo")});
    append(file(kCustomerArchiveName), customerLayout(), {first, second});
    for (int row = 0; row < 2; ++row) {
        FlaggedListWindow *opened = open(QStringLiteral("TfrmRicontattaFor"));
        QTRY_VERIFY(!opened->isFilling());
        // The two rows read the same, so the right pick shows the window follows the chosen row's
        // record and not its text.
        QCOMPARE(rows(opened)[0], rows(opened)[1]);
        doubleClickRow(opened, row);
        QTRY_VERIFY(!opened->isVisible());
        QCOMPARE(text(&m_workspaces->customers, QStringLiteral("txtNote")),
                 row == 0 ? QStringLiteral("primo") : QStringLiteral("secondo"));
        // Each pass opens a new window; deleting the old one clears m_window as well.
        delete opened;
    }
}

void TestFlaggedLists::emptyListFindsNothingToSearch()
{
    // A missing archive gives an empty list and no message while filling.
    QFile::remove(file(kMenuArchiveName));
    FlaggedListWindow *opened = open(QStringLiteral("TfrmMenuSegnalati"));
    QTRY_VERIFY(!opened->isFilling());
    QCOMPARE(list(opened)->count(), 0);
    // The watcher is made before the click so it catches the box that Trova opens.
    ModalWatcher watcher;
    child<QPushButton>(opened, QStringLiteral("btnTrova"))->click();
    QCOMPARE(watcher.texts(), QStringList{kNotApplicable});
    QCOMPARE(watcher.boxes().first().icon, QMessageBox::NoIcon);
}

void TestFlaggedLists::unreachableArchiveIsReported()
{
    QFile::remove(file(kRecipeArchiveName));
    // A folder with the archive's name makes the file impossible to open.
    QVERIFY(QDir(m_workspaces->dir.path()).mkdir(kRecipeArchiveName));
    // Set up before open, since the message appears while the window fills.
    ModalWatcher watcher;
    FlaggedListWindow *opened = open(QStringLiteral("TfrmRicetteSegnalate"));
    QTRY_COMPARE(watcher.texts(), QStringList{kAccess});
    // After the failure the window stays shown, no longer filling and with an empty list.
    QVERIFY(!opened->isFilling());
    QCOMPARE(list(opened)->count(), 0);
    QVERIFY(opened->isVisible());
}

// The header line names the columns above the rows and moves sideways with them; Enter in Trova's
// field goes to Trova, and Enter on Trova presses it.
void TestFlaggedLists::headerScrollsWithTheRowsAndTrovaWorksByKeyboard()
{
    FlaggedListWindow *opened = open(QStringLiteral("TfrmRicetteSegnalate"));
    QTRY_VERIFY(!opened->isFilling());
    auto *header = child<ListHeader>(opened, QStringLiteral("lblIntestazione"));
    QVERIFY(header->isVisible());
    // The header is built from the same row formats as the recipe rows and uses the list's font,
    // so the columns line up.
    QCOMPARE(header->text(), headerLine(RowFormats::recipes()));
    QCOMPARE(header->font(), list(opened)->font());
    const int left = header->textLeft();
    // Scrolling the rows 120 pixels to the right must move the header text 120 pixels left.
    list(opened)->horizontalScrollBar()->setValue(120);
    QCOMPARE(header->textLeft(), left - 120);

    opened->activateWindow();
    // Key clicks reach the focused control only once the window is active.
    QVERIFY(QTest::qWaitForWindowActive(opened));
    auto *find = child<QLineEdit>(opened, QStringLiteral("txtTrova"));
    find->setFocus();
    QTest::keyClicks(find, QStringLiteral("zuppa"));
    // Enter in the field only moves focus to Trova; the current row is still 0, so no search has
    // run yet.
    QTest::keyClick(find, Qt::Key_Return);
    auto *trova = child<QPushButton>(opened, QStringLiteral("btnTrova"));
    QCOMPARE(QApplication::focusWidget(), trova);
    QCOMPARE(list(opened)->currentRow(), 0);
    // Pressing Trova looks for "zuppa" and lands on row 1, "Zuppa inglese", so the match ignores
    // case.
    QTest::keyClick(trova, Qt::Key_Return);
    QCOMPARE(list(opened)->currentRow(), 1);
}

// Builds the application object the window tests need and runs every slot, with init and cleanup
// around each one.
QTEST_MAIN(TestFlaggedLists)
#include "tst_flaggedlists.moc"
