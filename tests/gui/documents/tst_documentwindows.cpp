// The print, preview and PDF windows over a stand-in workspace: what each button produces, the
// Italian dialogs, the PDF written whole or not at all where the save dialog says, and the open
// question.
#include "archivetesthelpers.h"
#include "core/documents/carddocuments.h"
#include "core/documents/listdocument.h"
#include "core/documents/menudocument.h"
#include "core/documents/pagerenderer.h"
#include "core/documents/quotedocument.h"
#include "core/menus/menurecord.h"
#include "core/quotes/quoterecord.h"
#include "core/recipes/reciperecord.h"
#include "core/records/textfields.h"
#include "gui/workspace/recordbinder.h"
#include "gui/documents/documentartwork.h"
#include "gui/documents/documentactions.h"
#include "gui/documents/documentoutput.h"
#include "gui/documents/listprintout.h"
#include "gui/documents/menuwindows.h"
#include "gui/documents/previewwindow.h"
#include "gui/documents/quotewindows.h"
#include "gui/documents/recipecardwindow.h"
#include "gui/shell/application.h"
#include "gui/widgets/artwork.h"
#include "modalwatcher.h"
#include "savedialoganswer.h"
#include "desktoprecorder.h"
#include "pdftext.h"

#include <QAction>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>

namespace {

// A window holding controls by name, as a workspace does: edits, labels, a memo, a check box.
std::unique_ptr<QWidget> standInWorkspace(const QHash<QString, QString> &texts)
{
    auto window = std::make_unique<QWidget>();
    // Each key picks its control by prefix: "chk" gives a check box, ticked only when the value
    // equals TextFields::kYes; "mem" gives a label showing the value; every other key gives a line
    // edit. For example, {"txtNumFatt", "41"} becomes a QLineEdit showing 41. Every control is
    // parented to the returned window, so the caller owns them all through it.
    for (auto entry = texts.cbegin(); entry != texts.cend(); ++entry) {
        QWidget *control = nullptr;
        if (entry.key().startsWith(QLatin1String("chk"))) {
            auto *box = new QCheckBox(window.get());
            box->setChecked(entry.value() == TextFields::kYes);
            control = box;
        } else if (entry.key().startsWith(QLatin1String("mem"))) {
            control = new QLabel(entry.value(), window.get());
        } else {
            control = new QLineEdit(entry.value(), window.get());
        }
        // The key becomes the object name, so the control can be found by name later, as findChild
        // does when a test edits "txtNumFatt".
        control->setObjectName(entry.key());
    }
    return window;
}

using ArchiveTesting::fileBytes;

void click(QWidget *window, const char *button)
{
    // findChild searches all descendants by object name. If the button is missing, QVERIFY2
    // records a failure that names it and returns from this helper.
    auto *target = window->findChild<QPushButton *>(QLatin1String(button));
    QVERIFY2(target, button);
    // click() runs the button's handlers before it returns, so the checks after each call see what
    // the press produced, including any modal dialogs it opened and closed.
    target->click();
}

// Files writes may not grow beyond `bytes` while it lives: a disk that fills up.
class FileSizeLimit final
{
public:
    // Only the soft limit (rlim_cur) is lowered and the hard limit is kept, which is why the
    // destructor can raise it back to the saved value.
    explicit FileSizeLimit(rlim_t bytes)
    {
        // With SIGXFSZ ignored, a write past the limit fails with an error instead of ending the
        // test process. The ignored disposition stays in force after the limit is lifted.
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_saved);
        rlimit limited = m_saved;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    // Restores the limits saved at construction, so later tests write files of any size again.
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &m_saved); }

private:
    // The process's file-size limits as they were before construction.
    rlimit m_saved{};
};

} // namespace

