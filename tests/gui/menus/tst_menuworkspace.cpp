/*
 * Exercises TfrmMenu, the menu workspace that keeps each menu as one fixed-size record in Menu.pro
 * inside the folder it is given, holding a title, a flag and rows of dish name, description and
 * price. init builds a fresh temporary folder and window for each test. The tests fill edits found
 * by object name, press tool buttons, and read back the position label, the edits and the raw
 * archive bytes. ModalWatcher records each message box so its text and icon can be checked. The
 * last test also writes a recipe archive with allergen declarations to check that dish rows keep
 * their recipe links across a store and a reload.
 */
#include "core/menus/menurecord.h"
#include "gui/menus/menuwindow.h"
#include "core/records/archive.h"
#include "core/recipes/reciperecord.h"
#include "core/recipes/allergenarchive.h"
#include "archivetesthelpers.h"
#include "modalwatcher.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace {

// Size of one stored menu: one store gives a file of exactly this many bytes, two stores give
// twice as many.
constexpr int kRecordSize = 4824;
// Text of the box shown when the archive cannot be opened, compared verbatim.
const QString kAccessFailure =
    QStringLiteral("Attenzione: il sistema non permette di accedere all'archivio.\n\r\n\r"
                   "Accertarsi di possedere i privilegi di scrittura nella cartella di installazione del programma.");

// Pads the row number to two digits: ("txtNome", 7) gives "txtNome07", and 10 gives "txtNome10".
QString rowName(const char *family, int k)
{
    return QString::fromLatin1(family) + QString::number(k).rightJustified(2, QLatin1Char('0'));
}

} // namespace

class TestMenuWorkspace final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void everyFieldHasAnEditLimitedToItsCapacity();
    void storeNeedsATitle_data();
    void storeNeedsATitle();
    void dishInRowSevenComesBackInRowSeven();
    void titleOf120CharactersIsStoredWhole();
    void priceIsStoredAsTyped_data();
    void priceIsStoredAsTyped();
    void duplicateOfFlaggedMenuIsAnUnflaggedCopy();
    void duplicateBeforeStoringWarns();
    void archiveFailures_data();
    void archiveFailures();
    void enterWalksTheChainBackToTheTitle();
    void fillDishRowTouchesOnlyItsRow();
    void showingStartsANewRecord();
    void buttonsAndFlagHaveHints();
    void exitHidesTheWorkspaceAndReportsItOnce();
    void dishesKeepTheirRecipesAndTheirAllergens();

private:
    QLineEdit *edit(const QString &name) const { return m_window->findChild<QLineEdit *>(name); }
    QCheckBox *flag() const { return m_window->findChild<QCheckBox *>(QStringLiteral("chkSegnalato")); }
    QString position() const { return m_window->findChild<QLabel *>(QStringLiteral("lblPosizione"))->text(); }
    // Looks the button up by name and clicks it; a wrong name would dereference null.
    void click(const char *button) const { m_window->findChild<QToolButton *>(QString::fromLatin1(button))->click(); }
    QString archivePath() const { return m_dir->filePath(QStringLiteral("Menu.pro")); }
    QByteArray archiveBytes() const { return ArchiveTesting::fileBytes(archivePath()); }
    // Focus checks rely on the window being shown and active; the wait fails the test if
    // activation never arrives.
    void showWindow()
    {
        m_window->show();
        QApplication::setActiveWindow(m_window.get());
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    }

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TfrmMenu> m_window;
};

void TestMenuWorkspace::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_window = std::make_unique<TfrmMenu>(m_dir->path());
}

void TestMenuWorkspace::cleanup()
{
    // The window goes before the folder it was built over.
    m_window.reset();
    m_dir.reset();
}

void TestMenuWorkspace::everyFieldHasAnEditLimitedToItsCapacity()
{
    // An empty list means every field of the menu layout has a bound control.
    QCOMPARE(m_window->binder().unboundFields(), QStringList());
    for (const Field &field : menuLayout().fields()) {
        // Flags are check boxes, not line edits, so they have no capacity to compare.
        if (field.kind == FieldKind::Flag)
            continue;
        QLineEdit *control = edit(QStringLiteral("txt") + field.name);
        QVERIFY2(control, qPrintable(field.name));
        // Each edit refuses text beyond the number of characters its record field holds.
        QCOMPARE(control->maxLength(), field.capacity);
    }
}

