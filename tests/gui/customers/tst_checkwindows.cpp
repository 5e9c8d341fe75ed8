/*
 * Drives the four identifier check windows, TfrmCodFisc, TfrmPartitaIva, TfrmCarta and TfrmIban,
 * through Qt Test. It covers their widgets and window flags, how their edits filter typed keys,
 * the message each gives after Controlla, closing with Chiudi or Escape, and which window each
 * IdentifierChecks opener picks for a field's text. makeWindow builds a window from its class
 * name, so each data-driven slot names its window in a "window" column. button finds push buttons
 * by object name. Slots that press Controlla or open a window first create a ModalWatcher, and
 * read its record of shown boxes, or its dialog callback's results, once the click or call has
 * returned.
 */
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <memory>

#include "gui/customers/checkwindows.h"
#include "modalwatcher.h"

namespace {

// Builds a window from its class name, with value as the edit's starting text; any other name
// gives null, so data rows may use only these four.
std::unique_ptr<IdentifierCheckWindow> makeWindow(const QString &className, const QString &value = QString())
{
    if (className == u"TfrmCodFisc")
        return std::make_unique<TfrmCodFisc>(value);
    if (className == u"TfrmPartitaIva")
        return std::make_unique<TfrmPartitaIva>(value);
    if (className == u"TfrmCarta")
        return std::make_unique<TfrmCarta>(value);
    if (className == u"TfrmIban")
        return std::make_unique<TfrmIban>(value);
    return nullptr;
}

// Returns null when no QPushButton has that object name, which layout verifies before reading a
// button's text.
QPushButton *button(const QWidget *window, const char *name)
{
    return window->findChild<QPushButton *>(QLatin1String(name));
}

// Adds one row per window, named "<class> <caseName>" and holding the class name; the calling
// _data slot must first declare the single QString column "window".
void addForEachWindow(const char *caseName)
{
    for (const char *window : {"TfrmCodFisc", "TfrmPartitaIva", "TfrmCarta", "TfrmIban"})
        QTest::addRow("%s %s", window, caseName) << QString::fromLatin1(window);
}

// Selects which IdentifierChecks opener openers() calls for a row.
enum class Opener { CodiceFiscale, PartitaIva, Carta, Iban };

} // namespace

// By Qt Test convention, each X_data slot fills the rows that X then reads with QFETCH.
class TestCheckWindows final : public QObject
{
    Q_OBJECT

private slots:
    void layout_data();
    void layout();
    void keyFilters_data();
    void keyFilters();
    void longerValueFromTheOpenerIsCheckedWhole_data();
    void longerValueFromTheOpenerIsCheckedWhole();
    void digitFilterLetsEditingKeysThrough();
    void enterMovesFocusToControlla_data();
    void enterMovesFocusToControlla();
    void focusIsInTheEditWhenShown_data();
    void focusIsInTheEditWhenShown();
    void verdicts_data();
    void verdicts();
    void lowerCaseTypedCodiceFiscaleIsValid();
    void chiudiAndEscape_data();
    void chiudiAndEscape();
    void openers_data();
    void openers();
};

void TestCheckWindows::layout_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("editName");
    QTest::addColumn<int>("maxLength");

    QTest::newRow("codice fiscale") << "TfrmCodFisc"
                                    << " Controllo codice fiscale"
                                    << "Immettere il codice fiscale e premere il pulsante di controllo."
                                    << "txtCodFisc" << 16;
    QTest::newRow("partita IVA") << "TfrmPartitaIva"
                                 << " Controllo partita IVA"
                                 << "Immettere il numero di partita IVA e premere il pulsante di controllo."
                                 << "txtPartitaIva" << 11;
    QTest::newRow("carta") << "TfrmCarta"
                           << " Controllo carta di credito"
                           << "Immettere il numero di carta di credito e premere il pulsante di controllo."
                           << "txtNumero" << 30;
    QTest::newRow("IBAN") << "TfrmIban"
                          << " Controllo IBAN"
                          << "Immettere l'IBAN e premere il pulsante di controllo."
                          << "txtIban" << 27;
}

