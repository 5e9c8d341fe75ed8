// Saving the quote and the customer card as PDF through Qt's own Italian save dialog: the name
// proposed from the record on screen, the folder remembered between saves, Annulla, the question
// before replacing a file and a name typed without ".pdf".
#include "core/customers/customerrecord.h"
#include "core/quotes/quoterecord.h"
#include "gui/documents/documentactions.h"
#include "gui/documents/documentoutput.h"
#include "gui/documents/quotewindows.h"
#include "gui/shell/application.h"
#include "modalwatcher.h"
#include "savedialoganswer.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

using Fields = QList<QPair<QString, QString>>;

// Turns UTF-8 literal pairs into the field and value list a data row carries, keeping their order.
Fields fields(std::initializer_list<std::pair<const char *, const char *>> pairs)
{
    Fields all;
    for (const auto &[field, value] : pairs)
        all.append({QString::fromUtf8(field), QString::fromUtf8(value)});
    return all;
}

// Reads the first `size` bytes of a file, or an empty array when it cannot be opened; the default
// of five matches the length of the "%PDF-" signature the tests look for.
QByteArray fileStart(const QString &path, qint64 size = 5)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.read(size) : QByteArray();
}

} // namespace

class TestPdfSave final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void proposesTheNameInTheLastFolder_data();
    void proposesTheNameInTheLastFolder();
    void annullaWritesNothingAndSaysNothing_data();
    void annullaWritesNothingAndSaysNothing();
    void replacingAFileAsksFirst();
    void theDialogKeepsItsSettingsInTheProgramFolder();

private:
    // Presses the PDF button of the quote (its window's "Crea PDF") or of the customer card, with
    // `fields` on screen.
    void savePdf(const QString &document, const Fields &fields);
    // The program folder is a subfolder of the temporary root, kept apart from elsewhere(), so a
    // PDF landing in the wrong folder shows up in the folder checks.
    QString programDir() const { return m_root->filePath(QStringLiteral("Tavolenza")); }
    // With no name this gives the Documenti folder itself; with a name, the path of that file
    // inside it.
    QString elsewhere(const QString &name = {}) const
    {
        const QString folder = m_root->filePath(QStringLiteral("Documenti"));
        return name.isEmpty() ? folder : QDir(folder).filePath(name);
    }

    std::unique_ptr<QTemporaryDir> m_root;
};

void TestPdfSave::initTestCase()
{
    installItalianTranslations(*qApp, QCoreApplication::applicationDirPath());
}

// Each test gets a new root holding both folders, so files and remembered folders from one test
// never reach the next.
void TestPdfSave::init()
{
    m_root = std::make_unique<QTemporaryDir>();
    QVERIFY(m_root->isValid());
    QVERIFY(QDir(m_root->path()).mkpath(QStringLiteral("Tavolenza")));
    QVERIFY(QDir(m_root->path()).mkpath(QStringLiteral("Documenti")));
    // What Qt's dialog remembers stays out of the user's home and out of the folders counted here.
    keepToolkitSettingsIn(m_root->filePath(QStringLiteral("Impostazioni")));
}

void TestPdfSave::savePdf(const QString &document, const Fields &fields)
{
    // The quote window receives a callback that builds a fresh Record on the quote layout with
    // each given field set, and its btnStampa button starts the save.
    if (document == QLatin1String("quote")) {
        TfrmCrea_PDF_Prev window(
            programDir(),
            [fields] {
                Record quote(quoteLayout());
                for (const auto &[field, value] : fields)
                    quote.setText(field, value);
                return quote;
            },
            nullptr);
        window.show();
        window.findChild<QPushButton *>(QStringLiteral("btnStampa"))->click();
        return;
    }
    // For the card, a bare widget holding line edits named "txt" plus each field is passed as the
    // workspace, so only the values listed reach customerCardPdf.
    QWidget workspace;
    for (const auto &[field, value] : fields)
        (new QLineEdit(value, &workspace))->setObjectName(QStringLiteral("txt") + field);
    DocumentActions::customerCardPdf(&workspace, programDir());
}

void TestPdfSave::proposesTheNameInTheLastFolder_data()
{
    QTest::addColumn<QString>("document");
    QTest::addColumn<Fields>("onScreen");
    QTest::addColumn<QString>("proposed");
    // The name joins the number, the year of the date and the customer: NumFatt 15 with Data
    // 03/05/2026 and Cliente Famiglia Rossi gives "Preventivo 15-2026 Famiglia Rossi.pdf"; without
    // Cliente the last part is dropped, and a slash in Ditta becomes a hyphen.
    QTest::newRow("quote") << "quote"
                           << fields({{"NumFatt", "15"}, {"Data", "03/05/2026"}, {"Cliente", "Famiglia Rossi"}})
                           << "Preventivo 15-2026 Famiglia Rossi.pdf";
    QTest::newRow("quote without customer")
        << "quote" << fields({{"NumFatt", "15"}, {"Data", "03/05/2026"}}) << "Preventivo 15-2026.pdf";
    QTest::newRow("customer card") << "card" << fields({{"Ditta", "Rossi Mario"}}) << "Scheda Rossi Mario.pdf";
    QTest::newRow("customer card with a slash")
        << "card" << fields({{"Ditta", "Rossi/Bianchi"}}) << "Scheda Rossi-Bianchi.pdf";
}

