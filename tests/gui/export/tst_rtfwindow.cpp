#include "desktoprecorder.h"
#include "modalwatcher.h"

#include "gui/export/rtfwindow.h"

#include <QAbstractButton>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <memory>

namespace {

// The three box texts are compared verbatim, line breaks included; the export confirmation always
// comes first, then either the success question or the failure notice.
const QString kAskToExport = QStringLiteral(
    "Questa procedura esporterà la scheda corrente in un documento in formato RTF.\r\n\r\nSi conferma la creazione "
    "del file?");
const QString kExported =
    QStringLiteral("Il file RTF è stato creato con successo.\r\n\r\nSi vuole aprire il documento?");
const QString kCannotExport = QStringLiteral(
    "Attenzione: il sistema non permette di esportare i dati.\n\r\n\rAccertarsi che il documento non sia già aperto.");

// Turns a list of Latin-1 names into QStrings in the same order; an empty list gives an empty
// result.
QStringList names(std::initializer_list<const char *> list)
{
    QStringList result;
    for (const char *name : list)
        result.append(QString::fromLatin1(name));
    return result;
}

// Fields listed here become QLineEdit and those in kMemoFields become QPlainTextEdit; each control
// is named "txt" plus the field, e.g. "txtNome", the name the export window must find.
const QStringList kLineFields = names({"Nome", "Portata", "Nazionalita", "Difficolta", "Vino", "Tempo", "Calorie",
                                       "Descrizione", "Prezzo", "Fonte", "Servizio", "Note"});
const QStringList kMemoFields = names({"Ingredienti", "Preparazione"});

// Stands in for the recipe workspace: its fields, by their names.
class FakeRecipeWorkspace final : public QWidget
{
public:
    FakeRecipeWorkspace()
    {
        for (const QString &field : kLineFields)
            (new QLineEdit(this))->setObjectName(QStringLiteral("txt") + field);
        for (const QString &field : kMemoFields)
            (new QPlainTextEdit(this))->setObjectName(QStringLiteral("txt") + field);
    }
    // Tries a line edit first, then a plain-text edit of the same name; a name in neither list
    // makes the second findChild return null.
    void set(const QString &field, const QString &text)
    {
        const QString name = QStringLiteral("txt") + field;
        if (auto *line = findChild<QLineEdit *>(name))
            line->setText(text);
        else
            findChild<QPlainTextEdit *>(name)->setPlainText(text);
    }
};

// A missing or unreadable file yields an empty array, so later contains checks fail instead of
// crashing.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestRtfWindow final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void windowLooksAsDesigned();
    void exportsTheFieldsAsTyped();
    void answeringNoWritesNothingAndCloses();
    void answeringYesOpensTheDocument();
    void secondExportReplacesTheFirst();
    void otherCallerDoesNothing();
    void failureSaysWhyAndCloses();
    void wordProcessorShowsEveryFieldAsTyped();

private:
    TfrmCreaRTF *openWindow(const QString &programDir, Caller caller = {Caller::Window::Ricette});
    // The export is expected under the folder passed to openWindow with this fixed name; every
    // test but the failing one passes m_dir itself.
    QString documentPath() const { return m_dir->filePath(QStringLiteral("Scheda_Ricetta.rtf")); }
    void fillRecipe();
    // Presses "Esporta e stampa", answers the boxes in turn and returns what they said.
    QStringList pressExport(const QStringList &answers);

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<FakeRecipeWorkspace> m_owner;
    // Becomes null once the delete-on-close window is destroyed, which QTRY_VERIFY(!m_window)
    // polls for.
    QPointer<TfrmCreaRTF> m_window;
    // Boxes seen by the last pressExport, kept for the icon and button checks.
    QList<ModalWatcher::Box> m_boxes;
};

void TestRtfWindow::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_owner = std::make_unique<FakeRecipeWorkspace>();
}

void TestRtfWindow::cleanup()
{
    m_owner.reset(); // takes the window with it
    m_dir.reset();
}

TfrmCreaRTF *TestRtfWindow::openWindow(const QString &programDir, Caller caller)
{
    // The owner is the dialog's parent, so destroying the owner in cleanup also destroys a window
    // left open.
    m_window = new TfrmCreaRTF(m_owner.get(), programDir);
    // Closing deletes the window later through the event loop, hence the QTRY waits after each
    // close.
    m_window->setAttribute(Qt::WA_DeleteOnClose);
    m_window->setCaller(caller);
    m_window->show();
    return m_window;
}

