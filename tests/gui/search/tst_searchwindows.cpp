// The search windows of the four archives and the dish picker, driven as the user drives them,
// over small archives in a temporary program folder and the real workspaces as openers.

#include "core/customers/customerrecord.h"
#include "core/menus/menurecord.h"
#include "core/quotes/quoterecord.h"
#include "core/recipes/recipephotos.h"
#include "core/recipes/reciperecord.h"
#include "gui/search/flaggedlists.h"
#include "gui/search/picking.h"
#include "gui/search/searchwindows.h"
#include "modalwatcher.h"
#include "searchtesting.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPointer>
#include <QRegularExpression>
#include <QTest>
#include <QThreadPool>
#include <QTimer>

#include <sys/file.h>

#include <memory>

// Registers Caller as a metatype so data rows can carry it through QTest::addColumn<Caller> and
// QFETCH, as wholeRecordPicks and unknownTagWritesNothing do.
Q_DECLARE_METATYPE(Caller)

using namespace SearchTesting;

namespace {

// The exact text the quote search must show when its archive cannot be opened;
// unreachableArchiveStaysOnTheFilters compares it whole, so the wording and the "\n\r\n\r"
// separators must match character for character.
const QString kAccess =
    QStringLiteral("Attenzione: il sistema non permette di accedere all'archivio.\n\r\n\r"
                   "Accertarsi di possedere i privilegi di scrittura nella cartella di installazione del programma.");
// The text expected when Trova is pressed over a result list that has no rows; it is compared
// whole, together with its icon and single button.
const QString kNotApplicable = QStringLiteral("Ricerca non applicabile: la lista non contiene nessuna voce.");

// clang-format off
const QList<Values> kRecipes = {
    {{"Nome", QStringLiteral("Pasta e fagioli")}, {"Portata", QStringLiteral("Primo piatto")},
     {"Ingredienti", QStringLiteral("Fagioli borlotti, pasta corta")}, {"Descrizione", QStringLiteral("Minestra densa")},
     {"Prezzo", QStringLiteral("9,00")}, {"File01", QStringLiteral("pasta.pdf")}},
    {{"Nome", QStringLiteral("Risotto alla milanese")}, {"Portata", QStringLiteral("Primo piatto")},
     {"Descrizione", QStringLiteral("Zafferano e midollo")}, {"Prezzo", QStringLiteral("12,50")},
     {"File01", QStringLiteral("risotto.pdf")}, {"Desc01", QStringLiteral("La ricetta della nonna")}},
    {{"Nome", QStringLiteral("Tiramisù")}, {"Portata", QStringLiteral("Dessert")}, {"Prezzo", QStringLiteral("")}},
    {{"Nome", QStringLiteral("pasta al forno")}, {"Portata", QStringLiteral("Primo piatto")}},
    {{"Nome", QStringLiteral("Arrosto")}, {"Portata", QStringLiteral("Secondo piatto")}},
};
// The second menu fills dish slots 01 and 05 only, so a search typed into txtNome03 for the fifth
// dish must find nothing, while a pick of that menu must still bring slot 05 onto the workspace.
const QList<Values> kMenus = {
    {{"Titolo", QStringLiteral("Menu di Natale")}, {"Stagione", QStringLiteral("Inverno")}},
    {{"Titolo", QStringLiteral("Menu estivo")}, {"Stagione", QStringLiteral("Estate")},
     {"Nome01", QStringLiteral("Gazpacho")}, {"Nome05", QStringLiteral("Sorbetto")}},
};
// The first customer fills every field that the quote's customer block copies, so
// customerTagFillsTheQuoteCustomerBlock can check each one; the second has only a company and a
// town.
const QList<Values> kCustomers = {
    {{"Ditta", QStringLiteral("Rossi Mario")}, {"Titolare", QStringLiteral("Trattoria da Mario")},
     {"IndirizzoRes", QStringLiteral("Via Roma 1")}, {"CapRes", QStringLiteral("28100")},
     {"ComuneRes", QStringLiteral("Novara")}, {"ProvRes", QStringLiteral("NO")},
     {"PartitaIva", QStringLiteral("01234567890")}, {"CodFisc", QStringLiteral("RSSMRA70A01F952X")},
     {"Note", QStringLiteral("Cliente storico")}},
    {{"Ditta", QStringLiteral("Bianchi Anna")}, {"ComuneRes", QStringLiteral("Milano")}},
};
// Two quotes numbered 1 and 2, written to the archive named by quoteArchive(); the second carries
// Veicolo and a numbered Desc03 so a pick can be checked on a memo control and on a row field.
const QList<Values> kQuotes = {
    {{"NumFatt", QStringLiteral("1")}, {"Data", QStringLiteral("05/06/2025")}, {"Cliente", QStringLiteral("Rossi Mario")}},
    {{"NumFatt", QStringLiteral("2")}, {"Data", QStringLiteral("07/06/2025")}, {"Cliente", QStringLiteral("Bianchi Anna")},
     {"Veicolo", QStringLiteral("Matrimonio")}, {"Desc03", QStringLiteral("Antipasto misto")}},
};
// clang-format on

} // namespace

// Every slot starts from a fresh Workspaces built in init over a new temporary folder; m_window
// tracks the last search window opened so cleanup can delete it unless something else already did.
class TestSearchWindows final : public QObject
{
    Q_OBJECT

private slots:
    // Builds the temporary program folder with the four archives filled from the tables above,
    // before each slot runs.
    void init();
    // Tears down in a fixed order: the window first, then the global thread pool is drained so no
    // background search still reads an archive, and only then the workspaces and their folder go.
    void cleanup();

    void windowsAreNamedAndCaptioned();
    // Qt runs each _data function first and then its test once per named row, fetching the columns
    // with QFETCH.
    void findsInEachArchive_data();
    void findsInEachArchive();
    void findInListStepsRoundTheMatches();
    void findInAnEmptyListIsNotApplicable();
    void enterWalksTheFiltersAndStopsAtTrova();
    void wholeRecordPicks_data();
    void wholeRecordPicks();
    void pickAsksAboutAChangedRecord();
    void recipePickShowsItsPhoto();
    void menuTagFillsOnlyItsDishSlot();
    void dishPickerFillsOnlyItsQuoteRow();
    void customerTagFillsTheQuoteCustomerBlock();
    void unknownTagWritesNothing_data();
    void unknownTagWritesNothing();
    void equalRowsPickTheChosenRecord_data();
    void equalRowsPickTheChosenRecord();
    void changedRecordWarnsAndLoadsNothing();
    void anArchiveCutShortWhileListedShowsEmptyRows();
    void missingArchiveIsCreatedEmpty();
    void unreachableArchiveStaysOnTheFilters();
    void closingDuringASearchLeavesTheOpenerUntouched();
    void workspaceButtonsOpenTheirWindows_data();
    void workspaceButtonsOpenTheirWindows();

private:
    // Full path of an archive name inside the temporary folder that the workspaces own.
    QString file(const QString &name) const { return m_workspaces->file(name); }
    // The quote archive's name must match the one passed to Workspaces in init, or the quote
    // window and the quotes workspace would read different files.
    QString quoteArchive() const { return file(QStringLiteral("2025.pre")); }
    // Picks the workspace that receives a pick, from the window's class name and the caller's
    // window.
    QWidget *opener(const QString &window, Caller caller) const;
    // Creates the named search window parented to its opener, tags it with the caller, shows it
    // and records it in m_window; the caller decides where a pick is written.
    ArchiveSearchWindow *open(const QString &window, Caller caller);
    // Fills the filters ("txtNome" -> text), presses Cerca and waits for the result panel.
    void search(ArchiveSearchWindow *window, const QList<QPair<QString, QString>> &filters = {});

