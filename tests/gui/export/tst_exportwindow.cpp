/*
 * Drives the four archive export windows against archives written into a temporary folder and
 * checks their grid, the Excel files they write in xls and xlsx form, their status line and the
 * messages they show. Each test gets a fresh folder and owner widget from init(), builds one
 * window through open() or makeWindow(), and queues the answers to the window's message boxes on a
 * ModalWatcher in the order the boxes are expected. cleanup() destroys the window before its owner
 * and the folder. FullDisk, a read-only folder and a folder in the archive's place make the export
 * fail, and each such test checks that the earlier export is left as it was.
 */
#include "archivetesthelpers.h"
#include "desktoprecorder.h"
#include "modalwatcher.h"
#include "sheetfixtures.h"

#include "core/export/archivetablemodel.h"
#include "gui/export/exportwindow.h"
#include "gui/widgets/messages.h"

#include <QAbstractButton>
#include <QDesktopServices>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <sys/resource.h>

#include <csignal>
#include <memory>

using namespace SheetFixtures;

namespace {

// The message texts are compared whole, including their \r\n line breaks, so any change of wording
// or of line breaks in the windows fails these tests.
const QString kAskToExport =
    QStringLiteral("L'esportazione dei dati in Excel può richiedere diversi minuti a seconda del numero di schede "
                   "presenti in archivio.\r\n\r\nSi vuole esportare i dati adesso?");
const QString kExported =
    QStringLiteral("Le schede in archivio sono state esportate con successo.\r\n\r\nSi vuole aprire il file di Excel?");
// Unlike the other two, this text breaks its lines as \n\r, and the tests expect it exactly so.
const QString kCannotExport = QStringLiteral("Attenzione: il sistema non permette di esportare i "
                                             "dati.\n\r\n\rAccertarsi che il file di Excel non sia già aperto.");

// One row per export window: its kind, class and object name, window title with its leading space,
// the archive it reads, the xls and xlsx files it writes into the same folder, and the title and
// exported subject its guide shows.
struct WindowCase {
    SheetKind kind;
    const char *className;
    const char *caption;
    const char *archive;
    const char *xls;
    const char *xlsx;
    const char *guideTitle;
    const char *exported; // what the guide says the window exports
};

// clang-format off
const WindowCase kWindows[] = {
    {SheetKind::Recipes, "TfrmExpRicette", " Esporta archivio ricette in Microsoft Excel", "Ricettario.pro",
     "Ricettario.xls", "Ricettario.xlsx", "Esportazione archivio ricette in Microsoft Excel.",
     "l'archivio delle ricette"},
    {SheetKind::Menus, "TfrmExpMenu", " Esporta archivio menu in Microsoft Excel", "Menu.pro", "Menu.xls",
     "Menu.xlsx", "Esportazione archivio menu in Microsoft Excel.", "i dati di tutti i menu"},
    {SheetKind::Customers, "TfrmExpFornitori", " Esporta archivio clienti abituali in Microsoft Excel", "Clienti.pro",
     "Clienti.xls", "Clienti.xlsx", "Esportazione archivio clienti abituali in Microsoft Excel.",
     "i dati anagrafici di tutti i Clienti abituali"},
    {SheetKind::Quotes, "TfrmExpPreventivi", " Esporta archivio preventivi in Microsoft Excel", "2024.pre",
     "Preventivi.xls", "Preventivi.xlsx", "Esportazione archivio preventivi in Microsoft Excel.",
     "tutti i preventivi emessi in un anno solare"},
};
// clang-format on

std::unique_ptr<ExportWindow> makeWindow(SheetKind kind, QWidget *owner, const QString &dir, const QString &archive)
{
    // The nullptr after the switch is reached only by a kind that none of the four cases matches.
    switch (kind) {
    case SheetKind::Recipes: return std::make_unique<TfrmExpRicette>(owner, dir, archive);
    case SheetKind::Menus: return std::make_unique<TfrmExpMenu>(owner, dir, archive);
    case SheetKind::Customers: return std::make_unique<TfrmExpFornitori>(owner, dir, archive);
    case SheetKind::Quotes: return std::make_unique<TfrmExpPreventivi>(owner, dir, archive);
    }
    return nullptr;
}

// Writes fail once the file passes a few kilobytes, as on a full disk.
class FullDisk final
{
public:
    // Ignoring SIGXFSZ matters: with the default action the process would be killed on the first
    // write past the limit, while ignored the write fails with an error the export has to handle.
    // The soft limit of 4096 bytes applies to each file this process writes until the destructor
    // runs.
    FullDisk()
    {
        m_previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_saved);
        rlimit limited = m_saved;
        limited.rlim_cur = 4096;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    // Puts back the saved limit and the previous SIGXFSZ handler, so writes after the scope are no
    // longer cut short.
    ~FullDisk()
    {
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_previousHandler);
    }

private:
    rlimit m_saved{};
    void (*m_previousHandler)(int) = nullptr;
};

} // namespace

