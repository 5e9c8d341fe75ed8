/*
 * Drives the customer workspace window TfrmFornitori through Qt Test, checking what it shows on
 * screen and the raw bytes it writes to Clienti.pro. init gives each test a fresh temporary folder
 * and a new window built on that folder, so the archive starts absent every time, and cleanup
 * tears both down. Tests reach controls by object name through control, edit and click.
 * ModalWatcher records the boxes and dialogs a command opens, and can answer them or act inside
 * them. Shared constants hold the expected message texts, a complete card of field values and the
 * attachment label names. Data-driven tests pair each _data slot with the test of the same name.
 */
#include "core/customers/customerguide.h"
#include "core/customers/customerrecord.h"
#include "gui/customers/customerworkspace.h"

#include "archivetesthelpers.h"
#include "modalwatcher.h"
#include "textlist.h"
#include "windowlookup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <functional>

namespace {

// Text of the warning box that a save without a name must show; compared against what ModalWatcher
// collected.
const QString kNameRequired =
    QStringLiteral("Attenzione: per salvare la scheda è necessario indicare il nome del Cliente.");
// Text of the information box shown after a card is appended; each successful save in these tests
// yields exactly this one box.
const QString kAppended = QStringLiteral("La scheda corrente è stata inserita in archivio.");

// Every text control of the card with a value that fits its field and survives the input rules.
// clang-format off
const QList<QPair<QString, QString>> kFullCard = textPairs({
    {"txtDitta", "Rossi Mario"},          {"txtTitolare", "Trattoria da Mario S.n.c."},
    {"txtRecapito", "Ufficio"},           {"txtIndirizzoRes", "Via Roma 12"},
    {"txtProvRes", "RM"},                 {"txtComuneRes", "Roma"},
    {"txtCapRes", "00184"},               {"txtPagamento", "Bonifico a 30 giorni"},
    {"txtTelCasa", "06 1234567"},         {"txtTelUff", "06 7654321"},
    {"txtTelCel", "333 1234567"},         {"txtFax", "mario@pec.it"},
    {"txtEmail", "mario@rossi.it"},       {"txtCodFisc", "RSSMRA80A01H501U"},
    {"txtCarta", "4111111111111111"},     {"txtScadeCarta", "12/2027"},
    {"txtPartitaIva", "01234567890"},     {"txtIban", "IT60X0542811101000000123456"},
    {"txtArticoli", "Fattura elettronica"}, {"txtOfferte", "Glutine"},
    {"txtOrdine", "Pesce"},               {"txtQuestioni", "Acconto da versare"},
    {"txtNote", "Cliente dal 2010"},
});
// clang-format on

// QTest::keyClicks takes ASCII only; other characters arrive as the text of an unnamed key.
void typeInto(QWidget *widget, const QString &text)
{
    // Sending one key per character makes the per-keystroke input rules (upper-casing, trimming,
    // digit filters) run as they would for a person typing.
    for (const QChar c : text) {
        // Characters below 128 go through keyClick as plain chars. For "città", c, i, t and t are
        // sent as keys, while à goes as Qt::Key_unknown carrying its text.
        if (c.unicode() < 128)
            QTest::keyClick(widget, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// attachmentsShownAs reads entry slot for the name and entry kSlotCount + slot for the
// description, so file labels must come first, then description labels, at least 2 × kSlotCount
// entries in all.
const QStringList kAttachmentLabels =
    textList({"lblFile01", "lblFile02", "lblFile03", "lblDesc01", "lblDesc02", "lblDesc03"});

// Attachments as the attachments window hands them over, each made from the label that shows it.
AttachedFiles attachmentsShownAs(const std::function<QString(const QString &label)> &text)
{
    // Every slot is filled from the callback, so nothing from a default AttachedFiles survives
    // into the result.
    AttachedFiles files;
    for (int slot = 0; slot < AttachedFiles::kSlotCount; ++slot) {
        files.names[slot] = text(kAttachmentLabels[slot]);
        files.descriptions[slot] = text(kAttachmentLabels[AttachedFiles::kSlotCount + slot]);
    }
    return files;
}

} // namespace

// Fixture owning one window and its temporary folder per test; the private helpers find children
// of that window by object name.
class TestCustomerWorkspace final : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init before each test function, and for data-driven tests before each row, so
    // no row sees another row's archive or screen.
    void init();
    void cleanup();

    // The slots below run in declaration order, and each one starts from the state that init
    // builds.
    void everyFieldAndCommandHasItsControl();
    void storesACardWithOnlyTheName();
    void refusesToStoreWithoutAName_data();
    void refusesToStoreWithoutAName();
    void storedCardComesBackWhole();
    void newCardClearsEverything();
    void provinceIsUpperCasedWhileTyping_data();
    void provinceIsUpperCasedWhileTyping();
    void provinceSelectsNoItemOnEntryAndTidiesOnExit();
    void typingRulesOfSingleFields_data();
    void typingRulesOfSingleFields();
    void digitFieldsTakeOnlyDigits_data();
    void digitFieldsTakeOnlyDigits();
    void enterWalksTheWholeChain();
    void checkButtonsOpenTheirWindow_data();
    void checkButtonsOpenTheirWindow();
    void duplicateDropsAttachmentsAndKeepsTheFlag();
    void attachmentsFollowTheCardOnScreen();
    void unreachableArchiveIsReportedInAnErrorBox_data();
    void unreachableArchiveIsReportedInAnErrorBox();
    void attachmentsWindowWorksOnTheHiddenLabels();
    void mailCommand_data();
    void mailCommand();
    void hintsGoToTheStatusLine();
    void guideHasTwelveParagraphs();

private:
    // Every control lookup goes through child() with the window as root; T defaults to QWidget for
    // controls that only receive events.
    template <class T = QWidget>
    T *control(QAnyStringView name) const
    {
        return child<T>(m_window.get(), name);
    }
    QLineEdit *edit(QAnyStringView name) const { return control<QLineEdit>(name); }
    // QAbstractButton::click emits its signals synchronously, so boxes opened by the command show
    // up in a ModalWatcher created before the call.
    void click(QAnyStringView button) const { control<QAbstractButton>(button)->click(); }
    // Only tests that need focus or key input call showAndActivate; the others work on the hidden
    // window.
    void showAndActivate();
    void fillFullCard() const;
    QByteArray archiveBytes() const;

    // Owns the temporary folder; it outlives m_window because cleanup resets the window first.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Built on m_dir's path in init; archiveBytes and the file-existence checks look for
    // Clienti.pro in that same folder.
    std::unique_ptr<TfrmFornitori> m_window;
};

void TestCustomerWorkspace::init()
{
    // A new folder per test means Clienti.pro does not exist until some test command writes it.
    m_dir = std::make_unique<QTemporaryDir>();
    // QVERIFY here aborts init, and Qt Test then skips the test function.
    QVERIFY(m_dir->isValid());
    m_window = std::make_unique<TfrmFornitori>(m_dir->path());
}

void TestCustomerWorkspace::cleanup()
{
    // The window goes before the folder so it never outlives the directory it was given.
    m_window.reset();
    m_dir.reset();
}

void TestCustomerWorkspace::showAndActivate()
{
    // Fixed size, then shown and activated, so focus checks and key clicks reach the window.
    m_window->resize(1366, 768);
    m_window->show();
    m_window->activateWindow();
    // A failure here marks the test failed but returns only from this helper, so the calling test
    // keeps running.
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
}

void TestCustomerWorkspace::fillFullCard() const
{
    // The province is an editable combo box, not a QLineEdit, so edit() cannot reach it; its value
    // goes in through setEditText.
    for (const auto &[name, value] : kFullCard) {
        if (name == u"txtProvRes")
            control<QComboBox>(name)->setEditText(value);
        else
            edit(name)->setText(value);
    }
}

QByteArray TestCustomerWorkspace::archiveBytes() const
{
    // Reads the whole archive in the test folder; one stored card takes 3643 bytes.
    return ArchiveTesting::fileBytes(QDir(m_dir->path()).filePath(QStringLiteral("Clienti.pro")));
}

void TestCustomerWorkspace::everyFieldAndCommandHasItsControl()
{
    QCOMPARE(m_window->objectName(), QStringLiteral("TfrmFornitori"));
    QCOMPARE(m_window->windowTitle(), QStringLiteral(" Tavolenza - Clienti abituali"));
    // binder() lists layout fields that have no bound control; an empty list means every field is
    // on screen.
    QCOMPARE(m_window->binder().unboundFields(), QStringList());
    for (const char *name :
         {"cmdNuovo",  "cmdDuplica",    "cmdFile",    "cmdSalva",   "cmdTrova",      "cmdAnteprima", "cmdStampa",
          "cmdPDF",    "cmdRicontatta", "cmdEsporta", "cmdGuida",   "cmdEsci",       "cmdPrimo",     "cmdIndietro",
          "cmdAvanti", "cmdUltimo",     "btnEmail",   "btnCodFisc", "btnPartitaIva", "btnCarta",     "btnIban"}) {
        // QVERIFY2 prints the missing button's name as the failure message.
        QVERIFY2(m_window->findChild<QAbstractButton *>(QString::fromLatin1(name)), name);
    }
    QCOMPARE(control<QLabel>("panInfo")->text(), QStringLiteral("Pronto per archiviare una nuova scheda..."));
    QCOMPARE(control<QCheckBox>("chkRicontatta")->text(), QStringLiteral("Da ricontattare"));

    // Maximum lengths follow the field capacities.
    for (const Field &field : customerLayout().fields()) {
        // Controls are named "txt" plus the field name; fields without a QLineEdit, such as the
        // combo box, come back null and are skipped.
        auto *line = m_window->findChild<QLineEdit *>(QStringLiteral("txt") + field.name);
        if (line)
            QCOMPARE(line->maxLength(), field.capacity);
    }
    // The province line edit holds two characters, and the list keeps 112 items, which
    // provinceIsUpperCasedWhileTyping relies on too.
    QCOMPARE(control<QComboBox>("txtProvRes")->lineEdit()->maxLength(), 2);
    QCOMPARE(control<QComboBox>("txtProvRes")->count(), 112);
}

void TestCustomerWorkspace::storesACardWithOnlyTheName()
{
    showAndActivate();
    edit("txtDitta")->setText(QStringLiteral("Rossi Mario"));
    ModalWatcher watcher;
    click("cmdSalva");

    // Exactly one box, and it is the append message, so no warning or question came first.
    QCOMPARE(watcher.texts(), QStringList{kAppended});
    // The first stored card is shown as position 1.
    QCOMPARE(control<QLabel>("lblPosizione")->text(), QStringLiteral("1"));

    const QByteArray bytes = archiveBytes();
    // An archive with one card is 3643 bytes; tests with two cards expect 2 × 3643.
    QCOMPARE(bytes.size(), 3643);
    // A field is a length byte followed by its text: "Rossi Mario" has 11 characters, so 0x0B then
    // the name, 12 bytes from offset 0.
    QCOMPARE(bytes.mid(0, 12), QByteArray("\x0BRossi Mario"));
    // The unchecked flag field sits at offset 2134 as length byte 2 followed by "No".
    QCOMPARE(bytes.mid(2134, 3), QByteArray("\x02No"));
    // Every other field is empty: its length byte is zero.
    for (const Field &field : customerLayout().fields()) {
        // Ditta and Ricontatta hold data; every other field's length byte at its layout offset
        // must be zero.
        if (field.name != u"Ditta" && field.name != u"Ricontatta")
            QVERIFY2(bytes.at(field.offset) == 0, qPrintable(field.name));
    }
}

void TestCustomerWorkspace::refusesToStoreWithoutAName_data()
{
    // Both rows must be refused, so a name made only of blanks counts as missing.
    QTest::addColumn<QString>("name");
    QTest::newRow("empty") << QString();
    QTest::newRow("blanks") << QStringLiteral("   ");
}

void TestCustomerWorkspace::refusesToStoreWithoutAName()
{
    QFETCH(QString, name);
    showAndActivate();
    edit("txtDitta")->setText(name);
    edit("txtNote")->setText(QStringLiteral("Nota"));
    // Focus starts on the note so the test can see the workspace move it to the name field.
    edit("txtNote")->setFocus();

    ModalWatcher watcher;
    click("cmdSalva");

    QCOMPARE(watcher.texts(), QStringList{kNameRequired});
    QCOMPARE(watcher.boxes().first().icon, QMessageBox::Warning);
    QCOMPARE(m_window->focusWidget(), edit("txtDitta"));
    // The refusal happens before the archive is touched, so the file is never created.
    QVERIFY2(!QFile::exists(QDir(m_dir->path()).filePath(QStringLiteral("Clienti.pro"))), "nothing is opened");
    QCOMPARE(control<QLabel>("lblPosizione")->text(), QString());
}

void TestCustomerWorkspace::storedCardComesBackWhole()
{
    showAndActivate();
    fillFullCard();
    control<QCheckBox>("chkRicontatta")->setChecked(true);
    // Each label gets its own name plus ".txt", e.g. lblFile01 becomes "lblFile01.txt", so slots
    // swapped on the way back would show up.
    m_window->setAttachments(
        attachmentsShownAs([](const QString &label) -> QString { return label + QStringLiteral(".txt"); }));
    ModalWatcher watcher;
    click("cmdSalva");
    // Nuovo right after a save asks nothing, which is why the watcher holds only the append
    // message.
    click("cmdNuovo");
    // Primo reloads card 1 from the archive, so the checks below test what was read back, not what
    // was typed.
    click("cmdPrimo");

    QCOMPARE(watcher.texts(), QStringList{kAppended});
    QCOMPARE(control<QLabel>("lblPosizione")->text(), QStringLiteral("1"));
    // mid(3) drops the "txt" prefix to get the record field name, e.g. "txtDitta" becomes "Ditta".
    for (const auto &[name, value] : kFullCard)
        QCOMPARE(m_window->recordOnScreen().text(name.mid(3)), value);
    QCOMPARE(control<QComboBox>("txtProvRes")->currentText(), QStringLiteral("RM"));
    QVERIFY(control<QCheckBox>("chkRicontatta")->isChecked());
    for (const QString &label : kAttachmentLabels)
        QCOMPARE(control<QLabel>(label)->text(), label + QStringLiteral(".txt"));
}

void TestCustomerWorkspace::newCardClearsEverything()
{
    showAndActivate();
    fillFullCard();
    // Index 3 and position "4" are set by hand only so the test can see Nuovo clear them.
    control<QComboBox>("txtProvRes")->setCurrentIndex(3);
    control<QCheckBox>("chkRicontatta")->setChecked(true);
    control<QLabel>("lblPosizione")->setText(QStringLiteral("4"));
    m_window->setAttachments(attachmentsShownAs([](const QString &) { return QStringLiteral("x"); }));
    edit("txtNote")->setFocus();

    // The screen changed: the changes are let go.
    ModalWatcher watcher;
    // The queued "No" answers the save question, so the changes are dropped without touching the
    // archive.
    watcher.queueAnswer(QStringLiteral("No"));
    click("cmdNuovo");
    QCOMPARE(watcher.texts(),
             QStringList{QStringLiteral("La scheda corrente è stata modificata. Salvare le modifiche?")});

    for (const auto &[name, value] : kFullCard)
        QVERIFY2(m_window->recordOnScreen().text(name.mid(3)).isEmpty(), qPrintable(name));
    // An index of -1 means no item of the list is selected after clearing.
    QCOMPARE(control<QComboBox>("txtProvRes")->currentIndex(), -1);
    QVERIFY(!control<QCheckBox>("chkRicontatta")->isChecked());
    for (const QString &label : kAttachmentLabels)
        QVERIFY(control<QLabel>(label)->text().isEmpty());
    QCOMPARE(control<QLabel>("lblPosizione")->text(), QString());
    QCOMPARE(m_window->focusWidget(), edit("txtDitta")); // the window gets the focus back from the box

    // Showing the window again starts the same way.
    edit("txtDitta")->setText(QStringLiteral("Bianchi"));
    // Hiding and showing again empties the card as well, dropping the name typed just before.
    m_window->hide();
    m_window->show();
    QVERIFY(edit("txtDitta")->text().isEmpty());
}

void TestCustomerWorkspace::provinceIsUpperCasedWhileTyping_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    QTest::newRow("r m") << QStringLiteral("rm") << QStringLiteral("RM");
    QTest::newRow("blank m i") << QStringLiteral(" mi") << QStringLiteral("MI");
    // The third character is cut by the two-character limit: "tox" ends as "TO".
    QTest::newRow("two characters at most") << QStringLiteral("tox") << QStringLiteral("TO");
    // A code missing from the list is still accepted and upper-cased.
    QTest::newRow("code not in the list") << QStringLiteral("zz") << QStringLiteral("ZZ");
}

void TestCustomerWorkspace::provinceIsUpperCasedWhileTyping()
{
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    showAndActivate();
    auto *province = control<QComboBox>("txtProvRes");
    province->setFocus();
    QTest::keyClicks(province, typed);
    QCOMPARE(province->currentText(), expected);
    // Return moves on to txtComuneRes and must not change the text or grow the list.
    QTest::keyClick(province, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), edit("txtComuneRes"));
    QCOMPARE(province->currentText(), expected);
    QCOMPARE(province->count(), 112); // Enter never adds what was typed to the list
}

