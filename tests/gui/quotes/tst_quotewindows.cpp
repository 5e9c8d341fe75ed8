/*
 * Drives three quote windows, each test in a fresh temporary folder. The year launcher checks the
 * typed year and hands the matching .pre archive to the quote workspace. The numbering dialog
 * reads its starting number from Numerazione.ini and stores it there, and the logo dialog shows a
 * picture and stores it as Logo.bmp. ModalWatcher collects the message boxes each window raises
 * and answers modal dialogs through onDialog, while child looks controls up by object name. Tests
 * that check the focus first make the window active through activate.
 */
#include "archivetesthelpers.h"
#include "modalwatcher.h"
#include "windowlookup.h"
#include "gui/quotes/logodialog.h"
#include "gui/quotes/numberingdialog.h"
#include "gui/quotes/quoteworkspace.h"
#include "gui/quotes/yearwindow.h"
#include "core/records/inifile.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {

// The one warning for every text that is not a four-digit year, whatever the text.
const QString kYearWarning = QStringLiteral("Attenzione: indicare l'anno solare utilizzando quattro cifre.");

// Focus checks need an active window; a failure here returns only from this helper, and the
// calling test goes on with the failure already recorded.
void activate(QWidget *window)
{
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
}

// Compares each pixel with opaque white, so any other colour or alpha fails; an image with no
// pixels counts as all white.
bool isAllWhite(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) != QColor(Qt::white))
                return false;
    return true;
}

} // namespace

class TestQuoteWindows final : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void yearWindowProposesTheCurrentYear();
    void yearKeys_data();
    void yearKeys();
    void yearMustHaveFourCharacters_data();
    void yearMustHaveFourCharacters();
    void pastingIntoTheYearKeepsOnlyAYear();
    void apriHandsTheYearToTheWorkspace();
    void eachYearOpenedIsTheArchiveTheWorkspaceWorksOn();
    void leavingWithoutAYearReturnsToTheLauncher();

    void numberingLeaveField_data();
    void numberingLeaveField();
    void numberingShowsAndStoresTheStart();
    void numberingWithoutTagWritesNothing();
    void numberingHandEditedStart_data();
    void numberingHandEditedStart();
    void numberingUnwritableIniStaysOpen();

    void logoKeepsThePictureSize();
    void logoBlankIsTwoByTwoWhite();
    void logoTransparencyIsStoredWhite();
    void logoUnreadablePicturesShowTheDefault();
    void logoBrowseUsesTheFileDialog();
    void logoCancelLeavesTheFile();

private:
    QString path(const QString &name) const { return m_dir->filePath(name); }

    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestQuoteWindows::init()
{
    // A new folder for each test, so Numerazione.ini, Logo.bmp and the .pre archives never carry
    // over.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestQuoteWindows::yearWindowProposesTheCurrentYear()
{
    TfrmPreventivi workspace(m_dir->path());
    // The launcher is given the workspace that it hands each opened year to.
    TfrmMenuPreventivi window(m_dir->path(), &workspace);
    QCOMPARE(window.objectName(), QStringLiteral("TfrmMenuPreventivi"));
    QCOMPARE(window.windowTitle(), QStringLiteral(" Tavolenza - Emissione preventivi"));
    auto *year = child<QLineEdit>(&window, "txtAnnoPreventivi");
    // The four-character limit is also what cuts the typed 202512 to 2025 in yearKeys.
    QCOMPARE(year->maxLength(), 4);
    for (const char *name : {"btnApriPreventivi", "lnkWeb", "imgEmail", "imgGuida", "imgEsci"})
        QVERIFY2(child(&window, name), name);
    QCOMPARE(child<QLabel>(&window, "lnkWeb")->text(), QStringLiteral("Imposta logo Ditta"));

    activate(&window);
    const QString thisYear = QString::number(QDate::currentDate().year());
    QCOMPARE(year->text(), thisYear);
    QCOMPARE(child<QLabel>(&window, "lblMemory")->text(), QStringLiteral("avvio"));
    // The year field takes the focus as soon as the window is active.
    QCOMPARE(QApplication::focusWidget(), year);

    // Every return to the window proposes the current year again.
    year->setText(QStringLiteral("1999"));
    // Hiding the window and showing it again is enough to reset the field to the current year.
    window.hide();
    activate(&window);
    QCOMPARE(year->text(), thisYear);
}

void TestQuoteWindows::yearKeys_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    QTest::newRow("digits") << QStringLiteral("2024") << QStringLiteral("2024");
    // Only digits get through the key filter: from 2a0-2.b4 it keeps 2, 0, 2 and 4.
    QTest::newRow("letters and signs are swallowed") << QStringLiteral("2a0-2.b4") << QStringLiteral("2024");
    QTest::newRow("no comma either") << QStringLiteral("20,25") << QStringLiteral("2025");
    // The fifth and sixth digits are refused by the four-character limit.
    QTest::newRow("at most four") << QStringLiteral("202512") << QStringLiteral("2025");
}