Q_DECLARE_METATYPE(SheetKind)

class TestExportWindow final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void windowShowsTheArchive_data();
    void windowShowsTheArchive();
    void exportWritesTheFileAndOffersToOpenIt_data();
    void exportWritesTheFileAndOffersToOpenIt();
    void answeringNoWritesNothing();
    void answeringYesOpensTheFile();
    void failedExportKeepsThePreviousFileAndSaysWhy_data();
    void failedExportKeepsThePreviousFileAndSaysWhy();
    void readOnlyFolderKeepsThePreviousFileAndSaysWhy();
    void unreadableArchiveKeepsThePreviousFileAndSaysSo_data();
    void unreadableArchiveKeepsThePreviousFileAndSaysSo();
    void emptyArchiveExportsTheHeadingRow();
    void hintsFollowTheMouse();
    void guideOpensWithTheWindowsText();

private:
    ExportWindow *open(const WindowCase &entry, const QList<FieldValues> &records);
    QString path(const char *name) const { return m_dir->filePath(QString::fromLatin1(name)); }
    void click(const char *name);
    QString statusLine() const { return m_window->findChild<QLabel *>(QStringLiteral("panInfo"))->text(); }

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<QWidget> m_owner;
    std::unique_ptr<ExportWindow> m_window;
};

void TestExportWindow::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_owner = std::make_unique<QWidget>();
}

// Resets in reverse order of creation: the window first, since it was built with m_owner, then the
// owner, then the folder and the files in it.
void TestExportWindow::cleanup()
{
    m_window.reset();
    m_owner.reset();
    m_dir.reset();
}

// Writes the records as the archive file first, so the window finds them when it is built; the
// returned pointer stays owned by m_window.
ExportWindow *TestExportWindow::open(const WindowCase &entry, const QList<FieldValues> &records)
{
    writeArchive(path(entry.archive), entry.kind, records);
    m_window = makeWindow(entry.kind, m_owner.get(), m_dir->path(), path(entry.archive));
    m_window->show();
    return m_window.get();
}

// A missing button fails the test with its object name as the message.
void TestExportWindow::click(const char *name)
{
    auto *button = m_window->findChild<QAbstractButton *>(QString::fromLatin1(name));
    QVERIFY2(button, name);
    button->click();
}

void TestExportWindow::windowShowsTheArchive_data()
{
    QTest::addColumn<int>("window");
    for (int w = 0; w < int(std::size(kWindows)); ++w)
        QTest::newRow(kWindows[w].className) << w;
}