void TestCheckWindows::layout()
{
    QFETCH(QString, window);
    QFETCH(QString, caption);
    QFETCH(QString, title);
    QFETCH(QString, editName);
    QFETCH(int, maxLength);

    const auto dialog = makeWindow(window);
    // Both the object name and the meta-object's class name must equal the row's name; the data's
    // captions begin with a blank.
    QCOMPARE(dialog->objectName(), window);
    QCOMPARE(QString::fromLatin1(dialog->metaObject()->className()), window);
    QCOMPARE(dialog->windowTitle(), caption);

    const auto *lblTitolo = dialog->findChild<QLabel *>(QStringLiteral("lblTitolo"));
    QVERIFY(lblTitolo);
    QCOMPARE(lblTitolo->text(), title);
    const auto *edit = dialog->findChild<QLineEdit *>(editName);
    QVERIFY(edit);
    QCOMPARE(edit->maxLength(), maxLength);
    QVERIFY(button(dialog.get(), "btnControlla"));
    QCOMPARE(button(dialog.get(), "btnControlla")->text(), QStringLiteral("Controlla"));
    QVERIFY(button(dialog.get(), "btnChiudi"));
    QCOMPARE(button(dialog.get(), "btnChiudi")->text(), QStringLiteral("Chiudi"));

    // CustomizeWindowHint without the close, minimise and maximise hints leaves the title bar
    // without those buttons.
    const Qt::WindowFlags flags = dialog->windowFlags();
    QVERIFY(flags.testFlag(Qt::CustomizeWindowHint));
    QVERIFY(!flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    // Checked once the window is exposed: equal minimum and maximum sizes make it fixed in size.
    QCOMPARE(dialog->minimumSize(), dialog->maximumSize());
}

void TestCheckWindows::keyFilters_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");

    // The partita IVA and carta edits drop every non-digit, including blanks, dots and dashes; the
    // partita IVA edit also stops at its maximum of 11.
    QTest::newRow("partita IVA takes digits only") << "TfrmPartitaIva"
                                                   << "12ab3-4 5.Z"
                                                   << "12345";
    QTest::newRow("partita IVA stops at 11") << "TfrmPartitaIva"
                                             << "1234567890123"
                                             << "12345678901";
    QTest::newRow("carta takes digits only") << "TfrmCarta"
                                             << "4111 abc-1111"
                                             << "41111111";
    // The codice fiscale and IBAN edits upper-case letters and drop blanks, while the IBAN edit
    // keeps other signs such as '-': " it60 x054-" becomes "IT60X054-".
    QTest::newRow("codice fiscale upper-cases") << "TfrmCodFisc"
                                                << "rssmra80a01h501u"
                                                << "RSSMRA80A01H501U";
    QTest::newRow("codice fiscale trims") << "TfrmCodFisc"
                                          << " rss mra "
                                          << "RSSMRA";
    QTest::newRow("codice fiscale stops at 16") << "TfrmCodFisc"
                                                << "abcdefghijklmnopqrst"
                                                << "ABCDEFGHIJKLMNOP";
    QTest::newRow("IBAN upper-cases and trims") << "TfrmIban"
                                                << " it60 x054-"
                                                << "IT60X054-";
}

void TestCheckWindows::keyFilters()
{
    QFETCH(QString, window);
    QFETCH(QString, typed);
    QFETCH(QString, expected);

    const auto dialog = makeWindow(window);
    dialog->show();
    // keyClicks sends each character as a separate key press, so the edit's key handling applies
    // to each one.
    QTest::keyClicks(dialog->edit(), typed);
    QCOMPARE(dialog->edit()->text(), expected);
}

void TestCheckWindows::longerValueFromTheOpenerIsCheckedWhole_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("typedAfterShortening");

    // Cut to their first 11 or 16 characters, the first two would be VALIDO.
    QTest::newRow("partita IVA of 12 digits")
        << "TfrmPartitaIva"
        << "123456705870"
        << "Attenzione: la partita IVA deve essere composta da 11 caratteri numerici."
        << "12345670587";
    QTest::newRow("codice fiscale of 17 characters")
        << "TfrmCodFisc"
        << "RSSMRA80A01H501UX"
        << "Attenzione: il codice fiscale deve essere composto da 16 caratteri alfanumerici."
        << "RSSMRA80A01H501U";
    QTest::newRow("IBAN of 28 characters") << "TfrmIban"
                                           << "IT60X05428111010000001234567"
                                           << "Attenzione: l'IBAN deve essere composto da 27 caratteri alfanumerici."
                                           << "IT60X0542811101000000123456";
}