void TestCustomerWorkspace::provinceSelectsNoItemOnEntryAndTidiesOnExit()
{
    showAndActivate();
    auto *province = control<QComboBox>("txtProvRes");
    // Selects MI as a list item, so that entering the field can be seen to drop the selection.
    province->setCurrentIndex(province->findText(QStringLiteral("MI")));
    province->setFocus();
    // Entering the field clears the selection to -1 but keeps "MI" as the edit text.
    QCOMPARE(province->currentIndex(), -1);
    QCOMPARE(province->currentText(), QStringLiteral("MI"));

    // On leaving the field, " t" is trimmed and upper-cased to "T".
    province->setEditText(QStringLiteral(" t"));
    edit("txtDitta")->setFocus();
    QCOMPARE(province->currentText(), QStringLiteral("T"));
}

void TestCustomerWorkspace::typingRulesOfSingleFields_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    // Codice fiscale drops blanks and upper-cases as typed.
    QTest::newRow("codice fiscale") << "txtCodFisc"
                                    << " rssmra80a01h501u "
                                    << "RSSMRA80A01H501U";
    // Only a to z are upper-cased, so "città" becomes "CITTà" with à left as typed.
    QTest::newRow("only a to z change case") << "txtCodFisc"
                                             << "città"
                                             << "CITTà";
    // IBAN removes a blank as soon as it is typed: "it60 x054" becomes "IT60X054".
    QTest::newRow("a blank typed at the end goes at once") << "txtIban"
                                                           << "it60 x054"
                                                           << "IT60X054";
    // Blanks are removed but case is kept, unlike the codice fiscale.
    QTest::newRow("e-mail keeps its case") << "txtEmail"
                                           << " Mario@Rossi.it "
                                           << "Mario@Rossi.it";
    // txtFax follows the same trimming rule as the e-mail field.
    QTest::newRow("pec") << "txtFax"
                         << "  a@pec.it  "
                         << "a@pec.it";
    // Fields without a rule keep leading and trailing blanks.
    QTest::newRow("other fields untouched") << "txtNote"
                                            << " tavolo vicino "
                                            << " tavolo vicino ";
}