// The grid has one column more than the export headings: column 0 holds the row number, starting
// at 1, and column c shows the case's expected value c-1, compared after trimming surrounding
// spaces; row 0 column 1, for example, must equal cases[0].expectedRow[0].
void TestExportWindow::windowShowsTheArchive()
{
    QFETCH(int, window);
    const WindowCase &entry = kWindows[window];
    const QList<RecordCase> cases = casesOf(entry.kind);
    ExportWindow *shown = open(entry, recordsOf(cases));

    QCOMPARE(QString::fromLatin1(shown->metaObject()->className()), QString::fromLatin1(entry.className));
    QCOMPARE(shown->objectName(), QString::fromLatin1(entry.className));
    QCOMPARE(shown->windowTitle(), QString::fromUtf8(entry.caption));
    QCOMPARE(shown->findChild<QLabel *>(QStringLiteral("panInfo"))->text(),
             QStringLiteral("Esportazione archivio in Microsoft Excel."));
    for (const char *name : {"cmdEsporta", "cmdEsportaXlsx", "cmdGuida", "cmdEsci"})
        QVERIFY2(shown->findChild<QAbstractButton *>(QString::fromLatin1(name)), name);

    auto *grid = shown->findChild<QTableView *>(QStringLiteral("grdRecords"));
    QVERIFY(grid);
    QVERIFY(grid->alternatingRowColors());
    QCOMPARE(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
    const QAbstractItemModel *model = grid->model();
    QCOMPARE(model->rowCount(), cases.size());
    QCOMPARE(model->columnCount(), expectedHeadings(entry.kind).size() + 1);
    QCOMPARE(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("N."));
    for (int row = 0; row < cases.size(); ++row) {
        QCOMPARE(model->index(row, 0).data().toString(), QString::number(row + 1));
        for (int column = 1; column < model->columnCount(); ++column)
            QCOMPARE(model->index(row, column).data().toString().trimmed(), cases[row].expectedRow[column - 1]);
    }
}

void TestExportWindow::exportWritesTheFileAndOffersToOpenIt_data()
{
    QTest::addColumn<int>("window");
    QTest::addColumn<bool>("workbook");
    for (int w = 0; w < int(std::size(kWindows)); ++w) {
        QTest::addRow("%s xls", kWindows[w].className) << w << false;
        QTest::addRow("%s xlsx", kWindows[w].className) << w << true;
    }
}

// Two answers are queued: Sì to the question about exporting, No to the offer to open the file;
// the window must then stay open and report the saved path in its status line.
void TestExportWindow::exportWritesTheFileAndOffersToOpenIt()
{
    QFETCH(int, window);
    QFETCH(bool, workbook);
    const WindowCase &entry = kWindows[window];
    const QList<RecordCase> cases = casesOf(entry.kind);
    open(entry, recordsOf(cases));

    ModalWatcher watcher;
    watcher.queueAnswer(QStringLiteral("Sì"));
    watcher.queueAnswer(QStringLiteral("No"));
    click(workbook ? "cmdEsportaXlsx" : "cmdEsporta");

    QCOMPARE(watcher.texts(), (QStringList{kAskToExport, kExported}));
    QCOMPARE(watcher.boxes().at(0).buttons, (QStringList{QStringLiteral("Sì"), QStringLiteral("No")}));
    const QString target = path(workbook ? entry.xlsx : entry.xls);
    QVERIFY(QFile::exists(target));
    QVERIFY(m_window->isVisible());
    QCOMPARE(statusLine(), QStringLiteral("File salvato: ") + target);
    // The workbook is read back only when unzip is available, otherwise the test is skipped after
    // the file's existence is checked. One extra row holds the headings, so row 1 column 0 is the
    // first record's first value.
    if (workbook) {
        if (!unzipAvailable())
            QSKIP("unzip is not installed: the workbook cannot be read back");
        Workbook book;
        QString why;
        QVERIFY2(readWorkbook(target, &book, &why), qPrintable(why));
        QCOMPARE(book.rows.size(), cases.size() + 1);
        QCOMPARE(book.rows[1][0].text, cases[0].expectedRow[0]);
        return;
    }
    // The xls file is read back as an HTML table: row 0 is the heading row and row r+1 the r-th
    // record, so three cases give four rows in all.
    const QList<QStringList> rows = readHtmlTable(readFile(target));
    QCOMPARE(rows.size(), cases.size() + 1);
    QCOMPARE(rows[0], expectedHeadings(entry.kind));
    for (int r = 0; r < cases.size(); ++r)
        QCOMPARE(rows[r + 1], cases[r].expectedRow);
}

// Answering No to the first question ends the export: no second message and no file.
void TestExportWindow::answeringNoWritesNothing()
{
    open(kWindows[0], recordsOf(recipeCases()));
    ModalWatcher watcher;
    watcher.queueAnswer(QStringLiteral("No"));
    click("cmdEsporta");
    QCOMPARE(watcher.texts(), QStringList{kAskToExport});
    QVERIFY(!QFile::exists(path("Ricettario.xls")));
}

// Both questions are answered Sì, so after writing Menu.xls the window asks the desktop to open
// it, and that single path is all desktop.opened holds.
void TestExportWindow::answeringYesOpensTheFile()
{
    open(kWindows[1], recordsOf(menuCases()));
    DesktopRecorder desktop;
    ModalWatcher watcher;
    watcher.queueAnswer(QStringLiteral("Sì"));
    watcher.queueAnswer(QStringLiteral("Sì"));
    click("cmdEsporta");
    QCOMPARE(watcher.texts().size(), 2);
    QCOMPARE(desktop.opened, QStringList{path("Menu.xls")});
}

void TestExportWindow::failedExportKeepsThePreviousFileAndSaysWhy_data()
{
    QTest::addColumn<bool>("workbook");
    QTest::newRow("xls") << false;
    QTest::newRow("xlsx") << true;
}

void TestExportWindow::failedExportKeepsThePreviousFileAndSaysWhy()
{
    QFETCH(bool, workbook);
    // Five hundred copies of one recipe make the file grow past the 4096 bytes FullDisk allows, so
    // the write fails part way.
    open(kWindows[0], QList<FieldValues>(500, recipeCases()[0].fields));
    const QString target = path(workbook ? "Ricettario.xlsx" : "Ricettario.xls");
    writeFile(target, "the previous export");

    ModalWatcher watcher;
    watcher.queueAnswer(QStringLiteral("Sì"));
    {
        FullDisk full;
        click(workbook ? "cmdEsportaXlsx" : "cmdEsporta");
    }
    QCOMPARE(watcher.texts(), (QStringList{kAskToExport, kCannotExport}));
    QCOMPARE(watcher.boxes().at(1).icon, QMessageBox::NoIcon);
    QCOMPARE(watcher.boxes().at(1).buttons, QStringList{QStringLiteral("OK")});
    QCOMPARE(readFile(target), QByteArray("the previous export"));
    // Two entries, the archive and the previous export, with hidden files counted, mean the failed
    // attempt left no other file behind.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
    // The status line must not announce the target as saved.
    QVERIFY2(!statusLine().contains(target), qPrintable(statusLine()));
}

void TestExportWindow::readOnlyFolderKeepsThePreviousFileAndSaysWhy()
{
    open(kWindows[2], recordsOf(customerCases()));
    writeFile(path("Clienti.xls"), "the previous export");
    ModalWatcher watcher;
    watcher.queueAnswer(QStringLiteral("Sì"));
    {
        const ArchiveTesting::ReadOnlyFolder readOnly(m_dir->path());
        const ArchiveTesting::ActingAsNobody nobody; // root writes into read-only folders
        // When acting as nobody is not possible, the test is skipped rather than passing on an
        // export that root could write anyway.
        if (!nobody.ok())
            QSKIP("running as root, and this system does not let root act as the user nobody");
        QCOMPARE(ArchiveTesting::fileBytes(path("Clienti.xls")), QByteArray("the previous export"));
        click("cmdEsporta");
    }
    QCOMPARE(watcher.texts(), (QStringList{kAskToExport, kCannotExport}));
    QCOMPARE(readFile(path("Clienti.xls")), QByteArray("the previous export"));
}

void TestExportWindow::unreadableArchiveKeepsThePreviousFileAndSaysSo_data()
{
    // Reuses the xls and xlsx rows of the full-disk test.
    failedExportKeepsThePreviousFileAndSaysWhy_data();
}

// A folder in the archive's place: the grid stays empty, and the export must not pass that off as
// an archive without records.
void TestExportWindow::unreadableArchiveKeepsThePreviousFileAndSaysSo()
{
    QFETCH(bool, workbook);
    // A directory named like the archive cannot be read as one; the window opens with zero rows,
    // and the export must answer with the access failure message instead of writing an empty sheet
    // over the previous file.
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("Ricettario.pro")));
    m_window = makeWindow(SheetKind::Recipes, m_owner.get(), m_dir->path(), path("Ricettario.pro"));
    m_window->show();
    QCOMPARE(m_window->findChild<QTableView *>(QStringLiteral("grdRecords"))->model()->rowCount(), 0);
    const QString target = path(workbook ? "Ricettario.xlsx" : "Ricettario.xls");
    writeFile(target, "the previous export");

    ModalWatcher watcher;
    watcher.queueAnswer(QStringLiteral("Sì"));
    click(workbook ? "cmdEsportaXlsx" : "cmdEsporta");
    QCOMPARE(watcher.texts(), (QStringList{kAskToExport, Messages::accessFailureText()}));
    QCOMPARE(readFile(target), QByteArray("the previous export"));
}