void TestCheckWindows::longerValueFromTheOpenerIsCheckedWhole()
{
    QFETCH(QString, window);
    QFETCH(QString, value);
    QFETCH(QString, message);
    QFETCH(QString, typedAfterShortening);

    ModalWatcher answerer;
    const auto dialog = makeWindow(window, value);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
    // A value longer than maxLength that is given to the constructor stays whole in the edit.
    QCOMPARE(dialog->edit()->text(), value);
    button(dialog.get(), "btnControlla")->click();
    QCOMPARE(answerer.boxes().size(), 1);
    QCOMPARE(answerer.boxes().front().text, message);
    // A wrong length keeps the window open for correction.
    QVERIFY(dialog->isVisible());

    // Once the text fits, the usual limit is back: a further character is refused.
    QLineEdit *edit = dialog->edit();
    edit->end(false);
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClick(edit, Qt::Key_7);
    // For example, "123456705870" loses its last digit to Backspace, leaving the 11 digits
    // "12345670587", and the typed 7 is then refused.
    QCOMPARE(edit->text(), typedAfterShortening);
}

void TestCheckWindows::digitFilterLetsEditingKeysThrough()
{
    TfrmPartitaIva dialog(QString{});
    dialog.show();
    QLineEdit *edit = dialog.edit();
    QTest::keyClicks(edit, QStringLiteral("1234"));
    // After "1234", two Left presses put the cursor between 2 and 3. Backspace removes 2 and
    // Delete removes 3, leaving "14", and Right takes the cursor back to the end.
    QTest::keyClick(edit, Qt::Key_Left);
    QTest::keyClick(edit, Qt::Key_Left);
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClick(edit, Qt::Key_Right);
    QCOMPARE(edit->text(), QStringLiteral("14"));
    // Home is swallowed, so the next digit still goes at the end.
    QTest::keyClick(edit, Qt::Key_Home);
    QTest::keyClick(edit, Qt::Key_9);
    QCOMPARE(edit->text(), QStringLiteral("149"));
}

void TestCheckWindows::enterMovesFocusToControlla_data()
{
    QTest::addColumn<QString>("window");
    addForEachWindow("enter");
}

void TestCheckWindows::enterMovesFocusToControlla()
{
    QFETCH(QString, window);

    ModalWatcher answerer;
    const auto dialog = makeWindow(window, QStringLiteral("1"));
    dialog->show();
    QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
    // Even with a value in the edit, Return must not run the check.
    QTest::keyClick(dialog->edit(), Qt::Key_Return);
    QCOMPARE(dialog->focusWidget(), button(dialog.get(), "btnControlla"));
    QVERIFY(answerer.boxes().isEmpty());
    QVERIFY(dialog->isVisible());
}

void TestCheckWindows::focusIsInTheEditWhenShown_data()
{
    QTest::addColumn<QString>("window");
    addForEachWindow("shown");
}

void TestCheckWindows::focusIsInTheEditWhenShown()
{
    QFETCH(QString, window);

    const auto dialog = makeWindow(window, QStringLiteral("1"));
    dialog->show();
    QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
    // QApplication::focusWidget is read, so the edit must hold the application's focus, not merely
    // be the dialog's focus child.
    QCOMPARE(QApplication::focusWidget(), dialog->edit());
}