void TestCustomerWorkspace::typingRulesOfSingleFields()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    showAndActivate();
    QLineEdit *target = edit(field);
    target->setFocus();
    // typeInto is needed because some rows contain characters outside ASCII.
    typeInto(target, typed);
    QCOMPARE(target->text(), expected);
}

void TestCustomerWorkspace::digitFieldsTakeOnlyDigits_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("capacity");
    QTest::addColumn<QString>("next");
    // capacity is the field's maximum length, and next is where Return must move the focus.
    QTest::newRow("card") << "txtCarta" << 30 << "txtScadeCarta";
    QTest::newRow("partita IVA") << "txtPartitaIva" << 11 << "txtIban";
}

void TestCustomerWorkspace::digitFieldsTakeOnlyDigits()
{
    QFETCH(QString, field);
    QFETCH(int, capacity);
    QFETCH(QString, next);
    showAndActivate();
    QLineEdit *target = edit(field);
    target->setFocus();

    // None of these characters is a digit, so the field stays empty.
    QTest::keyClicks(target, QStringLiteral("abc XYZ-+.,/"));
    QVERIFY(target->text().isEmpty());

    // Letters and blanks are dropped as typed: "1a2 3" leaves "123".
    QTest::keyClicks(target, QStringLiteral("1a2 3"));
    QCOMPARE(target->text(), QStringLiteral("123"));
    // Left puts the caret between 2 and 3, and Backspace removes the 2, giving "13". Delete then
    // removes the 3, giving "1"; if Home moved the caret, Delete would remove the 1 instead and
    // leave "3".
    QTest::keyClick(target, Qt::Key_Left);
    QTest::keyClick(target, Qt::Key_Backspace);
    QTest::keyClick(target, Qt::Key_Home); // swallowed: the caret stays before the 3
    QTest::keyClick(target, Qt::Key_Delete);
    QCOMPARE(target->text(), QStringLiteral("1"));

    target->clear();
    // Forty sevens are typed but the field stops at its capacity, 30 or 11.
    QTest::keyClicks(target, QString(40, QLatin1Char('7')));
    QCOMPARE(target->text(), QString(capacity, QLatin1Char('7')));

    QTest::keyClick(target, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), edit(next));
}

