/*
 * Drives the attachments window TfrmAllegaCartella through ScriptedAttachments, which answers its
 * file dialog from a list of scripted choices and records what it would hand to the desktop. For
 * each test, init makes a FakeWorkspace holding an AttachedFiles record, plus a window owned by it
 * whose applied signal replaces that record. It also makes two fresh temporary folders: the
 * program folder, where the attachments folder goes, and another for the files being attached. A
 * test fills the record and calls start so the window copies it. It then clicks buttons and checks
 * the fields, the folder's files, the message boxes ModalWatcher saw and the record written back.
 */
#include "modalwatcher.h"
#include "gui/workspace/attachmentswindow.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>

// Lets Caller be a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(Caller)

namespace {

// Compared as exact text, including its \r\n\r\n line breaks.
const QString kOverwriteQuestion =
    QStringLiteral("Attenzione: nella cartella dei documenti allegati è presente un file con lo stesso nome.\r\n\r\n"
                   "Si vuole sovrascrivere il file esistente?");

// Builds a slot's object name: prefix "txtFile" and slot 2 give "txtFile02". The leading 0 is
// fixed, so only slots 1 to 9 get two digits.
QString numbered(const char *prefix, int slot)
{
    return QString::fromLatin1(prefix) + QStringLiteral("0%1").arg(slot);
}

// The file dialog and the desktop are replaced by a script and a record of what was handed over.
class ScriptedAttachments final : public TfrmAllegaCartella
{
public:
    using TfrmAllegaCartella::TfrmAllegaCartella;

    QStringList choices; // the next files the user picks; an empty entry cancels the dialog
    // Each command passed to openInShell, in order; an empty list means nothing reached the
    // desktop.
    QStringList opened;
    // Counts the file dialogs asked for, cancelled ones included.
    int dialogs = 0;

protected:
    QString chooseFile() override
    {
        ++dialogs;
        // Choices are used in order, and once none are left every further dialog counts as
        // cancelled.
        return choices.isEmpty() ? QString() : choices.takeFirst();
    }
    void openInShell(const QString &command) override { opened << command; }
};

// Stands in for the recipe or customer workspace: the attachments of its record, which the window
// receives when it opens and replaces when applied.
class FakeWorkspace final : public QWidget
{
public:
    // Read by start when the window opens, and replaced whole by the applied handler connected in
    // init.
    AttachedFiles attached;

    // Fills every slot, and a slot beyond the given lists gets an empty string from value(). So
    // set({"a.pdf"}, {}) leaves slots 2 and 3 and every description empty.
    void set(const QStringList &files, const QStringList &descriptions)
    {
        for (int slot = 0; slot < AttachedFiles::kSlotCount; ++slot) {
            attached.names[slot] = files.value(slot);
            attached.descriptions[slot] = descriptions.value(slot);
        }
    }
    // One entry per slot, in slot order, so empty slots appear as empty strings in the
    // comparisons.
    QStringList files() const { return {attached.names.begin(), attached.names.end()}; }
    QStringList descriptions() const { return {attached.descriptions.begin(), attached.descriptions.end()}; }
};

} // namespace

class TestAttachmentsWindow final : public QObject
{
    Q_OBJECT

private slots:
    // QTest runs init before and cleanup after each test function, so every test starts from empty
    // folders and a new window.
    void init();
    void cleanup();

