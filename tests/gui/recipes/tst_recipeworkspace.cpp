/*
 * Tests the recipe archive window TfrmRicette under Qt Test. init gives each test, and each data
 * row, a new temporary folder and a window over it. cleanup restores the folder's owner
 * permissions before deleting it, since one test makes it read-only. Tests write archives straight
 * through TArchivio from records built by recipe(), then show the window and drive it by clicking
 * named buttons, typing keys or calling showRecord. Results are checked against the archive's
 * bytes, the photo files named after record numbers, and the message texts a ModalWatcher
 * collects. Modal dialogs are handled in onDialog callbacks, with later() deferring work until the
 * dialog's own loop runs.
 */
#include "archivetesthelpers.h"
#include "modalwatcher.h"
#include "textlist.h"
#include "windowlookup.h"

#include "core/recipes/allergenarchive.h"
#include "gui/recipes/allergenwindow.h"
#include "gui/recipes/coursepicker.h"
#include "core/recipes/recipeguide.h"
#include "core/recipes/reciperecord.h"
#include "gui/recipes/recipeworkspace.h"
#include "core/records/archive.h"

#include <QAbstractButton>
#include <QBuffer>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImageReader>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// Expected message texts, compared whole with what the window shows, so any change of wording in
// the window has to be matched here.
const QString kAppended = QStringLiteral("La scheda corrente è stata inserita in archivio.");
const QString kOverwritten =
    QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio.");
const QString kEmptyArchive = QStringLiteral("L'archivio non contiene nessuna scheda.");
const QString kDuplicateFirst = QStringLiteral(
    "Attenzione: la duplicazione di una scheda può avvenire soltanto dopo che questa è stata inserita in archivio.");
// The paragraph break is "\n\r" twice, not "\r\n", and it is compared literally.
const QString kDuplicated =
    QStringLiteral("E' ora possibile apportare le proprie modifiche alla scheda corrente.\n\r\n\r"
                   "Al termine premere Salva per inserire la scheda in archivio.");
const QString kNeedName =
    QStringLiteral("Attenzione: per salvare la scheda è necessario indicare il nome della ricetta.");
const QString kNeedCourse = QStringLiteral("Attenzione: per salvare la scheda è necessario indicare la portata.");
const QString kNeedDescription =
    QStringLiteral("Attenzione: per salvare la scheda è necessario indicare la descrizione da inserire nel menu.");
const QString kNoCourseChosen = QStringLiteral(
    "Attenzione: selezionare dall'elenco la portata da importare prima di premere il pulsante Importa dati.");
const QString kAccessFailure =
    QStringLiteral("Attenzione: il sistema non permette di accedere all'archivio.\n\r\n\r"
                   "Accertarsi di possedere i privilegi di scrittura nella cartella di installazione del programma.");

// Six record fields that the window keeps hidden (everyFieldHasItsControl) and that a duplicate
// leaves empty. recipe() fills each with its lowercased name plus the record number: for record 3,
// File02 holds "file023".
const QStringList kAttachmentFields = {QStringLiteral("File01"), QStringLiteral("File02"), QStringLiteral("File03"),
                                       QStringLiteral("Desc01"), QStringLiteral("Desc02"), QStringLiteral("Desc03")};

// Builds a record whose every field comes from `number`, so a test can tell which record is on
// screen: number 3 gives "Ricetta 3", price "13,50" and a ticked Segnalata.
Record recipe(int number)
{
    Record record(recipeLayout());
    record.setText(u"Nome", QStringLiteral("Ricetta %1").arg(number));
    record.setText(u"Portata", QStringLiteral("Primo piatto"));
    record.setText(u"Descrizione", QStringLiteral("Descrizione %1").arg(number));
    record.setText(u"Prezzo", QStringLiteral("1%1,50").arg(number));
    // Stored with CR LF; showingStartsANewRecord expects a plain "\n" in the editor, so the window
    // converts line ends when showing.
    record.setText(u"Ingredienti", QStringLiteral("farina\r\nuova"));
    // Odd numbers are ticked, so record 1 is always ticked; aFlagHoldingNeitherWordShowsUnticked
    // relies on that.
    record.setFlag(u"Segnalata", number % 2 == 1);
    for (const QString &field : kAttachmentFields)
        record.setText(field, QString(field.toLower() + QString::number(number)));
    return record;
}

// A picture nothing like the placeholder dish, so a comparison tells them apart.
QImage testPhoto()
{
    // Red with a blue rectangle; the rectangle spans 40..119 by 30..79, which takes in the centre
    // point (100, 60).
    QImage image(200, 120, QImage::Format_RGB32);
    image.fill(QColor(200, 20, 30));
    QPainter painter(&image);
    painter.fillRect(40, 30, 80, 50, QColor(20, 40, 220));
    return image;
}

// JPEG changes pixels a little; what matters is which picture it is.
bool samePicture(const QImage &a, const QImage &b)
{
    // Pictures of different sizes are never the same, so a scaled copy fails the comparison.
    if (a.isNull() || b.isNull() || a.size() != b.size())
        return false;
    // Both images are put in one 32-bit format so that each scanline can be read as an array of
    // QRgb.
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    qint64 difference = 0;
    for (int row = 0; row < x.height(); ++row) {
        const auto *p = reinterpret_cast<const QRgb *>(x.constScanLine(row));
        const auto *q = reinterpret_cast<const QRgb *>(y.constScanLine(row));
        for (int col = 0; col < x.width(); ++col) {
            difference += qAbs(qRed(p[col]) - qRed(q[col])) + qAbs(qGreen(p[col]) - qGreen(q[col]))
                + qAbs(qBlue(p[col]) - qBlue(q[col]));
        }
    }
    // Mean difference per channel under 6 out of 255. For a 200 x 120 picture the divisor is 3 *
    // 24000 = 72000, so the summed difference must stay below 432000. The division is integer, so
    // 431999 still passes.
    return difference / (3 * qint64(x.width()) * x.height()) < 6;
}

// Runs `action` once the dialog's own event loop is running, so that message boxes it opens are
// answered by the watcher.
void later(QDialog *dialog, std::function<void()> action)
{
    // The dialog is the context object: if the dialog is destroyed before the queued call runs,
    // the action is dropped.
    QMetaObject::invokeMethod(dialog, std::move(action), Qt::QueuedConnection);
}

void clickItem(QListWidget *list, const QString &text)
{
    // The match is exact, so "Caffè" must be given with its accent.
    const QList<QListWidgetItem *> found = list->findItems(text, Qt::MatchExactly);
    // On failure QVERIFY returns only from clickItem; the test is marked failed, but the caller
    // goes on.
    QVERIFY(!found.isEmpty());
    // visualItemRect is in viewport coordinates, which is why the click goes to the viewport
    // rather than the list itself.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found.first()).center());
}

} // namespace

// Each test slot uses its own window and folder, both created by init. Helpers reach widgets by
// object name, and write and read the archive in the same folder the window was given.
class TestRecipeWorkspace final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void everyFieldHasItsControl();
    void fieldLimits_data();
    void fieldLimits();
    void aFieldWithoutTerminatorIsShownWhole();
    void aFlagHoldingNeitherWordShowsUnticked();
    void showingStartsANewRecord();
    void storeNewAppendsAndWritesThePhoto_data();
    void storeNewAppendsAndWritesThePhoto();
    void overwriteKeepsTheNumber();
    void storeFormatsThePriceBeingTyped();
    void memoTextIsStoredAsTyped();
    void requiredFieldsAreCheckedInOrder_data();
    void requiredFieldsAreCheckedInOrder();
    void duplicateStoresACopyWithoutAttachments();
    void duplicateNeedsAStoredRecord();
    void tabWalksTheFieldsInOrder();
    void enterMovesAlongTheChain_data();
    void enterMovesAlongTheChain();
    void leavingThePriceNormalisesIt_data();
    void leavingThePriceNormalisesIt();
    void priceFieldSwallowsOtherKeys_data();
    void priceFieldSwallowsOtherKeys();
    void courseFieldKeys_data();
    void courseFieldKeys();
    void coursePickerNeedsASelection();
    void coursePickerPicksOnDoubleClickAndEnter_data();
    void coursePickerPicksOnDoubleClickAndEnter();
    void navigation_data();
    void navigation();
    void photoFileOnShowing_data();
    void photoFileOnShowing();
    void unwritablePhotoIsReportedAndStaysOnScreen();
    void aPhotoFileTheUserDidNotChangeIsNeverWrittenOver_data();
    void aPhotoFileTheUserDidNotChangeIsNeverWrittenOver();
    void aChangedPhotoReplacesTheFile();
    void cancelledPhotoGoesWithItsFile();
    void unreachableArchive_data();
    void unreachableArchive();
    void photoDialogs();
    void guideOpensWithItsTitleAndElevenParagraphs();
    void allergensAreDeclaredStoredShownAndDuplicated();
    void theAllergenDialogAsksForATickOrNone();