void TestCustomerWorkspace::enterWalksTheWholeChain()
{
    // The list ends with txtDitta again, so Return on txtNote must wrap back to the first field;
    // 24 entries mean 23 presses.
    const QStringList chain =
        textList({"txtDitta",    "txtTitolare",  "txtRecapito", "txtIndirizzoRes", "txtProvRes",    "txtComuneRes",
                  "txtCapRes",   "txtPagamento", "txtTelCasa",  "txtTelUff",       "txtTelCel",     "txtFax",
                  "txtEmail",    "txtCodFisc",   "txtCarta",    "txtScadeCarta",   "txtPartitaIva", "txtIban",
                  "txtArticoli", "txtOfferte",   "txtOrdine",   "txtQuestioni",    "txtNote",       "txtDitta"});
    showAndActivate();
    QCOMPARE(QApplication::focusWidget(), edit("txtDitta"));
    for (int i = 1; i < chain.size(); ++i) {
        // The key goes to whatever has focus, so each step starts from wherever the previous
        // Return left the focus.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget()->objectName(), chain[i]);
    }
}

void TestCustomerWorkspace::checkButtonsOpenTheirWindow_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("windowEdit");
    QTest::addColumn<QString>("passed");
    // Eleven digits in the codice fiscale field open the partita IVA window instead, with the
    // value in its txtPartitaIva.
    QTest::newRow("eleven digits are a partita IVA") << "btnCodFisc"
                                                     << "txtCodFisc"
                                                     << "01234567890"
                                                     << "TfrmPartitaIva"
                                                     << "txtPartitaIva"
                                                     << "01234567890";
    QTest::newRow("empty codice fiscale") << "btnCodFisc"
                                          << "txtCodFisc"
                                          << ""
                                          << "TfrmCodFisc"
                                          << "txtCodFisc"
                                          << "";
    QTest::newRow("codice fiscale with letters") << "btnCodFisc"
                                                 << "txtCodFisc"
                                                 << "RSSMRA80A01H501U"
                                                 << "TfrmCodFisc"
                                                 << "txtCodFisc"
                                                 << "RSSMRA80A01H501U";
    QTest::newRow("partita IVA") << "btnPartitaIva"
                                 << "txtPartitaIva"
                                 << "01234567890"
                                 << "TfrmPartitaIva"
                                 << "txtPartitaIva"
                                 << "01234567890";
    // The card window names its number edit txtNumero, not txtCarta.
    QTest::newRow("card") << "btnCarta"
                          << "txtCarta"
                          << "4111111111111111"
                          << "TfrmCarta"
                          << "txtNumero"
                          << "4111111111111111";
    // The IBAN is trimmed before it is passed to the window.
    QTest::newRow("iban trimmed") << "btnIban"
                                  << "txtIban"
                                  << " IT60X05428111010 "
                                  << "TfrmIban"
                                  << "txtIban"
                                  << "IT60X05428111010";
}

