/*
 * Drives the login window and its password-change window with real key clicks and button presses,
 * against a password store kept in a fresh temporary folder for each test. Each test then checks
 * which message boxes appeared, which fields were cleared or focused, and what bytes the store
 * file holds. init writes the store file, builds a PasswordStore on that folder and the login
 * window over it, and takes the change window from the login window. A ModalWatcher records every
 * box, and plainTexts reduces those to one list of texts per test. Disk failures during a change
 * are injected through IoShim.
 */
#include "core/security/crypt.h"
#include "gui/shell/loginwindows.h"
#include "core/security/passwordstore.h"
#include "core/records/cp1252.h"

#include "archivetesthelpers.h"
#include "ioshimclient.h"
#include "modalwatcher.h"
#include "windowlookup.h"

#include <QAbstractButton>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <memory>

namespace {

// Expected box texts, compared character for character; kReadFailure is what the login window
// shows, while kChangeFailure comes from the change window.
const QString kWrongPassword = QStringLiteral("Attenzione: password errata.");
const QString kReadFailure =
    QStringLiteral("Attenzione: si è verificato un errore durante la procedura di lettura della password. "
                   "Si consiglia di reinstallare il software.");
const QString kWrongOld = QStringLiteral("Attenzione: vecchia password errata.");
const QString kNotConfirmed = QStringLiteral("Attenzione: la nuova password non è stata confermata correttamente. "
                                             "E' necessario reinserire entrambi i valori.");
// Both data rows of changeRefusesAnUnstorablePassword, a password with a euro sign and one of 256
// letters, expect this same text.
const QString kUnstorable =
    QStringLiteral("Attenzione: la nuova password contiene caratteri non ammessi o supera la lunghezza massima "
                   "di 255 caratteri. Scegliere un'altra password.");
const QString kChangeFailure =
    QStringLiteral("Attenzione: si è verificato un errore durante la procedura di modifica della password. "
                   "Si consiglia di reinstallare il software.");
const QString kChanged = QStringLiteral("Modifica della password completata con successo.");

// Every message of the login windows is a plain box: no icon, only OK.
QStringList plainTexts(const ModalWatcher &watcher)
{
    QStringList texts;
    // The "[not plain] " prefix makes a box with an icon or other buttons fail the comparison
    // while its text still shows in the failure output; a warning box saying kWrongPassword
    // becomes "[not plain] " + kWrongPassword, which is not equal to kWrongPassword.
    for (const ModalWatcher::Box &box : watcher.boxes()) {
        const bool plain = box.icon == QMessageBox::NoIcon && box.buttons == QStringList{QStringLiteral("OK")};
        texts << (plain ? box.text : QStringLiteral("[not plain] ") + box.text);
    }
    return texts;
}

// One key click sent to the widget, used for Return and Enter.
void press(QWidget *widget, Qt::Key key)
{
    QTest::keyClick(widget, key);
}

} // namespace

class TestLogin final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void windowsCarryTheirNamesCaptionsAndControls();
    void okFollowsTheTrimmedPassword_data();
    void okFollowsTheTrimmedPassword();
    void login_data();
    void login();
    void enterLogsInOnlyWithAPassword();
    void missingStoreAnswersWrongPassword();
    void nonHexadecimalStoreIsAReadError();
    void focusedFieldIsHighlighted();

    void changeWindowComesAndGoesInPlaceOfTheLogin();
    void changeOkNeedsAllThreeFields();
    void enterMovesAlongTheChangeFields();
    void changeRefusesAWrongOldPassword();
    void changeRefusesAConfirmationInAnotherCase();
    void changeRefusesAnUnstorablePassword_data();
    void changeRefusesAnUnstorablePassword();
    void changeReportsAnUnreadableStore();
    void aChangeTheDiskCannotTakeKeepsTheOldPassword_data();
    void aChangeTheDiskCannotTakeKeepsTheOldPassword();
    void changedPasswordOpensTheProgram();