private:
    // Every file a test touches lives in the per-test folder, so tests cannot see each other's
    // archives or photos.
    QString path(const QString &name) const { return QDir(m_folder->path()).filePath(name); }
    // A recipe's photo file is named after its record number: record 5 uses "5.jpg".
    QString photoPath(int number) const { return path(QString::number(number) + QStringLiteral(".jpg")); }
    void writeArchive(int count);
    QByteArray recordBytes(int number) const;
    int recordCount() const;
    void showWindow();
    void click(const char *button);
    QLineEdit *line(const char *field) { return child<QLineEdit>(m_window.get(), QString::fromLatin1(field)); }
    void fillRequired();
    // Opens the allergen dialog, ticks the given allergens (none: "Nessun allergene"), types the
    // note and presses OK.
    void declareAllergens(const QList<int> &numbers, const QString &note);
    QString allergenLine() { return child<QLabel>(m_window.get(), QStringLiteral("lblAllergeni"))->text(); }

    // Held through unique_ptr so that init can replace the folder for each test, and cleanup can
    // delete the window before the folder.
    std::unique_ptr<QTemporaryDir> m_folder;
    // Built over m_folder's path, so it must be destroyed no later than the folder.
    std::unique_ptr<TfrmRicette> m_window;
};

void TestRecipeWorkspace::init()
{
    // A new folder for every test function and data row, so no archive survives from one row to
    // the next.
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
    // The window gets the folder path, and kRecipeArchiveName is the archive file that the tests
    // write and read in that folder.
    m_window = std::make_unique<TfrmRicette>(m_folder->path());
    m_window->resize(1366, 768);
}

void TestRecipeWorkspace::cleanup()
{
    // The window goes first, then the folder it was given.
    m_window.reset();
    // unreachableArchive drops write permission on the folder. Without this reset QTemporaryDir
    // could not remove the folder's contents.
    if (m_folder)
        QFile::setPermissions(m_folder->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    m_folder.reset();
}

void TestRecipeWorkspace::writeArchive(int count)
{
    // The archive object is local, so it is closed when the function returns, before the window
    // opens the same file.
    TArchivio archive(path(kRecipeArchiveName), recipeLayout().size());
    for (int number = 1; number <= count; ++number)
        archive.append(recipe(number).bytes());
}

QByteArray TestRecipeWorkspace::recordBytes(int number) const
{
    // Numbers are 1-based, as in showRecord and position(); recordBytes(5) is the fifth record.
    TArchivio archive(path(kRecipeArchiveName), recipeLayout().size());
    return archive.read(number);
}

int TestRecipeWorkspace::recordCount() const
{
    // Whole records only: a trailing partial record is not counted, and a missing file gives size
    // 0, hence 0.
    return int(QFileInfo(path(kRecipeArchiveName)).size() / recipeLayout().size());
}

void TestRecipeWorkspace::showWindow()
{
    m_window->show();
    m_window->activateWindow();
    // Key clicks go to the focus widget, so tests wait until the window is active. A failure
    // returns only from showWindow.
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
}

void TestRecipeWorkspace::click(const char *button)
{
    // QAbstractButton::click() emits clicked at once. A modal dialog opened by the handler runs
    // its loop inside this call, which is why every watcher is set up before click().
    child<QAbstractButton>(m_window.get(), QString::fromLatin1(button))->click();
}

void TestRecipeWorkspace::fillRequired()
{
    // The three fields the store requires, in the order requiredFieldsAreCheckedInOrder checks
    // them. txtPortata is read-only for the user but setText still fills it.
    line("txtNome")->setText(QStringLiteral("Risotto alla milanese"));
    line("txtPortata")->setText(QStringLiteral("Primo piatto"));
    line("txtDescrizione")->setText(QStringLiteral("Risotto allo zafferano"));
}

void TestRecipeWorkspace::everyFieldHasItsControl()
{
    QCOMPARE(m_window->objectName(), QStringLiteral("TfrmRicette"));
    QCOMPARE(m_window->windowTitle(), QStringLiteral(" Tavolenza - Archivio ricette"));
    // An empty list means every field of the recipe layout is bound to a control.
    QCOMPARE(m_window->binder().unboundFields(), QStringList());
    // The attachment fields have controls that stay hidden.
    for (const QString &field : kAttachmentFields)
        QVERIFY(m_window->binder().control(field)->isHidden());
    for (const char *name : {"imgFoto", "imgBianco", "panInfo", "lblPosizione", "impPortata", "btnCaricaFoto",
                             "btnAcquisisciFoto", "btnSalvaFoto", "btnCancFoto", "btnZoomFoto", "cmdTrova", "cmdFile",
                             "cmdStampa", "cmdWord", "cmdEsporta", "cmdSegnalate", "cmdGuida", "cmdEsci"})
        child<QWidget>(m_window.get(), QString::fromLatin1(name));
    QVERIFY(child<QLabel>(m_window.get(), QStringLiteral("imgBianco"))->isHidden());
    // The course cannot be typed; it comes from the course picker (see courseFieldKeys).
    QVERIFY(line("txtPortata")->isReadOnly());
}

// Row names are the edit names; each limit is the maxLength the edit must carry for a new record.
void TestRecipeWorkspace::fieldLimits_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("limit");
    // clang-format off
    const QList<QPair<const char *, int>> limits = {
        {"txtNome", 120},        {"txtPortata", 50},      {"txtNazionalita", 50}, {"txtDifficolta", 50},
        {"txtVino", 50},         {"txtTempo", 30},        {"txtCalorie", 30},     {"txtDescrizione", 250},
        {"txtPrezzo", 15},       {"txtFonte", 50},        {"txtServizio", 250},   {"txtNote", 250},
    };
    // clang-format on
    for (const auto &[field, limit] : limits)
        QTest::newRow(field) << QString::fromLatin1(field) << limit;
}

void TestRecipeWorkspace::fieldLimits()
{
    QFETCH(QString, field);
    QFETCH(int, limit);
    QCOMPARE(child<QLineEdit>(m_window.get(), field)->maxLength(), limit);
}

// A field whose bytes hold no terminator (written by another program, or damaged) is read whole,
// one character more than its edit lets the user type: the edit shows all of it.
void TestRecipeWorkspace::aFieldWithoutTerminatorIsShownWhole()
{
    // Record 1 is built normally, and then its Calorie bytes are damaged.
    Record record = recipe(1);
    QByteArray bytes = record.bytes();
    const Field &calories = recipeLayout().field(u"Calorie");
    // capacity + 1 bytes are overwritten, the terminator's place included, so the field has no end
    // inside it. With the 30-character limit checked in fieldLimits, that gives 31 'k's.
    bytes.replace(calories.offset, calories.capacity + 1, QByteArray(calories.capacity + 1, 'k'));
    {
        TArchivio archive(path(kRecipeArchiveName), recipeLayout().size());
        archive.append(bytes);
    }
    showWindow();
    QVERIFY(m_window->showRecord(1));
    QLineEdit *edit = line("txtCalorie");
    // QLineEdit::setText cuts text to maxLength, so showing 31 characters means the limit was
    // raised for this record.
    QCOMPARE(edit->text(), QString(31, QLatin1Char('k')));
    QTest::keyClick(edit, Qt::Key_End);
    // Typing at the end adds nothing, so the limit in force equals the shown length and no longer
    // the field's.
    QTest::keyClicks(edit, QStringLiteral("x"));
    QCOMPARE(edit->text(), QString(31, QLatin1Char('k')));

    // A new record brings the typing limit back.
    click("cmdNuovo");
    // Forty keys typed, thirty kept: the limit of a new record is the field's own again.
    QTest::keyClicks(edit, QString(40, QLatin1Char('c')));
    QCOMPARE(edit->text(), QString(30, QLatin1Char('c')));
}