void TestExportWindow::emptyArchiveExportsTheHeadingRow()
{
    // The quote workspace names a year archive that does not exist yet: it is created empty.
    m_window = makeWindow(SheetKind::Quotes, m_owner.get(), m_dir->path(), path("2031.pre"));
    m_window->show();
    // The window shows zero rows and leaves 2031.pre on disk.
    QCOMPARE(m_window->findChild<QTableView *>(QStringLiteral("grdRecords"))->model()->rowCount(), 0);
    QVERIFY(QFile::exists(path("2031.pre")));
    ModalWatcher watcher;
    watcher.queueAnswer(QStringLiteral("Sì"));
    watcher.queueAnswer(QStringLiteral("No"));
    click("cmdEsporta");
    // With no records the xls holds the heading row alone, so rows has exactly one entry.
    const QList<QStringList> rows = readHtmlTable(readFile(path("Preventivi.xls")));
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows[0], expectedHeadings(SheetKind::Quotes));
}

void TestExportWindow::hintsFollowTheMouse()
{
    // An empty archive is enough here, since only the status label is checked.
    open(kWindows[0], {});
    auto *panInfo = m_window->findChild<QLabel *>(QStringLiteral("panInfo"));
    const QList<QPair<const char *, QString>> hints = {
        {"cmdEsporta", QStringLiteral("Esporta l'archivio in formato Microsoft Excel.")},
        {"cmdGuida", QStringLiteral("Visualizza la pagina della guida sensibile al contesto.")},
        {"cmdEsci", QStringLiteral("Esci da questo ambiente di lavoro.")},
    };
    for (const auto &[name, hint] : hints) {
        QWidget *control = m_window->findChild<QWidget *>(QString::fromLatin1(name));
        // Enter and Leave are sent straight to each control, without moving a real cursor;
        // entering shows the control's hint in panInfo and leaving clears it to an empty string.
        QEvent enter(QEvent::Enter);
        QCoreApplication::sendEvent(control, &enter);
        QCOMPARE(panInfo->text(), hint);
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(control, &leave);
        QCOMPARE(panInfo->text(), QString());
    }
}