void TestRtfWindow::fillRecipe()
{
    // Outer blanks, braces and a backslash exercise trimming and RTF escaping; the blank line in
    // Ingredienti and the accented characters exercise line breaks and non-ASCII output; Calorie
    // stays empty.
    m_owner->set(QStringLiteral("Nome"), QStringLiteral("  Torta {della nonna} \\ speciale "));
    m_owner->set(QStringLiteral("Portata"), QStringLiteral("Dessert"));
    m_owner->set(QStringLiteral("Nazionalita"), QStringLiteral("Italiana"));
    m_owner->set(QStringLiteral("Ingredienti"), QStringLiteral("farina\nzucchero\n\nuova"));
    m_owner->set(QStringLiteral("Preparazione"), QStringLiteral("Impastare.\nCuocere a 180°."));
    m_owner->set(QStringLiteral("Prezzo"), QStringLiteral("4,50"));
    m_owner->set(QStringLiteral("Note"), QStringLiteral("Più buona il giorno dopo"));
}

QStringList TestRtfWindow::pressExport(const QStringList &answers)
{
    ModalWatcher watcher;
    for (const QString &answer : answers)
        watcher.queueAnswer(answer);
    // The click returns only after every modal box it raised has been answered by the watcher.
    m_window->findChild<QAbstractButton *>(QStringLiteral("btnStampa"))->click();
    m_boxes = watcher.boxes();
    return watcher.texts();
}

void TestRtfWindow::windowLooksAsDesigned()
{
    TfrmCreaRTF *window = openWindow(m_dir->path());
    QCOMPARE(window->objectName(), QStringLiteral("TfrmCreaRTF"));
    QCOMPARE(window->windowTitle(), QStringLiteral(" Esporta scheda in RTF"));
    QCOMPARE(window->size(), QSize(377, 292));
    // The title bar must offer no close button.
    QVERIFY(!(window->windowFlags() & Qt::WindowCloseButtonHint));
    QCOMPARE(window->findChild<QAbstractButton *>(QStringLiteral("btnAnnulla"))->text(), QStringLiteral("Annulla"));
    QCOMPARE(window->findChild<QAbstractButton *>(QStringLiteral("btnStampa"))->text(),
             QStringLiteral("Esporta e stampa"));
    // lblMemory exists but stays hidden.
    QVERIFY(window->findChild<QLabel *>(QStringLiteral("lblMemory"))->isHidden());
}

void TestRtfWindow::exportsTheFieldsAsTyped()
{
    fillRecipe();
    openWindow(m_dir->path());
    QCOMPARE(pressExport({QStringLiteral("Sì"), QStringLiteral("No")}), (QStringList{kAskToExport, kExported}));
    QTRY_VERIFY(!m_window);
    const QByteArray document = readFile(documentPath());
    // The document must open with an RTF header declaring the 1252 code page.
    QVERIFY(document.startsWith("{\\rtf1\\ansi\\ansicpg1252"));
    QVERIFY(document.contains("Nome pietanza:\\b0\\f1  \\f0 Torta \\{della nonna\\} \\\\ speciale\\par"));
    // Each newline becomes \line, so the empty line between zucchero and uova gives two in a row.
    QVERIFY(document.contains("Ingredienti:\\b0\\f1  \\f0 farina\\line zucchero\\line \\line uova\\par"));
    // The degree sign is written as a single byte, not as an escape.
    QVERIFY(document.contains("Preparazione:\\b0\\f1  \\f0 Impastare.\\line Cuocere a 180\xB0.\\par"));
    // An empty field still gets its label, with nothing after it.
    QVERIFY(document.contains("Calorie:\\b0\\f1  \\f0 \\par"));
    // Note is the last field, and the document closes straight after it.
    QVERIFY(document.endsWith("Note:\\b0\\f1  \\f0 Pi\xF9 buona il giorno dopo\\b\\par\\par }"));
}

void TestRtfWindow::answeringNoWritesNothingAndCloses()
{
    openWindow(m_dir->path());
    // No to the first box ends the flow: no second box, the window closes and no file appears.
    QCOMPARE(pressExport({QStringLiteral("No")}), QStringList{kAskToExport});
    QTRY_VERIFY(!m_window);
    QVERIFY(!QFile::exists(documentPath()));
}