// A flag damaged on file ("SI", blanks, bytes of another program) is not a tick, whatever the
// record shown before had.
void TestRecipeWorkspace::aFlagHoldingNeitherWordShowsUnticked()
{
    // Offset and capacity of the flag inside a record's bytes.
    const Field &flag = recipeLayout().field(u"Segnalata");
    {
        TArchivio archive(path(kRecipeArchiveName), recipeLayout().size());
        archive.append(recipe(1).bytes()); // ticked
        // Records 2 to 4 are copies of record 3, which recipe() ticks, with the flag replaced by a
        // damaged value. replace swaps capacity + 1 bytes for three, so the record keeps its
        // length only while the flag's capacity plus terminator is three.
        for (const QByteArray &damaged : {QByteArray("SI\0", 3), QByteArray("\xFF\xFF\xFF", 3), QByteArray(3, '\0')}) {
            QByteArray bytes = recipe(3).bytes();
            bytes.replace(flag.offset, flag.capacity + 1, damaged);
            archive.append(bytes);
        }
    }
    showWindow();
    auto *box = child<QCheckBox>(m_window.get(), QStringLiteral("chkSegnalata"));
    // Record 1 is shown before each damaged record so the box is ticked just before; a box left
    // untouched would stay ticked and fail the check.
    for (int number = 2; number <= 4; ++number) {
        QVERIFY(m_window->showRecord(1));
        QVERIFY(box->isChecked());
        QVERIFY(m_window->showRecord(number));
        QVERIFY2(!box->isChecked(), qPrintable(QStringLiteral("record %1").arg(number)));
    }
}

void TestRecipeWorkspace::showingStartsANewRecord()
{
    writeArchive(2);
    showWindow();
    // Shows a stored record and loads a photo, so that the reset after hide and show has something
    // to clear.
    QVERIFY(m_window->showRecord(1));
    QCOMPARE(line("txtNome")->text(), QStringLiteral("Ricetta 1"));
    QCOMPARE(child<QPlainTextEdit>(m_window.get(), QStringLiteral("txtIngredienti"))->toPlainText(),
             QStringLiteral("farina\nuova"));
    m_window->setPhoto(testPhoto());
    m_window->hide();
    m_window->show();

    // Position 0 stands for a record not yet in the archive.
    QCOMPARE(m_window->position(), 0);
    QCOMPARE(child<QLabel>(m_window.get(), QStringLiteral("lblPosizione"))->text(), QString());
    QCOMPARE(line("txtNome")->text(), QString());
    QCOMPARE(child<QPlainTextEdit>(m_window.get(), QStringLiteral("txtIngredienti"))->toPlainText(), QString());
    // A new record's price is "0,00", not empty.
    QCOMPARE(line("txtPrezzo")->text(), QStringLiteral("0,00"));
    QVERIFY(!child<QCheckBox>(m_window.get(), QStringLiteral("chkSegnalata"))->isChecked());
    for (const QString &field : kAttachmentFields)
        QCOMPARE(child<QLabel>(m_window.get(), QStringLiteral("lbl") + field)->text(), QString());
    QCOMPARE(m_window->photo(), m_window->placeholder());
    QCOMPARE(child<QLabel>(m_window.get(), QStringLiteral("panInfo"))->text(),
             QStringLiteral("Pronto per archiviare una nuova scheda..."));
    // The window is waited for again after the second show, since the focus check needs it active.
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    QCOMPARE(m_window->focusWidget(), line("txtNome"));
}

void TestRecipeWorkspace::storeNewAppendsAndWritesThePhoto_data()
{
    // The placeholder row checks that storing without a photo writes no photo file.
    QTest::addColumn<bool>("withPhoto");
    QTest::newRow("placeholder") << false;
    QTest::newRow("loaded photo") << true;
}

void TestRecipeWorkspace::storeNewAppendsAndWritesThePhoto()
{
    QFETCH(bool, withPhoto);
    // Four records already stored, so the new one must become record 5.
    writeArchive(4);
    showWindow();
    fillRequired();
    child<QCheckBox>(m_window.get(), QStringLiteral("chkSegnalata"))->setChecked(true);
    if (withPhoto)
        m_window->setPhoto(testPhoto());

    ModalWatcher messages;
    click("cmdSalva");

    // Exactly one message, an information box; no warning came first.
    QCOMPARE(messages.texts(), QStringList{kAppended});
    QCOMPARE(messages.boxes().first().icon, QMessageBox::Information);
    QCOMPARE(m_window->position(), 5);
    QCOMPARE(recordCount(), 5);
    const Record stored(recipeLayout(), recordBytes(5));
    QCOMPARE(stored.text(u"Nome"), QStringLiteral("Risotto alla milanese"));
    // A price left at a new record's "0,00" is stored as it stands.
    QCOMPARE(stored.text(u"Prezzo"), QStringLiteral("0,00"));
    // A ticked flag is stored as the word "Sì".
    QCOMPARE(stored.text(u"Segnalata"), QStringLiteral("Sì"));
    // The placeholder is no photo of the recipe's: no file is written for it.
    if (withPhoto)
        QVERIFY(samePicture(QImage(photoPath(5), "JPG"), testPhoto()));
    else
        QVERIFY(!QFile::exists(photoPath(5)));
}

void TestRecipeWorkspace::overwriteKeepsTheNumber()
{
    writeArchive(4);
    showWindow();
    // Record 3 is kept as it was, to show that overwriting record 2 leaves its neighbours' bytes
    // alone.
    const QByteArray third = recordBytes(3);
    QVERIFY(m_window->showRecord(2));
    line("txtNome")->setText(QStringLiteral("Ricetta cambiata"));

    ModalWatcher messages;
    click("cmdSalva");

    QCOMPARE(messages.texts(), QStringList{kOverwritten});
    QCOMPARE(m_window->position(), 2);
    QCOMPARE(recordCount(), 4);
    QCOMPARE(Record(recipeLayout(), recordBytes(2)).text(u"Nome"), QStringLiteral("Ricetta cambiata"));
    QCOMPARE(recordBytes(3), third);
    QVERIFY(!QFile::exists(photoPath(2))); // a recipe without a photo stays without
}

void TestRecipeWorkspace::storeFormatsThePriceBeingTyped()
{
    showWindow();
    fillRequired();
    QLineEdit *price = line("txtPrezzo");
    // QAbstractButton::click() does not take the focus, so the price keeps it through the store.
    // Any formatting therefore comes from storing, not from leaving the field.
    price->setFocus();
    price->clear();
    QTest::keyClicks(price, QStringLiteral("7,999"));

    ModalWatcher messages;
    click("cmdSalva");

    QCOMPARE(messages.texts(), QStringList{kAppended});
    // 7,999 rounds to 8,00, both in the edit and in the stored record.
    QCOMPARE(price->text(), QStringLiteral("8,00"));
    QCOMPARE(Record(recipeLayout(), recordBytes(1)).text(u"Prezzo"), QStringLiteral("8,00"));
}

void TestRecipeWorkspace::memoTextIsStoredAsTyped()
{
    showWindow();
    fillRequired();
    auto *memo = child<QPlainTextEdit>(m_window.get(), QStringLiteral("txtIngredienti"));
    // A non-breaking space (U+00A0) and a plain newline, to see how each is stored.
    memo->setPlainText(QStringLiteral("250\u00A0g di riso\n1 bustina di zafferano"));

    ModalWatcher messages;
    click("cmdSalva");

    QCOMPARE(messages.texts(), QStringList{kAppended});
    // Both sides are the first 36 bytes of the field. They show U+00A0 stored as the single byte
    // 0xA0 and the newline as CR LF.
    const QByteArray field = recordBytes(1).mid(recipeLayout().field(u"Ingredienti").offset, 36);
    QCOMPARE(field, QByteArray("250\xA0g di riso\r\n1 bustina di zafferano\0", 36));
}

