// Elimina on the customer, recipe and menu workspaces: one table over the three, each with its
// archive, its identifying field, its attached files, its photos and the data it keeps beside the
// records.

#include "archivetesthelpers.h"
#include "modalwatcher.h"
#include "windowlookup.h"

#include "core/customers/customerrecord.h"
#include "core/menus/menulinks.h"
#include "core/menus/menurecord.h"
#include "core/recipes/allergenarchive.h"
#include "core/recipes/recipephotos.h"
#include "core/recipes/reciperecord.h"
#include "core/records/archive.h"
#include "core/records/attachments.h"
#include "core/search/archivesearch.h"
#include "core/search/rowformats.h"
#include "gui/customers/customerworkspace.h"
#include "gui/menus/menuwindow.h"
#include "gui/recipes/recipeworkspace.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <memory>

namespace {

// Three records are appended in prepare(), numbered 1 to 3, and record 2 is the one erased, so
// records 1 and 3 on either side of it must come through unchanged.
constexpr int kRecords = 3;
constexpr int kErased = 2;

// When Elimina is pressed on a record that is not yet in the archive, this is the only box
// expected, and it is compared whole against watcher.texts().
const QString kNothingToErase =
    QStringLiteral("La scheda corrente non è ancora stata inserita in archivio: non c'è nulla da eliminare.");
// This sentence is only looked for inside the confirmation's text, never compared as the whole
// text.
const QString kCannotBeUndone = QStringLiteral("L'operazione non può essere annullata.");

// What differs from one workspace to the next.
struct Archive {
    // This name becomes the name of the data row in QTest output.
    const char *name;
    // This builds the workspace over the folder. The returned pointer goes straight into m_owner,
    // which deletes it.
    std::function<RecordWorkspace *(const QString &folder)> make;
    // This is a reference to the archive's file-name constant, joined to the temporary folder by
    // archivePath().
    const QString &fileName;
    // The layout and row format are fetched through functions each time, not stored in the table.
    const RecordLayout &(*layout)();
    const RowFormat &(*row)();
    const char *identifying; // the field that names a record, and its edit's name after "txt"
    const char *caption;     // its caption in the confirmation
    bool attachments;        // records name attached files
    bool photos;             // record n has the photo "<n>.jpg"
    // Appends a record with the data the workspace keeps beside it, and tells whether record n
    // still has that data.
    void (*append)(const QString &folder, const QByteArray &record);
    // This is left empty for customers, so the test checks whether it is set before calling it.
    std::function<bool(const QString &folder, int number, const QByteArray &record)> hasBeside;
};

// Each recipe is stored with this declaration. A recipe counts as still having its beside-data
// only while reading it back gives this same value.
const AllergenDeclaration kDeclared = AllergenDeclaration::of({1, 7}, QStringLiteral("dichiarati"));

// Opens the archive with the layout's record size, appends, closes, and returns the number that
// append gave. Menus use that number to key their links.
int appendPlain(const QString &path, const RecordLayout &layout, const QByteArray &record)
{
    TArchivio file(path, layout.size());
    const int number = file.append(record);
    file.close();
    return number;
}

// table() makes one data row per entry, and archive() picks the entry by the row's index, so the
// order here is the row order.
const Archive kArchives[] = {
    {"customers",
     [](const QString &folder) { return new TfrmFornitori(folder); },
     kCustomerArchiveName,
     customerLayout,
     RowFormats::customers,
     "Ditta",
     "Cognome e nome",
     true,
     false,
     [](const QString &folder, const QByteArray &record) {
         // Customers keep nothing beside their records, so hasBeside below is {}.
         appendPlain(QDir(folder).filePath(kCustomerArchiveName), customerLayout(), record);
     },
     {}},
    {"recipes", [](const QString &folder) { return new TfrmRicette(folder); }, kRecipeArchiveName, recipeLayout,
     RowFormats::recipes, "Nome", "Nome pietanza", true, true,
     [](const QString &folder, const QByteArray &record) {
         TArchivio recipes(QDir(folder).filePath(kRecipeArchiveName), recipeLayout().size());
         // Recipes go in through AllergenArchive, so that the record and its kDeclared allergen
         // data are written together.
         AllergenArchive::storeRecipe(recipes, folder, 0, record, kDeclared);
         recipes.close();
     },
     [](const QString &folder, int number, const QByteArray &record) {
         return AllergenArchive::read(folder, number, record) == kDeclared;
     }},
    {"menus", [](const QString &folder) { return new TfrmMenu(folder); }, kMenuArchiveName, menuLayout,
     RowFormats::menus, "Titolo", "Titolo menu", false, false,
     [](const QString &folder, const QByteArray &record) {
         // Record n gets link slot 0 pointing at recipe n, so hasBeside can tell record n's links
         // by checking that slot 0's recipe equals n.
         const int number = appendPlain(QDir(folder).filePath(kMenuArchiveName), menuLayout(), record);
         MenuLinks links;
         links[0] = {number, QStringLiteral("Piatto %1").arg(number)};
         MenuLinkArchive::write(folder, number, links);
     },
     [](const QString &folder, int number, const QByteArray &) {
         // The record bytes are ignored here; only the stored link counts.
         return MenuLinkArchive::read(folder, number)[0].recipe == number;
     }},
};

// This is record n's attached file: its name is set in the File01 field and a file of that name is
// written in the attachments folder. For example, 2 gives "documento 2.pdf".
QString attachmentName(int number)
{
    return QStringLiteral("documento %1.pdf").arg(number);
}

} // namespace