void TestCustomerWorkspace::checkButtonsOpenTheirWindow()
{
    QFETCH(QString, button);
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(QString, window);
    QFETCH(QString, windowEdit);
    QFETCH(QString, passed);
    showAndActivate();
    edit(field)->setText(value);

    QString openedWindow;
    QString openedValue;
    bool ownedByWorkspace = false;
    ModalWatcher watcher;
    // Runs when the dialog opens. It records the dialog's name, parent and the value in the named
    // edit, then rejects it so click() returns.
    watcher.onDialog = [&](QDialog *dialog) {
        openedWindow = dialog->objectName();
        ownedByWorkspace = dialog->parentWidget() == m_window.get();
        if (auto *line = dialog->findChild<QLineEdit *>(windowEdit))
            openedValue = line->text();
        dialog->reject();
    };
    click(button);

    QCOMPARE(openedWindow, window);
    QCOMPARE(openedValue, passed);
    QVERIFY(ownedByWorkspace);
    QCOMPARE(edit(field)->text(), value); // a check never changes the card
}

// Exercises the Duplica command: it refuses on a card that is not stored, and on a stored one
// copies every field up to the flag but no attachments.
void TestCustomerWorkspace::duplicateDropsAttachmentsAndKeepsTheFlag()
{
    showAndActivate();
    fillFullCard();
    control<QCheckBox>("chkRicontatta")->setChecked(true);
    m_window->setAttachments(attachmentsShownAs([](const QString &) { return QStringLiteral("documento.pdf"); }));

    ModalWatcher watcher;
    click("cmdDuplica"); // not stored yet: refused
    QCOMPARE(watcher.boxes().size(), 1);
    QCOMPARE(watcher.boxes().first().icon, QMessageBox::Warning);
    // The refusal leaves the attachments on screen.
    QCOMPARE(control<QLabel>("lblFile01")->text(), QStringLiteral("documento.pdf"));

    click("cmdSalva");
    // Duplica on a stored card empties the position and puts the focus on the name, ready for the
    // copy to be saved.
    click("cmdDuplica");
    QCOMPARE(control<QLabel>("lblPosizione")->text(), QString());
    QCOMPARE(m_window->focusWidget(), edit("txtDitta"));
    click("cmdSalva");

    // Four boxes: the refusal, the append from the first save, one from Duplica at index 2 with an
    // Information icon, and the append of the copy.
    QCOMPARE(watcher.boxes().size(), 4);
    QCOMPARE(watcher.boxes()[2].icon, QMessageBox::Information);
    // The copy is appended as card 2.
    QCOMPARE(control<QLabel>("lblPosizione")->text(), QStringLiteral("2"));
    const QByteArray bytes = archiveBytes();
    QCOMPARE(bytes.size(), 2 * 3643);
    const QByteArray copy = bytes.mid(3643);
    // The first 2137 bytes of each record are compared, which ends with the flag field at 2134
    // through 2136.
    QCOMPARE(copy.left(2137), bytes.left(2137)); // every field up to the flag, the flag included
    // The copy's flag field is length byte 2 followed by the two bytes of the checked value.
    QCOMPARE(copy.mid(2134, 3), QByteArray("\x02S\xEC"));
    // Six attachment fields start at 2137, each 251 bytes apart; the length byte of each is zero
    // in the copy.
    for (int field = 0; field < 6; ++field)
        QVERIFY2(copy.at(2137 + field * 251) == 0, "attachment slots are not carried over");
    // 13 is the length of "documento.pdf", the first attachment of card 1.
    QCOMPARE(bytes.at(2137), char(13)); // the original keeps its attachments
}