void TestRecipeWorkspace::requiredFieldsAreCheckedInOrder_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("course");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("warning");
    QTest::addColumn<QString>("focused");
    // Each row names the warning and the focused edit for the first of name, course and
    // description found blank, in that order.
    QTest::newRow("all empty") << ""
                               << ""
                               << "" << kNeedName << "txtNome";
    // Blanks alone do not make a name.
    QTest::newRow("blank name") << "   "
                                << "Pizza"
                                << "Margherita" << kNeedName << "txtNome";
    // A tab is blank as well.
    QTest::newRow("tab for a name") << "\t"
                                    << "Pizza"
                                    << "Margherita" << kNeedName << "txtNome";
    // Only codes 32 and below are blank, as when the record is read back.
    QTest::newRow("non-breaking space is a name") << "\u00A0"
                                                  << ""
                                                  << "" << kNeedCourse << "txtPortata";
    // With a name present, the course is checked next, even though the description is empty too.
    QTest::newRow("no course") << "Pizza"
                               << ""
                               << "" << kNeedCourse << "txtPortata";
    // A single space counts as an empty description.
    QTest::newRow("no description") << "Pizza"
                                    << "Pizza"
                                    << " " << kNeedDescription << "txtDescrizione";
}

void TestRecipeWorkspace::requiredFieldsAreCheckedInOrder()
{
    QFETCH(QString, name);
    QFETCH(QString, course);
    QFETCH(QString, description);
    QFETCH(QString, warning);
    QFETCH(QString, focused);
    showWindow();
    line("txtNome")->setText(name);
    line("txtPortata")->setText(course);
    line("txtDescrizione")->setText(description);
    // Focus starts on an unrelated edit, so the check shows the window moving it to the missing
    // field.
    line("txtFonte")->setFocus();

    ModalWatcher messages;
    click("cmdSalva");

    QCOMPARE(messages.texts(), QStringList{warning});
    QCOMPARE(messages.boxes().first().icon, QMessageBox::Warning);
    QCOMPARE(m_window->focusWidget()->objectName(), focused);
    // A refused store creates neither the archive file nor a photo file.
    QVERIFY(!QFile::exists(path(kRecipeArchiveName)));
    QVERIFY(!QFile::exists(photoPath(1)));
}

void TestRecipeWorkspace::duplicateStoresACopyWithoutAttachments()
{
    writeArchive(4);
    // Record 3 gets a photo file; its bytes are kept to show later that the duplicate leaves the
    // file alone.
    QVERIFY(testPhoto().save(photoPath(3), "JPG"));
    const QByteArray thirdPhoto = ArchiveTesting::fileBytes(photoPath(3));
    const QByteArray third = recordBytes(3);
    showWindow();
    QVERIFY(m_window->showRecord(3));
    QVERIFY(samePicture(m_window->photo(), testPhoto()));

    ModalWatcher messages;
    // Duplicating starts an unsaved record (position 0) holding the same fields, with the
    // placeholder photo and the focus on the name.
    click("cmdDuplica");
    QCOMPARE(messages.texts(), QStringList{kDuplicated});
    QCOMPARE(m_window->position(), 0);
    QCOMPARE(m_window->photo(), m_window->placeholder());
    QCOMPARE(m_window->focusWidget(), line("txtNome"));
    // Only the store's messages should be left for the next comparison.
    messages.clear();
    click("cmdSalva");

    QCOMPARE(messages.texts(), QStringList{kAppended});
    // The copy is appended after the four records as record 5.
    QCOMPARE(m_window->position(), 5);
    const Record copy(recipeLayout(), recordBytes(5));
    const Record original(recipeLayout(), third);
    for (const QString &field : kAttachmentFields)
        QCOMPARE(copy.text(field), QString());
    // Every other field checked here matches the original, the ticked flag included.
    for (const char *field : {"Nome", "Portata", "Descrizione", "Prezzo", "Ingredienti", "Segnalata"})
        QCOMPARE(copy.text(QString::fromLatin1(field)), original.text(QString::fromLatin1(field)));
    QCOMPARE(copy.text(u"Segnalata"), QStringLiteral("Sì"));
    // The original record and its photo file are unchanged, and the copy gets no photo file.
    QCOMPARE(recordBytes(3), third);
    QFile file(photoPath(3));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), thirdPhoto);
    QVERIFY(!QFile::exists(photoPath(5)));
}

// Cancella foto, then Salva: the recipe's photo file goes; the frame shows the placeholder, and a
// card printed with the photo leaves the photo's place empty.
void TestRecipeWorkspace::cancelledPhotoGoesWithItsFile()
{
    writeArchive(3);
    QVERIFY(testPhoto().save(photoPath(2), "JPG"));
    showWindow();
    QVERIFY(m_window->showRecord(2));
    // The photo shown is the one read from 2.jpg, not the placeholder.
    QVERIFY(m_window->hasOwnPhoto());
    click("btnCancFoto");
    QCOMPARE(m_window->photo(), m_window->placeholder());

    ModalWatcher messages;
    QImage printed;
    // The print preview is caught through its imgLogo label: the pixmap is kept and the dialog
    // rejected, so no printing takes place.
    messages.onDialog = [&printed](QDialog *dialog) {
        if (auto *logo = dialog->findChild<QLabel *>(QStringLiteral("imgLogo")))
            printed = logo->pixmap().toImage();
        dialog->reject();
    };
    // Erasing alone does not touch the file; the store deletes it.
    click("cmdSalva");
    QCOMPARE(messages.texts(), QStringList{kOverwritten});
    QVERIFY(!QFile::exists(photoPath(2)));

    click("cmdStampa");
    // QTRY_VERIFY keeps processing events until the preview has been seen, or the timeout ends the
    // test.
    QTRY_VERIFY(!printed.isNull());
    // The centre of the photo's place is white: neither the test photo, which is blue there, nor a
    // printed placeholder.
    QCOMPARE(printed.pixelColor(printed.width() / 2, printed.height() / 2), QColor(Qt::white));
}

void TestRecipeWorkspace::duplicateNeedsAStoredRecord()
{
    showWindow();
    fillRequired();
    ModalWatcher messages;
    // Duplicating a record never stored is refused with a warning, and the typed fields stay as
    // they were.
    click("cmdDuplica");
    QCOMPARE(messages.texts(), QStringList{kDuplicateFirst});
    QCOMPARE(messages.boxes().first().icon, QMessageBox::Warning);
    QCOMPARE(line("txtNome")->text(), QStringLiteral("Risotto alla milanese"));
}

void TestRecipeWorkspace::tabWalksTheFieldsInOrder()
{
    // Tab order through the editable fields: the check box comes second, right after the name.
    const QStringList order = textList({"txtNome", "chkSegnalata", "txtPortata", "txtNazionalita", "txtDifficolta",
                                        "txtVino", "txtTempo", "txtCalorie", "txtIngredienti", "txtDescrizione",
                                        "txtPreparazione", "txtPrezzo", "txtFonte", "txtServizio", "txtNote"});
    showWindow();
    line("txtNome")->setFocus();
    QStringList visited{m_window->focusWidget()->objectName()};
    // order.size() - 1 Tab presses; the first entry is where focus starts.
    for (int step = 1; step < order.size(); ++step) {
        // The key goes to whichever widget holds focus now, just as a user's Tab would.
        QTest::keyClick(m_window->focusWidget(), Qt::Key_Tab);
        visited << m_window->focusWidget()->objectName();
    }
    QCOMPARE(visited, order);
}

// Enter moves focus from one edit to the next along a chain. The chain differs from the Tab order:
// the name leads straight to the course, skipping the check box, and the notes wrap round to the
// name. Rows start only from the edits listed here.
void TestRecipeWorkspace::enterMovesAlongTheChain_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    // clang-format off
    const QList<QPair<const char *, const char *>> steps = {
        {"txtNome", "txtPortata"},       {"txtNazionalita", "txtDifficolta"}, {"txtDifficolta", "txtVino"},
        {"txtVino", "txtTempo"},         {"txtTempo", "txtCalorie"},          {"txtCalorie", "txtIngredienti"},
        {"txtDescrizione", "txtPreparazione"}, {"txtPrezzo", "txtFonte"},     {"txtFonte", "txtServizio"},
        {"txtServizio", "txtNote"},      {"txtNote", "txtNome"},
    };
    // clang-format on
    for (const auto &[from, to] : steps)
        QTest::newRow(from) << QString::fromLatin1(from) << QString::fromLatin1(to);
}