void TestMenuWorkspace::storeNeedsATitle_data()
{
    QTest::addColumn<QString>("title");
    // An empty title and a title of blanks only must both be refused.
    QTest::newRow("empty") << QString();
    QTest::newRow("blanks") << QStringLiteral("    ");
}

void TestMenuWorkspace::storeNeedsATitle()
{
    QFETCH(QString, title);
    showWindow();
    edit(QStringLiteral("txtTitolo"))->setText(title);
    edit(QStringLiteral("txtNome01"))->setText(QStringLiteral("Lasagne"));
    // Focus is placed elsewhere so the test can see the failed store move it to the title.
    edit(QStringLiteral("txtNome01"))->setFocus();

    ModalWatcher watcher;
    click("cmdSalva");
    QCOMPARE(
        watcher.texts(),
        QStringList{QStringLiteral("Attenzione: per salvare la scheda è necessario indicare il titolo del menu.")});
    QCOMPARE(watcher.boxes().first().icon, QMessageBox::Warning);
    // The box took the activation; the window's own focus is what comes back after it.
    QCOMPARE(m_window->focusWidget(), edit(QStringLiteral("txtTitolo")));
    // Nothing reaches the archive and no position is shown.
    QVERIFY(!QFile::exists(archivePath()));
    QCOMPARE(position(), QString());
}

void TestMenuWorkspace::dishInRowSevenComesBackInRowSeven()
{
    // Works without showing the window, since nothing here depends on focus.
    edit(QStringLiteral("txtTitolo"))->setText(QStringLiteral("Secondi di pesce"));
    edit(QStringLiteral("txtNome07"))->setText(QStringLiteral("Orata al forno"));
    edit(QStringLiteral("txtDescrizione07"))->setText(QStringLiteral("con patate e olive"));
    edit(QStringLiteral("txtPrezzo07"))->setText(QStringLiteral("18,00"));
    {
        ModalWatcher watcher;
        click("cmdSalva");
        QCOMPARE(watcher.lastText(), QStringLiteral("La scheda corrente è stata inserita in archivio."));
    }
    // The first menu stored is at position 1 and fills the file with exactly one record.
    QCOMPARE(position(), QStringLiteral("1"));
    QCOMPARE(archiveBytes().size(), kRecordSize);

    // New clears the edits; First then reloads record 1 from the file, so the checks below read
    // what was stored.
    click("cmdNuovo");
    QCOMPARE(edit(QStringLiteral("txtNome07"))->text(), QString());
    click("cmdPrimo");
    QCOMPARE(position(), QStringLiteral("1"));
    // Only row 7 comes back filled; the empty rows before it do not shift the dish upward.
    for (int k = 1; k <= TfrmMenu::kDishRows; ++k) {
        const bool seven = k == 7;
        QCOMPARE(edit(rowName("txtNome", k))->text(), seven ? QStringLiteral("Orata al forno") : QString());
        QCOMPARE(edit(rowName("txtDescrizione", k))->text(), seven ? QStringLiteral("con patate e olive") : QString());
        QCOMPARE(edit(rowName("txtPrezzo", k))->text(), seven ? QStringLiteral("18,00") : QString());
    }
}

void TestMenuWorkspace::titleOf120CharactersIsStoredWhole()
{
    showWindow();
    // 119 letters plus one accented letter make 120 characters.
    const QString title = QString(119, QLatin1Char('m')) + QStringLiteral("è");
    QLineEdit *txtTitolo = edit(QStringLiteral("txtTitolo"));
    txtTitolo->setText(title);
    txtTitolo->setFocus();
    // Moves the cursor to the end so the typed keys would be appended.
    txtTitolo->end(false);
    QTest::keyClicks(txtTitolo, QStringLiteral("XY"));
    // The extra XY are refused, so the title edit holds at most 120 characters.
    QCOMPARE(txtTitolo->text(), title);

    ModalWatcher watcher;
    click("cmdSalva");
    const QByteArray bytes = archiveBytes();
    QCOMPARE(bytes.size(), kRecordSize);
    // The record opens with the title's length, 120, followed by its characters one byte each, the
    // accented one included.
    QCOMPARE(quint8(bytes[0]), quint8(120));
    QCOMPARE(bytes.mid(1, 120), QByteArray(119, 'm') + QByteArray("\xE8"));
}