    void openingCopiesTheTrimmedLabels();
    void openRunsModallyAndIsDestroyed();
    void attachingANewFileCopiesItWithoutAQuestion();
    void attachingTheSameNameAsks_data();
    void attachingTheSameNameAsks();
    void choosingTheStoredFileItselfOnlyNamesIt();
    void cancellingTheDialogChangesNothing();
    void removingANameThenApplyingEmptiesTheLabel();
    void applyWritesBackOnlyForItsOpeners_data();
    void applyWritesBackOnlyForItsOpeners();
    void annullaAfterAttachingKeepsTheLabels();
    void apriHandsTheQuotedStoredPath();
    void apriRefusesUnsafeNames_data();
    void apriRefusesUnsafeNames();
    void folderThatCannotBeMadeIsReported();
    void aCopyThatFailsIsReportedAndNamesNothing();
    void namesTheRecordCannotKeepAreRefused_data();
    void namesTheRecordCannotKeepAreRefused();
    void linkInTheFolderIsNeverWrittenThrough();
    void enterInAFieldNeitherBrowsesNorCloses();
    void enterOnAFocusedButtonPressesIt();

private:
    QString folder() const { return m_programDir->filePath(QStringLiteral("Documenti_Allegati")); }
    QString makeSource(const QString &relativePath, const QByteArray &content) const;
    static QByteArray contentOf(const QString &path);
    QLineEdit *edit(const char *prefix, int slot) const
    {
        return m_window->findChild<QLineEdit *>(numbered(prefix, slot));
    }
    QAbstractButton *button(const QString &name) const { return m_window->findChild<QAbstractButton *>(name); }
    // Copies the record as it is at this moment, so tests call set before start. Ricette is the
    // default opener.
    void start(Caller caller = {Caller::Window::Ricette}) { m_window->startFor(caller, m_workspace->attached); }

    std::unique_ptr<QTemporaryDir> m_programDir;
    std::unique_ptr<QTemporaryDir> m_elsewhere;
    std::unique_ptr<FakeWorkspace> m_workspace;
    ScriptedAttachments *m_window = nullptr; // owned by the workspace
};

void TestAttachmentsWindow::init()
{
    m_programDir = std::make_unique<QTemporaryDir>();
    m_elsewhere = std::make_unique<QTemporaryDir>();
    QVERIFY(m_programDir->isValid() && m_elsewhere->isValid());
    m_workspace = std::make_unique<FakeWorkspace>();
    m_window = new ScriptedAttachments(m_programDir->path(), m_workspace.get());
    // The workspace is the connection's context, so the handler ends with it.
    connect(m_window, &TfrmAllegaCartella::applied, m_workspace.get(),
            [workspace = m_workspace.get()](const AttachedFiles &files) { workspace->attached = files; });
}

void TestAttachmentsWindow::cleanup()
{
    // The workspace goes first, taking the window with it, before the folders the window worked in
    // are removed.
    m_workspace.reset();
    m_programDir.reset();
    m_elsewhere.reset();
}

QString TestAttachmentsWindow::makeSource(const QString &relativePath, const QByteArray &content) const
{
    // relativePath may hold subfolders, which are made first. If the file cannot be written, the
    // path is still returned but no file is there.
    const QString path = m_elsewhere->filePath(relativePath);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(content);
    return path;
}