class TestEraseRecord final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void aRecordNotStoredHasNothingToErase_data() { table(); }
    void aRecordNotStoredHasNothingToErase();
    void noKeepsTheRecordAndEveryFile_data() { table(); }
    void noKeepsTheRecordAndEveryFile();
    void yesEmptiesTheRecordInPlaceWithItsFilesAndLeavesTheOthers_data() { table(); }
    void yesEmptiesTheRecordInPlaceWithItsFilesAndLeavesTheOthers();

private:
    static void table();
    // This uses QFETCH, so it can only be called inside a test function that runs over the
    // "archive" column.
    const Archive &archive() const;
    QString archivePath() const { return m_dir->filePath(archive().fileName); }
    QByteArray recordBytes(int number) const;
    void prepare();
    void showWindow();
    void clickErase() const { child<QToolButton>(m_window, "cmdElimina")->click(); }
    QString statusText() const { return child<QLabel>(m_window, "panInfo")->text(); }

    // A fresh directory is made in init() and removed in cleanup() after the window.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<QWidget> m_owner; // the workspace, destroyed as a window is
    // This is a non-owning alias of m_owner, typed as the workspace.
    RecordWorkspace *m_window = nullptr;
};

// Adds one row per kArchives entry, named by its name and holding its index.
void TestEraseRecord::table()
{
    QTest::addColumn<int>("archive");
    for (int k = 0; k < int(std::size(kArchives)); ++k)
        QTest::newRow(kArchives[k].name) << k;
}

const Archive &TestEraseRecord::archive() const
{
    QFETCH(int, archive);
    return kArchives[archive];
}

// Record n has "Scheda n" in its identifying field, plus File01 when the archive has attachments.
// For example, recipes with 2 gives Nome "Scheda 2" and File01 "documento 2.pdf". The same
// function builds the expected bytes later on.
QByteArray TestEraseRecord::recordBytes(int number) const
{
    const Archive &source = archive();
    Record record(source.layout());
    record.setText(QString::fromLatin1(source.identifying), QStringLiteral("Scheda %1").arg(number));
    if (source.attachments)
        record.setText(u"File01", attachmentName(number));
    return record.bytes();
}

// Three records, each with its attached file, photo and beside-data as its archive has them.
void TestEraseRecord::prepare()
{
    const Archive &source = archive();
    // The attachments folder is made for every archive, menus included.
    QDir().mkpath(Attachments::folderPath(m_dir->path()));
    for (int number = 1; number <= kRecords; ++number) {
        // Appending into the empty archive in the order 1 to 3 is what makes record numbers match
        // the values of number used below.
        source.append(m_dir->path(), recordBytes(number));
        if (source.attachments)
            ArchiveTesting::writeWholeFile(
                QDir(Attachments::folderPath(m_dir->path())).filePath(attachmentName(number)), "documento");
        if (source.photos) {
            // The image only has to exist; the test checks only whether its file is there.
            QImage photo(8, 8, QImage::Format_RGB32);
            photo.fill(Qt::darkRed);
            QVERIFY(RecipePhotos::write(photo, RecipePhotos::photoPath(m_dir->path(), number)));
        }
    }
    // The window is made after the files are written, so it opens over the filled archive, and
    // ownership passes to m_owner at once.
    m_window = source.make(m_dir->path());
    m_owner.reset(m_window);
}

// Waits until the window is active, so that clicks and the boxes they open are handled.
void TestEraseRecord::showWindow()
{
    m_window->show();
    QApplication::setActiveWindow(m_window);
    QVERIFY(QTest::qWaitForWindowActive(m_window));
}