void TestQuoteWindows::yearKeys()
{
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    TfrmPreventivi workspace(m_dir->path());
    TfrmMenuPreventivi window(m_dir->path(), &workspace);
    activate(&window);
    // Cleared first, since the window proposes the current year when it is activated.
    auto *year = child<QLineEdit>(&window, "txtAnnoPreventivi");
    year->clear();
    QTest::keyClicks(year, typed);
    QCOMPARE(year->text(), expected);
    // Backspace still works with the filter in place.
    QTest::keyClick(year, Qt::Key_Backspace);
    QCOMPARE(year->text(), expected.chopped(1));

    // Return moves the focus on to the open button.
    QTest::keyClick(year, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), child(&window, "btnApriPreventivi"));
}

void TestQuoteWindows::yearMustHaveFourCharacters_data()
{
    QTest::addColumn<QString>("year");
    QTest::newRow("three digits") << QStringLiteral("202");
    QTest::newRow("empty") << QString();
    // Texts of four characters that are no year: each would name a file, or reach out of the folder.
    QTest::newRow("a path") << QStringLiteral("../x");
    QTest::newRow("a root") << QStringLiteral("/tmp");
    QTest::newRow("blanks") << QStringLiteral(" 24 ");
    QTest::newRow("a letter O") << QStringLiteral("2O24");
    // Four full-width digits count as no year.
    QTest::newRow("wide digits") << QStringLiteral("２０２４");
}