    // Owned here and reset in cleanup only after the thread pool is done.
    std::unique_ptr<Workspaces> m_workspaces;
    // A QPointer turns null when the window is deleted elsewhere, by a unique_ptr in
    // windowsAreNamedAndCaptioned or by WA_DeleteOnClose in the closing test, so cleanup's delete
    // then does nothing.
    QPointer<ArchiveSearchWindow> m_window;
};

void TestSearchWindows::init()
{
    // The name given here is the quote archive's file name, which quoteArchive() repeats.
    m_workspaces = std::make_unique<Workspaces>(QStringLiteral("2025.pre"));
    // A failed temporary folder would leave every later path invalid, so the slot stops here.
    QVERIFY(m_workspaces->dir.isValid());
    // append writes each Values table as fixed-size records laid out by the matching layout.
    append(file(kRecipeArchiveName), recipeLayout(), kRecipes);
    append(file(kMenuArchiveName), menuLayout(), kMenus);
    append(file(kCustomerArchiveName), customerLayout(), kCustomers);
    append(quoteArchive(), quoteLayout(), kQuotes);
}

void TestSearchWindows::cleanup()
{
    // Deleting a null QPointer is a no-op, so this is also right when the slot already destroyed
    // its window.
    delete m_window;
    // Searches run on the global pool; waiting here keeps a late result from reaching workspaces
    // that are about to be destroyed.
    QThreadPool::globalInstance()->waitForDone();
    m_workspaces.reset();
}

// The workspace that opens a window for a caller, as the wiring of the workspaces does.
QWidget *TestSearchWindows::opener(const QString &window, Caller caller) const
{
    // A recipe search started from a menu dish slot writes into the menus workspace; from any
    // other caller it goes to the recipes workspace.
    if (window == u"TfrmTrovaRicette") {
        return caller.window == Caller::Window::MenuDish ? static_cast<QWidget *>(&m_workspaces->menus)
                                                         : &m_workspaces->recipes;
    }
    if (window == u"TfrmTrovaMenu")
        return &m_workspaces->menus;
    // A customer search started from a quote fills the quotes workspace; otherwise the customers
    // workspace.
    if (window == u"TfrmTrovaFornitori") {
        return caller.window == Caller::Window::Preventivi ? static_cast<QWidget *>(&m_workspaces->quotes)
                                                           : &m_workspaces->customers;
    }
    // Both the quote search and the dish picker fall through here, so the dish picker's opener is
    // the quotes workspace whatever its caller says.
    return &m_workspaces->quotes;
}

ArchiveSearchWindow *TestSearchWindows::open(const QString &window, Caller caller)
{
    QWidget *owner = opener(window, caller);
    ArchiveSearchWindow *opened = nullptr;
    // The window name picks the class and its archive; the dish picker reads the recipe archive
    // too, and any name not matched opens the quote search.
    if (window == u"TfrmTrovaRicette")
        opened = new TfrmTrovaRicette(owner, file(kRecipeArchiveName));
    else if (window == u"TfrmImportaMagazzino")
        opened = new TfrmImportaMagazzino(owner, file(kRecipeArchiveName));
    else if (window == u"TfrmTrovaMenu")
        opened = new TfrmTrovaMenu(owner, file(kMenuArchiveName));
    else if (window == u"TfrmTrovaFornitori")
        opened = new TfrmTrovaFornitori(owner, file(kCustomerArchiveName));
    else
        opened = new TfrmTrovaPreventivi(owner, quoteArchive());
    // The caller is set before show, so it is already in place when the window first appears.
    opened->setCaller(caller);
    opened->show();
    m_window = opened;
    return opened;
}

// Sets the filters without key events, presses Cerca and waits for the result panel, so the slots
// that use it start from a finished search.
void TestSearchWindows::search(ArchiveSearchWindow *window, const QList<QPair<QString, QString>> &filters)
{
    // setText writes each filter directly, so no focus moves or Enter handling take part here.
    for (const auto &[name, typed] : filters)
        child<QLineEdit>(window, name)->setText(typed);
    QTest::mouseClick(child<QPushButton>(window, QStringLiteral("btnCerca")), Qt::LeftButton);
    // QTRY_VERIFY polls until the panel shows, since the search completes later than the click.
    QTRY_VERIFY(child(window, QStringLiteral("panContainer"))->isVisible());
    // Once the result panel shows, the window must no longer report a search in progress.
    QVERIFY(!window->isSearching());
}

// Opens each window with no caller and checks its class name, object name, caption, filter count
// and shared controls, plus the label it shows before any search.
void TestSearchWindows::windowsAreNamedAndCaptioned()
{
    // The captions begin with a space and are compared exactly.
    const QList<QPair<QString, QString>> windows = {
        {QStringLiteral("TfrmTrovaRicette"), QStringLiteral(" Trova ricette in archivio")},
        {QStringLiteral("TfrmImportaMagazzino"), QStringLiteral(" Importa pietanze da archivio ricette")},
        {QStringLiteral("TfrmTrovaMenu"), QStringLiteral(" Trova menu in archivio")},
        {QStringLiteral("TfrmTrovaFornitori"), QStringLiteral(" Trova clienti abituali in archivio")},
        {QStringLiteral("TfrmTrovaPreventivi"), QStringLiteral(" Trova preventivi in archivio")},
    };
    for (const auto &[name, caption] : windows) {
        // The unique_ptr deletes each window at the end of its turn; m_window then goes null, so
        // cleanup has nothing left to delete.
        std::unique_ptr<ArchiveSearchWindow> window(open(name, {}));
        // The class name must equal the window name; workspaceButtonsOpenTheirWindows identifies
        // opened dialogs the same way.
        QCOMPARE(QString::fromLatin1(window->metaObject()->className()), name);
        QCOMPARE(window->objectName(), name);
        QCOMPARE(window->windowTitle(), caption);
        // Counts line edits whose names begin with txt but are not txtTrova: every window has
        // exactly ten filter fields.
        QCOMPARE(window->findChildren<QLineEdit *>(QRegularExpression(QStringLiteral("^txt(?!Trova)"))).size(), 10);
        // The panels, labels, buttons and the Trova field are shared by all five windows and are
        // looked up by these names.
        for (const char *control : {"panAvvio", "panContainer", "lblAttendere", "lblConta", "lblMemory", "lblTrovate",
                                    "btnCerca", "btnAnnulla", "btnTrova", "btnStampa", "btnChiudi", "txtTrova"})
            QVERIFY2(window->findChild<QWidget *>(QString::fromLatin1(control)), control);
        // Before any search every window uses the "elenco" wording; after a search the recipe,
        // menu and customer windows switch to "riepilogo", while the quote window keeps "elenco".
        QCOMPARE(text(window.get(), QStringLiteral("lblTrovate")),
                 QStringLiteral("Il presente elenco contiene 0 schede."));
    }
    // The recipe windows number their highlights, the others name them after the field.
    std::unique_ptr<ArchiveSearchWindow> recipes(open(QStringLiteral("TfrmTrovaRicette"), {}));
    // The recipe window's tenth highlight is numbered effCampo10, while the customer window names
    // its highlight after the field ComuneRes.
    QVERIFY(recipes->findChild<QWidget *>(QStringLiteral("effCampo10")));
    std::unique_ptr<ArchiveSearchWindow> customers(open(QStringLiteral("TfrmTrovaFornitori"), {}));
    QVERIFY(customers->findChild<QWidget *>(QStringLiteral("effComuneRes")));
}