void TestMenuWorkspace::priceIsStoredAsTyped_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArray>("field");
    // Keys are typed rather than set, so the edit's own input rules apply before the bytes are
    // compared as stored.
    QTest::newRow("decimal comma") << 1 << QStringLiteral("12,50") << QByteArray::fromHex("0531322C3530");
    // The expected field is a length byte followed by the words unchanged, here in the last row.
    QTest::newRow("in words, last row") << 10 << QStringLiteral("dodici euro")
                                        << (QByteArray("\x0B") + QByteArray("dodici euro"));
}

void TestMenuWorkspace::priceIsStoredAsTyped()
{
    QFETCH(int, row);
    QFETCH(QString, typed);
    QFETCH(QByteArray, field);
    showWindow();
    edit(QStringLiteral("txtTitolo"))->setText(QStringLiteral("Dolci"));
    QTest::keyClicks(edit(rowName("txtPrezzo", row)), typed);

    ModalWatcher watcher;
    click("cmdSalva");
    // Price fields start 16 bytes apart: row 1 at 4159, row 10 at 4159 + 144 = 4303.
    const int offset = 4159 + 16 * (row - 1);
    QCOMPARE(archiveBytes().mid(offset, field.size()), field);
}

void TestMenuWorkspace::duplicateOfFlaggedMenuIsAnUnflaggedCopy()
{
    edit(QStringLiteral("txtTitolo"))->setText(QStringLiteral("Pranzo di Pasqua"));
    edit(QStringLiteral("txtStagione"))->setText(QStringLiteral("Primavera"));
    for (int k = 1; k <= TfrmMenu::kDishRows; ++k)
        edit(rowName("txtNome", k))->setText(QStringLiteral("Pietanza %1").arg(k));
    // The stored menu is flagged, so the copy can be seen to lose the flag.
    flag()->setChecked(true);
    ModalWatcher watcher;
    click("cmdSalva");

    // Drops the store message so that lastText below is the duplicate's.
    watcher.clear();
    click("cmdDuplica");
    QCOMPARE(watcher.lastText(),
             QStringLiteral("E' ora possibile apportare le proprie modifiche alla scheda corrente."
                            "\n\r\n\rAl termine premere Salva per inserire la scheda in archivio."));
    // The copy has no position and an unticked flag, but keeps every other field, down to the
    // tenth dish.
    QCOMPARE(position(), QString());
    QVERIFY(!flag()->isChecked());
    QCOMPARE(edit(QStringLiteral("txtStagione"))->text(), QStringLiteral("Primavera"));
    QCOMPARE(edit(QStringLiteral("txtNome10"))->text(), QStringLiteral("Pietanza 10"));

    click("cmdSalva");
    // Storing the copy appends it as record 2.
    QCOMPARE(position(), QStringLiteral("2"));
    const QByteArray bytes = archiveBytes();
    QCOMPARE(bytes.size(), 2 * kRecordSize);
    QCOMPARE(bytes.mid(4821, 3), QByteArray::fromHex("0253EC"));
    QCOMPARE(bytes.mid(kRecordSize + 4821, 3), QByteArray::fromHex("024E6F"));
    // The copy's first 4821 bytes equal the original's, so the two records differ only in the last
    // three bytes checked above.
    QCOMPARE(bytes.mid(kRecordSize, 4821), bytes.left(4821));
}