void TestQuoteWindows::yearMustHaveFourCharacters()
{
    QFETCH(QString, year);
    TfrmPreventivi workspace(m_dir->path());
    TfrmMenuPreventivi window(m_dir->path(), &workspace);
    // Counts yearOpened, which must never fire for a refused year.
    QSignalSpy opened(&window, &TfrmMenuPreventivi::yearOpened);
    activate(&window);
    auto *edit = child<QLineEdit>(&window, "txtAnnoPreventivi");
    edit->setText(year);

    // Watches only from just before the click, so only the refusal box is counted.
    ModalWatcher watcher;
    child<QPushButton>(&window, "btnApriPreventivi")->click();
    QCOMPARE(watcher.texts(), QStringList{kYearWarning});
    QCOMPARE(watcher.boxes().first().icon, QMessageBox::Warning);
    QVERIFY(window.isVisible());
    QCOMPARE(opened.count(), 0);
    // The workspace takes no archive path from a refused year.
    QCOMPARE(workspace.archivePath(), QString());
    QCOMPARE(window.focusWidget(), edit);
    // Nothing at all is created in the folder, neither a file nor a folder named after the text.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

// Pasting goes round the key filter: what is no digit never enters the field.
void TestQuoteWindows::pastingIntoTheYearKeepsOnlyAYear()
{
    TfrmPreventivi workspace(m_dir->path());
    TfrmMenuPreventivi window(m_dir->path(), &workspace);
    activate(&window);
    auto *edit = child<QLineEdit>(&window, "txtAnnoPreventivi");
    // Each pasted text holds at least one non-digit and is dropped whole: pasting 20/4 leaves the
    // field empty rather than holding 204.
    for (const QString &pasted : {QStringLiteral("../x"), QStringLiteral("20/4"), QStringLiteral("２０２４")}) {
        edit->clear();
        QGuiApplication::clipboard()->setText(pasted);
        edit->paste();
        QCOMPARE(edit->text(), QString());
    }
    // A plain four-digit year pastes as it is.
    QGuiApplication::clipboard()->setText(QStringLiteral("2026"));
    edit->paste();
    QCOMPARE(edit->text(), QStringLiteral("2026"));
}

void TestQuoteWindows::apriHandsTheYearToTheWorkspace()
{
    TfrmPreventivi workspace(m_dir->path());
    TfrmMenuPreventivi window(m_dir->path(), &workspace);
    QSignalSpy opened(&window, &TfrmMenuPreventivi::yearOpened);
    QSignalSpy toLauncher(&window, &TfrmMenuPreventivi::closedToLauncher);
    activate(&window);
    child<QLineEdit>(&window, "txtAnnoPreventivi")->setText(QStringLiteral("2025"));

    ModalWatcher watcher;
    child<QPushButton>(&window, "btnApriPreventivi")->click();
    QVERIFY(watcher.texts().isEmpty());
    // The archive is named after the year plus .pre, inside the folder the launcher was given.
    QCOMPARE(workspace.archivePath(), QDir(m_dir->path()).filePath(QStringLiteral("2025.pre")));
    QCOMPARE(child<QLabel>(&workspace, "lblFile")->text(), workspace.archivePath());
    QCOMPARE(workspace.windowTitle(), QStringLiteral(" Tavolenza - Emissione preventivi anno 2025"));
    QCOMPARE(child<QLabel>(&window, "lblMemory")->text(), QStringLiteral("preventivi"));
    // The launcher hides once the workspace has the year, and it does not signal a return to the
    // launcher.
    QVERIFY(!window.isVisible());
    QCOMPARE(opened.count(), 1);
    QCOMPARE(toLauncher.count(), 0);
    // Opening a year creates nothing yet.
    QVERIFY(!QFile::exists(workspace.archivePath()));
}

void TestQuoteWindows::eachYearOpenedIsTheArchiveTheWorkspaceWorksOn()
{
    TfrmPreventivi workspace(m_dir->path());
    TfrmMenuPreventivi window(m_dir->path(), &workspace);
    const QDir folder(m_dir->path());
    QStringList made; // the year archives navigation has created so far
    // 2025 comes back last, to check that reopening a year reuses its archive instead of adding
    // one.
    for (const char *year : {"2025", "2026", "2025"}) {
        activate(&window);
        child<QLineEdit>(&window, "txtAnnoPreventivi")->setText(QString::fromLatin1(year));
        child<QPushButton>(&window, "btnApriPreventivi")->click();
        const QString archive = folder.filePath(QString::fromLatin1(year) + QStringLiteral(".pre"));
        QCOMPARE(workspace.archivePath(), archive);
        QCOMPARE(child<QLabel>(&workspace, "lblFile")->text(), archive);

        // Navigation opens (and creates) the archive of the year just opened, and no other.
        ModalWatcher watcher;
        // Going to the last record of an empty archive creates the file and reports that it holds
        // no records.
        workspace.cmdUltimoClick();
        QCOMPARE(watcher.texts(), QStringList{QStringLiteral("L'archivio non contiene nessuna scheda.")});
        if (!made.contains(archive))
            made.append(archive);
        QStringList present;
        for (const QString &name : folder.entryList({QStringLiteral("*.pre")}, QDir::Files, QDir::Name))
            present.append(folder.filePath(name));
        // Both lists hold full paths in one folder, so sorting them as text matches the name order
        // entryList returns.
        made.sort();
        QCOMPARE(present, made);
    }
}

void TestQuoteWindows::leavingWithoutAYearReturnsToTheLauncher()
{
    TfrmPreventivi workspace(m_dir->path());
    TfrmMenuPreventivi window(m_dir->path(), &workspace);
    QSignalSpy opened(&window, &TfrmMenuPreventivi::yearOpened);
    QSignalSpy toLauncher(&window, &TfrmMenuPreventivi::closedToLauncher);

    // Leaving by the exit icon and by closing the window must both signal a return to the
    // launcher.
    for (bool byIcon : {true, false}) {
        activate(&window);
        if (byIcon)
            child<QToolButton>(&window, "imgEsci")->click();
        else
            window.close();
        QVERIFY(!window.isVisible());
    }
    QCOMPARE(toLauncher.count(), 2);
    QCOMPARE(opened.count(), 0);
    QCOMPARE(workspace.archivePath(), QString());
}

void TestQuoteWindows::numberingLeaveField_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    // Leaving the field turns its text into a whole number: empty or non-numeric text gives 1,
    // leading zeros go, 0 stays, and 2,5 rounds up to 3.
    QTest::newRow("empty") << QString() << QStringLiteral("1");
    QTest::newRow("leading zeros") << QStringLiteral("0012") << QStringLiteral("12");
    QTest::newRow("zero is a start") << QStringLiteral("0") << QStringLiteral("0");
    QTest::newRow("pasted decimal rounds half up") << QStringLiteral("2,5") << QStringLiteral("3");
    QTest::newRow("pasted text") << QStringLiteral("abc") << QStringLiteral("1");
}