QByteArray TestAttachmentsWindow::contentOf(const QString &path)
{
    QFile file(path);
    // A missing file reads as "<missing>", which no expected content equals, rather than as empty
    // content.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void TestAttachmentsWindow::openingCopiesTheTrimmedLabels()
{
    // Spaces around names and descriptions are trimmed on opening. Slot 2 has a description but no
    // file, and slot 3 has a file but no description.
    m_workspace->set({QStringLiteral(" documento.pdf "), QString(), QStringLiteral("foto.jpg")},
                     {QStringLiteral("  carta d'identità "), QStringLiteral("senza file"), QString()});
    start({Caller::Window::Fornitori});
    QCOMPARE(m_window->findChild<QLabel *>(QStringLiteral("lblMemory"))->text(), QStringLiteral("fornitori"));
    QCOMPARE(edit("txtFile", 1)->text(), QStringLiteral("documento.pdf"));
    QCOMPARE(edit("txtDesc", 1)->text(), QStringLiteral("carta d'identità"));
    QCOMPARE(edit("txtDesc", 2)->text(), QStringLiteral("senza file"));
    QCOMPARE(edit("txtFile", 3)->text(), QStringLiteral("foto.jpg"));
    // Apri is enabled only on slots that name a file.
    const bool expectedApri[] = {true, false, true};
    for (int slot = 1; slot <= 3; ++slot)
        QCOMPARE(button(numbered("btnApri", slot))->isEnabled(), expectedApri[slot - 1]);
}

void TestAttachmentsWindow::openRunsModallyAndIsDestroyed()
{
    m_workspace->set({QStringLiteral("a.pdf")}, {QStringLiteral("uno")});
    QPointer<TfrmAllegaCartella> shown;
    QString shownName;
    ModalWatcher watcher;
    // The callback edits the description and clicks Applica while open() is still inside its modal
    // loop. Any other dialog is left alone.
    watcher.onDialog = [&](QDialog *dialog) {
        shown = qobject_cast<TfrmAllegaCartella *>(dialog);
        if (!shown)
            return;
        shownName = dialog->findChild<QLineEdit *>(QStringLiteral("txtFile01"))->text();
        dialog->findChild<QLineEdit *>(QStringLiteral("txtDesc01"))->setText(QStringLiteral("cambiata"));
        dialog->findChild<QPushButton *>(QStringLiteral("btnApplica"))->click();
    };
    const std::optional<AttachedFiles> applied = TfrmAllegaCartella::open(
        m_workspace.get(), m_programDir->path(), {Caller::Window::Ricette}, m_workspace->attached);
    QCOMPARE(shownName, QStringLiteral("a.pdf"));
    // The returned record carries the edited description together with the name it was opened
    // with.
    QVERIFY(applied);
    QCOMPARE(applied->descriptions[0], QStringLiteral("cambiata"));
    QCOMPARE(applied->names[0], QStringLiteral("a.pdf"));
    // The window is deleted later, so running the deferred deletions must leave the QPointer null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(shown.isNull());
}

void TestAttachmentsWindow::attachingANewFileCopiesItWithoutAQuestion()
{
    start();
    // The source sits in a subfolder, but only its file name is stored in the slot and used for
    // the copy.
    m_window->choices << makeSource(QStringLiteral("scansioni/ricetta nonna.pdf"), "PDF della nonna");
    ModalWatcher watcher;
    button(QStringLiteral("btnSfoglia02"))->click();
    // No message at all: the attachments folder did not exist yet, so there was no file of that
    // name to ask about.
    QCOMPARE(watcher.texts(), QStringList());
    QCOMPARE(edit("txtFile", 2)->text(), QStringLiteral("ricetta nonna.pdf"));
    QCOMPARE(contentOf(QDir(folder()).filePath(QStringLiteral("ricetta nonna.pdf"))), QByteArray("PDF della nonna"));
    QVERIFY(button(QStringLiteral("btnApri02"))->isEnabled());
    // The other slots are left as they were.
    QCOMPARE(edit("txtFile", 1)->text(), QString());
}

void TestAttachmentsWindow::attachingTheSameNameAsks_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QByteArray>("stored");
    QTest::newRow("Sì replaces") << QStringLiteral("Sì") << QByteArray("nuovo");
    QTest::newRow("No keeps") << QStringLiteral("No") << QByteArray("vecchio");
}

void TestAttachmentsWindow::attachingTheSameNameAsks()
{
    QFETCH(QString, answer);
    QFETCH(QByteArray, stored);
    // A file of the same name is already stored, with the content vecchio.
    QVERIFY(QDir().mkpath(folder()));
    const QString target = QDir(folder()).filePath(QStringLiteral("menu.doc"));
    {
        QFile old(target);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("vecchio");
    }
    start();
    m_window->choices << makeSource(QStringLiteral("altra/menu.doc"), "nuovo");
    ModalWatcher watcher;
    // ModalWatcher presses the button with this text on the next message box.
    watcher.queueAnswer(answer);
    button(QStringLiteral("btnSfoglia01"))->click();
    QCOMPARE(watcher.texts(), QStringList{kOverwriteQuestion});
    // The question offers exactly Sì and No, in this order.
    QCOMPARE(watcher.boxes().first().buttons, (QStringList{QStringLiteral("Sì"), QStringLiteral("No")}));
    // Sì leaves the new content in place and No keeps the old; either way the slot names the file.
    QCOMPARE(contentOf(target), stored);
    QCOMPARE(edit("txtFile", 1)->text(), QStringLiteral("menu.doc"));
    // Only the one file is there: neither answer leads to a second copy under another name.
    QCOMPARE(QDir(folder()).entryList(QDir::Files), QStringList{QStringLiteral("menu.doc")});
}