// Each private slot is a test function; a slot with the _data suffix supplies the rows for the
// slot of the same name.
class TestDocumentWindows final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void windowsCarryTheirNamesAndCaptions_data();
    void windowsCarryTheirNamesAndCaptions();
    void annullaProducesNothing();

    void quoteLogoFallsBackToTheDesignedPicture_data();
    void quoteLogoFallsBackToTheDesignedPicture();
    void quotePdfAsksAndRewritesTheSameFile();
    void quotePdfOpensTheFileOnYes();
    void unwritablePdfKeepsTheOldFileAndSaysWhy_data();
    void unwritablePdfKeepsTheOldFileAndSaysWhy();
    void customerCardPdfIsAnInformationSheet();

    void printDialogIsItalianAndCancelPrintsNothing();
    void printSendsThePagesToTheChosenPrinter();
    void previewShowsThePageAtActualSize();
    void recipeCardOptionsChooseTheCard();
    void listPrintoutGoesThroughThePrintDialog();
    void designedPicturesFillTheirBoxes();

private:
    // The temporary folder plays the program's folder, where the windows look for Logo.bmp and
    // where the tests write their PDFs.
    QString programDir() const { return m_folder->path(); }
    std::unique_ptr<QTemporaryDir> m_folder;
};

void TestDocumentWindows::initTestCase()
{
    // Runs once before all tests, so every caption and button text compared below is in Italian,
    // including the Qt print dialog's "Annulla".
    installItalianTranslations(*qApp, QCoreApplication::applicationDirPath());
}

void TestDocumentWindows::init()
{
    // init runs before each test function and each data row. Replacing the pointer deletes the
    // previous QTemporaryDir, which removes its folder, so each test starts with an empty folder.
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
}

void TestDocumentWindows::windowsCarryTheirNamesAndCaptions_data()
{
    // Each row gives a window's class name (also its expected object name), its caption with a
    // leading space, and the text of its btnStampa button.
    QTest::addColumn<QString>("objectName");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("action");
    QTest::newRow("quote print") << "TfrmStampaPrev"
                                 << " Stampa preventivo"
                                 << "Stampa";
    QTest::newRow("quote preview") << "TfrmAnteprimaPrev"
                                   << " Anteprima di stampa"
                                   << "Mostra anteprima";
    QTest::newRow("quote pdf") << "TfrmCrea_PDF_Prev"
                               << " Esporta in PDF"
                               << "Crea PDF";
    QTest::newRow("menu print") << "TfrmStampaMenu"
                                << " Stampa scheda menu"
                                << "Stampa";
    QTest::newRow("menu preview") << "TfrmAnteprimaMenu"
                                  << " Anteprima di stampa"
                                  << "Mostra anteprima";
    QTest::newRow("recipe card") << "TfrmStampaRicette"
                                 << " Stampa scheda"
                                 << "Stampa";
}

namespace {

// A document window over an empty record of its archive.
std::unique_ptr<DocumentWindow> makeWindow(const QString &name, const QString &programDir)
{
    // Each call of these sources returns a new empty record of the layout, so the windows built
    // here have nothing to print.
    const RecordSource quote = [] { return Record(quoteLayout()); };
    const RecordSource menu = [] { return Record(menuLayout()); };
    if (name == QLatin1String("TfrmStampaPrev"))
        return std::make_unique<TfrmStampaPrev>(programDir, quote, nullptr);
    if (name == QLatin1String("TfrmAnteprimaPrev"))
        return std::make_unique<TfrmAnteprimaPrev>(programDir, quote, nullptr);
    if (name == QLatin1String("TfrmCrea_PDF_Prev"))
        return std::make_unique<TfrmCrea_PDF_Prev>(programDir, quote, nullptr);
    if (name == QLatin1String("TfrmStampaMenu"))
        return std::make_unique<TfrmStampaMenu>(menu, QList<AllergenDeclaration>(), nullptr);
    if (name == QLatin1String("TfrmAnteprimaMenu"))
        return std::make_unique<TfrmAnteprimaMenu>(menu, QList<AllergenDeclaration>(), nullptr);
    // Any name not matched above gets the recipe card window, with a null photo.
    return std::make_unique<TfrmStampaRicette>([] { return Record(recipeLayout()); }, QImage(), nullptr);
}

} // namespace