void TestQuoteWindows::numberingLeaveField()
{
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    TfrmNumerazione dialog(m_dir->path());
    activate(&dialog);
    auto *start = child<QLineEdit>(&dialog, "txtInizio");
    // At most five characters can be typed, yet numberingHandEditedStart shows that a longer
    // stored value still gets through.
    QCOMPARE(start->maxLength(), 5);
    QCOMPARE(QApplication::focusWidget(), start);
    start->setText(typed);
    // Moving the focus away is what triggers the conversion checked next.
    child<QPushButton>(&dialog, "btnAnnulla")->setFocus();
    QCOMPARE(start->text(), expected);
}

void TestQuoteWindows::numberingShowsAndStoresTheStart()
{
    {
        TfrmNumerazione dialog(m_dir->path());
        // With the Preventivi caller, the start goes to the [Numerazione Preventivi] section, as
        // the file checks below show.
        dialog.setCaller({Caller::Window::Preventivi});
        activate(&dialog);
        auto *start = child<QLineEdit>(&dialog, "txtInizio");
        QCOMPARE(start->text(), QStringLiteral("1")); // nothing stored yet
        start->clear();
        // The filter drops the x and the point, leaving 50.
        QTest::keyClicks(start, QStringLiteral("5x0."));
        QCOMPARE(start->text(), QStringLiteral("50"));
        // Return moves the focus to Applica; the click below is what accepts the dialog.
        QTest::keyClick(start, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), child(&dialog, "btnApplica"));
        child<QPushButton>(&dialog, "btnApplica")->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }
    const QByteArray bytes = ArchiveTesting::fileBytes(path(QStringLiteral("Numerazione.ini")));
    QVERIFY2(bytes.startsWith("[Numerazione Preventivi]"), bytes.constData());
    QVERIFY2(bytes.contains("Inizio=50"), bytes.constData());

    // The next opening shows it; a hand-edited value is shown as it is.
    IniFile(path(QStringLiteral("Numerazione.ini")))
        .writeValue(QStringLiteral("Numerazione Preventivi"), QStringLiteral("Inizio"), QStringLiteral("1,5"));
    TfrmNumerazione again(m_dir->path());
    again.setCaller({Caller::Window::Preventivi});
    again.show();
    QCOMPARE(child<QLineEdit>(&again, "txtInizio")->text(), QStringLiteral("1,5"));
}