void TestRecipeWorkspace::enterMovesAlongTheChain()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    showWindow();
    QLineEdit *field = child<QLineEdit>(m_window.get(), from);
    field->setFocus();
    // Enter sent to the edit itself, the way a user presses it.
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(m_window->focusWidget()->objectName(), to);
    // Enter only moves focus; the window stays on an unsaved record and no archive file appears.
    QCOMPARE(m_window->position(), 0); // Enter never stores
    QVERIFY(!QFile::exists(path(kRecipeArchiveName)));
}

void TestRecipeWorkspace::leavingThePriceNormalisesIt_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("leaveKey");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("nextField");
    const int tab = Qt::Key_Tab;
    const int enter = Qt::Key_Return;
    // Rounds to two decimals: 7,999 becomes 8,00 and 3,456 becomes 3,46.
    QTest::newRow("rounded up") << "7,999" << tab << "8,00"
                                << "txtFonte";
    // A missing whole part is read as 0, so ",5" becomes 0,50.
    QTest::newRow("leading comma") << ",5" << enter << "0,50"
                                   << "txtFonte";
    QTest::newRow("empty") << "" << tab << "0,00"
                           << "txtFonte";
    QTest::newRow("whole") << "12" << enter << "12,00"
                           << "txtFonte";
    QTest::newRow("one decimal") << "12,5" << tab << "12,50"
                                 << "txtFonte";
    QTest::newRow("three decimals") << "3,456" << tab << "3,46"
                                    << "txtFonte";
    // Text that does not read as a price becomes 0,00, as do an empty field and a lone comma.
    QTest::newRow("two commas") << "1,2,3" << tab << "0,00"
                                << "txtFonte";
    QTest::newRow("lone comma") << "," << tab << "0,00"
                                << "txtFonte";
}

void TestRecipeWorkspace::leavingThePriceNormalisesIt()
{
    QFETCH(QString, typed);
    QFETCH(int, leaveKey);
    QFETCH(QString, shown);
    QFETCH(QString, nextField);
    showWindow();
    QLineEdit *price = line("txtPrezzo");
    price->setFocus();
    price->clear();
    QTest::keyClicks(price, typed);
    // While the field keeps focus the text stays as typed; the normalisation happens only on
    // leaving.
    QCOMPARE(price->text(), typed);
    // Tab and Return both leave the price for txtFonte.
    QTest::keyClick(price, Qt::Key(leaveKey));
    QCOMPARE(m_window->focusWidget()->objectName(), nextField);
    QCOMPARE(price->text(), shown);
}

void TestRecipeWorkspace::priceFieldSwallowsOtherKeys_data()
{
    // QTestEventList is passed through the data table and replayed on the edit in the test.
    QTest::addColumn<QTestEventList>("keys");
    QTest::addColumn<QString>("text");
    auto row = [](const char *name, QTestEventList keys, const char *text) {
        QTest::newRow(name) << keys << QString::fromLatin1(text);
    };
    QTestEventList letters;
    // Only digits and the comma get through: "1a2B3" leaves "123".
    letters.addKeyClicks(QStringLiteral("1a2B3"));
    row("letters", letters, "123");
    QTestEventList point;
    point.addKeyClicks(QStringLiteral("4.5"));
    // A decimal point is not taken for a comma; it is dropped.
    row("decimal point", point, "45");
    QTestEventList signs;
    signs.addKeyClicks(QStringLiteral("-6 +7e"));
    // Minus, plus, a blank and an exponent letter are all dropped.
    row("signs, blank, exponent", signs, "67");
    QTestEventList home;
    home.addKeyClicks(QStringLiteral("12"));
    home.addKeyClick(Qt::Key_Home);
    // Home and Up are swallowed: the cursor stays at the end, so "3" lands after "12", not before
    // it.
    home.addKeyClick(Qt::Key_Up);
    home.addKeyClicks(QStringLiteral("3"));
    row("home and up", home, "123");
    QTestEventList editing;
    editing.addKeyClicks(QStringLiteral("12,5"));
    // Left, Backspace and Right still work. "12,5" then Left puts the cursor before "5", Backspace
    // deletes the comma, Right goes past "5", and "9" gives "1259".
    editing.addKeyClick(Qt::Key_Left);
    editing.addKeyClick(Qt::Key_Backspace);
    editing.addKeyClick(Qt::Key_Right);
    editing.addKeyClicks(QStringLiteral("9"));
    row("backspace, left and right", editing, "1259");
    QTestEventList selectAll;
    selectAll.addKeyClicks(QStringLiteral("8"));
    // Ctrl+A is swallowed; had it selected all, the "9" would have replaced the "8".
    selectAll.addKeyClick(Qt::Key_A, Qt::ControlModifier);
    selectAll.addKeyClicks(QStringLiteral("9"));
    row("shortcut", selectAll, "89");
}

void TestRecipeWorkspace::priceFieldSwallowsOtherKeys()
{
    QFETCH(QTestEventList, keys);
    QFETCH(QString, text);
    showWindow();
    QLineEdit *price = line("txtPrezzo");
    price->setFocus();
    price->clear();
    // The events are replayed on the focused price edit.
    keys.simulate(price);
    QCOMPARE(price->text(), text);
}

void TestRecipeWorkspace::courseFieldKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("opensPicker");
    QTest::addColumn<QString>("course");
    QTest::addColumn<QString>("focused");
    // Backspace and Delete clear the course and keep the focus in it.
    QTest::newRow("backspace") << int(Qt::Key_Backspace) << false << ""
                               << "txtPortata";
    QTest::newRow("delete") << int(Qt::Key_Delete) << false << ""
                            << "txtPortata";
    // Tab leaves the course as it was and moves on.
    QTest::newRow("tab") << int(Qt::Key_Tab) << false << "Antipasto"
                         << "txtNazionalita";
    // A letter or Enter opens the picker; the watcher then picks "Dessert" in it.
    QTest::newRow("letter") << int(Qt::Key_D) << true << "Dessert"
                            << "txtPortata";
    QTest::newRow("enter") << int(Qt::Key_Return) << true << "Dessert"
                           << "txtPortata";
}

void TestRecipeWorkspace::courseFieldKeys()
{
    QFETCH(int, key);
    QFETCH(bool, opensPicker);
    QFETCH(QString, course);
    QFETCH(QString, focused);
    showWindow();
    QLineEdit *txtPortata = line("txtPortata");
    txtPortata->setText(QStringLiteral("Antipasto"));
    txtPortata->setFocus();

    bool pickerShown = false;
    ModalWatcher watcher;
    // The flag records whether the dialog is the course picker. The picking runs through later(),
    // inside the picker's own loop.
    watcher.onDialog = [&](QDialog *dialog) {
        pickerShown = qobject_cast<TfrmImportaPortata *>(dialog) != nullptr;
        later(dialog, [dialog] {
            clickItem(child<QListWidget>(dialog, QStringLiteral("lstRecords")), QStringLiteral("Dessert"));
            child<QAbstractButton>(dialog, QStringLiteral("btnImporta"))->click();
        });
    };
    QTest::keyClick(txtPortata, Qt::Key(key));

    QCOMPARE(pickerShown, opensPicker);
    QCOMPARE(txtPortata->text(), course);
    // No message box during any row.
    QCOMPARE(watcher.texts(), QStringList());
    // Focus is checked only where no picker opened.
    if (!opensPicker)
        QCOMPARE(m_window->focusWidget()->objectName(), focused);
}