private:
    // The store's file inside the temporary folder; changedPasswordOpensTheProgram shows it is the
    // file a successful change rewrites.
    QString storePath() const { return m_folder->filePath(QStringLiteral("unins000.dll")); }
    QByteArray storeBytes() const;
    void writeStore(const QByteArray &bytes);
    void showLogin();
    void typePassword(const QString &text);
    void openChangeWindow();
    void fillChange(const QString &oldPassword, const QString &newPassword, const QString &confirmation);

    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<PasswordStore> m_store;
    std::unique_ptr<TfrmPassword> m_login;
    // Not owned by the test: init takes it from the login window, and it is used only while
    // m_login lives.
    TfrmCambiaPassword *m_change = nullptr;
    // Created last in init, so it sees only the boxes raised by the test itself.
    std::unique_ptr<ModalWatcher> m_messages;
};

void TestLogin::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
    // Every test starts from the initial contents, encoded CP1252, so "chiaveiniziale" is the
    // accepted password until a change succeeds.
    writeStore(Cp1252::fromUnicode(PasswordStore::initialStoreContents()));
    m_store = std::make_unique<PasswordStore>(m_folder->path());
    // The login window is built over *m_store, which is why cleanup resets m_login before m_store.
    m_login = std::make_unique<TfrmPassword>(*m_store);
    m_change = m_login->changeWindow();
    m_messages = std::make_unique<ModalWatcher>();
}

void TestLogin::cleanup()
{
    // Reverse of the order in init: the watcher goes first, then the windows, then the store, and
    // the folder and its file last.
    m_messages.reset();
    m_login.reset();
    m_store.reset();
    m_folder.reset();
}

QByteArray TestLogin::storeBytes() const
{
    return ArchiveTesting::fileBytes(storePath());
}

void TestLogin::writeStore(const QByteArray &bytes)
{
    QFile file(storePath());
    // WriteOnly truncates, so this replaces the whole file; tests use it to plant malformed
    // contents.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

void TestLogin::showLogin()
{
    m_login->show();
    m_login->activateWindow();
    // Waiting for activation makes focus checks and key clicks reach the window.
    QVERIFY(QTest::qWaitForWindowActive(m_login.get()));
}

void TestLogin::typePassword(const QString &text)
{
    auto *field = child<QLineEdit>(m_login.get(), "txtPassword");
    // Clearing first makes each call replace the text rather than append to it.
    field->clear();
    QTest::keyClicks(field, text);
}

void TestLogin::openChangeWindow()
{
    showLogin();
    child<QPushButton>(m_login.get(), "btnCambiaPassword")->click();
    QVERIFY(QTest::qWaitForWindowActive(m_change));
}

void TestLogin::fillChange(const QString &oldPassword, const QString &newPassword, const QString &confirmation)
{
    const std::pair<const char *, QString> fields[] = {
        {"txtPasswordOld", oldPassword}, {"txtPasswordNew", newPassword}, {"txtConferma", confirmation}};
    for (const auto &[name, text] : fields) {
        auto *field = child<QLineEdit>(m_change, name);
        field->clear();
        // The test keyboard types Latin-1 only, and a few hundred clicks are slow: the text is put
        // in and its last character typed, so the window still sees a key go by.
        const bool lastIsTypeable = !text.isEmpty() && text.back().unicode() <= 0xFF;
        field->setText(lastIsTypeable ? text.chopped(1) : text);
        if (lastIsTypeable)
            QTest::keyClicks(field, text.right(1));
    }
}

void TestLogin::windowsCarryTheirNamesCaptionsAndControls()
{
    // Each buttons entry is "objectName:caption", split at the colon further down.
    const struct {
        QWidget *window;
        const char *name;
        const char *caption;
        QStringList fields;
        QStringList buttons;
    } windows[] = {
        {m_login.get(),
         "TfrmPassword",
         " Tavolenza - Autenticazione",
         {QStringLiteral("txtPassword")},
         {QStringLiteral("cmdOK:OK"), QStringLiteral("cmdEsci:Esci"),
          QStringLiteral("btnCambiaPassword:Cambia password")}},
        {m_change,
         "TfrmCambiaPassword",
         " Cambia password",
         {QStringLiteral("txtPasswordOld"), QStringLiteral("txtPasswordNew"), QStringLiteral("txtConferma")},
         {QStringLiteral("cmdOK:OK"), QStringLiteral("cmdEsci:Chiudi")}},
    };
    for (const auto &expected : windows) {
        QWidget *window = expected.window;
        QCOMPARE(window->objectName(), QString::fromLatin1(expected.name));
        QCOMPARE(QString::fromLatin1(window->metaObject()->className()), QString::fromLatin1(expected.name));
        QCOMPARE(window->windowTitle(), QString::fromUtf8(expected.caption));
        QVERIFY(window->isWindow());
        // Neither a close button nor minimise or maximise buttons on the frame.
        QVERIFY(!(window->windowFlags() & (Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint)));
        // Equal minimum and maximum sizes mean the window cannot be resized.
        QCOMPARE(window->minimumSize(), window->maximumSize());
        for (const QString &name : expected.fields)
            QCOMPARE(child<QLineEdit>(window, qPrintable(name))->echoMode(), QLineEdit::Password);
        for (const QString &nameAndText : expected.buttons) {
            const QStringList parts = nameAndText.split(QLatin1Char(':'));
            QCOMPARE(child<QPushButton>(window, qPrintable(parts[0]))->text(), parts[1]);
        }
        // The fields start empty, so OK starts disabled in both windows.
        QVERIFY(!child<QPushButton>(window, "cmdOK")->isEnabled());
    }
    QCOMPARE(child<QLabel>(m_login.get(), "lblIstruzioni")->text(), QStringLiteral("Immetti la password e premi OK."));
}

void TestLogin::okFollowsTheTrimmedPassword_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("nothing") << QString() << false;
    QTest::newRow("blanks") << QStringLiteral("   ") << false;
    QTest::newRow("one letter") << QStringLiteral("a") << true;
    QTest::newRow("blank-wrapped") << QStringLiteral(" a ") << true;
}