void TestQuoteWindows::numberingWithoutTagWritesNothing()
{
    // Applica is pressed with no caller set and Annulla with the caller set: both close the
    // dialog, and neither may create Numerazione.ini.
    for (const char *button : {"btnApplica", "btnAnnulla"}) {
        TfrmNumerazione dialog(m_dir->path());
        if (QByteArray(button) == "btnAnnulla")
            dialog.setCaller({Caller::Window::Preventivi});
        dialog.show();
        child<QLineEdit>(&dialog, "txtInizio")->setText(QStringLiteral("77"));
        child<QPushButton>(&dialog, button)->click();
        QVERIFY(!dialog.isVisible());
    }
    QVERIFY(!QFile::exists(path(QStringLiteral("Numerazione.ini"))));
}

void TestQuoteWindows::numberingHandEditedStart_data()
{
    QTest::addColumn<QString>("inFile");
    QTest::addColumn<QString>("stored");
    // The stored value is a whole number: 1,5 becomes 2 and 1234,6 becomes 1235.
    QTest::newRow("decimal") << QStringLiteral("1,5") << QStringLiteral("2");
    // Six digits, more than the field's limit of five, are stored unchanged.
    QTest::newRow("longer than can be typed") << QStringLiteral("123456") << QStringLiteral("123456");
    QTest::newRow("long decimal") << QStringLiteral("1234,6") << QStringLiteral("1235");
    // Text with no number in it stores the default 1.
    QTest::newRow("long text") << QStringLiteral("cinquanta") << QStringLiteral("1");
}

// A start edited by hand is shown as it is and becomes a whole number only when the field is left.
void TestQuoteWindows::numberingHandEditedStart()
{
    QFETCH(QString, inFile);
    QFETCH(QString, stored);
    const QString ini = path(QStringLiteral("Numerazione.ini"));
    IniFile(ini).writeValue(QStringLiteral("Numerazione Preventivi"), QStringLiteral("Inizio"), inFile);
    TfrmNumerazione dialog(m_dir->path());
    dialog.setCaller({Caller::Window::Preventivi});
    activate(&dialog);
    QCOMPARE(child<QLineEdit>(&dialog, "txtInizio")->text(), inFile);
    child<QPushButton>(&dialog, "btnApplica")->click();
    QCOMPARE(IniFile(ini).readValue(QStringLiteral("Numerazione Preventivi"), QStringLiteral("Inizio")), stored);
}

void TestQuoteWindows::numberingUnwritableIniStaysOpen()
{
    // A folder named Numerazione.ini makes the file neither readable nor writable.
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("Numerazione.ini")));
    TfrmNumerazione dialog(m_dir->path());
    dialog.setCaller({Caller::Window::Preventivi});
    activate(&dialog);
    QCOMPARE(child<QLineEdit>(&dialog, "txtInizio")->text(), QStringLiteral("1")); // unreadable reads empty
    ModalWatcher watcher;
    child<QPushButton>(&dialog, "btnApplica")->click();
    QCOMPARE(watcher.texts(),
             QStringList{QStringLiteral("Attenzione: non è stato possibile salvare il numero iniziale nel file "
                                        "\"Numerazione.ini\": al posto del file c'è una cartella.")});
    // A failure to save is critical; the dialog stays open and has not been accepted.
    QCOMPARE(watcher.boxes().first().icon, QMessageBox::Critical);
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
}