void TestRecipeWorkspace::coursePickerNeedsASelection()
{
    showWindow();
    QStringList listed;
    // Starts true so that the check below can only pass if the picker reported no selection.
    bool selectedAtFirst = true;
    bool openAfterWarning = false;
    QString hiddenName;
    bool handShown = false;
    ModalWatcher watcher;
    watcher.onDialog = [&](QDialog *dialog) {
        // Captures by reference: all these locals outlive the dialog, since click() returns only
        // after the dialog closes.
        later(dialog, [&, dialog] {
            auto *list = child<QListWidget>(dialog, QStringLiteral("lstRecords"));
            for (int row = 0; row < list->count(); ++row)
                listed << list->item(row)->text();
            // The picker opens with nothing selected.
            selectedAtFirst = !list->selectedItems().isEmpty();
            QVERIFY(child<QLabel>(dialog, QStringLiteral("icoMano"))->isHidden());
            // Importa with nothing chosen: the watcher records the warning, and the picker must
            // still be open afterwards.
            child<QAbstractButton>(dialog, QStringLiteral("btnImporta"))->click();
            openAfterWarning = dialog->isVisible();
            // Selecting a course fills the picker's hidden txtNome with it and shows the hand
            // icon.
            clickItem(list, QStringLiteral("Caffè"));
            hiddenName = child<QLineEdit>(dialog, QStringLiteral("txtNome"))->text();
            handShown = child<QLabel>(dialog, QStringLiteral("icoMano"))->isVisible();
            // Chiudi closes the picker and the course is left empty.
            child<QAbstractButton>(dialog, QStringLiteral("btnChiudi"))->click();
        });
    };
    click("impPortata");

    // The picker lists these fifteen courses in this order.
    const QStringList courses =
        textList({"Aperitivo", "Antipasto", "Primo piatto", "Secondo piatto", "Piatto unico", "Pizza", "Contorno",
                  "Formaggi", "Dessert", "Frutta", "Bevanda", "Vino", "Digestivo", "Caffè", "Liquore"});
    QCOMPARE(listed, courses);
    QVERIFY(!selectedAtFirst);
    QCOMPARE(watcher.texts(), QStringList{kNoCourseChosen});
    QVERIFY(openAfterWarning);
    QCOMPARE(hiddenName, QStringLiteral("Caffè"));
    QVERIFY(handShown);
    QCOMPARE(line("txtPortata")->text(), QString()); // Chiudi imports nothing
}

// A double click or Enter on a course picks it, as the result lists do.
void TestRecipeWorkspace::coursePickerPicksOnDoubleClickAndEnter_data()
{
    QTest::addColumn<bool>("byEnter");
    QTest::newRow("double click") << false;
    QTest::newRow("Enter") << true;
}

void TestRecipeWorkspace::coursePickerPicksOnDoubleClickAndEnter()
{
    QFETCH(bool, byEnter);
    showWindow();
    ModalWatcher watcher;
    watcher.onDialog = [&](QDialog *dialog) {
        later(dialog, [byEnter, dialog] {
            auto *list = child<QListWidget>(dialog, QStringLiteral("lstRecords"));
            // value(0) gives null when "Dessert" is missing, which QVERIFY then reports.
            QListWidgetItem *item = list->findItems(QStringLiteral("Dessert"), Qt::MatchExactly).value(0);
            QVERIFY(item);
            // The item is made current first, so that Enter acts on it.
            list->setCurrentItem(item);
            if (byEnter) {
                list->setFocus();
                QTest::keyClick(list, Qt::Key_Return);
            } else {
                // What the window system sends for a double click: press, release, double click, release.
                const QPoint centre = list->visualItemRect(item).center();
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, centre);
                QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, centre);
                QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, centre);
            }
            // If neither gesture closed the picker, it is rejected so that click() can return; the
            // test then fails on the course comparison.
            if (dialog->isVisible()) {
                qWarning("the course picker did not pick");
                dialog->reject();
            }
        });
    };
    click("impPortata");
    QCOMPARE(line("txtPortata")->text(), QStringLiteral("Dessert"));
    QCOMPARE(watcher.texts(), QStringList());
}

void TestRecipeWorkspace::navigation_data()
{
    QTest::addColumn<int>("records");
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("shown");
    QTest::addColumn<QStringList>("messages");
    const QStringList none;
    const QStringList empty{kEmptyArchive};
    // On an empty archive every navigation button gives the same message and the window stays on
    // position 0.
    QTest::newRow("first, empty archive") << 0 << 0 << "cmdPrimo" << 0 << empty;
    QTest::newRow("last, empty archive") << 0 << 0 << "cmdUltimo" << 0 << empty;
    QTest::newRow("next, empty archive") << 0 << 0 << "cmdAvanti" << 0 << empty;
    QTest::newRow("previous, empty archive") << 0 << 0 << "cmdIndietro" << 0 << empty;
    // From an unsaved record both Next and Previous go to record 1.
    QTest::newRow("next on unsaved") << 3 << 0 << "cmdAvanti" << 1 << none;
    QTest::newRow("previous on unsaved") << 3 << 0 << "cmdIndietro" << 1 << none;
    // At either end the button stays where it is, with no message.
    QTest::newRow("next on last") << 3 << 3 << "cmdAvanti" << 3 << none;
    QTest::newRow("previous on first") << 3 << 1 << "cmdIndietro" << 1 << none;
    QTest::newRow("previous") << 3 << 3 << "cmdIndietro" << 2 << none;
    QTest::newRow("next") << 3 << 1 << "cmdAvanti" << 2 << none;
    QTest::newRow("first") << 3 << 2 << "cmdPrimo" << 1 << none;
    QTest::newRow("last") << 3 << 1 << "cmdUltimo" << 3 << none;
}

void TestRecipeWorkspace::navigation()
{
    QFETCH(int, records);
    QFETCH(int, start);
    QFETCH(QString, button);
    QFETCH(int, shown);
    QFETCH(QStringList, messages);
    writeArchive(records);
    showWindow();
    if (start > 0)
        QVERIFY(m_window->showRecord(start));

    ModalWatcher watcher;
    click(qPrintable(button));

    QCOMPARE(watcher.texts(), messages);
    QCOMPARE(m_window->position(), shown);
    // recipe() names record n "Ricetta n", so the name shows which record is loaded.
    QCOMPARE(line("txtNome")->text(), shown > 0 ? QStringLiteral("Ricetta %1").arg(shown) : QString());
    // A hidden attachment field is loaded as well: record 2 shows "file022" in lblFile02.
    if (shown > 0)
        QCOMPARE(child<QLabel>(m_window.get(), QStringLiteral("lblFile02"))->text(),
                 QStringLiteral("file02%1").arg(shown));
    // Checked for every row, the empty-archive rows included.
    QVERIFY(QFile::exists(path(kRecipeArchiveName)));
}

void TestRecipeWorkspace::photoFileOnShowing_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("placeholder");
    // A JPEG of the test photo made in memory; the "cut short" row keeps only its first 20 bytes.
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    testPhoto().save(&buffer, "JPG");
    QTest::newRow("own photo") << jpeg << false;
    QTest::newRow("missing") << QByteArray() << true;
    // Bytes that are no readable picture.
    QTest::newRow("garbage") << QByteArray("\xFF\xD8\x00garbage, not a picture at all", 30) << true;
    QTest::newRow("cut short") << jpeg.left(20) << true;
}

void TestRecipeWorkspace::photoFileOnShowing()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, placeholder);
    writeArchive(2);
    // An empty content means record 2 has no photo file at all.
    if (!content.isEmpty()) {
        QFile file(photoPath(2));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    // Record 1 has a photo, so moving to record 2 shows whether the old picture is replaced or
    // left in the frame.
    QVERIFY(testPhoto().save(photoPath(1), "JPG"));
    showWindow();
    QVERIFY(m_window->showRecord(1));
    QVERIFY(samePicture(m_window->photo(), testPhoto()));

    ModalWatcher watcher;
    click("cmdAvanti");

    // An unreadable or missing photo file raises no message; the placeholder is shown instead.
    QCOMPARE(watcher.texts(), QStringList());
    QCOMPARE(m_window->position(), 2);
    if (placeholder)
        QCOMPARE(m_window->photo(), m_window->placeholder());
    else
        QVERIFY(samePicture(m_window->photo(), testPhoto()));
}

// Storing reports a photo that could not be written; the photo stays in the frame for another try.
void TestRecipeWorkspace::unwritablePhotoIsReportedAndStaysOnScreen()
{
    writeArchive(4);
    // A folder stands where record 5's photo file would go, so writing the photo must fail.
    QVERIFY(QDir(m_folder->path()).mkdir(QStringLiteral("5.jpg")));
    showWindow();
    fillRequired();
    m_window->setPhoto(testPhoto());

    ModalWatcher messages;
    click("cmdSalva");

    // The photo warning comes first, then the usual append message: the record is stored even
    // though the photo is not.
    QCOMPARE(
        messages.texts(),
        (QStringList{QStringLiteral("Attenzione: non è stato possibile salvare la foto nel file \"5.jpg\": al posto "
                                    "del file c'è una cartella.\n\r\n\rLa foto è ancora visibile nella scheda: "
                                    "eliminata la causa, premere di nuovo Salva."),
                     kAppended}));
    QCOMPARE(messages.boxes().first().icon, QMessageBox::Warning);
    QCOMPARE(m_window->position(), 5);
    QVERIFY(samePicture(m_window->photo(), testPhoto()));
    // The folder is left in place.
    QVERIFY(QFileInfo(photoPath(5)).isDir());
}