void TestSearchWindows::findsInEachArchive_data()
{
    QTest::addColumn<QString>("window");
    // Each filter is written as control=text and split on the first '=' in the test, so a typed
    // text cannot itself contain '='.
    QTest::addColumn<QStringList>("filters"); // control=text
    // Rows are fixed-width text; from and width cut the name column out of each row before
    // trimming.
    QTest::addColumn<int>("from");            // where the name column of the rows starts
    QTest::addColumn<int>("width");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("count");

    // The wording after a search in the recipe, menu and customer windows; %1 is the number of
    // rows listed.
    const QString summary = QStringLiteral("Il presente riepilogo contiene %1 schede.");
    // "PASTA" matches both pasta recipes in any case, and "pasta al forno" comes before "Pasta e
    // fagioli": a case-sensitive order would put the capital P first, so rows are sorted ignoring
    // case.
    QTest::newRow("recipes, one filter, case ignored")
        << "TfrmTrovaRicette" << QStringList{QStringLiteral("txtNome=PASTA")} << 0 << 40
        << QStringList{QStringLiteral("pasta al forno"), QStringLiteral("Pasta e fagioli")} << summary.arg(2);
    // Both recipes in the first course match "primo", but only one lists borlotti among its
    // ingredients, so the filters are joined with and.
    QTest::newRow("recipes, two filters must both match")
        << "TfrmTrovaRicette"
        << QStringList{QStringLiteral("txtPortata=primo"), QStringLiteral("txtIngredienti=borlotti")} << 0 << 40
        << QStringList{QStringLiteral("Pasta e fagioli")} << summary.arg(1);
    // A filter of spaces counts as blank: all five records are listed and lblConta shows 0,
    // because the count is taken after trimming.
    QTest::newRow("recipes, every filter blank lists everything, sorted")
        << "TfrmTrovaRicette" << QStringList{QStringLiteral("txtNote=   ")} << 0 << 40
        << QStringList{QStringLiteral("Arrosto"), QStringLiteral("pasta al forno"), QStringLiteral("Pasta e fagioli"),
                       QStringLiteral("Risotto alla milanese"), QStringLiteral("Tiramisù")}
        << summary.arg(5);
    // The dish picker lists from the recipe archive, so the one dessert is found here as well.
    QTest::newRow("dish picker") << "TfrmImportaMagazzino" << QStringList{QStringLiteral("txtPortata=dessert")} << 0
                                 << 40 << QStringList{QStringLiteral("Tiramisù")} << summary.arg(1);
    // The first dish slot of a menu is searchable through txtNome01.
    QTest::newRow("menus, first dish") << "TfrmTrovaMenu" << QStringList{QStringLiteral("txtNome01=gazpacho")} << 0
                                       << 40 << QStringList{QStringLiteral("Menu estivo")} << summary.arg(1);
    // The fifth dish is in Nome05, so a search in txtNome03 lists nothing, and the zero-row
    // summary still uses the "riepilogo" wording.
    QTest::newRow("menus, a dish beyond the third cannot be searched")
        << "TfrmTrovaMenu" << QStringList{QStringLiteral("txtNome03=sorbetto")} << 0 << 40 << QStringList{}
        << summary.arg(0);
    // "nov" matches the start of the town, and the customer name column is 30 characters wide
    // instead of 40.
    QTest::newRow("customers") << "TfrmTrovaFornitori" << QStringList{QStringLiteral("txtComuneRes=nov")} << 0 << 30
                               << QStringList{QStringLiteral("Rossi Mario")} << summary.arg(1);
    // Quote rows begin their name column at offset 9, and it shows the quote number followed by
    // its date; the count keeps the "elenco" wording.
    QTest::newRow("quotes") << "TfrmTrovaPreventivi" << QStringList{QStringLiteral("txtData=07/06")} << 9 << 25
                            << QStringList{QStringLiteral("2 del 07/06/2025")}
                            << QStringLiteral("Il presente elenco contiene 1 schede.");
}

// Types the row's filters, runs the search and compares the listed names, the summary, the count
// of filters used and the emptied Trova field.
void TestSearchWindows::findsInEachArchive()
{
    QFETCH(QString, window);
    QFETCH(QStringList, filters);
    QFETCH(int, from);
    QFETCH(int, width);
    QFETCH(QStringList, names);
    QFETCH(QString, count);

    ArchiveSearchWindow *opened = open(window, {});
    QList<QPair<QString, QString>> typed;
    int nonBlank = 0;
    // nonBlank counts the filters with text left after trimming, which is what lblConta must show;
    // "txtNote=   " counts 0.
    for (const QString &filter : filters) {
        const QStringList parts = filter.split(QLatin1Char('='));
        typed.append({parts[0], parts[1]});
        nonBlank += parts[1].trimmed().isEmpty() ? 0 : 1;
    }
    search(opened, typed);
    // After a search the result panel replaces the filter panel.
    QVERIFY(child(opened, QStringLiteral("panContainer"))->isVisible());
    QVERIFY(!child(opened, QStringLiteral("panAvvio"))->isVisible());
    QStringList shown;
    // Only the name column of each row is compared, cut with from and width and trimmed.
    for (const QString &row : rows(opened))
        shown.append(row.mid(from, width).trimmed());
    QCOMPARE(shown, names);
    QCOMPARE(text(opened, QStringLiteral("lblTrovate")), count);
    QCOMPARE(text(opened, QStringLiteral("lblConta")), QString::number(nonBlank));
    // The Trova field starts out empty after each search.
    QCOMPARE(text(opened, QStringLiteral("txtTrova")), QString());
}