void TestQuoteWindows::logoKeepsThePictureSize()
{
    // A 1000 x 600 picture in the folder, larger than the picture area.
    QImage photo(1000, 600, QImage::Format_RGB32);
    photo.fill(QColor(200, 30, 30));
    QVERIFY(photo.save(path(QStringLiteral("foto.jpg")), "JPEG"));

    TfrmLogo dialog(m_dir->path());
    QCOMPARE(dialog.windowTitle(), QStringLiteral(" Impostazione logo"));
    dialog.show();
    QCOMPARE(dialog.picture().size(), QSize(297, 184)); // no Logo.bmp: the built-in logo
    dialog.loadPicture(path(QStringLiteral("foto.jpg")));
    // Shown reduced into the picture area, proportions kept.
    const QPixmap shown = child<QLabel>(&dialog, "imgLogo")->pixmap();
    // Reduced to a width of 297: 600 x 297 / 1000 = 178.2, so it is 178 rows high.
    QCOMPARE(shown.width(), 297);
    QCOMPARE(shown.height(), 178);

    child<QPushButton>(&dialog, "btnApplica")->click();
    const QString logo = path(QStringLiteral("Logo.bmp"));
    // Whatever the source format, Logo.bmp is written as a bitmap, which starts with BM.
    QVERIFY(ArchiveTesting::fileBytes(logo).startsWith("BM"));
    QImage stored;
    QVERIFY(stored.load(logo));
    // The stored logo keeps the full 1000 x 600, not the reduced size shown.
    QCOMPARE(stored.size(), QSize(1000, 600));

    TfrmLogo reopened(m_dir->path());
    reopened.show();
    // Reopening reads back the stored Logo.bmp at full size.
    QCOMPARE(reopened.picture().size(), QSize(1000, 600));
}

void TestQuoteWindows::logoBlankIsTwoByTwoWhite()
{
    TfrmLogo dialog(m_dir->path());
    dialog.show();
    // Clearing and then applying writes a blank Logo.bmp rather than leaving no file.
    child<QToolButton>(&dialog, "btnCancLogo")->click();
    child<QPushButton>(&dialog, "btnApplica")->click();
    QImage stored;
    QVERIFY(stored.load(path(QStringLiteral("Logo.bmp")), "BMP"));
    QCOMPARE(stored.size(), QSize(2, 2));
    QVERIFY(isAllWhite(stored));

    // The euro sign comes back with its button.
    TfrmLogo again(m_dir->path());
    again.show();
    // The blank file is read back as a 2 x 2 picture and is not replaced by the built-in one.
    QCOMPARE(again.picture().size(), QSize(2, 2));
    child<QToolButton>(&again, "imgEuro")->click();
    QCOMPARE(again.picture().size(), QSize(297, 184));
}