// A photo file the program cannot show (not a picture, beyond the size Qt agrees to read, a
// folder) is the user's all the same: storing the recipe without touching its photo leaves it be.
void TestRecipeWorkspace::aPhotoFileTheUserDidNotChangeIsNeverWrittenOver_data()
{
    QTest::addColumn<QByteArray>("content"); // empty: a folder
    QTest::addColumn<bool>("shown");
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    // 1600 x 1200 at 4 bytes per pixel is 7,680,000 bytes once decoded, over the 4 MB limit set in
    // the test.
    QImage large(1600, 1200, QImage::Format_RGB32);
    large.fill(QColor(200, 20, 30));
    large.save(&buffer, "JPG");
    // Not a picture and a truncated JPEG both show the placeholder.
    QTest::newRow("not a picture") << QByteArray("una foto in un formato sconosciuto") << false;
    QTest::newRow("cut short") << jpeg.left(200) << false;
    // The over-limit picture is still shown (at most 800 wide, as the test checks), so it is read
    // at a reduced size.
    QTest::newRow("beyond the allocation limit") << jpeg << true;
    QTest::newRow("a folder") << QByteArray() << false;
}

void TestRecipeWorkspace::aPhotoFileTheUserDidNotChangeIsNeverWrittenOver()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, shown);
    writeArchive(2);
    // An empty content stands for a folder named 2.jpg.
    if (content.isEmpty()) {
        QVERIFY(QDir(m_folder->path()).mkdir(QStringLiteral("2.jpg")));
    } else {
        QFile file(photoPath(2));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    // 1600 x 1200 is beyond a limit of 4 MB as a camera's 9000 x 8000 photo is beyond the default.
    const int savedLimit = QImageReader::allocationLimit();
    // QImageReader's allocation limit is counted in megabytes.
    QImageReader::setAllocationLimit(4);
    showWindow();
    QVERIFY(m_window->showRecord(2));
    // The old limit is restored right after the record is shown, so later tests read with the
    // default.
    QImageReader::setAllocationLimit(savedLimit);
    // shown says whether the frame holds something other than the placeholder.
    QCOMPARE(m_window->photo() != m_window->placeholder(), shown);
    if (shown)
        QVERIFY(m_window->photo().width() <= 800);
    line("txtNome")->setText(QStringLiteral("Ricetta cambiata"));

    ModalWatcher messages;
    click("cmdSalva");

    QCOMPARE(messages.texts(), QStringList{kOverwritten});
    QCOMPARE(Record(recipeLayout(), recordBytes(2)).text(u"Nome"), QStringLiteral("Ricetta cambiata"));
    // After the store, the folder or the file bytes are exactly as the test left them.
    if (content.isEmpty()) {
        QVERIFY(QFileInfo(photoPath(2)).isDir());
    } else {
        QFile file(photoPath(2));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), content);
    }
}

void TestRecipeWorkspace::aChangedPhotoReplacesTheFile()
{
    writeArchive(2);
    QFile file(photoPath(2));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Content that no image reader accepts, to be replaced by a real photo.
    file.write("una foto in un formato sconosciuto");
    file.close();
    showWindow();
    QVERIFY(m_window->showRecord(2));
    // A photo set after showing counts as changed, so the store writes it over the old file.
    m_window->setPhoto(testPhoto());

    ModalWatcher messages;
    click("cmdSalva");

    QCOMPARE(messages.texts(), QStringList{kOverwritten});
    QVERIFY(samePicture(QImage(photoPath(2), "JPG"), testPhoto()));

    // Taken away with the eraser: the recipe has no photo file from now on.
    click("btnCancFoto");
    // Storing after the eraser deletes the file that the previous store wrote.
    click("cmdSalva");
    QVERIFY(!QFile::exists(photoPath(2)));
}

void TestRecipeWorkspace::unreachableArchive_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("icon");
    // Storing warns with no icon and one button; navigating shows a critical box with two buttons.
    QTest::newRow("store") << "cmdSalva" << int(QMessageBox::NoIcon);
    QTest::newRow("first") << "cmdPrimo" << int(QMessageBox::Critical);
    QTest::newRow("next") << "cmdAvanti" << int(QMessageBox::Critical);
}

void TestRecipeWorkspace::unreachableArchive()
{
    QFETCH(QString, button);
    QFETCH(int, icon);
    // Owner may read and list the folder but not write to it.
    QVERIFY(QFile::setPermissions(m_folder->path(), QFile::ReadOwner | QFile::ExeOwner));
    {
        // Permissions do not stop the superuser; an archive that is a folder stops everybody.
        QFile probe(path(QStringLiteral("probe")));
        // If a file can still be created, the permissions did not apply. The probe is removed and
        // a folder takes the archive's name instead.
        if (probe.open(QIODevice::WriteOnly)) {
            probe.remove();
            QVERIFY(QDir(m_folder->path()).mkdir(kRecipeArchiveName));
        }
    }
    showWindow();
    fillRequired();
    m_window->setPhoto(testPhoto());

    ModalWatcher messages;
    click(qPrintable(button));

    // Every row gets the same access message.
    QCOMPARE(messages.texts(), QStringList{kAccessFailure});
    QCOMPARE(int(messages.boxes().first().icon), icon);
    QCOMPARE(messages.boxes().first().buttons.size(), icon == QMessageBox::NoIcon ? 1 : 2);
    // The window stays on the unsaved record, with its fields and its photo, and no photo file is
    // written.
    QCOMPARE(m_window->position(), 0);
    QCOMPARE(line("txtNome")->text(), QStringLiteral("Risotto alla milanese"));
    QVERIFY(samePicture(m_window->photo(), testPhoto()));
    QVERIFY(!QFile::exists(photoPath(1)));
}

void TestRecipeWorkspace::photoDialogs()
{
    QVERIFY(testPhoto().save(path(QStringLiteral("piatto.jpeg")), "JPG"));
    showWindow();
    QString title;
    QStringList filters;
    QString proposed;
    bool native = true;
    ModalWatcher watcher;
    watcher.onDialog = [&](QDialog *dialog) {
        // A QVERIFY failure here returns only from the callback; the test is still marked failed.
        auto *files = qobject_cast<QFileDialog *>(dialog);
        QVERIFY(files);
        title = files->windowTitle();
        // The captions the user sees; which files each one lists is the picture dialog's own test.
        filters.clear();
        // fileTypeCombo is a child of Qt's own file dialog, so the filters can be read only when
        // that dialog is used instead of a native one.
        if (auto *types = files->findChild<QComboBox *>(QStringLiteral("fileTypeCombo")))
            for (int i = 0; i < types->count(); ++i)
                filters.append(types->itemText(i));
        native = !files->testOption(QFileDialog::DontUseNativeDialog);
        // The file name the dialog proposes before anything is typed.
        proposed = QFileInfo(files->selectedFiles().value(0)).fileName();
        // Only the open dialog gets a typed path. The save dialog is accepted with its proposed
        // Foto.jpg, which must then appear in the test folder.
        later(dialog, [this, files] {
            // The typed name is taken at once; selectFile() waits for the folder to be read.
            if (files->acceptMode() == QFileDialog::AcceptOpen)
                child<QLineEdit>(files, QStringLiteral("fileNameEdit"))->setText(path(QStringLiteral("piatto.jpeg")));
            static_cast<QDialog *>(files)->accept();
        });
    };

    click("btnCaricaFoto");
    // Loading asks for JPEG or Bitmap files and loads the chosen picture into the frame.
    QCOMPARE(title, QStringLiteral("Selezionare un file di immagine in formato Jpeg o Bitmap."));
    QCOMPARE(filters, textList({"Immagine JPEG (*.jpg; *.jpeg)", "Immagine Bitmap (*.bmp)"}));
    QVERIFY(!native);
    // The loaded file is the test photo saved as piatto.jpeg.
    QVERIFY(samePicture(m_window->photo(), testPhoto()));

    click("btnSalvaFoto");
    QCOMPARE(title, QStringLiteral("Selezionare la cartella in cui si desidera salvare il file Jpeg."));
    QCOMPARE(filters, textList({"File Jpeg (*.jpg)"}));
    // Saving proposes Foto.jpg and writes the photo in the chosen folder as JPEG.
    QCOMPARE(proposed, QStringLiteral("Foto.jpg"));
    QVERIFY(samePicture(QImage(path(QStringLiteral("Foto.jpg")), "JPG"), testPhoto()));

    click("btnCancFoto");
    QCOMPARE(m_window->photo(), m_window->placeholder());
    // None of the photo buttons create the archive.
    QVERIFY(!QFile::exists(path(kRecipeArchiveName)));
}