void TestExportWindow::guideOpensWithTheWindowsText()
{
    // Each entry replaces m_window with a new window, destroying the previous one, so the four
    // windows are checked in turn.
    for (const WindowCase &entry : kWindows) {
        open(entry, {});
        QString title;
        QString text;
        ModalWatcher watcher;
        watcher.onDialog = [&](QDialog *dialog) {
            title = dialog->findChild<QLabel *>(QStringLiteral("lblTitolo"))->text();
            text = dialog->findChild<QPlainTextEdit *>(QStringLiteral("txtGuida"))->toPlainText();
            // Accept is queued rather than called here, so the dialog closes only after the hook
            // has read the title and text and returned.
            QMetaObject::invokeMethod(dialog, &QDialog::accept, Qt::QueuedConnection);
        };
        click("cmdGuida");
        QCOMPARE(title, QString::fromUtf8(entry.guideTitle));
        // Paragraphs are split on blank lines; the first must name what the window exports, such
        // as "l'archivio delle ricette" for TfrmExpRicette, while the rest is only checked for two
        // fixed phrases.
        const QStringList paragraphs = text.split(QStringLiteral("\n\n"));
        QCOMPARE(paragraphs.value(0),
                 QStringLiteral("Il pulsante Esporta archivio consente di esportare %1 in un foglio di lavoro di "
                                "Microsoft Excel, che potrà essere aperto con qualsiasi software in grado di gestire "
                                "i file in formato XLS (ad esempio, con Open Office, Libre Office o Microsoft "
                                "Office).")
                     .arg(QString::fromUtf8(entry.exported)));
        QVERIFY(text.contains(QStringLiteral("bisogna fare clic sull'icona di Excel")));
        QVERIFY(text.contains(QStringLiteral("A questo punto è sufficiente salvare il file sul proprio disco fisso")));
    }
}

QTEST_MAIN(TestExportWindow)
#include "tst_exportwindow.moc"