void TestCustomerWorkspace::attachmentsFollowTheCardOnScreen()
{
    showAndActivate();
    ModalWatcher watcher;
    const QStringList names = {QStringLiteral("primo.pdf"), QStringLiteral("secondo.pdf")};
    for (const QString &name : names) {
        // Nuovo after a save asks nothing, so each pass starts an empty card without a question.
        click("cmdNuovo");
        edit("txtDitta")->setText(name);
        AttachedFiles files;
        // Only slot 2 is used, shown by lblFile03 and lblDesc03.
        files.names[2] = name;
        files.descriptions[2] = QStringLiteral("di ") + name;
        m_window->setAttachments(files);
        click("cmdSalva");
    }

    const struct {
        const char *button;
        // shown is the 1-based position each navigation step must land on.
        int shown;
    } steps[] = {{"cmdPrimo", 1}, {"cmdAvanti", 2}, {"cmdIndietro", 1}, {"cmdUltimo", 2}, {"cmdPrimo", 1}};
    for (const auto &step : steps) {
        click(step.button);
        // position() is 1-based, so card n is names[n - 1].
        const QString name = names[step.shown - 1];
        QCOMPARE(m_window->position(), step.shown);
        QCOMPARE(m_window->attachments().names[2], name);
        QCOMPARE(m_window->attachments().descriptions[2], QStringLiteral("di ") + name);
        QCOMPARE(control<QLabel>("lblFile03")->text(), name);
        QCOMPARE(control<QLabel>("lblDesc03")->text(), QStringLiteral("di ") + name);
    }

    // Storing the first card again writes its own attachments, not those of a card shown before it.
    edit("txtNote")->setText(QStringLiteral("richiamare"));
    // Saving while card 1 is shown rewrites it in place, so the file still holds two records.
    click("cmdSalva");
    const QByteArray bytes = archiveBytes();
    QCOMPARE(bytes.size(), 2 * 3643);
    for (int card = 0; card < 2; ++card) {
        // Each record is parsed from its own 3643-byte slice with the customer layout.
        const Record stored(customerLayout(), bytes.mid(card * 3643, 3643));
        QCOMPARE(stored.text(u"File03"), names[card]);
        QCOMPARE(stored.text(u"Desc03"), QStringLiteral("di ") + names[card]);
    }

    click("cmdNuovo");
    // Nuovo resets the attachments to a default AttachedFiles.
    QCOMPARE(m_window->attachments(), AttachedFiles());
    QVERIFY(control<QLabel>("lblFile03")->text().isEmpty());
}