void TestMenuWorkspace::duplicateBeforeStoringWarns()
{
    edit(QStringLiteral("txtTitolo"))->setText(QStringLiteral("Cena"));
    flag()->setChecked(true);
    ModalWatcher watcher;
    // With no position yet, the duplicate is refused with a warning, and the title, flag and
    // missing file stay as they were.
    click("cmdDuplica");
    QCOMPARE(watcher.texts(),
             QStringList{QStringLiteral("Attenzione: la duplicazione di una scheda può avvenire "
                                        "soltanto dopo che questa è stata inserita in archivio.")});
    QCOMPARE(watcher.boxes().first().icon, QMessageBox::Warning);
    QVERIFY(flag()->isChecked());
    QCOMPARE(edit(QStringLiteral("txtTitolo"))->text(), QStringLiteral("Cena"));
    QVERIFY(!QFile::exists(archivePath()));
}

void TestMenuWorkspace::archiveFailures_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("icon");
    // Each row names a button and the icon its failure box must carry; only the duplicate warns
    // instead of reporting a critical error.
    QTest::newRow("store") << QStringLiteral("cmdSalva") << int(QMessageBox::Critical);
    QTest::newRow("first") << QStringLiteral("cmdPrimo") << int(QMessageBox::Critical);
    QTest::newRow("next") << QStringLiteral("cmdAvanti") << int(QMessageBox::Critical);
    QTest::newRow("duplicate") << QStringLiteral("cmdDuplica") << int(QMessageBox::Warning);
}

void TestMenuWorkspace::archiveFailures()
{
    QFETCH(QString, button);
    QFETCH(int, icon);
    // A folder where the archive should be cannot be opened as a file.
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("Menu.pro")));
    edit(QStringLiteral("txtTitolo"))->setText(QStringLiteral("Menu del giorno"));
    // Position 1 is set by hand so the buttons act as if record 1 were on screen.
    m_window->findChild<QLabel *>(QStringLiteral("lblPosizione"))->setText(QStringLiteral("1"));
    flag()->setChecked(true);

    ModalWatcher watcher;
    m_window->findChild<QToolButton *>(button)->click();
    QCOMPARE(watcher.texts(), QStringList{kAccessFailure});
    QCOMPARE(int(watcher.boxes().first().icon), icon);
    // The edits keep their contents after the failure.
    QCOMPARE(edit(QStringLiteral("txtTitolo"))->text(), QStringLiteral("Menu del giorno"));
    // Only the duplicate has cleared the number and the flag before it reached the archive.
    const bool duplicate = button == u"cmdDuplica";
    QCOMPARE(position(), duplicate ? QString() : QStringLiteral("1"));
    QCOMPARE(flag()->isChecked(), !duplicate);
}