void TestDocumentWindows::windowsCarryTheirNamesAndCaptions()
{
    QFETCH(QString, objectName);
    QFETCH(QString, caption);
    QFETCH(QString, action);
    const auto window = makeWindow(objectName, programDir());
    QCOMPARE(window->objectName(), objectName);
    // Checks that the object name equals the class name reported by the meta-object, so a name
    // lookup finds the same window as a type check.
    QCOMPARE(QString::fromLatin1(window->metaObject()->className()), objectName);
    QCOMPARE(window->windowTitle(), caption);
    QCOMPARE(window->findChild<QPushButton *>(QStringLiteral("btnStampa"))->text(), action);
    QCOMPARE(window->findChild<QPushButton *>(QStringLiteral("btnAnnulla"))->text(), QStringLiteral("Annulla"));
}

void TestDocumentWindows::annullaProducesNothing()
{
    // The three windows share one folder, so the final check that no file exists covers every
    // window pressed so far.
    for (const QString &name :
         {QStringLiteral("TfrmStampaPrev"), QStringLiteral("TfrmCrea_PDF_Prev"), QStringLiteral("TfrmAnteprimaMenu")}) {
        ModalWatcher watcher;
        bool dialogShown = false;
        // Any dialog at all counts as a failure. It is rejected so that its modal loop ends and
        // the test goes on.
        watcher.onDialog = [&dialogShown](QDialog *dialog) {
            dialogShown = true;
            dialog->reject();
        };
        const auto window = makeWindow(name, programDir());
        window->show();
        click(window.get(), "btnAnnulla");
        // Annulla must hide the window without opening a dialog or a message box, and without
        // writing a file.
        QVERIFY(!window->isVisible());
        QVERIFY(!dialogShown);
        QVERIFY(watcher.boxes().isEmpty());
        QVERIFY(QDir(programDir()).entryList(QDir::Files).isEmpty());
    }
}

void TestDocumentWindows::quoteLogoFallsBackToTheDesignedPicture_data()
{
    // A row with empty bytes writes no file at all, which is the "no Logo.bmp" case.
    QTest::addColumn<QByteArray>("logoFile"); // empty: no file
    QTest::addColumn<bool>("designed");
    // A 60×30 red picture, encoded as BMP into memory, is the readable logo whose size and colour
    // are checked below.
    QImage red(60, 30, QImage::Format_RGB32);
    red.fill(Qt::red);
    QByteArray bmp;
    QBuffer buffer(&bmp);
    buffer.open(QIODevice::WriteOnly);
    red.save(&buffer, "BMP");
    QTest::newRow("no Logo.bmp") << QByteArray() << true;
    // The bytes start with the BMP signature "BM" but hold no bitmap, so the file exists but
    // cannot be read as an image.
    QTest::newRow("damaged Logo.bmp") << QByteArray("BM not really a bitmap") << true;
    QTest::newRow("readable Logo.bmp") << bmp << false;
}