// Ten recipes, two of which contain "Risotto", check where Trova goes from the current row and
// that it wraps round.
void TestSearchWindows::findInListStepsRoundTheMatches()
{
    // The archive is replaced, so the table above does not mix in.
    QFile::remove(file(kRecipeArchiveName));
    QList<Values> ten;
    for (int k = 1; k <= 10; ++k) {
        // Records 3 and 7 get " Risotto" appended to their names; zero-padding the number to two
        // digits keeps the sorted order equal to k.
        const QString word = k == 3 || k == 7 ? QStringLiteral(" Risotto") : QString();
        ten.append({{"Nome", QStringLiteral("Ricetta %1").arg(k, 2, 10, QLatin1Char('0')) + word}});
    }
    append(file(kRecipeArchiveName), recipeLayout(), ten);
    ArchiveSearchWindow *window = open(QStringLiteral("TfrmTrovaRicette"), {Caller::Window::Ricette});
    search(window);
    ResultList *view = list(window);
    QCOMPARE(view->count(), 10);
    // The current row is index 4, which lies between the two matches at indexes 2 and 6.
    view->setCurrentRow(4); // row 5
    // Typed in lower case against "Risotto", so Trova also ignores case.
    QTest::keyClicks(child<QLineEdit>(window, QStringLiteral("txtTrova")), QStringLiteral("risotto"));
    auto *trova = child<QPushButton>(window, QStringLiteral("btnTrova"));
    // From index 4 the first press lands on index 2 rather than 6, so the first press after typing
    // does not step down from the current row; the next press goes to 6 and the third wraps back
    // to 2.
    const int expected[] = {2, 6, 2}; // rows 3, 7, 3
    for (int row : expected) {
        trova->click();
        QCOMPARE(view->currentRow(), row);
    }
    // A word found nowhere changes nothing and says nothing.
    ModalWatcher watcher;
    child<QLineEdit>(window, QStringLiteral("txtTrova"))->setText(QStringLiteral("zuppa"));
    trova->click();
    // A word with no match leaves the current row where the last press put it, at index 2, and
    // shows no box.
    QCOMPARE(view->currentRow(), 2);
    QVERIFY(watcher.boxes().isEmpty());
}

// A search that lists nothing makes Trova show the not-applicable box, with no icon and a single
// OK button.
void TestSearchWindows::findInAnEmptyListIsNotApplicable()
{
    ArchiveSearchWindow *window = open(QStringLiteral("TfrmTrovaRicette"), {Caller::Window::Ricette});
    // No recipe name contains "zuppa", so the list is empty.
    search(window, {{QStringLiteral("txtNome"), QStringLiteral("zuppa")}});
    ModalWatcher watcher;
    child<QPushButton>(window, QStringLiteral("btnTrova"))->click();
    QCOMPARE(watcher.texts(), QStringList{kNotApplicable});
    QCOMPARE(watcher.boxes().first().icon, QMessageBox::NoIcon);
    QCOMPARE(watcher.boxes().first().buttons, QStringList{QStringLiteral("OK")});
}

// Return and Enter move focus through the filters and wrap from the last to the first; after a
// search Return in the Trova field moves focus to the Trova button instead of pressing it.
void TestSearchWindows::enterWalksTheFiltersAndStopsAtTrova()
{
    ArchiveSearchWindow *window = open(QStringLiteral("TfrmTrovaFornitori"), {Caller::Window::Fornitori});
    // Focus checks need the window to be active; qWaitForWindowActive waits until the window
    // system agrees.
    QApplication::setActiveWindow(window);
    QVERIFY(QTest::qWaitForWindowActive(window));
    auto *first = child<QLineEdit>(window, QStringLiteral("txtDitta"));
    // The first filter has focus when the window opens.
    QCOMPARE(QApplication::focusWidget(), first);
    QTest::keyClick(first, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), child(window, QStringLiteral("txtTitolare")));
    auto *last = child<QLineEdit>(window, QStringLiteral("txtNote"));
    last->setFocus();
    // The keypad Enter key is handled like Return, and on the last filter it wraps focus back to
    // the first.
    QTest::keyClick(last, Qt::Key_Enter);
    QCOMPARE(QApplication::focusWidget(), first);

    search(window);
    auto *txtTrova = child<QLineEdit>(window, QStringLiteral("txtTrova"));
    // After a search focus moves to the Trova field; QTRY because the move happens once the result
    // arrives.
    QTRY_COMPARE(QApplication::focusWidget(), txtTrova);
    list(window)->setCurrentRow(1);
    txtTrova->setText(QStringLiteral("rossi"));
    QTest::keyClick(txtTrova, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), child(window, QStringLiteral("btnTrova")));
    QCOMPARE(list(window)->currentRow(), 1); // Enter does not press Trova
}

// One row per archive: pick the single match and check the workspace fields it fills and the
// position it shows.
void TestSearchWindows::wholeRecordPicks_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<Caller>("caller");
    QTest::addColumn<QStringList>("filters");
    // Each entry is control=text to be read back from the workspace.
    QTest::addColumn<QStringList>("expected"); // control=text in the workspace
    // The expected lblPosizione is the record's 1-based place in its archive: the risotto, the
    // summer menu and the second quote are each the second record, so "2", and the matched
    // customer is the first, so "1".
    QTest::addColumn<QString>("position");

    // A recipe pick also fills the attachment labels lblFile01 and lblDesc01 from File01 and
    // Desc01.
    QTest::newRow("recipe") << "TfrmTrovaRicette" << Caller{Caller::Window::Ricette}
                            << QStringList{QStringLiteral("txtNome=risotto")}
                            << QStringList{QStringLiteral("txtNome=Risotto alla milanese"),
                                           QStringLiteral("txtDescrizione=Zafferano e midollo"),
                                           QStringLiteral("lblFile01=risotto.pdf"),
                                           QStringLiteral("lblDesc01=La ricetta della nonna")}
                            << "2";
    QTest::newRow("menu") << "TfrmTrovaMenu" << Caller{Caller::Window::Menu}
                          << QStringList{QStringLiteral("txtStagione=estate")}
                          << QStringList{QStringLiteral("txtTitolo=Menu estivo"), QStringLiteral("txtNome05=Sorbetto")}
                          << "2";
    QTest::newRow("customer") << "TfrmTrovaFornitori" << Caller{Caller::Window::Fornitori}
                              << QStringList{QStringLiteral("txtDitta=rossi")}
                              << QStringList{QStringLiteral("txtDitta=Rossi Mario"),
                                             QStringLiteral("txtNote=Cliente storico")}
                              << "1";
    // The quote's Veicolo lands in the memo control memVeicolo, and the numbered Desc03 in
    // txtDesc03.
    QTest::newRow("quote") << "TfrmTrovaPreventivi" << Caller{Caller::Window::Preventivi}
                           << QStringList{QStringLiteral("txtCliente=anna")}
                           << QStringList{QStringLiteral("txtNumFatt=2"), QStringLiteral("memVeicolo=Matrimonio"),
                                          QStringLiteral("txtDesc03=Antipasto misto")}
                           << "2";
}

void TestSearchWindows::wholeRecordPicks()
{
    QFETCH(QString, window);
    QFETCH(Caller, caller);
    QFETCH(QStringList, filters);
    QFETCH(QStringList, expected);
    QFETCH(QString, position);

    ArchiveSearchWindow *opened = open(window, caller);
    // The same opener that open used, so the checks read the workspace that received the pick.
    QWidget *workspace = opener(window, caller);
    // Only the first filter of the row is typed.
    const QStringList filter = filters.first().split(QLatin1Char('='));
    search(opened, {{filter[0], filter[1]}});
    QCOMPARE(list(opened)->count(), 1);
    // A double-click picks the row; the window then hides with an Accepted result.
    doubleClickRow(opened, 0);
    QTRY_VERIFY(!opened->isVisible());
    QCOMPARE(opened->result(), int(QDialog::Accepted));
    for (const QString &pair : expected) {
        const QStringList parts = pair.split(QLatin1Char('='));
        QCOMPARE(text(workspace, parts[0]), parts[1]);
    }
    QCOMPARE(text(workspace, QStringLiteral("lblPosizione")), position);
}