void TestEraseRecord::init()
{
    // Each data row gets its own directory, so no row sees another's files.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestEraseRecord::cleanup()
{
    // The window is destroyed before the directory it was opened over is removed.
    m_owner.reset();
    m_window = nullptr;
    m_dir.reset();
}

// A fresh window stands at position 0 with nothing stored. Typing a name and pressing Elimina must
// give one Information box, leave every file unchanged, and keep the position at 0.
void TestEraseRecord::aRecordNotStoredHasNothingToErase()
{
    prepare();
    showWindow();
    // The snapshot is taken after the window is shown, so only what the erase does is compared.
    const auto before = ArchiveTesting::snapshot(m_dir->path());
    child<QLineEdit>(m_window, QStringLiteral("txt") + QString::fromLatin1(archive().identifying))
        ->setText(QStringLiteral("Scheda nuova"));
    // The watcher has to exist before the click to catch the box the click opens.
    ModalWatcher watcher;
    clickErase();
    QCOMPARE(watcher.texts(), QStringList{kNothingToErase});
    QCOMPARE(watcher.boxes().first().icon, QMessageBox::Information);
    QCOMPARE(ArchiveTesting::snapshot(m_dir->path()), before);
    QCOMPARE(m_window->position(), 0);
}

// Answering No must leave the archive, its files, the position and the fields shown exactly as
// they were.
void TestEraseRecord::noKeepsTheRecordAndEveryFile()
{
    prepare();
    showWindow();
    // The test moves to record 2 first, so the confirmation names a stored record.
    QVERIFY(m_window->showRecord(kErased));
    const auto before = ArchiveTesting::snapshot(m_dir->path());
    ModalWatcher watcher;
    // The answer is queued before the click that opens the box.
    watcher.queueAnswer(QStringLiteral("No"));
    clickErase();
    QCOMPARE(watcher.boxes().size(), 1);
    const ModalWatcher::Box &box = watcher.boxes().first();
    // The buttons must be exactly Sì and then No, in that order.
    QCOMPARE(box.buttons, (QStringList{QStringLiteral("Sì"), QStringLiteral("No")}));
    // For recipes this expects "scheda n. 2 (Nome pietanza: Scheda 2)?".
    const QString naming = QStringLiteral("scheda n. 2 (%1: Scheda 2)?").arg(QString::fromUtf8(archive().caption));
    QVERIFY2(box.text.contains(naming), qPrintable(box.text));
    QVERIFY2(box.text.contains(kCannotBeUndone), qPrintable(box.text));
    QCOMPARE(ArchiveTesting::snapshot(m_dir->path()), before);
    QCOMPARE(m_window->position(), kErased);
    QCOMPARE(m_window->recordOnScreen().text(QString::fromLatin1(archive().identifying)), QStringLiteral("Scheda 2"));
}

// Answering Sì must blank record 2 where it stands, delete its attached file, photo and
// beside-data, and leave records 1 and 3 and their files as they were.
void TestEraseRecord::yesEmptiesTheRecordInPlaceWithItsFilesAndLeavesTheOthers()
{
    const Archive &source = archive();
    prepare();
    showWindow();
    QVERIFY(m_window->showRecord(kErased));
    // An edit not stored goes with the record, without a second question.
    child<QLineEdit>(m_window, QStringLiteral("txt") + QString::fromLatin1(source.identifying))
        ->setText(QStringLiteral("Scheda 2 cambiata"));
    ModalWatcher watcher;
    watcher.queueAnswer(QStringLiteral("Sì"));
    clickErase();
    // A single box means the unstored edit asked nothing more.
    QCOMPARE(watcher.boxes().size(), 1);

    const RecordLayout &layout = source.layout();
    // The archive is reopened directly. Its count stays 3 because erasing blanks a record in place
    // and renumbers nothing.
    TArchivio file(archivePath(), layout.size());
    QCOMPARE(file.count(), kRecords);
    for (int number = 1; number <= kRecords; ++number)
        QCOMPARE(file.read(number), number == kErased ? Record(layout).bytes() : recordBytes(number));
    file.close();
    for (int number = 1; number <= kRecords; ++number) {
        const bool kept = number != kErased;
        if (source.attachments) {
            const QString attached = QDir(Attachments::folderPath(m_dir->path())).filePath(attachmentName(number));
            QCOMPARE(QFileInfo::exists(attached), kept);
        }
        if (source.photos)
            QCOMPARE(QFileInfo::exists(RecipePhotos::photoPath(m_dir->path(), number)), kept);
        if (source.hasBeside)
            QCOMPARE(source.hasBeside(m_dir->path(), number, kept ? recordBytes(number) : Record(layout).bytes()),
                     kept);
    }

    // The window stays on 2 showing the empty record, and recordChanged() is false, so the typed
    // edit was discarded.
    QCOMPARE(m_window->position(), kErased);
    QCOMPARE(m_window->recordOnScreen().bytes(), Record(layout).bytes());
    QCOMPARE(statusText(), QStringLiteral("Scheda n. 2 eliminata."));
    QVERIFY(!m_window->recordChanged());

    // Searches and lists leave it out; navigation still reaches it.
    QList<int> listed;
    // A search with no filter over the whole archive must list only 1 and 3.
    for (const ResultRow &row : ArchiveSearch::run({archivePath(), &layout, {}, {}, source.row(), false}))
        listed.append(row.number);
    QCOMPARE(listed, (QList<int>{1, 3}));
    // Going from the last record (3) back one lands on 2, so navigation still stops at the blanked
    // record.
    m_window->cmdUltimoClick();
    m_window->cmdIndietroClick();
    QCOMPARE(m_window->position(), kErased);
    // Moving through the records must open no further box.
    QVERIFY(watcher.boxes().size() == 1);
}

QTEST_MAIN(TestEraseRecord)
#include "tst_eraserecord.moc"