void TestLogin::okFollowsTheTrimmedPassword()
{
    QFETCH(QString, typed);
    QFETCH(bool, enabled);
    showLogin();
    auto *field = child<QLineEdit>(m_login.get(), "txtPassword");
    // Typing "x" first proves OK can be enabled; typePassword then clears the field and types the
    // row's text, so the "nothing" row checks that OK goes back to disabled.
    QTest::keyClicks(field, QStringLiteral("x"));
    QVERIFY(child<QPushButton>(m_login.get(), "cmdOK")->isEnabled());
    typePassword(typed);
    QCOMPARE(child<QPushButton>(m_login.get(), "cmdOK")->isEnabled(), enabled);
}

void TestLogin::login_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");
    // Leading and trailing blanks and letter case are ignored, but a blank inside the password is
    // not, as the "blank inside" row shows.
    QTest::newRow("small letters") << QStringLiteral("chiaveiniziale") << true;
    QTest::newRow("small letters with blanks") << QStringLiteral("  chiaveiniziale ") << true;
    QTest::newRow("mixed case") << QStringLiteral("ChiaveINIZIALE") << true;
    QTest::newRow("wrong") << QStringLiteral("chiave") << false;
    QTest::newRow("blank inside") << QStringLiteral("chiave iniziale") << false;
}

void TestLogin::login()
{
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    showLogin();
    QSignalSpy acceptedSpy(m_login.get(), &TfrmPassword::accepted);
    typePassword(typed);
    child<QPushButton>(m_login.get(), "cmdOK")->click();

    QCOMPARE(acceptedSpy.size(), accepted ? 1 : 0);
    QCOMPARE(plainTexts(*m_messages), accepted ? QStringList() : QStringList{kWrongPassword});
    // After a refusal the field is emptied and focused again, and OK follows the now empty field
    // back to disabled.
    if (!accepted) {
        auto *field = child<QLineEdit>(m_login.get(), "txtPassword");
        QVERIFY(field->text().isEmpty());
        QCOMPARE(m_login->focusWidget(), field);
        QVERIFY(!child<QPushButton>(m_login.get(), "cmdOK")->isEnabled());
    }
}

void TestLogin::enterLogsInOnlyWithAPassword()
{
    showLogin();
    QSignalSpy acceptedSpy(m_login.get(), &TfrmPassword::accepted);
    auto *field = child<QLineEdit>(m_login.get(), "txtPassword");
    QVERIFY(field->hasFocus());
    QTest::keyClicks(field, QStringLiteral("  "));
    // Return with only blanks in the field neither raises a box nor accepts.
    press(field, Qt::Key_Return);
    QVERIFY(m_messages->boxes().isEmpty());
    QCOMPARE(acceptedSpy.size(), 0);

    // The letters go after the two blanks already typed, so the field holds "  chiaveiniziale",
    // which is accepted once trimmed; the keypad Enter logs in just as Return does.
    QTest::keyClicks(field, QStringLiteral("chiaveiniziale"));
    press(field, Qt::Key_Enter);
    QCOMPARE(acceptedSpy.size(), 1);
    QVERIFY(m_messages->boxes().isEmpty());
}