void TestQuoteWindows::logoTransparencyIsStoredWhite()
{
    // A transparent picture with one opaque red pixel in a corner.
    QImage picture(30, 20, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    picture.setPixelColor(0, 0, Qt::red);
    QVERIFY(picture.save(path(QStringLiteral("trasparente.png")), "PNG"));

    TfrmLogo dialog(m_dir->path());
    dialog.show();
    dialog.loadPicture(path(QStringLiteral("trasparente.png")));
    child<QPushButton>(&dialog, "btnApplica")->click();
    QImage stored;
    QVERIFY(stored.load(path(QStringLiteral("Logo.bmp")), "BMP"));
    QCOMPARE(stored.size(), QSize(30, 20));
    QCOMPARE(stored.pixelColor(0, 0), QColor(Qt::red));
    // The transparent middle is stored as white, while the red corner and the size are kept.
    QCOMPARE(stored.pixelColor(15, 10), QColor(Qt::white));
}

void TestQuoteWindows::logoUnreadablePicturesShowTheDefault()
{
    QFile damaged(path(QStringLiteral("Logo.bmp")));
    QVERIFY(damaged.open(QIODevice::WriteOnly));
    // Starts like a bitmap but carries no picture.
    damaged.write("BM this is not a bitmap at all");
    damaged.close();
    QFile jpeg(path(QStringLiteral("rotto.jpg")));
    QVERIFY(jpeg.open(QIODevice::WriteOnly));
    // A few header bytes followed by filler, so no picture can be read from it.
    jpeg.write(QByteArray("\xFF\xD8\xFF\xE0", 4) + QByteArray(40, 'x'));
    jpeg.close();

    TfrmLogo dialog(m_dir->path());
    dialog.show();
    const QImage builtIn = dialog.picture();
    // An unreadable Logo.bmp falls back to the built-in logo, which is not blank.
    QCOMPARE(builtIn.size(), QSize(297, 184));
    QVERIFY(!isAllWhite(builtIn));
    child<QToolButton>(&dialog, "btnCancLogo")->click();
    // After clearing, a broken or missing file brings back the built-in logo, neither the blank
    // nor an empty picture.
    dialog.loadPicture(path(QStringLiteral("rotto.jpg")));
    QCOMPARE(dialog.picture(), builtIn);
    dialog.loadPicture(path(QStringLiteral("manca.bmp")));
    QCOMPARE(dialog.picture(), builtIn);
}

void TestQuoteWindows::logoBrowseUsesTheFileDialog()
{
    QImage picture(120, 80, QImage::Format_RGB32);
    picture.fill(Qt::green);
    QVERIFY(picture.save(path(QStringLiteral("logo.bmp")), "BMP"));

    TfrmLogo dialog(m_dir->path());
    dialog.show();
    QString title;
    QStringList filterCaptions;
    ModalWatcher watcher;
    // Runs when the file dialog opens; it records the title and the filter captions, then picks
    // logo.bmp.
    watcher.onDialog = [&](QDialog *modal) {
        auto *files = qobject_cast<QFileDialog *>(modal);
        QVERIFY(files);
        title = files->windowTitle();
        // The combo is looked up by the name Qt's own file dialog gives it; if it is absent,
        // filterCaptions stays empty and the comparison below fails.
        if (auto *types = files->findChild<QComboBox *>(QStringLiteral("fileTypeCombo")))
            for (int i = 0; i < types->count(); ++i)
                filterCaptions.append(types->itemText(i));
        files->setDirectory(m_dir->path());
        // The last filter is the Bitmap one, which matches the file to pick.
        files->selectNameFilter(files->nameFilters().last());
        // The typed name is taken at once; selectFile() waits for the folder to be read.
        child<QLineEdit>(files, "fileNameEdit")->setText(path(QStringLiteral("logo.bmp")));
        modal->accept(); // QFileDialog::accept checks the chosen file
        if (modal->isVisible())
            modal->reject(); // refused: fail below rather than wait for ever
    };
    child<QPushButton>(&dialog, "btnSfoglia")->click();
    QCOMPARE(title, QStringLiteral("Selezionare il logo della Ditta in formato Jpeg o Bitmap."));
    QCOMPARE(filterCaptions,
             (QStringList{QStringLiteral("Immagine JPEG (*.jpg; *.jpeg)"), QStringLiteral("Immagine Bitmap (*.bmp)")}));
    // The picked 120 x 80 bitmap is now the picture.
    QCOMPARE(dialog.picture().size(), QSize(120, 80));

    // Cancelling the file dialog keeps the picture.
    watcher.onDialog = [](QDialog *modal) { modal->reject(); };
    child<QPushButton>(&dialog, "btnSfoglia")->click();
    QCOMPARE(dialog.picture().size(), QSize(120, 80));
}

void TestQuoteWindows::logoCancelLeavesTheFile()
{
    TfrmLogo dialog(m_dir->path());
    dialog.show();
    child<QToolButton>(&dialog, "btnCancLogo")->click();
    // Annulla after clearing writes nothing, so the folder still has no Logo.bmp.
    child<QPushButton>(&dialog, "btnAnnulla")->click();
    QVERIFY(!QFile::exists(path(QStringLiteral("Logo.bmp"))));
}

QTEST_MAIN(TestQuoteWindows)
#include "tst_quotewindows.moc"