void TestMenuWorkspace::enterWalksTheChainBackToTheTitle()
{
    // Expected focus order after the title: three header fields, then name, description and price
    // of each row in turn, then the last two fields, and back to the title.
    QStringList expected = {QStringLiteral("txtStagione"), QStringLiteral("txtCoperto"),
                            QStringLiteral("txtAvvertenze")};
    for (int k = 1; k <= TfrmMenu::kDishRows; ++k)
        expected << rowName("txtNome", k) << rowName("txtDescrizione", k) << rowName("txtPrezzo", k);
    expected << QStringLiteral("txtAllergeni") << QStringLiteral("txtNote") << QStringLiteral("txtTitolo");

    showWindow();
    QCOMPARE(QApplication::focusWidget(), edit(QStringLiteral("txtTitolo")));
    QStringList visited;
    for (int step = 0; step < expected.size(); ++step) {
        // Return and Enter alternate, so both keys must move the focus.
        QTest::keyClick(QApplication::focusWidget(), step % 2 ? Qt::Key_Enter : Qt::Key_Return);
        visited << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(visited, expected);
    // Moving along the chain never stores anything.
    QVERIFY(!QFile::exists(archivePath()));
}

void TestMenuWorkspace::fillDishRowTouchesOnlyItsRow()
{
    edit(QStringLiteral("txtTitolo"))->setText(QStringLiteral("Antipasti"));
    for (int k = 1; k <= TfrmMenu::kDishRows; ++k)
        edit(rowName("txtNome", k))->setText(QStringLiteral("Vecchio %1").arg(k));
    flag()->setChecked(true);
    ModalWatcher watcher;
    // Stores record 1 so the later store can be seen to overwrite it.
    click("cmdSalva");
    QCOMPARE(position(), QStringLiteral("1"));

    // Trimmed of codes 32 and below only: a non-breaking space is part of the text.
    m_window->fillDishRow(3, QStringLiteral("  Bruschetta  "), QStringLiteral(" al pomodoro\u00A0\t"),
                          QStringLiteral(" 4,50 "));
    // Outer spaces are dropped; the description keeps its non-breaking space but loses the tab.
    QCOMPARE(edit(QStringLiteral("txtNome03"))->text(), QStringLiteral("Bruschetta"));
    QCOMPARE(edit(QStringLiteral("txtDescrizione03"))->text(), QStringLiteral("al pomodoro\u00A0"));
    QCOMPARE(edit(QStringLiteral("txtPrezzo03"))->text(), QStringLiteral("4,50"));
    // Rows 2 and 4 keep their names, and row 4's description stays empty.
    for (int k : {2, 4})
        QCOMPARE(edit(rowName("txtNome", k))->text(), QStringLiteral("Vecchio %1").arg(k));
    QCOMPARE(edit(QStringLiteral("txtDescrizione04"))->text(), QString());
    // Filling a row leaves the position and flag alone, so the record on screen is still record 1.
    QCOMPARE(position(), QStringLiteral("1"));
    QVERIFY(flag()->isChecked());

    // The following store overwrites the menu on screen.
    watcher.clear();
    click("cmdSalva");
    QCOMPARE(watcher.lastText(),
             QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio."));
    // The overwrite keeps the file at one record.
    QCOMPARE(archiveBytes().size(), kRecordSize);
}

void TestMenuWorkspace::showingStartsANewRecord()
{
    showWindow();
    // Every text field gets a value, and the flag and position are set too, before the window is
    // hidden.
    for (const Field &field : menuLayout().fields()) {
        if (field.kind == FieldKind::Text)
            edit(QStringLiteral("txt") + field.name)->setText(QStringLiteral("x"));
    }
    flag()->setChecked(true);
    m_window->findChild<QLabel *>(QStringLiteral("lblPosizione"))->setText(QStringLiteral("4"));
    m_window->hide();

    // Showing the window again starts a blank record: empty fields, no flag, no position, focus on
    // the title and the ready notice in panInfo.
    showWindow();
    for (const Field &field : menuLayout().fields()) {
        if (field.kind == FieldKind::Text)
            QVERIFY2(edit(QStringLiteral("txt") + field.name)->text().isEmpty(), qPrintable(field.name));
    }
    QVERIFY(!flag()->isChecked());
    QCOMPARE(position(), QString());
    QCOMPARE(QApplication::focusWidget(), edit(QStringLiteral("txtTitolo")));
    QCOMPARE(m_window->findChild<QLabel *>(QStringLiteral("panInfo"))->text(),
             QStringLiteral("Pronto per archiviare una nuova scheda..."));
}

void TestMenuWorkspace::buttonsAndFlagHaveHints()
{
    // The flag, the fourteen tool buttons and one import button per dish row must each offer a
    // hint.
    QStringList names = {QStringLiteral("chkSegnalato")};
    for (const char *name :
         {"cmdNuovo", "cmdDuplica", "cmdSalva", "cmdTrova", "cmdAnteprima", "cmdStampa", "cmdPrimo", "cmdIndietro",
          "cmdAvanti", "cmdUltimo", "cmdSegnalati", "cmdEsporta", "cmdGuida", "cmdEsci"})
        names << QString::fromLatin1(name);
    for (int k = 1; k <= TfrmMenu::kDishRows; ++k)
        names << rowName("impPietanza", k);

    auto *panInfo = m_window->findChild<QLabel *>(QStringLiteral("panInfo"));
    for (const QString &name : std::as_const(names)) {
        QWidget *control = m_window->findChild<QWidget *>(name);
        QVERIFY2(control, qPrintable(name));
        // Cleared first so a hint left by the previous control cannot pass the check.
        panInfo->clear();
        // Enter must put a hint in panInfo and Leave must take it out again.
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(control, &enter);
        QVERIFY2(!panInfo->text().isEmpty(), qPrintable(name));
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(control, &leave);
        QVERIFY2(panInfo->text().isEmpty(), qPrintable(name));
    }
    // The import buttons carry their hint in the statusHint property.
    QCOMPARE(m_window->findChild<QWidget *>(QStringLiteral("impPietanza05"))->property("statusHint").toString(),
             QStringLiteral("Importa i dati dall'archivio delle ricette."));
}

// The launcher comes back once for each close of the workspace.
void TestMenuWorkspace::exitHidesTheWorkspaceAndReportsItOnce()
{
    showWindow();
    // Exactly one closed emission per exit, and the window is hidden rather than destroyed.
    QSignalSpy closed(m_window.get(), &RecordWorkspace::closed);
    click("cmdEsci");
    QCOMPARE(closed.size(), 1);
    QVERIFY(!m_window->isVisible());
}

void TestMenuWorkspace::dishesKeepTheirRecipesAndTheirAllergens()
{
    {
        // The recipe archive is written in the same folder, under the name the menu window reads
        // from.
        TArchivio recipes(m_dir->filePath(kRecipeArchiveName), recipeLayout().size());
        // Each call stores a recipe that has only a name, passing 0, with its allergen
        // declaration; stored one after another they become recipes 1, 2 and 3.
        const auto store = [&](const QString &name, const AllergenDeclaration &declaration) {
            Record record(recipeLayout());
            record.setText(u"Nome", name);
            AllergenArchive::storeRecipe(recipes, m_dir->path(), 0, record.bytes(), declaration);
        };
        store(QStringLiteral("Lasagne"), AllergenDeclaration::of({1, 3, 7}));
        store(QStringLiteral("Orata"), AllergenDeclaration::of({4}));
        store(QStringLiteral("Lasagne"), AllergenDeclaration::of({1}));
        // Closed before the window reads the archive.
        recipes.close();
    }
    showWindow();
    edit(QStringLiteral("txtTitolo"))->setText(QStringLiteral("Pranzo"));
    // Row 1 picked from recipe 3 (one of two lasagne), row 2 typed by hand, row 3 picked and then
    // typed over.
    m_window->fillDishRow(1, QStringLiteral("Lasagne"), QString(), QString());
    m_window->findChild<QLabel *>(QStringLiteral("lblRicetta01"))->setText(QStringLiteral("3"));
    edit(QStringLiteral("txtNome02"))->setText(QStringLiteral("Orata"));
    m_window->fillDishRow(3, QStringLiteral("Lasagne"), QString(), QString());
    m_window->findChild<QLabel *>(QStringLiteral("lblRicetta03"))->setText(QStringLiteral("1"));
    QTest::keyClicks(edit(QStringLiteral("txtNome03")), QStringLiteral(" al forno"));
    // Typing over a picked name drops the row's link to 0.
    QCOMPARE(m_window->dishLinks()[2].recipe, 0);

    // Row 1 follows its link to recipe 3 and gets only allergen 1, not recipe 1's 1, 3 and 7; row
    // 2, typed with no link, matches the one recipe named Orata; row 3, edited and unlinked, and
    // the empty row 4 declare nothing.
    const auto expectAllergens = [this] {
        const QList<AllergenDeclaration> found = m_window->dishAllergens();
        QCOMPARE(found.size(), TfrmMenu::kDishRows);
        QCOMPARE(found[0], AllergenDeclaration::of({1}));
        QCOMPARE(found[1], AllergenDeclaration::of({4}));
        QVERIFY(!found[2].declared());
        QVERIFY(!found[3].declared());
    };
    expectAllergens();

    ModalWatcher messages;
    click("cmdSalva");
    QCOMPARE(position(), QStringLiteral("1"));
    click("cmdNuovo");
    // New clears the links along with the fields.
    QCOMPARE(m_window->dishLinks()[0].recipe, 0);
    // Reloading record 1 brings back the link to recipe 3, so links are kept in the menu record,
    // and the allergens come out as before.
    QVERIFY(m_window->showRecord(1));
    QCOMPARE(m_window->dishLinks()[0].recipe, 3);
    expectAllergens();
}

QTEST_MAIN(TestMenuWorkspace)
#include "tst_menuworkspace.moc"