void TestPdfSave::proposesTheNameInTheLastFolder()
{
    QFETCH(QString, document);
    QFETCH(Fields, onScreen);
    QFETCH(QString, proposed);

    // The first save starts in the program folder; the user picks another folder and types a name
    // without ".pdf".
    ModalWatcher watcher;
    SaveDialogSeen seen;
    // The answer is the Documenti path ending in "Offerta" with no extension, and the check below
    // expects "Offerta.pdf" to be written; the queued No answers the question about opening the
    // file.
    answerSaveDialog(watcher, seen, elsewhere(QStringLiteral("Offerta")));
    watcher.queueAnswer(QStringLiteral("No"));
    savePdf(document, onScreen);
    QCOMPARE(seen.shown, 1);
    QCOMPARE(seen.objectName, QStringLiteral("dlgSalvaPDF"));
    QCOMPARE(seen.title, DocumentOutput::saveDialogTitle());
    QVERIFY2(seen.qtOwnDialog, "Qt's own dialog, the same in Italian everywhere");
    QCOMPARE(seen.filters, QStringList{QStringLiteral("PDF (*.pdf)")});
    QCOMPARE(seen.folder, programDir());
    QCOMPARE(seen.proposedName, proposed);
    QCOMPARE(fileStart(elsewhere(QStringLiteral("Offerta.pdf"))), QByteArray("%PDF-"));
    QCOMPARE(watcher.texts(), QStringList{DocumentOutput::openQuestionText()});
    QVERIFY(QDir(programDir()).entryList({QStringLiteral("*.pdf")}, QDir::Files).isEmpty());

    // The next save starts where the last one went, also in a program run anew.
    watcher.clear();
    // The second answer is the bare proposed name, so the file lands in whichever folder the
    // dialog opened in, which must be Documenti.
    answerSaveDialog(watcher, seen, proposed);
    watcher.queueAnswer(QStringLiteral("No"));
    savePdf(document, onScreen);
    QCOMPARE(seen.folder, elsewhere());
    QCOMPARE(fileStart(elsewhere(proposed)), QByteArray("%PDF-"));
}

void TestPdfSave::annullaWritesNothingAndSaysNothing_data()
{
    QTest::addColumn<QString>("document");
    QTest::newRow("quote") << "quote";
    QTest::newRow("customer card") << "card";
}

void TestPdfSave::annullaWritesNothingAndSaysNothing()
{
    QFETCH(QString, document);
    ModalWatcher watcher;
    SaveDialogSeen seen;
    // An empty answer cancels the dialog; neither folder may then hold any file, and no message
    // box may appear.
    answerSaveDialog(watcher, seen, QString());
    savePdf(document, fields({{"Ditta", "Rossi Mario"}}));
    QCOMPARE(seen.shown, 1);
    QVERIFY(watcher.boxes().isEmpty());
    QVERIFY(QDir(programDir()).entryList(QDir::Files).isEmpty());
    QVERIFY(QDir(elsewhere()).entryList(QDir::Files).isEmpty());
}

void TestPdfSave::replacingAFileAsksFirst()
{
    const QString path = elsewhere(QStringLiteral("Preventivo 15-2026.pdf"));
    const QByteArray old("%PDF-1.4 the quote sent yesterday\n");
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(old);
    }
    const Fields quote = fields({{"NumFatt", "15"}});

    // No to the dialog's question keeps the file; the dialog is then cancelled.
    ModalWatcher watcher;
    SaveDialogSeen seen;
    // The answer is the path of the file written above, so the save must ask before replacing it.
    answerSaveDialog(watcher, seen, path);
    watcher.queueAnswer(kKeepFile);
    savePdf(QStringLiteral("quote"), quote);
    // The save dialog is expected twice: after the keep answer it comes back and is then
    // cancelled, leaving exactly one message box, the replace question, which names the file and
    // offers the replace and keep buttons in that order.
    QCOMPARE(seen.shown, 2);
    QCOMPARE(watcher.boxes().size(), 1);
    QVERIFY2(watcher.lastText().contains(QStringLiteral("Preventivo 15-2026.pdf")), qPrintable(watcher.lastText()));
    QCOMPARE(watcher.boxes().first().buttons, QStringList({kReplaceFile, kKeepFile}));
    // Compares the whole old content, not just the signature, since the old file also starts with
    // "%PDF-".
    QCOMPARE(fileStart(path, old.size()), old);

    // Sì replaces it, and then comes the open question.
    watcher.clear();
    answerSaveDialog(watcher, seen, path);
    watcher.queueAnswer(kReplaceFile);
    watcher.queueAnswer(QStringLiteral("No"));
    savePdf(QStringLiteral("quote"), quote);
    QCOMPARE(watcher.texts().size(), 2);
    QCOMPARE(watcher.texts().last(), DocumentOutput::openQuestionText());
    // After replacing, the first bytes differ from the old ones yet still form the PDF signature,
    // so a new PDF was written over the file.
    QVERIFY(fileStart(path, old.size()) != old);
    QCOMPARE(fileStart(path), QByteArray("%PDF-"));
}

QTEST_MAIN(TestPdfSave)
#include "tst_pdfsave.moc"

void TestPdfSave::theDialogKeepsItsSettingsInTheProgramFolder()
{
    // Overrides the settings folder chosen in init(), so the toolkit's file is expected beside the
    // program.
    keepToolkitSettingsIn(programDir());
    ModalWatcher watcher;
    SaveDialogSeen seen;
    answerSaveDialog(watcher, seen, elsewhere(QStringLiteral("Scheda.pdf")));
    watcher.queueAnswer(QStringLiteral("No"));
    savePdf(QStringLiteral("card"), fields({{"Ditta", "Rossi Mario"}}));
    QCOMPARE(seen.shown, 1);

    QFile toolkitSettings(QDir(programDir()).filePath(QStringLiteral("QtProject.conf")));
    QVERIFY2(toolkitSettings.open(QIODevice::ReadOnly), "the dialog's settings beside the program");
    // The lastVisited key shows the dialog recorded the folder it was left in.
    QVERIFY(toolkitSettings.readAll().contains("lastVisited="));
}