void TestCustomerWorkspace::unreachableArchiveIsReportedInAnErrorBox_data()
{
    QTest::addColumn<QString>("button");
    // One row for each command that opens the archive.
    for (const char *button : {"cmdPrimo", "cmdIndietro", "cmdAvanti", "cmdUltimo", "cmdSalva", "cmdDuplica"})
        QTest::newRow(button) << QString::fromLatin1(button);
}

void TestCustomerWorkspace::unreachableArchiveIsReportedInAnErrorBox()
{
    QFETCH(QString, button);
    showAndActivate();
    // A folder where the archive should be cannot be opened as a file.
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("Clienti.pro")));
    fillFullCard();
    AttachedFiles attached;
    attached.names[0] = QStringLiteral("documento.pdf");
    m_window->setAttachments(attached);
    // Position 2 makes the screen look like a stored card is shown.
    control<QLabel>("lblPosizione")->setText(QStringLiteral("2"));

    // Duplica asks first about the card typed over number 2.
    const bool duplicating = button == u"cmdDuplica";
    ModalWatcher watcher;
    // The "No" is taken only by the question Duplica asks; the other commands show the error box
    // alone.
    watcher.queueAnswer(QStringLiteral("No"));
    click(button);

    // Duplica yields the question and then the error; every other command yields only the error.
    QCOMPARE(watcher.boxes().size(), duplicating ? 2 : 1);
    QCOMPARE(watcher.boxes().last().icon, QMessageBox::Critical);
    QVERIFY(
        watcher.lastText().startsWith(QStringLiteral("Attenzione: il sistema non permette di accedere all'archivio.")));
    // The typed card is kept after the failure.
    QCOMPARE(edit("txtDitta")->text(), QStringLiteral("Rossi Mario"));
    // Duplica clears the position and attachments before it reaches the archive; the other
    // commands leave both as they were.
    QCOMPARE(control<QLabel>("lblPosizione")->text(), duplicating ? QString() : QStringLiteral("2"));
    QCOMPARE(control<QLabel>("lblFile01")->text(), duplicating ? QString() : QStringLiteral("documento.pdf"));
}