void TestRecipeWorkspace::guideOpensWithItsTitleAndElevenParagraphs()
{
    showWindow();
    QString title;
    QString text;
    ModalWatcher watcher;
    watcher.onDialog = [&](QDialog *dialog) {
        title = child<QLabel>(dialog, QStringLiteral("lblTitolo"))->text();
        text = child<QPlainTextEdit>(dialog, QStringLiteral("txtGuida"))->toPlainText();
        // The guide is closed from inside its own loop, after its title and text have been read.
        later(dialog, [dialog] { dialog->accept(); });
    };
    click("cmdGuida");
    QCOMPARE(title, QStringLiteral("Applicazione Archivio ricette."));
    // The guide text is split on its blank lines (CR LF CR LF).
    const QStringList paragraphs = recipeGuideText().split(QStringLiteral("\r\n\r\n"));
    // Twelve pieces, each non-blank and with no newline inside.
    QCOMPARE(paragraphs.size(), 12);
    for (const QString &paragraph : paragraphs)
        QVERIFY(!paragraph.trimmed().isEmpty() && !paragraph.contains(QLatin1Char('\n')));
    // The dialog shows the whole text, down to its last paragraph.
    QVERIFY(text.contains(paragraphs.last()));
}

void TestRecipeWorkspace::declareAllergens(const QList<int> &numbers, const QString &note)
{
    ModalWatcher watcher;
    bool seen = false;
    watcher.onDialog = [&](QDialog *dialog) {
        // Only a dialog with this object name counts as the allergen dialog.
        seen = dialog->objectName() == QStringLiteral("TfrmAllergeni");
        // Boxes are named with two-digit numbers: 7 gives "chkAllergene07".
        for (int k = 1; k <= kAllergenCount; ++k)
            child<QCheckBox>(dialog, QStringLiteral("chkAllergene%1").arg(k, 2, 10, QLatin1Char('0')))
                ->setChecked(numbers.contains(k));
        // An empty list ticks "Nessun allergene" instead of any number.
        if (numbers.isEmpty())
            child<QCheckBox>(dialog, QStringLiteral("chkNessuno"))->setChecked(true);
        child<QLineEdit>(dialog, QStringLiteral("txtNota"))->setText(note);
        // OK is clicked directly in the callback, without later().
        child<QAbstractButton>(dialog, QStringLiteral("btnOK"))->click();
    };
    click("cmdAllergeni");
    QVERIFY(seen);
}

void TestRecipeWorkspace::allergensAreDeclaredStoredShownAndDuplicated()
{
    writeArchive(2);
    showWindow();
    // Both a new record and a record never declared show "Allergeni non indicati".
    QCOMPARE(allergenLine(), QStringLiteral("Allergeni non indicati"));
    QVERIFY(m_window->showRecord(2));
    QCOMPARE(allergenLine(), QStringLiteral("Allergeni non indicati"));

    QVERIFY(!m_window->recordChanged());
    // Numbers given out of order are shown sorted: 7, 1, 3 becomes 1, 3, 7.
    declareAllergens({7, 1, 3}, QStringLiteral("Può contenere tracce di sesamo"));
    QCOMPARE(allergenLine(), QStringLiteral("Allergeni: 1 Glutine, 3 Uova, 7 Latte"));
    // The declaration counts as a change to the record.
    QVERIFY2(m_window->recordChanged(), "a new declaration is a change to store");
    ModalWatcher messages;
    click("cmdSalva");
    QCOMPARE(messages.texts(), QStringList{kOverwritten});
    const AllergenDeclaration stored =
        AllergenDeclaration::of({1, 3, 7}, QStringLiteral("Può contenere tracce di sesamo"));
    // The declaration is read back through AllergenArchive, with the folder, the record number and
    // the record's bytes.
    QCOMPARE(AllergenArchive::read(m_folder->path(), 2, recordBytes(2)), stored);

    click("cmdNuovo");
    QCOMPARE(allergenLine(), QStringLiteral("Allergeni non indicati"));
    // Record 1, never declared, shows no declaration after record 2 has one.
    QVERIFY(m_window->showRecord(1));
    QCOMPARE(allergenLine(), QStringLiteral("Allergeni non indicati"));
    QVERIFY(m_window->showRecord(2));
    QCOMPARE(m_window->allergens(), stored);

    // The copy takes the declaration along, and storing it declares the new recipe too.
    click("cmdDuplica");
    // The duplicate keeps the declaration, and storing it as record 3 stores the declaration for
    // record 3 too.
    QCOMPARE(allergenLine(), QStringLiteral("Allergeni: 1 Glutine, 3 Uova, 7 Latte"));
    click("cmdSalva");
    QCOMPARE(m_window->position(), 3);
    QCOMPARE(AllergenArchive::read(m_folder->path(), 3, recordBytes(3)), stored);

    // A new recipe declared free of every allergen.
    click("cmdNuovo");
    fillRequired();
    declareAllergens({}, QString());
    // Declaring none shows "Nessun allergene dichiarato", and is stored as an empty declaration.
    QCOMPARE(allergenLine(), QStringLiteral("Nessun allergene dichiarato"));
    click("cmdSalva");
    QCOMPARE(m_window->position(), 4);
    QCOMPARE(AllergenArchive::read(m_folder->path(), 4, recordBytes(4)), AllergenDeclaration::of({}));
}

void TestRecipeWorkspace::theAllergenDialogAsksForATickOrNone()
{
    // Built with no parent and an existing declaration of allergen 4, so its box starts ticked.
    TfrmAllergeni dialog(nullptr, AllergenDeclaration::of({4}));
    QCOMPARE(dialog.objectName(), QStringLiteral("TfrmAllergeni"));
    QVERIFY(child<QCheckBox>(&dialog, QStringLiteral("chkAllergene04"))->isChecked());
    // The box label is the number, two spaces, then the allergen's name.
    QCOMPARE(child<QCheckBox>(&dialog, QStringLiteral("chkAllergene11"))->text(), QStringLiteral("11  Semi di sesamo"));
    // "Nessun allergene" clears the boxes, and a tick clears it again.
    auto *none = child<QCheckBox>(&dialog, QStringLiteral("chkNessuno"));
    // Ticking "Nessun allergene" clears the numbered boxes.
    none->setChecked(true);
    QVERIFY(!child<QCheckBox>(&dialog, QStringLiteral("chkAllergene04"))->isChecked());
    // Ticking a number clears "Nessun allergene" again.
    child<QCheckBox>(&dialog, QStringLiteral("chkAllergene02"))->setChecked(true);
    QVERIFY(!none->isChecked());
    // Unticking leaves neither a number nor "Nessun allergene" ticked.
    child<QCheckBox>(&dialog, QStringLiteral("chkAllergene02"))->setChecked(false);

    ModalWatcher messages;
    // OK with nothing ticked gives one message that names "Nessun allergene".
    dialog.btnOKClick();
    QCOMPARE(messages.texts().size(), 1);
    QVERIFY(messages.lastText().contains(QStringLiteral("Nessun allergene")));
    // A dialog never accepted still has result 0, which is Rejected.
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
}

// QTEST_MAIN builds the application object for the widgets and runs every private slot in
// declaration order.
QTEST_MAIN(TestRecipeWorkspace)
#include "tst_recipeworkspace.moc"