void TestLogin::missingStoreAnswersWrongPassword()
{
    // With the file gone, the answer is the wrong-password message rather than the read-failure
    // one.
    QVERIFY(QFile::remove(storePath()));
    showLogin();
    QSignalSpy acceptedSpy(m_login.get(), &TfrmPassword::accepted);
    typePassword(QStringLiteral("chiaveiniziale"));
    press(child<QLineEdit>(m_login.get(), "txtPassword"), Qt::Key_Return);
    QCOMPARE(plainTexts(*m_messages), QStringList{kWrongPassword});
    QCOMPARE(acceptedSpy.size(), 0);
    // Checking the password does not recreate the store file.
    QVERIFY(!QFile::exists(storePath()));
}

void TestLogin::nonHexadecimalStoreIsAReadError()
{
    // A value with characters that are not hexadecimal digits gives the read-failure box, and the
    // login window stays open.
    writeStore("[Accesso]\r\nValore=5F2112XY\r\n");
    showLogin();
    QSignalSpy acceptedSpy(m_login.get(), &TfrmPassword::accepted);
    typePassword(QStringLiteral("chiaveiniziale"));
    child<QPushButton>(m_login.get(), "cmdOK")->click();
    QCOMPARE(plainTexts(*m_messages), QStringList{kReadFailure});
    QCOMPARE(acceptedSpy.size(), 0);
    QVERIFY(m_login->isVisible());
}

void TestLogin::focusedFieldIsHighlighted()
{
    showLogin();
    auto *field = child<QLineEdit>(m_login.get(), "txtPassword");
    QVERIFY(field->hasFocus());
    // The highlight band is reached through the field's "focusFrame" dynamic property, which holds
    // a QFrame pointer.
    auto *band = field->property("focusFrame").value<QFrame *>();
    QVERIFY(band);
    QVERIFY(band->isVisible());
    QVERIFY(band->geometry().contains(field->geometry()));
    // Behind the field: the field is drawn after the band.
    const QObjectList siblings = m_login->children();
    QVERIFY(siblings.indexOf(band) < siblings.indexOf(field));

    // Moving focus away from the field hides the band.
    child<QPushButton>(m_login.get(), "cmdEsci")->setFocus();
    QVERIFY(!band->isVisible());
}