// A changed record on screen is asked about before a picked one replaces it; Annulla keeps it and
// the search window with it.
void TestSearchWindows::pickAsksAboutAChangedRecord()
{
    // The customers workspace is shown so the pick works on a visible record.
    TfrmFornitori &customers = m_workspaces->customers;
    customers.show();
    // Writing txtDitta changes the record on screen, which the pick must ask about before
    // replacing it.
    RecordBinder::setControlText(child(&customers, QStringLiteral("txtDitta")), QStringLiteral("Bianchi"));
    ArchiveSearchWindow *opened = open(QStringLiteral("TfrmTrovaFornitori"), {Caller::Window::Fornitori});
    // Search windows carry a close button in their title bar.
    QVERIFY(opened->windowFlags().testFlag(Qt::WindowCloseButtonHint)); // search windows have a close box
    search(opened, {{QStringLiteral("txtDitta"), QStringLiteral("rossi")}});
    QCOMPARE(list(opened)->count(), 1);

    ModalWatcher watcher;
    // The queued answer replies to the next box the watcher sees.
    watcher.queueAnswer(QStringLiteral("Annulla"));
    doubleClickRow(opened, 0);
    QCOMPARE(watcher.texts(),
             QStringList{QStringLiteral("La scheda corrente è stata modificata. Salvare le modifiche?")});
    // Annulla keeps the search window open and the edited text on screen.
    QVERIFY(opened->isVisible());
    QCOMPARE(text(&customers, QStringLiteral("txtDitta")), QStringLiteral("Bianchi"));

    // "No" drops the edit: the pick goes ahead, the window closes and the customer picked replaces
    // the typed company.
    watcher.queueAnswer(QStringLiteral("No"));
    doubleClickRow(opened, 0);
    QTRY_VERIFY(!opened->isVisible());
    QCOMPARE(text(&customers, QStringLiteral("txtDitta")), QStringLiteral("Rossi Mario"));
    customers.hide();
}

// A photo saved under the picked recipe's number must show on the recipes workspace after the
// pick.
void TestSearchWindows::recipePickShowsItsPhoto()
{
    // A solid 40 by 30 colour image, saved as JPEG at the photo path of record 2, the risotto.
    QImage photo(40, 30, QImage::Format_RGB32);
    photo.fill(QColor(200, 30, 30));
    QVERIFY(photo.save(RecipePhotos::photoPath(m_workspaces->dir.path(), 2), "JPG"));
    ArchiveSearchWindow *window = open(QStringLiteral("TfrmTrovaRicette"), {Caller::Window::Ricette});
    search(window, {{QStringLiteral("txtNome"), QStringLiteral("milanese")}});
    doubleClickRow(window, 0);
    // Reads the centre pixel of the photo on the workspace.
    const QColor shown = m_workspaces->recipes.photo().pixelColor(20, 15);
    // JPEG is lossy, so the colour is checked against ranges rather than exact values, and its
    // name is printed if the check fails.
    QVERIFY2(shown.red() > 150 && shown.green() < 90, qPrintable(shown.name()));
}

// A recipe picked for dish slot 4 must fill only that slot's name, description and price and link
// it to the recipe; every other byte of the menu on screen stays as it was.
void TestSearchWindows::menuTagFillsOnlyItsDishSlot()
{
    // Every dish row is filled first, so a write to any other slot would change the bytes compared
    // below.
    for (int k = 1; k <= TfrmMenu::kDishRows; ++k)
        m_workspaces->menus.fillDishRow(k, QStringLiteral("piatto"), QStringLiteral("descrizione"),
                                        QStringLiteral("1"));
    RecordBinder::setControlText(child(&m_workspaces->menus, QStringLiteral("txtTitolo")), QStringLiteral("Pranzo"));
    // The menu position is set to 7 to show that a pick into a slot does not move it.
    RecordBinder::setControlText(child(&m_workspaces->menus, QStringLiteral("lblPosizione")), QStringLiteral("7"));
    const QByteArray before = m_workspaces->menus.recordOnScreen().bytes();

    // Caller MenuDish with slot 4 tags the pick for the fourth dish row.
    ArchiveSearchWindow *window = open(QStringLiteral("TfrmTrovaRicette"), {Caller::Window::MenuDish, 4});
    search(window, {{QStringLiteral("txtNome"), QStringLiteral("risotto")}});
    doubleClickRow(window, 0);
    QTRY_VERIFY(!window->isVisible());

    QCOMPARE(text(&m_workspaces->menus, QStringLiteral("txtNome04")), QStringLiteral("Risotto alla milanese"));
    QCOMPARE(text(&m_workspaces->menus, QStringLiteral("txtDescrizione04")), QStringLiteral("Zafferano e midollo"));
    QCOMPARE(text(&m_workspaces->menus, QStringLiteral("txtPrezzo04")), QStringLiteral("12,50"));
    // The pick leaves the menu's position at 7.
    QCOMPARE(text(&m_workspaces->menus, QStringLiteral("lblPosizione")), QStringLiteral("7"));
    // Everything else as it was.
    Record expected(menuLayout(), before);
    // The expected record is the one from before with only the three slot 04 fields changed.
    expected.setText(u"Nome04", u"Risotto alla milanese");
    expected.setText(u"Descrizione04", u"Zafferano e midollo");
    expected.setText(u"Prezzo04", u"12,50");
    QCOMPARE(m_workspaces->menus.recordOnScreen().bytes(), expected.bytes());
    // The dish remembers the recipe it came from, for its allergens.
    const DishLink link = m_workspaces->menus.dishLinks()[3];
    QCOMPARE(link.dish, QStringLiteral("Risotto alla milanese"));
    QVERIFY(link.recipe > 0);
    // Slot 3 was filled by fillDishRow, not by a pick, so it is linked to no recipe.
    QCOMPARE(m_workspaces->menus.dishLinks()[2].recipe, 0);
}

// The dish picker tagged for quote row 30 writes only the code, description and price of that row,
// leaving its quantity and discount and all of row 29 as they were.
void TestSearchWindows::dishPickerFillsOnlyItsQuoteRow()
{
    // Rows 29 and 30 get "7" in five field families; numberedName builds the two-digit control
    // names, such as txtQuant30.
    for (int k = 29; k <= 30; ++k) {
        for (const char *family : {"txtQuant", "txtCodice", "txtDesc", "txtPrezzo", "txtPercSconto"})
            RecordBinder::setControlText(child(&m_workspaces->quotes, numberedName(QString::fromLatin1(family), k)),
                                         QStringLiteral("7"));
    }
    const QByteArray before = m_workspaces->quotes.recordOnScreen().bytes();

    // Caller QuoteArticle with row 30 tags the pick for the last quote row.
    ArchiveSearchWindow *window = open(QStringLiteral("TfrmImportaMagazzino"), {Caller::Window::QuoteArticle, 30});
    // "tiramis" matches the dessert's name up to its accented letter.
    search(window, {{QStringLiteral("txtNome"), QStringLiteral("tiramis")}});
    doubleClickRow(window, 0);
    QTRY_VERIFY(!window->isVisible());

    Record expected(quoteLayout(), before);
    // The row's code takes the recipe's course and its description the recipe's name.
    expected.setText(u"Codice30", u"Dessert");
    expected.setText(u"Desc30", u"Tiramisù");
    expected.setText(u"Prezzo30", u""); // an empty price empties the row's price
    QCOMPARE(m_workspaces->quotes.recordOnScreen().bytes(), expected.bytes());
    // The quantity of the picked row is not touched.
    QCOMPARE(text(&m_workspaces->quotes, QStringLiteral("txtQuant30")), QStringLiteral("7"));
}