void TestAttachmentsWindow::choosingTheStoredFileItselfOnlyNamesIt()
{
    QVERIFY(QDir().mkpath(folder()));
    const QString stored = QDir(folder()).filePath(QStringLiteral("listino.xls"));
    {
        QFile file(stored);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("listino");
    }
    start();
    // The chosen file is the stored one, so source and target are the same path. There is no
    // question, and the content is left alone.
    m_window->choices << stored;
    ModalWatcher watcher;
    button(QStringLiteral("btnSfoglia03"))->click();
    QCOMPARE(watcher.texts(), QStringList());
    QCOMPARE(edit("txtFile", 3)->text(), QStringLiteral("listino.xls"));
    QCOMPARE(contentOf(stored), QByteArray("listino"));
}

void TestAttachmentsWindow::cancellingTheDialogChangesNothing()
{
    m_workspace->set({QStringLiteral("gia.pdf")}, {QStringLiteral("descrizione")});
    start();
    // An empty choice cancels the dialog.
    m_window->choices << QString();
    ModalWatcher watcher;
    button(QStringLiteral("btnSfoglia01"))->click();
    QCOMPARE(m_window->dialogs, 1);
    QCOMPARE(watcher.texts(), QStringList());
    QCOMPARE(edit("txtFile", 1)->text(), QStringLiteral("gia.pdf"));
    QCOMPARE(edit("txtDesc", 1)->text(), QStringLiteral("descrizione"));
    // Cancelling does not even create the attachments folder.
    QVERIFY(!QFileInfo::exists(folder()));
}

void TestAttachmentsWindow::removingANameThenApplyingEmptiesTheLabel()
{
    QVERIFY(QDir().mkpath(folder()));
    const QString stored = QDir(folder()).filePath(QStringLiteral("vecchio.pdf"));
    QVERIFY(QFile(stored).open(QIODevice::WriteOnly));
    m_workspace->set({QStringLiteral("vecchio.pdf"), QStringLiteral("b.pdf")},
                     {QStringLiteral("uno"), QStringLiteral("due")});
    start();
    // Clearing a slot's name disables its Apri button at once.
    button(QStringLiteral("imgCancella01"))->click();
    QCOMPARE(edit("txtFile", 1)->text(), QString());
    QVERIFY(!button(QStringLiteral("btnApri01"))->isEnabled());

    button(QStringLiteral("btnApplica"))->click();
    QCOMPARE(m_window->result(), int(QDialog::Accepted));
    // Applying writes back the emptied name while its description stays; slot 3 stays empty.
    QCOMPARE(m_workspace->files(), (QStringList{QString(), QStringLiteral("b.pdf"), QString()}));
    QCOMPARE(m_workspace->descriptions(), (QStringList{QStringLiteral("uno"), QStringLiteral("due"), QString()}));
    // The stored file is still on disk: clearing a slot only drops its name.
    QVERIFY(QFileInfo::exists(stored));
}

void TestAttachmentsWindow::applyWritesBackOnlyForItsOpeners_data()
{
    // Only the recipe and customer openers receive the record. For Menu and a default Caller,
    // Applica leaves the record alone and the window stays open.
    QTest::addColumn<Caller>("caller");
    QTest::addColumn<bool>("writes");
    QTest::newRow("ricette") << Caller{Caller::Window::Ricette} << true;
    QTest::newRow("fornitori") << Caller{Caller::Window::Fornitori} << true;
    QTest::newRow("menu") << Caller{Caller::Window::Menu} << false;
    QTest::newRow("no caller") << Caller{} << false;
}