void TestRtfWindow::answeringYesOpensTheDocument()
{
    openWindow(m_dir->path());
    DesktopRecorder desktop;
    // Two boxes, then exactly one request to open the written document.
    QCOMPARE(pressExport({QStringLiteral("Sì"), QStringLiteral("Sì")}).size(), 2);
    QCOMPARE(desktop.opened, QStringList{documentPath()});
}

void TestRtfWindow::secondExportReplacesTheFirst()
{
    // Two full exports into the same folder, each through a new window because each deletes itself
    // on close.
    for (const QString &name : {QStringLiteral("Prima"), QStringLiteral("Seconda")}) {
        m_owner->set(QStringLiteral("Nome"), name);
        openWindow(m_dir->path());
        QCOMPARE(pressExport({QStringLiteral("Sì"), QStringLiteral("No")}), (QStringList{kAskToExport, kExported}));
        QTRY_VERIFY(!m_window);
    }
    const QByteArray document = readFile(documentPath());
    QVERIFY(document.contains("Seconda"));
    // The second run overwrites the file rather than appending, and leaves no other file, hidden
    // ones included.
    QVERIFY(!document.contains("Prima"));
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("Scheda_Ricetta.rtf")});
}

void TestRtfWindow::otherCallerDoesNothing()
{
    // With a caller other than Ricette the button raises no box, the window stays open and nothing
    // is written.
    openWindow(m_dir->path(), {Caller::Window::Fornitori});
    QCOMPARE(pressExport({}), QStringList());
    QVERIFY(m_window && m_window->isVisible());
    QVERIFY(!QFile::exists(documentPath()));
}

void TestRtfWindow::failureSaysWhyAndCloses()
{
    // The program folder does not exist, so the write fails after the confirmation.
    openWindow(m_dir->filePath(QStringLiteral("cartella che non esiste")));
    QCOMPARE(pressExport({QStringLiteral("Sì")}), (QStringList{kAskToExport, kCannotExport}));
    // The failure box has no icon and only an OK button.
    QCOMPARE(m_boxes.at(1).icon, QMessageBox::NoIcon);
    QCOMPARE(m_boxes.at(1).buttons, QStringList{QStringLiteral("OK")});
    QTRY_VERIFY(!m_window);
}

void TestRtfWindow::wordProcessorShowsEveryFieldAsTyped()
{
    const QString office = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (office.isEmpty())
        QSKIP("LibreOffice is not installed: the document cannot be converted to text");
    fillRecipe();
    openWindow(m_dir->path());
    QCOMPARE(pressExport({QStringLiteral("Sì"), QStringLiteral("No")}), (QStringList{kAskToExport, kExported}));

    // A throwaway profile keeps LibreOffice away from the user's own settings.
    QTemporaryDir profile;
    QProcess convert;
    convert.setWorkingDirectory(m_dir->path());
    convert.start(office,
                  {QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(profile.path()).toString(),
                   QStringLiteral("--headless"), QStringLiteral("--convert-to"),
                   QStringLiteral("txt:Text (encoded):UTF8"), QStringLiteral("--outdir"), m_dir->path(),
                   documentPath()});
    // Waits up to two minutes for the conversion.
    QVERIFY(convert.waitForFinished(120000));
    // The converter names its output after the input, with a txt extension, in the given outdir.
    const QString text = QString::fromUtf8(readFile(m_dir->filePath(QStringLiteral("Scheda_Ricetta.txt"))));
    // Splitting on an optional carriage return accepts either line ending.
    const QStringList lines = text.split(QRegularExpression(QStringLiteral("\r?\n")));
    // On failure the whole converted text is printed.
    QVERIFY2(lines.contains(QStringLiteral("SCHEDA RICETTA DI CUCINA")), qPrintable(text));
    // The reader must show literal braces and a backslash, so the escapes in the file are read
    // back as plain text.
    QVERIFY(lines.contains(QStringLiteral("Nome pietanza: Torta {della nonna} \\ speciale")));
    QVERIFY(lines.contains(QStringLiteral("Ingredienti: farina")));
    QVERIFY(lines.contains(QStringLiteral("zucchero")));
    QVERIFY(lines.contains(QStringLiteral("uova")));
    QVERIFY(lines.contains(QStringLiteral("Cuocere a 180°.")));
    // The label reads Nazionalità although the field is named Nazionalita.
    QVERIFY(lines.contains(QStringLiteral("Nazionalità: Italiana")));
    QVERIFY(lines.contains(QStringLiteral("Note: Più buona il giorno dopo")));
}

QTEST_MAIN(TestRtfWindow)
#include "tst_rtfwindow.moc"