// A customer picked from the quote workspace fills its customer block, with the company and owner
// joined by one space in txtCliente.
void TestSearchWindows::customerTagFillsTheQuoteCustomerBlock()
{
    ArchiveSearchWindow *window = open(QStringLiteral("TfrmTrovaFornitori"), {Caller::Window::Preventivi});
    search(window, {{QStringLiteral("txtDitta"), QStringLiteral("rossi")}});
    doubleClickRow(window, 0);
    QTRY_VERIFY(!window->isVisible());
    const QList<QPair<const char *, const char *>> block = {
        {"txtCliente", "Rossi Mario Trattoria da Mario"},
        {"txtViaCliente", "Via Roma 1"},
        {"txtCapCliente", "28100"},
        {"txtCittaCliente", "Novara"},
        {"txtProvCliente", "NO"},
        {"txtIvaCliente", "01234567890"},
        {"txtCodFiscCliente", "RSSMRA70A01F952X"},
    };
    for (const auto &[control, value] : block)
        QCOMPARE(text(&m_workspaces->quotes, QString::fromLatin1(control)), QString::fromLatin1(value));
    // Filling the customer block leaves the quote's position label empty.
    QCOMPARE(text(&m_workspaces->quotes, QStringLiteral("lblPosizione")), QString());
}

// Callers whose window or slot do not fit the search opened: slots outside 01 to 10 for menus,
// rows outside 01 to 30 for quotes, a tag meant for the other recipe window, a row number on a
// window without rows, no caller at all, and another archive's workspace.
void TestSearchWindows::unknownTagWritesNothing_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<Caller>("caller");
    QTest::newRow("menu slot 11") << "TfrmTrovaRicette" << Caller{Caller::Window::MenuDish, 11};
    QTest::newRow("menu slot 0") << "TfrmTrovaRicette" << Caller{Caller::Window::MenuDish, 0};
    QTest::newRow("a quote row in the recipe search") << "TfrmTrovaRicette" << Caller{Caller::Window::QuoteArticle, 1};
    QTest::newRow("a menu slot in the dish picker") << "TfrmImportaMagazzino" << Caller{Caller::Window::MenuDish, 1};
    QTest::newRow("quote row 31") << "TfrmImportaMagazzino" << Caller{Caller::Window::QuoteArticle, 31};
    QTest::newRow("quote row 00") << "TfrmImportaMagazzino" << Caller{Caller::Window::QuoteArticle, 0};
    QTest::newRow("the recipe workspace with a row") << "TfrmTrovaRicette" << Caller{Caller::Window::Ricette, 3};
    QTest::newRow("no caller") << "TfrmTrovaMenu" << Caller{};
    QTest::newRow("another archive's workspace") << "TfrmTrovaPreventivi" << Caller{Caller::Window::Fornitori};
}

// Whatever the caller, the pick still closes the window but must leave every workspace's record
// and position as they were.
void TestSearchWindows::unknownTagWritesNothing()
{
    QFETCH(QString, window);
    QFETCH(Caller, caller);
    const QList<RecordWorkspace *> workspaces = {&m_workspaces->recipes, &m_workspaces->menus, &m_workspaces->customers,
                                                 &m_workspaces->quotes};
    QList<QByteArray> before;
    // A byte snapshot of each workspace's record on screen, compared after the pick.
    for (RecordWorkspace *workspace : workspaces)
        before.append(workspace->recordOnScreen().bytes());

    ArchiveSearchWindow *opened = open(window, caller);
    search(opened);
    // The list must have a row, or the double-click below would pick nothing and prove nothing.
    QVERIFY(list(opened)->count() > 0);
    doubleClickRow(opened, 0);
    QTRY_VERIFY(!opened->isVisible());
    for (int i = 0; i < workspaces.size(); ++i) {
        QCOMPARE(workspaces[i]->recordOnScreen().bytes(), before[i]);
        // No workspace gets a position from such a pick; all stay at 0.
        QCOMPARE(workspaces[i]->position(), 0);
    }
}

void TestSearchWindows::equalRowsPickTheChosenRecord_data()
{
    QTest::addColumn<int>("row");
    // Whether a third record is appended to the archive after the list is shown and before the
    // pick.
    QTest::addColumn<bool>("appendedMeanwhile");
    QTest::newRow("first of two") << 0 << false;
    QTest::newRow("second of two") << 1 << false;
    QTest::newRow("first, after another program appended a third") << 0 << true;
    QTest::newRow("second, after another program appended a third") << 1 << true;
}

// Two records that show identical rows must each load their own record, so the pick goes by the
// row's record and not by its text.
void TestSearchWindows::equalRowsPickTheChosenRecord()
{
    QFETCH(int, row);
    QFETCH(bool, appendedMeanwhile);
    QFile::remove(file(kRecipeArchiveName));
    // The two records share every field shown in a row and differ only in their ingredients.
    const Values gnocchi = {{"Nome", QStringLiteral("Gnocchi")}, {"Portata", QStringLiteral("Primo piatto")}};
    Values first = gnocchi;
    first.push_back({"Ingredienti", QStringLiteral("patate")});
    Values second = gnocchi;
    second.push_back({"Ingredienti", QStringLiteral("zucca")});
    Values third = gnocchi;
    third.push_back({"Ingredienti", QStringLiteral("ricotta")});
    append(file(kRecipeArchiveName), recipeLayout(), {first, second});

    ArchiveSearchWindow *window = open(QStringLiteral("TfrmTrovaRicette"), {Caller::Window::Ricette});
    search(window);
    QCOMPARE(rows(window).size(), 2);
    // The two rows read the same, so the text alone cannot tell which record a row stands for.
    QCOMPARE(rows(window)[0], rows(window)[1]);
    if (appendedMeanwhile)
        append(file(kRecipeArchiveName), recipeLayout(), {third});
    doubleClickRow(window, row);
    QTRY_VERIFY(!window->isVisible());
    QCOMPARE(text(&m_workspaces->recipes, QStringLiteral("txtIngredienti")),
             row == 0 ? QStringLiteral("patate") : QStringLiteral("zucca"));
    // The position is 1-based: row 0 loads record 1 and row 1 loads record 2.
    QCOMPARE(m_workspaces->recipes.position(), row + 1);
}