void TestLogin::changeWindowComesAndGoesInPlaceOfTheLogin()
{
    showLogin();
    // Text typed in the login window before opening the change window must be gone when the login
    // window comes back.
    typePassword(QStringLiteral("qualcosa"));
    openChangeWindow();
    QVERIFY(m_change->isVisible());
    // The change window replaces the login window rather than sitting over it.
    QVERIFY(!m_login->isVisible());
    QVERIFY(child<QLineEdit>(m_change, "txtPasswordOld")->hasFocus());

    // Fields typed before closing are gone when the window comes back.
    fillChange(QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"));
    child<QPushButton>(m_change, "cmdEsci")->click();
    QVERIFY(!m_change->isVisible());
    QVERIFY(m_login->isVisible());
    QVERIFY(QTest::qWaitForWindowActive(m_login.get()));
    auto *field = child<QLineEdit>(m_login.get(), "txtPassword");
    QVERIFY(field->text().isEmpty());
    QVERIFY(field->hasFocus());

    openChangeWindow();
    // Reopening shows empty fields, so OK is disabled again.
    for (const char *name : {"txtPasswordOld", "txtPasswordNew", "txtConferma"})
        QVERIFY(child<QLineEdit>(m_change, name)->text().isEmpty());
    QVERIFY(!child<QPushButton>(m_change, "cmdOK")->isEnabled());
    QVERIFY(m_messages->boxes().isEmpty());
}

void TestLogin::changeOkNeedsAllThreeFields()
{
    openChangeWindow();
    auto *ok = child<QPushButton>(m_change, "cmdOK");
    fillChange(QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"));
    QVERIFY(ok->isEnabled());
    for (const char *name : {"txtPasswordOld", "txtPasswordNew", "txtConferma"}) {
        auto *field = child<QLineEdit>(m_change, name);
        const QString kept = field->text();
        // Two blanks count as empty: each field in turn disables OK, and restoring its text
        // enables OK again. The QVERIFY2 message names the field that failed.
        field->setText(QStringLiteral("  "));
        QVERIFY2(!ok->isEnabled(), name);
        field->setText(kept);
        QVERIFY(ok->isEnabled());
    }
}

void TestLogin::enterMovesAlongTheChangeFields()
{
    openChangeWindow();
    // The chain ends on txtPasswordOld, so Return in the confirmation field moves back to the
    // first field. It does not submit, even with all three fields filled, as the empty box list
    // and the still visible window show.
    const char *chain[] = {"txtPasswordOld", "txtPasswordNew", "txtConferma", "txtPasswordOld"};
    for (int i = 0; i < 3; ++i) {
        auto *from = child<QLineEdit>(m_change, chain[i]);
        QVERIFY(from->hasFocus());
        QTest::keyClicks(from, QStringLiteral("x"));
        press(from, Qt::Key_Return);
        QVERIFY2(child<QLineEdit>(m_change, chain[i + 1])->hasFocus(), chain[i + 1]);
    }
    QVERIFY(m_messages->boxes().isEmpty());
    QVERIFY(m_change->isVisible());
}

void TestLogin::changeRefusesAWrongOldPassword()
{
    const QByteArray before = storeBytes();
    openChangeWindow();
    // A wrong old password clears only the old field and focuses it; the new value stays, and the
    // store bytes do not change.
    fillChange(QStringLiteral("sbagliata"), QStringLiteral("nuova"), QStringLiteral("nuova"));
    child<QPushButton>(m_change, "cmdOK")->click();
    QCOMPARE(plainTexts(*m_messages), QStringList{kWrongOld});
    QVERIFY(child<QLineEdit>(m_change, "txtPasswordOld")->text().isEmpty());
    QCOMPARE(m_change->focusWidget(), child<QLineEdit>(m_change, "txtPasswordOld"));
    QCOMPARE(child<QLineEdit>(m_change, "txtPasswordNew")->text(), QStringLiteral("nuova"));
    QCOMPARE(storeBytes(), before);
    QVERIFY(m_change->isVisible());
}

void TestLogin::changeRefusesAConfirmationInAnotherCase()
{
    const QByteArray before = storeBytes();
    openChangeWindow();
    // "Nuova" against "NUOVA" is refused: the confirmation must match in case. The old field keeps
    // its text, while the new and confirmation fields are cleared and focus goes to the new field.
    fillChange(QStringLiteral("chiaveiniziale"), QStringLiteral("Nuova"), QStringLiteral("NUOVA"));
    child<QPushButton>(m_change, "cmdOK")->click();
    QCOMPARE(plainTexts(*m_messages), QStringList{kNotConfirmed});
    QCOMPARE(child<QLineEdit>(m_change, "txtPasswordOld")->text(), QStringLiteral("chiaveiniziale"));
    QVERIFY(child<QLineEdit>(m_change, "txtPasswordNew")->text().isEmpty());
    QVERIFY(child<QLineEdit>(m_change, "txtConferma")->text().isEmpty());
    QCOMPARE(m_change->focusWidget(), child<QLineEdit>(m_change, "txtPasswordNew"));
    QCOMPARE(storeBytes(), before);
}

void TestLogin::changeRefusesAnUnstorablePassword_data()
{
    QTest::addColumn<QString>("password");
    QTest::newRow("euro sign") << QStringLiteral("prezzo€");
    // One character past the 255 limit named in kUnstorable.
    QTest::newRow("256 characters") << QString(256, QLatin1Char('p'));
}

void TestLogin::changeRefusesAnUnstorablePassword()
{
    QFETCH(QString, password);
    const QByteArray before = storeBytes();
    openChangeWindow();
    fillChange(QStringLiteral("chiaveiniziale"), password, password);
    child<QPushButton>(m_change, "cmdOK")->click();
    QCOMPARE(plainTexts(*m_messages), QStringList{kUnstorable});
    QCOMPARE(storeBytes(), before);
    QVERIFY(m_change->isVisible());
    QVERIFY(child<QLineEdit>(m_change, "txtPasswordNew")->text().isEmpty());
    QCOMPARE(m_change->focusWidget(), child<QLineEdit>(m_change, "txtPasswordNew"));
    // After the refusal the store still accepts the old password.
    QCOMPARE(m_store->check(QStringLiteral("chiaveiniziale")), PasswordStore::LoginResult::Accepted);
}

void TestLogin::changeReportsAnUnreadableStore()
{
    // "GG" is not hexadecimal, so the change cannot read the stored password, and the file is left
    // byte for byte as written.
    writeStore("[Accesso]\r\nValore=GG\r\n");
    openChangeWindow();
    fillChange(QStringLiteral("chiaveiniziale"), QStringLiteral("nuova"), QStringLiteral("nuova"));
    child<QPushButton>(m_change, "cmdOK")->click();
    QCOMPARE(plainTexts(*m_messages), QStringList{kChangeFailure});
    QVERIFY(m_change->isVisible());
    QCOMPARE(storeBytes(), QByteArray("[Accesso]\r\nValore=GG\r\n"));
}

void TestLogin::aChangeTheDiskCannotTakeKeepsTheOldPassword_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("error");
    // Each row gives an IoShim call kind and the errno it should fail with.
    QTest::newRow("full disk on writing") << int(IoShim::Write) << ENOSPC;
    QTest::newRow("disk error on flushing") << int(IoShim::Sync) << EIO;
    QTest::newRow("disk error on renaming") << int(IoShim::Rename) << EIO;
}

// A full or failing disk: the change is reported as failed, and the old password still opens.
void TestLogin::aChangeTheDiskCannotTakeKeepsTheOldPassword()
{
    QFETCH(int, kind);
    QFETCH(int, error);
    // Without the shim loaded, no failure would be injected.
    QVERIFY(IoShim::loaded());
    const QByteArray before = storeBytes();
    openChangeWindow();
    fillChange(QStringLiteral("chiaveiniziale"), QStringLiteral("nuova"), QStringLiteral("nuova"));
    // The shim is armed for the folder only just before the click and turned off right after it,
    // so the reads that follow are unaffected.
    IoShim::failNth(m_folder->path(), kind, 1, error);
    child<QPushButton>(m_change, "cmdOK")->click();
    IoShim::off();
    QCOMPARE(plainTexts(*m_messages), QStringList{kChangeFailure});
    QVERIFY(m_change->isVisible());
    QCOMPARE(storeBytes(), before);
    QCOMPARE(m_store->check(QStringLiteral("chiaveiniziale")), PasswordStore::LoginResult::Accepted);
}

void TestLogin::changedPasswordOpensTheProgram()
{
    openChangeWindow();
    // The old password passes with blanks and upper case, and " Olio " confirms "Olio" once
    // trimmed.
    fillChange(QStringLiteral(" CHIAVEiniziale "), QStringLiteral("Olio"), QStringLiteral(" Olio "));
    child<QPushButton>(m_change, "cmdOK")->click();
    QCOMPARE(plainTexts(*m_messages), QStringList{kChanged});
    QVERIFY(!m_change->isVisible());
    QVERIFY(m_login->isVisible());
    QVERIFY(child<QLineEdit>(m_login.get(), "txtPassword")->text().isEmpty());
    // The stored value is the scramble of the upper-cased "OLIO", framed by the section and key
    // lines and CRLF line ends.
    QCOMPARE(storeBytes(),
             QByteArray("[Accesso]\r\nValore=") + Crypt::scramble(QStringLiteral("OLIO")).toLatin1()
                 + QByteArray("\r\n"));
    QCOMPARE(Crypt::scramble(QStringLiteral("OLIO")).size(), 8);

    QVERIFY(QTest::qWaitForWindowActive(m_login.get()));
    QSignalSpy acceptedSpy(m_login.get(), &TfrmPassword::accepted);
    // Dropping the kChanged box leaves only the boxes raised by the logins below.
    m_messages->clear();
    typePassword(QStringLiteral("chiaveiniziale"));
    child<QPushButton>(m_login.get(), "cmdOK")->click();
    // The old password is now refused, while "olio" in lower case is accepted because login
    // ignores case.
    QCOMPARE(plainTexts(*m_messages), QStringList{kWrongPassword});
    typePassword(QStringLiteral("olio"));
    child<QPushButton>(m_login.get(), "cmdOK")->click();
    QCOMPARE(acceptedSpy.size(), 1);
}

QTEST_MAIN(TestLogin)
#include "tst_login.moc"