void TestCheckWindows::verdicts_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QMessageBox::Icon>("icon");
    QTest::addColumn<bool>("staysOpen");

    const auto warning = QMessageBox::Warning;
    const auto information = QMessageBox::Information;

    // Rows whose value has the wrong length, and the empty card number, keep the window open. Any
    // verdict on a value of the right length, valid or wrong, closes it.
    QTest::newRow("codice fiscale 15 characters")
        << "TfrmCodFisc"
        << "RSSMRA80A01H501"
        << "Attenzione: il codice fiscale deve essere composto da 16 caratteri alfanumerici." << warning << true;
    QTest::newRow("codice fiscale valid") << "TfrmCodFisc"
                                          << "RSSMRA80A01H501U"
                                          << "Il codice fiscale digitato è VALIDO." << information << false;
    QTest::newRow("codice fiscale wrong check character")
        << "TfrmCodFisc"
        << "RSSMRA80A01H501K"
        << "Attenzione: il codice fiscale digitato è ERRATO." << warning << false;
    QTest::newRow("partita IVA 10 digits")
        << "TfrmPartitaIva"
        << "1234567058"
        << "Attenzione: la partita IVA deve essere composta da 11 caratteri numerici." << warning << true;
    QTest::newRow("partita IVA Roma 1") << "TfrmPartitaIva"
                                        << "12345670587"
                                        << "Il numero di partita IVA digitato risulta VALIDO.\r\n\r\n"
                                           "E' stato rilasciato dall'Ufficio IVA del Comune di Roma 1."
                                        << information << false;
    QTest::newRow("partita IVA with a letter")
        << "TfrmPartitaIva"
        << "1234567058A"
        << "Attenzione: il numero di partita IVA digitato risulta ERRATO!\r\n\r\n"
           "Non è quindi possibile fornire informazioni relative all'Ufficio IVA che lo ha rilasciato."
        << warning << false;
    QTest::newRow("carta empty")
        << "TfrmCarta"
        << ""
        << "Attenzione: immettere il numero di carta di credito prima di premere il pulsante di controllo." << warning
        << true;
    QTest::newRow("carta American Express") << "TfrmCarta"
                                            << "378282246310005"
                                            << "Il numero di carta di credito 378282246310005 risulta valido.\r\n\r\n"
                                               "La carta di credito è del tipo American Express."
                                            << information << false;
    // This number gets the "formally valid" message with Information even though no network is
    // named.
    QTest::newRow("carta unknown network")
        << "TfrmCarta"
        << "3900000000000005"
        << "Il numero di carta di credito 3900000000000005 risulta formalmente valido.\r\n\r\n"
           "Non è però possibile determinare il circuito della carta di credito."
        << information << false;
    QTest::newRow("carta wrong") << "TfrmCarta"
                                 << "378282246310006"
                                 << "Attenzione: il numero digitato risulta ERRATO!\r\n\r\n"
                                    "Non è quindi possibile fornire informazioni relative al tipo di carta di credito."
                                 << warning << false;
    QTest::newRow("IBAN 26 characters") << "TfrmIban"
                                        << "IT60X054281110100000012345"
                                        << "Attenzione: l'IBAN deve essere composto da 27 caratteri alfanumerici."
                                        << warning << true;
    QTest::newRow("IBAN valid") << "TfrmIban"
                                << "IT60X0542811101000000123456"
                                << "L'IBAN digitato è VALIDO." << information << false;
    QTest::newRow("IBAN one digit changed") << "TfrmIban"
                                            << "IT60X0542811101000000723456"
                                            << "Attenzione: l'IBAN digitato è ERRATO!" << warning << false;
}

void TestCheckWindows::verdicts()
{
    QFETCH(QString, window);
    QFETCH(QString, value);
    QFETCH(QString, message);
    QFETCH(QMessageBox::Icon, icon);
    QFETCH(bool, staysOpen);

    ModalWatcher answerer;
    const auto dialog = makeWindow(window, value);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
    button(dialog.get(), "btnControlla")->setFocus();
    button(dialog.get(), "btnControlla")->click();

    // Each click must show exactly one box, with the text and icon given in the row.
    QCOMPARE(answerer.boxes().size(), 1);
    QCOMPARE(answerer.boxes().front().text, message);
    QCOMPARE(answerer.boxes().front().icon, icon);
    QCOMPARE(dialog->isVisible(), staysOpen);
    // After a wrong length, focus returns to the edit; after a verdict, the window closes with
    // Accepted.
    if (staysOpen)
        QCOMPARE(dialog->focusWidget(), dialog->edit());
    else
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
}

void TestCheckWindows::lowerCaseTypedCodiceFiscaleIsValid()
{
    ModalWatcher answerer;
    TfrmCodFisc dialog(QString{});
    dialog.show();
    QTest::keyClicks(dialog.edit(), QStringLiteral("rssmra80a01h501u"));
    // Key_Enter, the keypad key, does not run the check either, so nothing is shown until
    // Controlla is clicked; the edit's upper-casing makes the lower-case code valid.
    QTest::keyClick(dialog.edit(), Qt::Key_Enter);
    QVERIFY(answerer.boxes().isEmpty());
    button(&dialog, "btnControlla")->click();
    QCOMPARE(answerer.boxes().size(), 1);
    QCOMPARE(answerer.boxes().front().text, QStringLiteral("Il codice fiscale digitato è VALIDO."));
}

void TestCheckWindows::chiudiAndEscape_data()
{
    QTest::addColumn<QString>("window");
    addForEachWindow("close");
}

void TestCheckWindows::chiudiAndEscape()
{
    QFETCH(QString, window);

    ModalWatcher answerer;
    const auto dialog = makeWindow(window, QStringLiteral("12345670587"));
    dialog->show();
    QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
    // Escape, sent to the edit, must not close the window; only Chiudi does, and neither shows a
    // box.
    QTest::keyClick(dialog->edit(), Qt::Key_Escape);
    QVERIFY(dialog->isVisible());
    button(dialog.get(), "btnChiudi")->click();
    QVERIFY(!dialog->isVisible());
    QVERIFY(answerer.boxes().isEmpty());
}