void TestDocumentWindows::quoteLogoFallsBackToTheDesignedPicture()
{
    QFETCH(QByteArray, logoFile);
    QFETCH(bool, designed);
    // Only non-empty rows create Logo.bmp in the program folder.
    if (!logoFile.isEmpty()) {
        QFile file(QDir(programDir()).filePath(QStringLiteral("Logo.bmp")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(logoFile);
    }
    TfrmStampaPrev window(
        programDir(), [] { return Record(quoteLayout()); }, nullptr);
    window.show();
    const QImage logo = window.logo();
    QVERIFY(!logo.isNull());
    // Both images are converted to RGB32 first, so a difference in pixel format alone does not
    // fail the comparison.
    if (designed) {
        QCOMPARE(logo.convertToFormat(QImage::Format_RGB32),
                 Artwork::defaultLogo().convertToFormat(QImage::Format_RGB32));
    } else {
        // The logo read from the file keeps its 60×30 size and its red pixels.
        QCOMPARE(logo.size(), QSize(60, 30));
        QCOMPARE(logo.pixelColor(10, 10), QColor(Qt::red));
    }
}

void TestDocumentWindows::quotePdfAsksAndRewritesTheSameFile()
{
    // PdfText depends on external tools to read the PDF's words and metadata. Without them the
    // test is skipped rather than failed.
    if (!PdfText::available())
        QSKIP("poppler-utils (pdftotext, pdfinfo) is not installed");
    const auto workspace = standInWorkspace({{QStringLiteral("txtNumFatt"), QStringLiteral("41")},
                                             {QStringLiteral("memVeicolo"), QStringLiteral("Battesimo")}});
    const QString path = QDir(programDir()).filePath(QStringLiteral("Preventivo.pdf"));
    // The source builds the record from the workspace controls each time it is called, so the
    // number changed later in this test reaches the second PDF.
    TfrmCrea_PDF_Prev window(
        programDir(), [&workspace] { return RecordBinder(quoteLayout(), workspace.get()).recordFromControls(); },
        nullptr);
    window.show();

    ModalWatcher watcher;
    SaveDialogSeen seen;
    // The save dialog is answered with this path, and the queued "No" answers the next message
    // box.
    answerSaveDialog(watcher, seen, path);
    watcher.queueAnswer(QStringLiteral("No"));
    click(&window, "btnStampa");
    // Exactly one message box appears, asking whether to open the file; the save dialog is not
    // counted among the texts.
    QCOMPARE(watcher.texts(), QStringList{DocumentOutput::openQuestionText()});
    QCOMPARE(watcher.boxes().first().buttons, QStringList({QStringLiteral("Sì"), QStringLiteral("No")}));
    QVERIFY2(window.isVisible(), "No leaves the window open");
    auto words = PdfText::words(path);
    QVERIFY(PdfText::find(words, QStringLiteral("Preventivo n. 41")));
    QVERIFY(PdfText::find(words, QStringLiteral("Tipo evento: Battesimo")));
    // The metadata title and subject are both "Fattura", while the page text reads "Preventivo".
    QCOMPARE(PdfText::info(path, QStringLiteral("Title")), QStringLiteral("Fattura"));
    QCOMPARE(PdfText::info(path, QStringLiteral("Subject")), QStringLiteral("Fattura"));

    // The workspace changed meanwhile: a second press saves again, and replaces the file once the
    // save dialog's question is answered Sì.
    workspace->findChild<QLineEdit *>(QStringLiteral("txtNumFatt"))->setText(QStringLiteral("42"));
    // Clearing the watcher makes the counts below cover only the second press.
    watcher.clear();
    answerSaveDialog(watcher, seen, path);
    // Answers are used in queue order: first the question about replacing the existing file, then
    // the open question. That is why two texts are expected.
    watcher.queueAnswer(kReplaceFile);
    watcher.queueAnswer(QStringLiteral("No"));
    click(&window, "btnStampa");
    QCOMPARE(watcher.texts().size(), 2);
    QCOMPARE(watcher.texts().last(), DocumentOutput::openQuestionText());
    words = PdfText::words(path);
    QVERIFY(PdfText::find(words, QStringLiteral("Preventivo n. 42")));
    // The old number is gone, so the file was rewritten as a whole, and the folder holds no second
    // PDF and no leftover file beside it.
    QVERIFY(!PdfText::find(words, QStringLiteral("Preventivo n. 41")));
    QCOMPARE(QDir(programDir()).entryList({QStringLiteral("*.pdf")}, QDir::Files),
             QStringList{QStringLiteral("Preventivo.pdf")});
}

void TestDocumentWindows::quotePdfOpensTheFileOnYes()
{
    DesktopRecorder opened;
    TfrmCrea_PDF_Prev window(
        programDir(), [] { return Record(quoteLayout()); }, nullptr);
    window.show();
    ModalWatcher watcher;
    SaveDialogSeen seen;
    answerSaveDialog(watcher, seen, QDir(programDir()).filePath(QStringLiteral("Preventivo.pdf")));
    // "Sì" to the open question makes the window open the file and close itself.
    watcher.queueAnswer(QStringLiteral("Sì"));
    click(&window, "btnStampa");
    // Exactly one URL, that of the saved file, was passed on to be opened.
    QCOMPARE(opened.urls,
             QList<QUrl>{QUrl::fromLocalFile(QDir(programDir()).filePath(QStringLiteral("Preventivo.pdf")))});
    QVERIFY2(!window.isVisible(), "opening the file closes the window");
}

void TestDocumentWindows::unwritablePdfKeepsTheOldFileAndSaysWhy_data()
{
    QTest::addColumn<bool>("diskFull"); // otherwise a read-only folder
    QTest::newRow("disk full") << true;
    QTest::newRow("read-only folder") << false;
}

void TestDocumentWindows::unwritablePdfKeepsTheOldFileAndSaysWhy()
{
    QFETCH(bool, diskFull);
    const QString path = QDir(programDir()).filePath(QStringLiteral("Preventivo.pdf"));
    // A recognisable previous file, which must come through the failed save byte for byte.
    const QByteArray old("%PDF-1.4 the quote sent yesterday\n");
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(old);
    }
    TfrmCrea_PDF_Prev window(
        programDir(), [] { return Record(quoteLayout()); }, nullptr);
    window.show();
    ModalWatcher watcher;
    SaveDialogSeen seen;
    answerSaveDialog(watcher, seen, path);
    // The replace question is answered yes, so the window really tries to write over the old file.
    watcher.queueAnswer(kReplaceFile);
    {
        // Only one of these pointers is filled for a row, and the others stay null. The block ends
        // before the checks, so the limit, the folder rights and the user switch are undone, in
        // reverse order of declaration, before the file is read.
        std::unique_ptr<FileSizeLimit> limit;
        std::unique_ptr<ArchiveTesting::ReadOnlyFolder> readOnly;
        std::unique_ptr<ArchiveTesting::ActingAsNobody> nobody; // root writes into read-only folders
        if (diskFull) {
            // A 4096-byte limit makes the new PDF fail to write partway through, as a full disk
            // would.
            limit = std::make_unique<FileSizeLimit>(4096);
        } else {
            readOnly = std::make_unique<ArchiveTesting::ReadOnlyFolder>(programDir());
            nobody = std::make_unique<ArchiveTesting::ActingAsNobody>();
            if (!nobody->ok())
                QSKIP("running as root, and this system does not let root act as the user nobody");
            // Confirms the old file can still be read under the restricted user before the press,
            // so the final byte check is meaningful.
            QCOMPARE(fileBytes(path), old);
        }
        click(&window, "btnStampa");
    }
    // Two boxes are expected: the replace question and then the error. The error must use the
    // Critical icon and name the file in Italian.
    QCOMPARE(watcher.boxes().size(), 2);
    QCOMPARE(watcher.boxes().last().icon, QMessageBox::Critical);
    QVERIFY2(watcher.lastText().startsWith(QStringLiteral("Non è stato possibile creare il file \"Preventivo.pdf\".")),
             qPrintable(watcher.lastText()));
    // After the error the window stays open, the old bytes are unchanged, and no stray PDF is left
    // in the folder.
    QVERIFY(window.isVisible());
    QCOMPARE(fileBytes(path), old);
    QCOMPARE(QDir(programDir()).entryList({QStringLiteral("*.pdf")}, QDir::Files),
             QStringList{QStringLiteral("Preventivo.pdf")});
}

void TestDocumentWindows::customerCardPdfIsAnInformationSheet()
{
    if (!PdfText::available())
        QSKIP("poppler-utils (pdftotext, pdfinfo) is not installed");
    const auto workspace = standInWorkspace({{QStringLiteral("txtDitta"), QStringLiteral("Bianchi Elena")},
                                             {QStringLiteral("chkRicontatta"), QStringLiteral("No")}});
    const QString path = QDir(programDir()).filePath(QStringLiteral("Clienti.pdf"));
    ModalWatcher watcher;
    SaveDialogSeen seen;
    answerSaveDialog(watcher, seen, path);
    watcher.queueAnswer(QStringLiteral("No"));
    // Called directly, without a document window. It reads the workspace controls by name and asks
    // its own save and open questions.
    DocumentActions::customerCardPdf(workspace.get(), programDir());
    QCOMPARE(watcher.texts(), QStringList{DocumentOutput::openQuestionText()});

    // The customer card carries "Scheda informativa" as both title and subject, unlike the quote's
    // "Fattura".
    QCOMPARE(PdfText::info(path, QStringLiteral("Title")), QStringLiteral("Scheda informativa"));
    QCOMPARE(PdfText::info(path, QStringLiteral("Subject")), QStringLiteral("Scheda informativa"));
    const auto words = PdfText::words(path);
    QVERIFY(PdfText::find(words, QStringLiteral("SCHEDA ANAGRAFICA CLIENTE")));
    QVERIFY(PdfText::find(words, QStringLiteral("Cognome e nome: Bianchi Elena")));
    QVERIFY(PdfText::find(words, QStringLiteral("Da ricontattare: No")));
}

void TestDocumentWindows::printDialogIsItalianAndCancelPrintsNothing()
{
    ModalWatcher watcher;
    QString title;
    QStringList buttons;
    // Acts only on the print dialog, and ignores any other dialog. It records the dialog's title
    // and button texts, then cancels.
    watcher.onDialog = [&](QDialog *dialog) {
        if (!qobject_cast<QPrintDialog *>(dialog))
            return;
        title = dialog->windowTitle();
        for (const QPushButton *button : dialog->findChildren<QPushButton *>())
            buttons.append(button->text());
        dialog->reject();
    };
    TfrmStampaPrev window(
        programDir(), [] { return Record(quoteLayout()); }, nullptr);
    window.show();
    click(&window, "btnStampa");
    QCOMPARE(title, QStringLiteral("Stampa"));
    QVERIFY2(buttons.contains(QStringLiteral("Annulla")), qPrintable(buttons.join(QLatin1Char(','))));
    // The print window closes even when printing is cancelled, and no message box follows.
    QVERIFY2(!window.isVisible(), "the print window closes after the print dialog");
    QVERIFY(watcher.boxes().isEmpty());
}

void TestDocumentWindows::printSendsThePagesToTheChosenPrinter()
{
    if (!PdfText::available())
        QSKIP("poppler-utils (pdftotext, pdfinfo) is not installed");
    // The printer chosen in the dialog writes to a file, so the test can read what was printed.
    const QString printed = QDir(programDir()).filePath(QStringLiteral("stampante.pdf"));
    ModalWatcher watcher;
    // The dialog's printer is pointed at a file before the dialog is accepted, so the printed
    // pages can be read back as a PDF.
    watcher.onDialog = [&printed](QDialog *dialog) {
        if (auto *print = qobject_cast<QPrintDialog *>(dialog)) {
            print->printer()->setOutputFileName(printed);
            print->done(QDialog::Accepted);
        }
    };
    const auto workspace = standInWorkspace({{QStringLiteral("txtTitolo"), QStringLiteral("Menu della vendemmia")},
                                             {QStringLiteral("txtNome01"), QStringLiteral("Pappardelle")},
                                             {QStringLiteral("txtPrezzo01"), QStringLiteral("11,00")}});
    // The allergen list is empty, so only the title and the single dish are printed.
    TfrmStampaMenu window([&workspace] { return RecordBinder(menuLayout(), workspace.get()).recordFromControls(); }, {},
                          nullptr);
    window.show();
    click(&window, "btnStampa");
    QVERIFY(!window.isVisible());
    const auto words = PdfText::words(printed);
    QVERIFY(PdfText::find(words, QStringLiteral("Menu della vendemmia")));
    // The printed line joins the dish name and its price with a euro sign, and the whole menu fits
    // on one page.
    QVERIFY(PdfText::find(words, QStringLiteral("Pappardelle € 11,00")));
    QCOMPARE(PdfText::info(printed, QStringLiteral("Pages")), QStringLiteral("1"));
}

void TestDocumentWindows::previewShowsThePageAtActualSize()
{
    ModalWatcher watcher;
    qreal zoom = 0;
    int pages = 0;
    QStringList actions;
    watcher.onDialog = [&](QDialog *dialog) {
        auto *preview = qobject_cast<PreviewWindow *>(dialog);
        if (!preview)
            return;
        // QTRY_VERIFY spins the event loop, up to its default timeout, until the preview has laid
        // out at least one page, so the counts read next are complete.
        QTRY_VERIFY(preview->pages()->pageCount() > 0);
        zoom = preview->zoomFactor();
        pages = preview->pages()->pageCount();
        for (const QAction *action : preview->actions())
            actions.append(action->text());
        // Triggering the Chiudi action closes the preview, which ends its modal loop and lets
        // click() return.
        preview->findChild<QAction *>(QStringLiteral("actChiudi"))->trigger();
    };
    TfrmAnteprimaPrev window(
        programDir(), [] { return Record(quoteLayout()); }, nullptr);
    window.show();
    click(&window, "btnStampa");
    // A zoom factor of 1.0 means the page is shown at its actual size. The toolbar actions must
    // appear in exactly this order.
    QCOMPARE(zoom, 1.0);
    QCOMPARE(pages, 1);
    QCOMPARE(actions,
             QStringList({QStringLiteral("Stampa"), QStringLiteral("Riduci"), QStringLiteral("Ingrandisci"),
                          QStringLiteral("Schermo intero"), QStringLiteral("Chiudi")}));
    QVERIFY2(!window.isVisible(), "the window closes with the preview");
}

void TestDocumentWindows::recipeCardOptionsChooseTheCard()
{
    TfrmStampaRicette window([] { return Record(recipeLayout()); }, QImage(), nullptr);
    // Checked before show(): the first option, with photo, is the default, and the label reads
    // "con".
    auto *memory = window.findChild<QLabel *>(QStringLiteral("lblMemory"));
    QCOMPARE(memory->text(), QStringLiteral("con"));
    QVERIFY(window.findChild<QRadioButton *>(QStringLiteral("optUno"))->isChecked());
    QVERIFY(window.withPhoto());

    window.show();
    // Choosing optDue switches the label to "senza" and turns the photo off, and choosing optUno
    // switches both back.
    window.findChild<QRadioButton *>(QStringLiteral("optDue"))->click();
    QCOMPARE(memory->text(), QStringLiteral("senza"));
    QVERIFY(!window.withPhoto());
    window.findChild<QRadioButton *>(QStringLiteral("optUno"))->click();
    QCOMPARE(memory->text(), QStringLiteral("con"));

    // No photo from the workspace: the card prints a white picture, never an empty box.
    const QImage photo = window.photo();
    QVERIFY(!photo.isNull());
    QCOMPARE(photo.pixelColor(photo.width() / 2, photo.height() / 2), QColor(Qt::white));
}

void TestDocumentWindows::listPrintoutGoesThroughThePrintDialog()
{
    ModalWatcher watcher;
    int printDialogs = 0;
    int fromPage = 0;
    int toPage = 0;
    watcher.onDialog = [&](QDialog *dialog) {
        if (auto *print = qobject_cast<QPrintDialog *>(dialog)) {
            ++printDialogs;
            fromPage = print->printer()->fromPage();
            toPage = print->printer()->toPage();
            print->reject();
        }
    };
    int made = 0;
    // No parent window, 200 rows. The callback counts how often a row is built and returns 1-based
    // text, "riga 1" to "riga 200".
    ListPrintout::print(nullptr, QStringLiteral("Elenco clienti"), 200, [&made](int row) {
        ++made;
        return QStringLiteral("riga %1").arg(row + 1);
    });
    QCOMPARE(printDialogs, 1);
    // Cancelled: no row was made.
    QCOMPARE(made, 0);
    // The printer's page range, read inside the dialog, runs from 1 to 4 for the 200 rows.
    QCOMPARE(fromPage, 1);
    QCOMPARE(toPage, 4);
    QVERIFY(watcher.boxes().isEmpty());
}

void TestDocumentWindows::designedPicturesFillTheirBoxes()
{
    // Every ornament and icon a template names is one of the program's drawings, drawn to the shape
    // of its box, so that it fills the box instead of leaving a strip of it empty.
    const DocumentArtwork artwork;
    // The designed templates of the four documents. The recipe card uses its with-photo variant.
    const std::pair<const char *, PageTemplate> templates[] = {
        {"quote", QuoteDocument::designedTemplate()},
        {"menu", MenuDocument::designedTemplate()},
        {"recipe card", CardDocument::designedTemplate(CardDocument::Card::RecipeWithPhoto)},
        {"customer card", CardDocument::designedTemplate(CardDocument::Card::Customer)},
    };
    int drawings = 0;
    for (const auto &[document, page] : templates) {
        for (const PageObject &object : page.objects()) {
            const auto *picture = std::get_if<Picture>(&object);
            // Objects other than pictures, and pictures without an artwork name, are not drawings
            // and are skipped.
            if (!picture || picture->artwork.isEmpty())
                continue;
            ++drawings;
            const QSizeF natural = artwork.naturalSize(picture->artwork);
            // An empty natural size means the name does not resolve to a drawing. The failure
            // message names the document and the artwork.
            QVERIFY2(!natural.isEmpty(),
                     qPrintable(QString::fromLatin1(document) + QLatin1Char(' ') + picture->artwork));
            // Aspect ratios are compared in thousandths after rounding. For example, a 30×55 box
            // gives round(1000·30/55) = 545, and the drawing must give 545 too.
            QCOMPARE(qRound(1000 * natural.width() / natural.height()),
                     qRound(1000 * picture->box.width() / picture->box.height()));
        }
    }
    // 29 drawings in all across the four templates.
    QCOMPARE(drawings, 16 + 9 + 2 + 1 + 1); // menu frame, dividers and rules; the two cards' folders

    // The frame is really drawn: ink in the top-left corner's box of the menu page.
    const QImage sheet = PageRenderer::pageImage(prepare(MenuDocument::designedTemplate(), QDate()), 0, 50, &artwork);
    // Millimetres become pixels as mm / 25.4 · 50. The box at 10 mm from the top-left, 30 × 55 mm,
    // becomes about 19.7 px in, 59 px wide and 108 px tall.
    const QRect corner = QRectF(10 / 25.4 * 50, 10 / 25.4 * 50, 30 / 25.4 * 50, 55 / 25.4 * 50).toRect();
    int ink = 0;
    for (int y = corner.top(); y <= corner.bottom(); ++y) {
        for (int x = corner.left(); x <= corner.right(); ++x)
            ink += qGray(sheet.pixel(x, y)) < 200 ? 1 : 0;
    }
    // More than one pixel in twenty must be darker than gray level 200. For a box of about 59×108
    // = 6372 pixels, that means over 318 inked pixels.
    QVERIFY2(ink > corner.width() * corner.height() / 20, qPrintable(QString::number(ink)));
}

// Creates the application QtTest needs for widgets and runs every test slot of the class.
QTEST_MAIN(TestDocumentWindows)
#include "tst_documentwindows.moc"