void TestAttachmentsWindow::applyWritesBackOnlyForItsOpeners()
{
    QFETCH(Caller, caller);
    QFETCH(bool, writes);
    m_workspace->set({QStringLiteral("a.pdf")}, {QStringLiteral("uno")});
    start(caller);
    // Shown so that isVisible tells whether Applica closed it.
    m_window->show();
    edit("txtDesc", 1)->setText(QStringLiteral("  prima pagina  "));
    // Trimmed of codes 32 and below only: a non-breaking space is part of the text.
    edit("txtDesc", 3)->setText(QStringLiteral("\u00A0terza\t"));

    button(QStringLiteral("btnApplica"))->click();
    if (writes) {
        QCOMPARE(m_workspace->descriptions(),
                 (QStringList{QStringLiteral("prima pagina"), QString(), QStringLiteral("\u00A0terza")}));
        QCOMPARE(m_workspace->files(), (QStringList{QStringLiteral("a.pdf"), QString(), QString()}));
        QVERIFY(!m_window->isVisible());
    } else {
        QCOMPARE(m_workspace->descriptions(), (QStringList{QStringLiteral("uno"), QString(), QString()}));
        QVERIFY(m_window->isVisible());
    }
}

void TestAttachmentsWindow::annullaAfterAttachingKeepsTheLabels()
{
    m_workspace->set({QStringLiteral("a.pdf")}, {QStringLiteral("uno")});
    start();
    // Browsing slot 3 copies the file into the folder at once, before any apply.
    m_window->choices << makeSource(QStringLiteral("nuovo.txt"), "testo");
    button(QStringLiteral("btnSfoglia03"))->click();
    edit("txtDesc", 1)->setText(QStringLiteral("cambiata"));

    button(QStringLiteral("btnAnnulla"))->click();
    // Annulla rejects, and the record keeps its old name and description. The copy made while
    // browsing stays in the folder.
    QCOMPARE(m_window->result(), int(QDialog::Rejected));
    QCOMPARE(m_workspace->files(), (QStringList{QStringLiteral("a.pdf"), QString(), QString()}));
    QCOMPARE(m_workspace->descriptions(), (QStringList{QStringLiteral("uno"), QString(), QString()}));
    QCOMPARE(contentOf(QDir(folder()).filePath(QStringLiteral("nuovo.txt"))), QByteArray("testo"));
}

void TestAttachmentsWindow::apriHandsTheQuotedStoredPath()
{
    // The file need not exist: the desktop reports a missing file, not the program.
    m_workspace->set({QString(), QStringLiteral(" menu di Natale.pdf ")}, {});
    start();
    m_window->show();
    button(QStringLiteral("btnApri02"))->click();
    // The slot's name is trimmed, joined to the attachments folder, given native separators and
    // wrapped in double quotes. The window stays open afterwards.
    const QString expected = QDir::toNativeSeparators(folder() + QStringLiteral("/menu di Natale.pdf"));
    QCOMPARE(m_window->opened, QStringList{QLatin1Char('"') + expected + QLatin1Char('"')});
    QVERIFY(m_window->isVisible());
}

void TestAttachmentsWindow::apriRefusesUnsafeNames_data()
{
    QTest::addColumn<QString>("name");
    // Each name points outside the attachments folder or into a subfolder of it, with either kind
    // of separator.
    QTest::newRow("parent") << QStringLiteral("..");
    QTest::newRow("climbing") << QStringLiteral("../Menu.pro");
    QTest::newRow("subfolder") << QStringLiteral("a/b");
    QTest::newRow("backslash") << QStringLiteral("..\\..\\x");
    QTest::newRow("absolute") << QStringLiteral("/etc/passwd");
}

void TestAttachmentsWindow::apriRefusesUnsafeNames()
{
    QFETCH(QString, name);
    m_workspace->set({name}, {});
    start();
    // Apri is enabled because the slot names something, yet clicking it must hand nothing over.
    QVERIFY(button(QStringLiteral("btnApri01"))->isEnabled());
    button(QStringLiteral("btnApri01"))->click();
    QCOMPARE(m_window->opened, QStringList());
}