void TestCustomerWorkspace::attachmentsWindowWorksOnTheHiddenLabels()
{
    showAndActivate();
    AttachedFiles attached;
    // Slot 1 holds a name padded with blanks; it is shown through lblFile02.
    attached.names[1] = QStringLiteral("  carta_identita.pdf ");
    attached.descriptions[1] = QStringLiteral("Documento");
    m_window->setAttachments(attached);

    QString shownName;
    ModalWatcher watcher;
    // Reads the name the window shows, sets the third description, then applies; the dialog is
    // rejected if no apply button is found.
    watcher.onDialog = [&](QDialog *dialog) {
        if (auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("txtFile02")))
            shownName = name->text();
        if (auto *description = dialog->findChild<QLineEdit *>(QStringLiteral("txtDesc03")))
            description->setText(QStringLiteral("Piatti preferiti"));
        if (auto *apply = dialog->findChild<QAbstractButton *>(QStringLiteral("btnApplica")))
            apply->click();
        else
            dialog->reject();
    };
    click("cmdFile");

    // The name reaches the attachments window trimmed.
    QCOMPARE(shownName, QStringLiteral("carta_identita.pdf"));
    // The applied values show up in the labels, in attachments() and in the record built from the
    // screen.
    QCOMPARE(control<QLabel>("lblDesc03")->text(), QStringLiteral("Piatti preferiti"));
    QCOMPARE(control<QLabel>("lblFile02")->text(), QStringLiteral("carta_identita.pdf"));
    QCOMPARE(m_window->attachments().descriptions[2], QStringLiteral("Piatti preferiti"));
    QCOMPARE(m_window->recordOnScreen().text(u"File02"), QStringLiteral("carta_identita.pdf"));
    // Applying attachments changes only the screen; the archive is not written.
    QVERIFY2(!QFile::exists(QDir(m_dir->path()).filePath(QStringLiteral("Clienti.pro"))), "nothing is stored");
}

void TestCustomerWorkspace::mailCommand_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("command");
    // The address goes inside quotes after "mailto:".
    QTest::newRow("address") << "mario@rossi.it"
                             << "\"mailto:mario@rossi.it\"";
    // Blanks and tabs around the address are removed.
    QTest::newRow("trimmed") << "  mario@rossi.it\t"
                             << "\"mailto:mario@rossi.it\"";
    // An empty address still gives a "mailto:" command.
    QTest::newRow("empty still opens the mail program") << ""
                                                        << "\"mailto:\"";
}

void TestCustomerWorkspace::mailCommand()
{
    QFETCH(QString, address);
    QFETCH(QString, command);
    // customerMailCommand needs no window, so this test does not show it.
    QCOMPARE(customerMailCommand(address), command);
}

void TestCustomerWorkspace::hintsGoToTheStatusLine()
{
    showAndActivate();
    auto *status = control<QLabel>("panInfo");
    // Enter events are sent straight to the control, so no real mouse movement is needed.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(control("btnPartitaIva"), &enter);
    QCOMPARE(status->text(), QStringLiteral("Controlla il numero di partita IVA."));
    QApplication::sendEvent(control("chkRicontatta"), &enter);
    QCOMPARE(status->text(), QStringLiteral("Annota che il Cliente è da ricontattare per questioni in sospeso."));
    // Closed with a hint on the line, the workspace opens again with the ready text.
    m_window->hide();
    // Showing again resets the status line to the ready text, even though a hint was left on it.
    m_window->show();
    QCOMPARE(status->text(), QStringLiteral("Pronto per archiviare una nuova scheda..."));
    QEvent leave(QEvent::Leave);
    // Leave empties the status line rather than restoring the ready text.
    QApplication::sendEvent(control("chkRicontatta"), &leave);
    QVERIFY(status->text().isEmpty());
}

void TestCustomerWorkspace::guideHasTwelveParagraphs()
{
    // Paragraphs are separated by an empty CRLF line.
    const QStringList paragraphs = customerGuideText().split(QStringLiteral("\r\n\r\n"));
    QCOMPARE(paragraphs.size(), 12);
    // Each paragraph is non-blank and contains no line feed, which would mean a stray line break
    // or a separator of another form.
    for (const QString &paragraph : paragraphs)
        QVERIFY(!paragraph.trimmed().isEmpty() && !paragraph.contains(QLatin1Char('\n')));
    QCOMPARE(kCustomerGuideTitle, QStringLiteral("Applicazione Clienti abituali."));
}

// QTEST_MAIN creates the application object and runs every private slot of the fixture.
QTEST_MAIN(TestCustomerWorkspace)
#include "tst_customerworkspace.moc"