void TestCheckWindows::openers_data()
{
    QTest::addColumn<Opener>("opener");
    QTest::addColumn<QString>("fieldText");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("editText");

    // A codice fiscale field that holds only digits once trimmed, of any count, opens the partita
    // IVA window. A letter or an inner blank opens the codice fiscale window, and a field of
    // blanks only opens it empty. Ends are trimmed, tabs included, while inner blanks stay.
    QTest::newRow("codice fiscale field with eleven digits") << Opener::CodiceFiscale << " 12345670587 "
                                                             << "TfrmPartitaIva"
                                                             << "12345670587";
    QTest::newRow("codice fiscale field with sixteen digits") << Opener::CodiceFiscale << "1234567058712345"
                                                              << "TfrmPartitaIva"
                                                              << "1234567058712345";
    QTest::newRow("codice fiscale field with a few digits") << Opener::CodiceFiscale << "123"
                                                            << "TfrmPartitaIva"
                                                            << "123";
    QTest::newRow("codice fiscale field with a code") << Opener::CodiceFiscale << "RSSMRA80A01H501U\t"
                                                      << "TfrmCodFisc"
                                                      << "RSSMRA80A01H501U";
    QTest::newRow("codice fiscale field with digits and a blank") << Opener::CodiceFiscale << "1234 567"
                                                                  << "TfrmCodFisc"
                                                                  << "1234 567";
    QTest::newRow("codice fiscale field empty") << Opener::CodiceFiscale << "   "
                                                << "TfrmCodFisc"
                                                << "";
    // The partita IVA opener passes the text as it stands, letters included.
    QTest::newRow("partita IVA field") << Opener::PartitaIva << "IT12345670587"
                                       << "TfrmPartitaIva"
                                       << "IT12345670587";
    // The card text keeps its inner blanks after trimming, since text passed in does not go
    // through the edit's digit filter.
    QTest::newRow("card field") << Opener::Carta << " 4111 1111 1111 1111 "
                                << "TfrmCarta"
                                << "4111 1111 1111 1111";
    QTest::newRow("IBAN field") << Opener::Iban << "IT60X0542811101000000123456"
                                << "TfrmIban"
                                << "IT60X0542811101000000123456";
}

void TestCheckWindows::openers()
{
    QFETCH(Opener, opener);
    QFETCH(QString, fieldText);
    QFETCH(QString, window);
    QFETCH(QString, editText);

    QWidget owner;
    owner.show();
    QString openedClass;
    QString openedEditText;
    QWidget *openedParent = nullptr;
    QPointer<QWidget> opened;
    ModalWatcher watcher;
    // The open call returns only after the window closes, so the callback records what it needs
    // and then clicks Chiudi to end it.
    watcher.onDialog = [&](QDialog *modal) {
        opened = modal;
        openedClass = QString::fromLatin1(modal->metaObject()->className());
        openedParent = modal->parentWidget();
        // qobject_cast gives null for a dialog that is not an IdentifierCheckWindow, leaving
        // openedEditText empty.
        if (auto *checkWindow = qobject_cast<IdentifierCheckWindow *>(modal))
            openedEditText = checkWindow->edit()->text();
        if (QPushButton *chiudi = button(modal, "btnChiudi"))
            chiudi->click();
    };

    switch (opener) {
    case Opener::CodiceFiscale: IdentifierChecks::openCodiceFiscale(&owner, fieldText); break;
    case Opener::PartitaIva: IdentifierChecks::openPartitaIva(&owner, fieldText); break;
    case Opener::Carta: IdentifierChecks::openCarta(&owner, fieldText); break;
    case Opener::Iban: IdentifierChecks::openIban(&owner, fieldText); break;
    }

    // A non-empty class name shows the callback ran, that is, a dialog was shown at all.
    QVERIFY(!openedClass.isEmpty());
    QCOMPARE(openedClass, window);
    QCOMPARE(openedEditText, editText);
    // The window must be parented to the widget passed to the opener.
    QCOMPARE(openedParent, &owner);
    // Runs the pending deferred deletions; a null QPointer afterwards shows the window no longer
    // exists once they have run.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(opened.isNull());
}

QTEST_MAIN(TestCheckWindows)
#include "tst_checkwindows.moc"