// A listed record rewritten in the archive before it is picked must produce a warning, keep the
// window open and leave the workspace untouched.
void TestSearchWindows::changedRecordWarnsAndLoadsNothing()
{
    ArchiveSearchWindow *window = open(QStringLiteral("TfrmTrovaRicette"), {Caller::Window::Ricette});
    search(window, {{QStringLiteral("txtNome"), QStringLiteral("risotto")}});
    {
        // The archive is opened with the record size from the layout, and the record at 2, the
        // risotto just listed, is overwritten with a different name.
        TArchivio archive(file(kRecipeArchiveName), recipeLayout().size());
        archive.write(2, record(recipeLayout(), {{"Nome", QStringLiteral("Risotto nero")}}).bytes());
        // Closed inside the block, before the pick reads the archive.
        archive.close();
    }
    const QByteArray before = m_workspaces->recipes.recordOnScreen().bytes();
    ModalWatcher watcher;
    doubleClickRow(window, 0);
    // QTRY because the box comes from the pick after the archive is read again.
    QTRY_COMPARE(watcher.texts(), QStringList{Picking::changedRecordText()});
    QCOMPARE(watcher.boxes().first().icon, QMessageBox::Warning);
    QVERIFY(window->isVisible());
    QCOMPARE(m_workspaces->recipes.recordOnScreen().bytes(), before);
    QCOMPARE(m_workspaces->recipes.position(), 0);
}

// With 600 records the list keeps only part of the row texts, so scrolling reads the archive
// again; rows past the cut then read as empty.
void TestSearchWindows::anArchiveCutShortWhileListedShowsEmptyRows()
{
    // More rows than the list keeps texts of, so that scrolling reads the archive again.
    QFile::remove(file(kRecipeArchiveName));
    QList<Values> many;
    // Three-digit zero padding keeps the sorted order equal to k, so index 50 holds "Ricetta 051".
    for (int k = 1; k <= 600; ++k)
        many.append({{"Nome", QStringLiteral("Ricetta %1").arg(k, 3, 10, QLatin1Char('0'))}});
    append(file(kRecipeArchiveName), recipeLayout(), many);
    ArchiveSearchWindow *window = open(QStringLiteral("TfrmTrovaRicette"), {Caller::Window::Ricette});
    search(window);
    ResultList *view = list(window);
    QCOMPARE(view->count(), 600);

    // Another program cuts the archive to its first 100 records while the list is open.
    QVERIFY(QFile::resize(file(kRecipeArchiveName), qint64(recipeLayout().size()) * 100));
    // Scrolling to the last row and repainting at once makes the list read those rows again.
    view->setCurrentRow(599);
    view->viewport()->repaint();
    const QAbstractItemModel *model = view->model();
    // Index 599 is beyond the 100 records left, so its row is empty, while index 50 is within them
    // and still reads.
    QCOMPARE(model->index(599, 0).data().toString(), QString());
    QVERIFY(model->index(50, 0).data().toString().startsWith(QStringLiteral("Ricetta 051")));

    // Trova passes over the rows gone; picking one of them says it is gone.
    ModalWatcher watcher;
    // "Ricetta 599" sat at index 598, which is also past the cut, so Trova finds nothing: the
    // current row stays at 599 and no box appears.
    child<QLineEdit>(window, QStringLiteral("txtTrova"))->setText(QStringLiteral("Ricetta 599"));
    child<QPushButton>(window, QStringLiteral("btnTrova"))->click();
    QCOMPARE(view->currentRow(), 599);
    QVERIFY(watcher.boxes().isEmpty());
    // Picking a row whose record is gone shows the changed-record warning and keeps the window
    // open.
    doubleClickRow(window, 599);
    QTRY_COMPARE(watcher.texts(), QStringList{Picking::changedRecordText()});
    QVERIFY(window->isVisible());
}

// Searching a missing archive creates it as an empty file and shows the zero-row summary instead
// of an error.
void TestSearchWindows::missingArchiveIsCreatedEmpty()
{
    // QVERIFY on remove makes sure the file existed, so its existence afterwards comes from the
    // search.
    QVERIFY(QFile::remove(file(kMenuArchiveName)));
    ArchiveSearchWindow *window = open(QStringLiteral("TfrmTrovaMenu"), {Caller::Window::Menu});
    search(window);
    QVERIFY(QFileInfo::exists(file(kMenuArchiveName)));
    QCOMPARE(QFileInfo(file(kMenuArchiveName)).size(), 0);
    QVERIFY(child(window, QStringLiteral("panContainer"))->isVisible());
    QCOMPARE(list(window)->count(), 0);
    QCOMPARE(text(window, QStringLiteral("lblTrovate")), QStringLiteral("Il presente riepilogo contiene 0 schede."));
}

// A directory with the quote archive's name makes opening the archive fail, and the window must
// stay on its filters with the access message.
void TestSearchWindows::unreachableArchiveStaysOnTheFilters()
{
    QVERIFY(QFile::remove(quoteArchive()));
    QVERIFY(QDir(m_workspaces->dir.path()).mkdir(QFileInfo(quoteArchive()).fileName()));
    ArchiveSearchWindow *window = open(QStringLiteral("TfrmTrovaPreventivi"), {Caller::Window::Preventivi});
    ModalWatcher watcher;
    // Cerca is clicked directly, because search() would wait for a result panel that never shows.
    QTest::mouseClick(child<QPushButton>(window, QStringLiteral("btnCerca")), Qt::LeftButton);
    QTRY_COMPARE(watcher.texts(), QStringList{kAccess});
    QCOMPARE(watcher.boxes().first().icon, QMessageBox::NoIcon);
    // After the failure the filter panel stays, the result panel stays hidden and Cerca is enabled
    // again.
    QVERIFY(child(window, QStringLiteral("panAvvio"))->isVisible());
    QVERIFY(!child(window, QStringLiteral("panContainer"))->isVisible());
    QVERIFY(child<QPushButton>(window, QStringLiteral("btnCerca"))->isEnabled());
}

// Annulla during a search closes the window while the search is still running, and a result
// arriving later must change nothing on the workspace.
void TestSearchWindows::closingDuringASearchLeavesTheOpenerUntouched()
{
    // Another program holds the archive locked, so the search cannot finish before the window closes.
    QFile holder(file(kRecipeArchiveName));
    // An exclusive flock taken through its own open file; the checks right after the click expect
    // the search to be still waiting on it.
    QVERIFY(holder.open(QIODevice::ReadOnly));
    QCOMPARE(::flock(holder.handle(), LOCK_EX), 0);

    const QByteArray before = m_workspaces->recipes.recordOnScreen().bytes();
    ArchiveSearchWindow *window = open(QStringLiteral("TfrmTrovaRicette"), {Caller::Window::Ricette});
    // With WA_DeleteOnClose, closing deletes the window, which turns m_window null.
    window->setAttribute(Qt::WA_DeleteOnClose);
    QTest::mouseClick(child<QPushButton>(window, QStringLiteral("btnCerca")), Qt::LeftButton);
    // While searching, the wait label shows and Cerca is disabled.
    QVERIFY(window->isSearching());
    QVERIFY(child(window, QStringLiteral("lblAttendere"))->isVisible());
    QVERIFY(!child<QPushButton>(window, QStringLiteral("btnCerca"))->isEnabled());

    child<QPushButton>(window, QStringLiteral("btnAnnulla"))->click();
    // Waits until the window is deleted.
    QTRY_VERIFY(m_window.isNull());
    ::flock(holder.handle(), LOCK_UN);
    QThreadPool::globalInstance()->waitForDone();
    // Delivers any events the finished search posted, so a late result would reach the workspace
    // before the checks.
    QCoreApplication::processEvents();
    QCOMPARE(m_workspaces->recipes.recordOnScreen().bytes(), before);
    QCOMPARE(m_workspaces->recipes.position(), 0);
}