void TestAttachmentsWindow::folderThatCannotBeMadeIsReported()
{
    // A plain file where the folder should be.
    QVERIFY(QFile(folder()).open(QIODevice::WriteOnly));
    start();
    m_window->choices << makeSource(QStringLiteral("ricetta.pdf"), "pdf");
    ModalWatcher watcher;
    // With a plain file where the folder goes, the copy is refused with a warning and the slot
    // stays empty.
    button(QStringLiteral("btnSfoglia01"))->click();
    QCOMPARE(
        watcher.texts(),
        QStringList{QStringLiteral("Attenzione: non è stato possibile copiare il file nella cartella dei documenti "
                                   "allegati: la cartella \"Documenti_Allegati\" non si può creare.\n\r\n\rIl file "
                                   "non è stato allegato.")});
    QCOMPARE(watcher.boxes().first().icon, QMessageBox::Warning);
    QCOMPARE(edit("txtFile", 1)->text(), QString());
    // The plain file is left as it was.
    QVERIFY(QFileInfo(folder()).isFile());
}

// The slot would name a file that is not in the folder: it keeps what it named before.
void TestAttachmentsWindow::aCopyThatFailsIsReportedAndNamesNothing()
{
    m_workspace->set({QStringLiteral("gia.pdf")}, {});
    start();
    // A path under the source folder where no file was made, so the chosen file cannot be read.
    m_window->choices << m_elsewhere->filePath(QStringLiteral("sparito nel frattempo.pdf"));
    ModalWatcher watcher;
    button(QStringLiteral("btnSfoglia01"))->click();
    QCOMPARE(
        watcher.texts(),
        QStringList{QStringLiteral("Attenzione: non è stato possibile copiare il file nella cartella dei documenti "
                                   "allegati: il file scelto non si può leggere.\n\r\n\rIl file non è stato "
                                   "allegato.")});
    QCOMPARE(edit("txtFile", 1)->text(), QStringLiteral("gia.pdf"));
    // No file, hidden ones included, is left in the folder.
    QCOMPARE(QDir(folder()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

void TestAttachmentsWindow::namesTheRecordCannotKeepAreRefused_data()
{
    // These warnings use \n\r\n\r, the opposite order to the overwrite question's \r\n\r\n. Both
    // are compared as exact text.
    const QString tryAgain = QStringLiteral("\n\r\n\rRinominare il file e allegarlo di nuovo.");
    const QString controlCharacter =
        QStringLiteral("Attenzione: il nome del file contiene un a capo, una tabulazione o un altro carattere di "
                       "controllo, che la scheda non può conservare.")
        + tryAgain;
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("warning");
    QTest::newRow("line break") << QStringLiteral("menu\ndel giorno.pdf") << controlCharacter;
    QTest::newRow("tab") << QStringLiteral("menu\tdel giorno.pdf") << controlCharacter;
    QTest::newRow("outside the code page")
        << QStringLiteral("Ελληνικά.pdf")
        << QStringLiteral("Attenzione: il nome del file contiene caratteri che la scheda non può conservare (sono "
                          "ammesse le lettere dell'alfabeto latino, anche accentate, le cifre e i simboli più comuni).")
            + tryAgain;
    // 251 letters plus ".pdf" make 255 characters, over the 250 the message names.
    QTest::newRow("255 characters")
        << QString(251, QLatin1Char('m')) + QStringLiteral(".pdf")
        << QStringLiteral("Attenzione: il nome del file supera i 250 caratteri che la scheda può conservare.")
            + tryAgain;
}

void TestAttachmentsWindow::namesTheRecordCannotKeepAreRefused()
{
    QFETCH(QString, name);
    QFETCH(QString, warning);
    m_workspace->set({QStringLiteral("gia.pdf")}, {QStringLiteral("descrizione")});
    start();
    const QString source = makeSource(name, "contenuto");
    // The file must really exist under that name, so the refusal comes from the name itself and
    // not from a failed read.
    QVERIFY(QFile::exists(source));
    m_window->choices << source;
    ModalWatcher watcher;
    button(QStringLiteral("btnSfoglia01"))->click();
    QCOMPARE(watcher.texts(), QStringList{warning});
    QCOMPARE(watcher.boxes().first().icon, QMessageBox::Warning);
    QCOMPARE(edit("txtFile", 1)->text(), QStringLiteral("gia.pdf"));
    // Nothing is copied, and applying afterwards keeps the name the slot had before.
    QCOMPARE(QDir(folder()).entryList(QDir::Files | QDir::Hidden), QStringList());
    button(QStringLiteral("btnApplica"))->click();
    QCOMPARE(m_workspace->files().first(), QStringLiteral("gia.pdf"));
}

void TestAttachmentsWindow::linkInTheFolderIsNeverWrittenThrough()
{
    QVERIFY(QDir().mkpath(folder()));
    // A file outside the attachments folder. A link to it is placed in the folder under the name
    // about to be attached.
    const QString victim = m_programDir->filePath(QStringLiteral("Menu.pro"));
    {
        QFile file(victim);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("archivio");
    }
    QVERIFY(QFile::link(victim, QDir(folder()).filePath(QStringLiteral("listino.pdf"))));
    start();
    m_window->choices << makeSource(QStringLiteral("listino.pdf"), "sovrascritto");
    ModalWatcher watcher;
    // Sì is queued in case the window asks whether to overwrite the linked name.
    watcher.queueAnswer(QStringLiteral("Sì"));
    button(QStringLiteral("btnSfoglia01"))->click();
    // The file behind the link keeps its content even with Sì answered.
    QCOMPARE(contentOf(victim), QByteArray("archivio"));
    button(QStringLiteral("btnApri01"))->click();
    // Apri on slot 1 hands nothing to the desktop either.
    QCOMPARE(m_window->opened, QStringList());
}

// No button of this window is a default one: Enter typed in a field must not browse or close.
void TestAttachmentsWindow::enterInAFieldNeitherBrowsesNorCloses()
{
    m_workspace->set({QStringLiteral("a.pdf")}, {QStringLiteral("uno")});
    start();
    m_window->show();
    // Key clicks reach the focused field only once the window is active.
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    for (const char *prefix : {"txtFile", "txtDesc"}) {
        for (int slot = 1; slot <= 3; ++slot) {
            edit(prefix, slot)->setFocus();
            // Both the main Return key and the keypad Enter are tried in every field.
            QTest::keyClick(edit(prefix, slot), Qt::Key_Return);
            QTest::keyClick(edit(prefix, slot), Qt::Key_Enter);
        }
    }
    // No file dialog was opened, the window did not close, nothing was handed over and the record
    // was not written back.
    QCOMPARE(m_window->dialogs, 0);
    QVERIFY(m_window->isVisible());
    QCOMPARE(m_window->opened, QStringList());
    QCOMPARE(m_workspace->descriptions().first(), QStringLiteral("uno"));
}

void TestAttachmentsWindow::enterOnAFocusedButtonPressesIt()
{
    start();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    // An empty choice, so pressing Sfoglia opens the dialog and cancels it at once.
    m_window->choices << QString();
    button(QStringLiteral("btnSfoglia02"))->setFocus();
    QTest::keyClick(button(QStringLiteral("btnSfoglia02")), Qt::Key_Return);
    QCOMPARE(m_window->dialogs, 1);

    edit("txtDesc", 2)->setText(QStringLiteral("due"));
    button(QStringLiteral("btnApplica"))->setFocus();
    // Return on the focused Applica presses it: the window closes and the description reaches the
    // record.
    QTest::keyClick(button(QStringLiteral("btnApplica")), Qt::Key_Return);
    QVERIFY(!m_window->isVisible());
    QCOMPARE(m_workspace->descriptions().at(1), QStringLiteral("due"));
}

QTEST_MAIN(TestAttachmentsWindow)
#include "tst_attachmentswindow.moc"