// Each row: the workspace, the button pressed on it, the window class expected, the text expected
// in its lblMemory, and the one archive that window creates.
void TestSearchWindows::workspaceButtonsOpenTheirWindows_data()
{
    QTest::addColumn<QString>("workspace");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("archive");
    // The tag matches the caller: Trova buttons use the workspace's name, menu dish buttons
    // menu_01 to menu_10, and quote row buttons pre_art_01 to pre_art_30.
    QTest::newRow("recipes, Trova") << "recipes"
                                    << "cmdTrova"
                                    << "TfrmTrovaRicette"
                                    << "ricette"
                                    << "Ricettario.pro";
    // List windows have no tag, so shownTag stays empty.
    QTest::newRow("recipes, flagged") << "recipes"
                                      << "cmdSegnalate"
                                      << "TfrmRicetteSegnalate"
                                      << ""
                                      << "Ricettario.pro";
    QTest::newRow("menus, Trova") << "menus"
                                  << "cmdTrova"
                                  << "TfrmTrovaMenu"
                                  << "menu"
                                  << "Menu.pro";
    QTest::newRow("menus, flagged") << "menus"
                                    << "cmdSegnalati"
                                    << "TfrmMenuSegnalati"
                                    << ""
                                    << "Menu.pro";
    QTest::newRow("menus, dish 1") << "menus"
                                   << "impPietanza01"
                                   << "TfrmTrovaRicette"
                                   << "menu_01"
                                   << "Ricettario.pro";
    QTest::newRow("menus, dish 10") << "menus"
                                    << "impPietanza10"
                                    << "TfrmTrovaRicette"
                                    << "menu_10"
                                    << "Ricettario.pro";
    QTest::newRow("customers, Trova") << "customers"
                                      << "cmdTrova"
                                      << "TfrmTrovaFornitori"
                                      << "fornitori"
                                      << "Clienti.pro";
    QTest::newRow("customers, to recontact") << "customers"
                                             << "cmdRicontatta"
                                             << "TfrmRicontattaFor"
                                             << ""
                                             << "Clienti.pro";
    QTest::newRow("quotes, Trova") << "quotes"
                                   << "cmdTrova"
                                   << "TfrmTrovaPreventivi"
                                   << "preventivi"
                                   << "2025.pre";
    QTest::newRow("quotes, pending") << "quotes"
                                     << "cmdSospese"
                                     << "TfrmSospesi"
                                     << ""
                                     << "2025.pre";
    // The quote's customer button opens the customer search with the same tag as the quote's own
    // Trova, and reads the customer archive.
    QTest::newRow("quotes, customer") << "quotes"
                                      << "impCliente"
                                      << "TfrmTrovaFornitori"
                                      << "preventivi"
                                      << "Clienti.pro";
    QTest::newRow("quotes, row 1") << "quotes"
                                   << "impMag01"
                                   << "TfrmImportaMagazzino"
                                   << "pre_art_01"
                                   << "Ricettario.pro";
    QTest::newRow("quotes, row 30") << "quotes"
                                    << "impMag30"
                                    << "TfrmImportaMagazzino"
                                    << "pre_art_30"
                                    << "Ricettario.pro";
}

// Removes all four archives, presses the button and, through the watcher, starts the search of the
// dialog that opens and closes it once its archive is read; only the expected archive must exist
// again afterwards.
void TestSearchWindows::workspaceButtonsOpenTheirWindows()
{
    QFETCH(QString, workspace);
    QFETCH(QString, button);
    QFETCH(QString, window);
    QFETCH(QString, tag);
    QFETCH(QString, archive);
    const QMap<QString, QWidget *> workspaces = {{QStringLiteral("recipes"), &m_workspaces->recipes},
                                                 {QStringLiteral("menus"), &m_workspaces->menus},
                                                 {QStringLiteral("customers"), &m_workspaces->customers},
                                                 {QStringLiteral("quotes"), &m_workspaces->quotes}};
    // An unknown workspace name would give a null owner here.
    QWidget *owner = workspaces.value(workspace);
    // Emptied archives show which one the window lists: only that one is there again afterwards.
    for (const QString &name : {kRecipeArchiveName, kMenuArchiveName, kCustomerArchiveName})
        QVERIFY(QFile::remove(file(name)));
    QVERIFY(QFile::remove(quoteArchive()));

    ModalWatcher watcher;
    QString shownClass;
    QString shownTag;
    bool destroyed = false;
    // Runs for each dialog the watcher sees, recording what was opened and driving it to a close.
    watcher.onDialog = [&](QDialog *dialog) {
        shownClass = QString::fromLatin1(dialog->metaObject()->className());
        // The flag is set when the dialog is destroyed, so the windows opened by these buttons
        // must be deleted once closed.
        connect(dialog, &QObject::destroyed, this, [&destroyed] { destroyed = true; });
        // List windows have no lblMemory and leave shownTag empty.
        if (auto *memory = dialog->findChild<QLabel *>(QStringLiteral("lblMemory")))
            shownTag = memory->text();
        auto *searchWindow = qobject_cast<ArchiveSearchWindow *>(dialog);
        auto *listWindow = qobject_cast<FlaggedListWindow *>(dialog);
        // A search window reads its archive only when Cerca runs; list windows are not started
        // here, and the timer only waits for isFilling to turn false.
        if (searchWindow)
            searchWindow->btnCercaClick();
        // Closes the window once its archive has been read.
        auto *closer = new QTimer(dialog);
        connect(closer, &QTimer::timeout, dialog, [dialog, searchWindow, listWindow] {
            if ((searchWindow && !searchWindow->isSearching()) || (listWindow && !listWindow->isFilling()))
                dialog->reject();
        });
        closer->start(10);
    };
    // The button click opens its window, and onDialog handles it from there.
    child<QAbstractButton>(owner, button)->click();
    QCOMPARE(shownClass, window);
    QCOMPARE(shownTag, tag);
    // QTRY waits for the closing timer and the deletion that follows.
    QTRY_VERIFY(destroyed);
    // A missing archive is created without any message box.
    QVERIFY(watcher.boxes().isEmpty());
    // The archive the window read was created afresh; the others are still missing.
    for (const QString &name : {kRecipeArchiveName, kMenuArchiveName, kCustomerArchiveName, QStringLiteral("2025.pre")})
        QCOMPARE(QFileInfo::exists(file(name)), name == archive);
}

// QTEST_MAIN creates the application object that widget tests need and runs every private slot in
// declaration order, with init and cleanup around each one.
QTEST_MAIN(TestSearchWindows)
#include "tst_searchwindows.moc"
