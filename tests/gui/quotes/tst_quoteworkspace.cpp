/*
 * Drives the quote workspace window TfrmPreventivi through its named child controls and checks
 * three things: what the screen shows, what lands in the fixed-record archive, and what is written
 * to the Numerazione.ini settings file. Before every test, init makes a fresh temporary folder and
 * a fresh window whose archive file lies inside it; cleanup destroys both. Fixtures are built by
 * appending Record bytes through TArchivio and by writing raw INI bytes. Each test then acts
 * through button clicks, simulated keys or RecordBinder text access. A ModalWatcher created before
 * an action collects the message boxes and dialogs it raises, answering or rejecting them so the
 * modal loop returns and the test can compare their texts and icons.
 */
#include "ioshimclient.h"
#include "modalwatcher.h"
#include "textlist.h"
#include "windowlookup.h"
#include "core/quotes/quoterecord.h"
#include "core/quotes/quotesettings.h"
#include "gui/quotes/quoterows.h"
#include "gui/quotes/quoteworkspace.h"
#include "core/records/archive.h"
#include "core/records/inifile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <cerrno>

namespace {

// The expected message texts are compared whole against what ModalWatcher collected, so any change
// of wording in the workspace must be mirrored here; the "\n\r\n\r" sequences are part of the
// compared text.
const QString kCustomerWarning =
    QStringLiteral("Attenzione: per salvare la scheda è necessario indicare il nome o la ragione sociale del cliente.");
const QString kNumberWarning =
    QStringLiteral("Attenzione: per salvare la scheda è necessario indicare il numero del preventivo.");
const QString kDateWarning =
    QStringLiteral("Attenzione: per salvare la scheda è necessario indicare la data del preventivo.");
const QString kBadDateWarning =
    QStringLiteral("Attenzione: la data indicata non esiste.\n\r\n\rPer poter salvare la scheda "
                   "è necessario indicare una data valida nel formato gg/mm/anno.");
const QString kAppended = QStringLiteral("La scheda corrente è stata inserita in archivio.");
const QString kUnsaved = QStringLiteral("La scheda corrente è stata modificata. Salvare le modifiche?");
const QString kOverwritten =
    QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio.");
const QString kAccess =
    QStringLiteral("Attenzione: il sistema non permette di accedere all'archivio.\n\r\n\r"
                   "Accertarsi di possedere i privilegi di scrittura nella cartella di installazione del programma.");

// The five total controls, in the order the worked examples list their values; dropping the first
// three characters gives the record field name, e.g. "txtTotFattura".mid(3) is "TotFattura".
const char *const kTotals[] = {"txtTotImponibile", "txtTotImposta", "txtTotIva", "txtTotEsente", "txtTotFattura"};

// clang-format off
const char *const kIssuerKeys[][2] = {
    {"Nome", "txtDitta"},           {"Indirizzo", "txtViaDitta"},       {"CAP", "txtCapDitta"},
    {"Comune", "txtCittaDitta"},    {"Provincia", "txtProvDitta"},      {"Partita IVA", "txtIvaDitta"},
    {"Codice Fiscale", "txtCodFiscDitta"}, {"Campo Libero 1", "txtLibero01"}, {"Campo Libero 2", "txtLibero02"},
    {"Pagamento", "txtPagamento"},  {"Banca Appoggio", "txtBanca"},     {"Iban", "txtIban"},
    {"Aliquota Iva", "txtPercIva"},
};
// clang-format on

QString two(int k)
{
    // Zero-pads to two digits so control names can be built from a row or page number: two(7)
    // gives "07" and two(30) gives "30".
    return QStringLiteral("%1").arg(k, 2, 10, QLatin1Char('0'));
}

} // namespace

// A Qt Test fixture: every private slot except init and cleanup runs as a test, each _data slot
// feeds rows to the slot of the same name, and init and cleanup run around every test, and around
// every data row, so no state carries over.
class TestQuoteWorkspace final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void everyNamedControlExists();
    void everyFieldRoundTripsThroughTheControls();
    void showingLoadsTheIssuerAndClearsTheQuote();

    void nuovoProposesTheNextNumber_data();
    void nuovoProposesTheNextNumber();
    void nuovoKeepsTheStandingData();
    void nuovoWithABadStartClearsThenFails();
    void nuovoWithoutArchiveLeavesTheScreen();

    void salvaChecksInOrder_data();
    void salvaChecksInOrder();
    void salvaCalculatesThenAppendsThenOverwrites();
    void salvaKeepsAnUnreadableDiscount();
    void browsingShowsFlagsAndKeepsThePage();
    void navigationFailureBoxes();

    void pageArrows_data();
    void pageArrows();
    void typingInvalidatesFigures();
    void numberFieldKeys_data();
    void numberFieldKeys();
    void numberFieldsNormaliseOnLeaving_data();
    void numberFieldsNormaliseOnLeaving();
    void enterChains_data();
    void enterChains();
    void upperCaseAndProvinceFields();
    void capitalsAndTrimmingFollowTheProgramsRule_data();
    void capitalsAndTrimmingFollowTheProgramsRule();
    void calcolaWritesBackTheWorkedExample();

    void closingWritesTheIssuer();
    void longIssuerValuesAreKeptWhole();
    void closingWithAnUnwritableIniTellsAndCloses_data();
    void closingWithAnUnwritableIniTellsAndCloses();
    void documentsCarryTheFiguresWithoutCalcola_data();
    void documentsCarryTheFiguresWithoutCalcola();
    void amountsTooLargeForTheirFieldsAreRefused_data();
    void amountsTooLargeForTheirFieldsAreRefused();
    void aNumberAnotherWorkstationStoredIsRefused();
    void smallButtons();
    void eventDetailsDialog();
    void identifierChecks_data();
    void identifierChecks();

private:
    // Looks a control up by object name under the current window through the shared ::child
    // helper, cast to T.
    template <typename T = QWidget>
    T *child(QAnyStringView name) const
    {
        return ::child<T>(m_window.get(), name);
    }
    // Reads and writes a control's text through the same RecordBinder calls the workspace uses to
    // bind controls to record fields, so one call serves line edits, combo boxes, labels and check
    // boxes alike.
    QString text(QAnyStringView name) const;
    void setText(QAnyStringView name, const QString &value);
    void click(const char *name) { child<QAbstractButton>(name)->click(); }
    // Shows the window and requires it to become the active window, which the focus and key tests
    // depend on.
    void activate();

    // The archive lies in the per-test temporary folder, so it does not exist until a fixture or
    // the window creates it.
    QString archive() const { return m_dir->filePath(QStringLiteral("2025.pre")); }
    QString iniPath() const { return m_dir->filePath(QStringLiteral("Numerazione.ini")); }
    // Appends each record's bytes through TArchivio with the record length from quoteLayout, so
    // records land after any already stored and keep the order given.
    void storeQuotes(const QList<Record> &records);
    // Appends count records whose numbers run 1 to count, each with its own customer name.
    void storeQuotes(int count);
    // Writes the settings file as raw bytes so a test controls line endings, byte-order marks and
    // encodings exactly.
    void writeIni(const QByteArray &bytes);

    // The window is given this folder's path, so the folder must outlive the window; cleanup
    // resets them in that order.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TfrmPreventivi> m_window;
};

void TestQuoteWorkspace::init()
{
    // A new folder and window per test keeps archives, settings and focus from leaking from one
    // test into the next.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_window = std::make_unique<TfrmPreventivi>(m_dir->path());
    m_window->setArchiveFile(archive());
    m_window->resize(1366, 768);
}

void TestQuoteWorkspace::cleanup()
{
    // The window goes first, while the folder it was given still exists; then the folder and
    // everything written into it is removed.
    m_window.reset();
    m_dir.reset();
}

QString TestQuoteWorkspace::text(QAnyStringView name) const
{
    return RecordBinder::controlText(child(name));
}

void TestQuoteWorkspace::setText(QAnyStringView name, const QString &value)
{
    RecordBinder::setControlText(child(name), value);
}

void TestQuoteWorkspace::activate()
{
    m_window->show();
    m_window->activateWindow();
    // A failing QVERIFY returns only from activate, not from the calling test, which then goes on
    // with a window that is not active.
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
}

void TestQuoteWorkspace::storeQuotes(const QList<Record> &records)
{
    // Positions follow the append order: with nothing stored yet, the first record in the list is
    // at position 1.
    TArchivio file(archive(), quoteLayout().size());
    for (const Record &record : records)
        file.append(record.bytes());
}

void TestQuoteWorkspace::storeQuotes(int count)
{
    QList<Record> records;
    for (int i = 1; i <= count; ++i) {
        Record record(quoteLayout());
        // Numbers are stored as text; with storeQuotes(12) and a start of 1, Nuovo is expected to
        // propose 13.
        record.setText(u"NumFatt", QString::number(i));
        record.setText(u"Cliente", QStringLiteral("Cliente %1").arg(i));
        records.append(record);
    }
    storeQuotes(records);
}

void TestQuoteWorkspace::writeIni(const QByteArray &bytes)
{
    QFile file(iniPath());
    // As in activate, a failure here returns only from writeIni, and the calling test goes on
    // without the file.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

void TestQuoteWorkspace::everyNamedControlExists()
{
    QCOMPARE(m_window->objectName(), QStringLiteral("TfrmPreventivi"));
    // clang-format off
    QStringList names = textList({
        "btnIvaDitta", "btnCodFiscDitta", "btnCancDitta", "btnLogo", "btnIvaCliente", "btnCodFiscCliente",
        "impCliente", "cmdDatiComputer", "impOggi", "cmdCalcola", "cmdNuovo", "cmdSalva", "cmdTrova", "cmdSospese",
        "cmdStampa", "cmdAnteprima", "cmdPDF", "cmdEsporta", "cmdFatturaElettronica", "cmdNumerazione", "cmdGuida",
        "cmdEsci", "cmdPrimo", "cmdIndietro", "lblPosizione", "cmdAvanti", "cmdUltimo", "panInfo", "lblFile",
    });
    // clang-format on
    for (int page = 1; page <= 6; ++page) {
        // Six row pages, grpPage01 to grpPage06. Forward arrows sit on pages 1 to 5, lettered A to
        // E, and back arrows on pages 2 to 6, lettered B to F, so page 3 carries imgAvanti_C and
        // imgIndietro_C.
        names.append(QStringLiteral("grpPage") + two(page));
        const QChar letter(u'A' + page - 1);
        if (page < 6)
            names.append(QStringLiteral("imgAvanti_") + letter);
        if (page > 1)
            names.append(QStringLiteral("imgIndietro_") + letter);
    }
    // One impMag button per row, impMag01 to impMag30.
    for (int k = 1; k <= 30; ++k)
        names.append(QStringLiteral("impMag") + two(k));
    for (const QString &name : std::as_const(names))
        QVERIFY2(child(name), qPrintable(name));
    // The first page has no back arrow and the last has no forward arrow; findChild is called
    // directly so that absence is what gets checked.
    QVERIFY(!m_window->findChild<QWidget *>(QStringLiteral("imgIndietro_A")));
    QVERIFY(!m_window->findChild<QWidget *>(QStringLiteral("imgAvanti_F")));
    QCOMPARE(child<QLabel>("panInfo")->text(), QStringLiteral("Pronto per archiviare una nuova scheda..."));
    QCOMPARE(child<QPushButton>("cmdDatiComputer")->text(), QStringLiteral("Altre informazioni"));
    QCOMPARE(child<QCheckBox>("chkSaldata")->text(), QStringLiteral("In sospeso"));

    // Limits follow the record fields.
    QCOMPARE(child<QLineEdit>("txtNote")->maxLength(), 250);
    // Edit limits are checked against the record field capacities: note 250, VAT rate 10,
    // description 55 and customer province 2. The issuer province combo must hold 112 entries.
    QCOMPARE(child<QLineEdit>("txtPercIva")->maxLength(), 10);
    QCOMPARE(child<QLineEdit>("txtDesc17")->maxLength(), 55);
    QCOMPARE(child<QComboBox>("txtProvCliente")->lineEdit()->maxLength(), 2);
    QCOMPARE(child<QComboBox>("txtProvDitta")->count(), 112);
}

void TestQuoteWorkspace::everyFieldRoundTripsThroughTheControls()
{
    // An empty list means every quote field is bound to a control, which the round trip below
    // relies on.
    QCOMPARE(m_window->binder().unboundFields(), QStringList());

    // Every field gets a text of its own, as long as it may be; flags alternate.
    Record stored(quoteLayout());
    const QList<Field> &fields = quoteLayout().fields();
    for (int i = 0; i < fields.size(); ++i) {
        const Field &field = fields[i];
        if (field.kind == FieldKind::Flag) {
            // Flags alternate by field index, so both checked and unchecked states must survive
            // the trip.
            stored.setFlag(field.name, i % 2 == 0);
            continue;
        }
        // Each text field gets its own name followed by "X", repeated, in capitals and cut to
        // capacity. A field "Cliente" with capacity 8 would get "CLIENTEX". Capitals leave the
        // text unchanged in controls that convert to upper case.
        const QString value = QString(field.name + QStringLiteral("X")).repeated(20).toUpper().left(field.capacity);
        stored.setText(i, value);
    }
    // An empty record is stored first, so the filled one sits at position 2 and is reached with
    // cmdUltimo rather than loaded as the first record.
    storeQuotes({Record(quoteLayout()), stored});
    activate();
    click("cmdUltimo");
    QCOMPARE(text(QStringLiteral("lblPosizione")), QStringLiteral("2"));

    // The field-by-field loop names the failing field in its message; the final byte comparison
    // also catches differences in padding or in how flags are encoded.
    const Record onScreen = m_window->recordOnScreen();
    for (int i = 0; i < fields.size(); ++i)
        QVERIFY2(onScreen.text(i) == stored.text(i),
                 qPrintable(fields[i].name + QStringLiteral(": ") + onScreen.text(i)));
    QCOMPARE(onScreen.bytes(), stored.bytes());
}

void TestQuoteWorkspace::showingLoadsTheIssuerAndClearsTheQuote()
{
    // Only four issuer keys are present. The others must come out empty, and the lower-case
    // province "mi" must be shown as "MI".
    writeIni("[Ditta Emittente]\r\nNome=Trattoria da Gino\r\nProvincia=mi\r\nIban=IT60X\r\nAliquota Iva=10\r\n");
    // Text typed before the window is shown must be cleared by showing it.
    setText(QStringLiteral("txtCliente"), QStringLiteral("vecchio"));
    activate();
    QCOMPARE(text(QStringLiteral("txtDitta")), QStringLiteral("Trattoria da Gino"));
    QCOMPARE(text(QStringLiteral("txtProvDitta")), QStringLiteral("MI"));
    QCOMPARE(text(QStringLiteral("txtIban")), QStringLiteral("IT60X"));
    QCOMPARE(text(QStringLiteral("txtPercIva")), QStringLiteral("10"));
    QCOMPARE(text(QStringLiteral("txtViaDitta")), QString());
    QCOMPARE(text(QStringLiteral("txtCliente")), QString());
    QCOMPARE(text(QStringLiteral("lblPosizione")), QString());
    QCOMPARE(QApplication::focusWidget(), child("txtCliente"));
    // Showing reads the settings but does not touch the archive, so the file is still absent
    // afterwards.
    QVERIFY(!QFile::exists(archive())); // no record is read on show
}

void TestQuoteWorkspace::nuovoProposesTheNextNumber_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QString>("expected");
    // The year rows take the expected suffix from today's date, so they hold in any year.
    const QString year = QString::number(QDate::currentDate().year());
    // The expected number is the start plus the stored count: 1 + 12 = 13 and 100 + 12 = 112. With
    // no settings file and nothing stored, the number is 1.
    QTest::newRow("12 quotes from 1") << 12 << QByteArray("[Numerazione Preventivi]\r\nInizio=1\r\n")
                                      << QStringLiteral("13");
    QTest::newRow("12 quotes from 100") << 12 << QByteArray("[Numerazione Preventivi]\r\nInizio=100\r\n")
                                        << QStringLiteral("112");
    QTest::newRow("no settings file") << 0 << QByteArray() << QStringLiteral("1");
    // With this setting the number gains "/" and the current year: nothing stored gives "1/" and
    // the year, three stored give "4/" and the year.
    QTest::newRow("year suffix") << 0 << QByteArray("[Numerazione Preventivi]\r\nIndicazione Anno Solare=S\xEC\r\n")
                                 << QStringLiteral("1/") + year;
    QTest::newRow("fourth with year")
        << 3 << QByteArray("[Numerazione Preventivi]\r\nInizio=1\r\nIndicazione Anno Solare=S\xEC\r\n")
        << QStringLiteral("4/") + year;
    // Saved by a text editor: a byte-order mark, or CR alone at the end of lines.
    QTest::newRow("byte-order mark") << 3 << QByteArray("\xEF\xBB\xBF[Numerazione Preventivi]\r\nInizio=50\r\n")
                                     << QStringLiteral("53");
    // Lines ended by CR alone, with another section before the numbering one, must still be read:
    // start 50 plus 3 stored gives 53.
    QTest::newRow("CR line ends") << 3 << QByteArray("[Ditta Emittente]\rNome=X\r[Numerazione Preventivi]\rInizio=50\r")
                                  << QStringLiteral("53");
}

void TestQuoteWorkspace::nuovoProposesTheNextNumber()
{
    QFETCH(int, stored);
    QFETCH(QByteArray, ini);
    QFETCH(QString, expected);
    // An empty row value means no settings file is written at all.
    if (!ini.isEmpty())
        writeIni(ini);
    storeQuotes(stored);
    activate();
    // The watcher exists before the click so that any box raised by Nuovo is caught; an empty list
    // of texts means Nuovo raised none.
    ModalWatcher watcher;
    click("cmdNuovo");
    QCOMPARE(watcher.texts(), QStringList());
    QCOMPARE(text(QStringLiteral("txtNumFatt")), expected);
    QCOMPARE(text(QStringLiteral("txtData")), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    QCOMPARE(QApplication::focusWidget(), child("txtCliente"));
    // Nuovo leaves an archive file behind even when no record was stored before it.
    QVERIFY(QFile::exists(archive()));

    // Storing gives the quote the next record number.
    setText(QStringLiteral("txtCliente"), QStringLiteral("Rossi"));
    click("cmdSalva");
    QCOMPARE(watcher.texts(), QStringList{kAppended});
    // The saved quote takes the position after the stored ones: 12 stored gives position 13.
    QCOMPARE(text(QStringLiteral("lblPosizione")), QString::number(stored + 1));
}

void TestQuoteWorkspace::nuovoKeepsTheStandingData()
{
    activate();
    const QStringList standing = textList({"txtDitta", "txtViaDitta", "txtCapDitta", "txtCittaDitta", "txtProvDitta",
                                           "txtIvaDitta", "txtCodFiscDitta", "txtLibero01", "txtLibero02",
                                           "txtPagamento", "txtBanca", "txtIban", "txtPercIva"});
    const QStringList emptied =
        textList({"txtCliente",    "txtViaCliente",     "txtCapCliente",       "txtCittaCliente",  "txtProvCliente",
                  "txtIvaCliente", "txtCodFiscCliente", "txtRiferimenti",      "txtNote",          "memVeicolo",
                  "memMarca",      "memColore",         "memImmatricolazione", "memAlimentazione", "memTarga",
                  "txtQuant07",    "txtCodice30",       "txtDesc01",           "txtPrezzo12",      "txtPercSconto05",
                  "txtImporto03",  "txtTotImponibile",  "txtTotFattura"});
    // Each control gets the last two letters of its own name in capitals, e.g. "txtDitta" gets
    // "TA", so a value that ends up in the wrong control is noticed.
    for (const QString &name : standing + emptied)
        setText(name, name.right(2).toUpper());
    child<QCheckBox>("chkEs04")->setChecked(true);
    child<QCheckBox>("chkSaldata")->setChecked(true);
    // A later page, checked flags and a position are set so that Nuovo's reset of each one can be
    // observed.
    m_window->rowPages()->showPage(4);
    setText(QStringLiteral("lblPosizione"), QStringLiteral("3"));

    // The screen changed: the changes are let go.
    ModalWatcher watcher;
    // The screen was changed, so Nuovo asks whether to save; "No" lets the changes go without
    // storing anything.
    watcher.queueAnswer(QStringLiteral("No"));
    click("cmdNuovo");
    QCOMPARE(watcher.texts(), QStringList{kUnsaved});
    for (const QString &name : standing)
        QVERIFY2(text(name) == name.right(2).toUpper(), qPrintable(name));
    for (const QString &name : emptied)
        QVERIFY2(text(name).isEmpty(), qPrintable(name));
    QVERIFY(!child<QCheckBox>("chkEs04")->isChecked());
    QVERIFY(!child<QCheckBox>("chkSaldata")->isChecked());
    QCOMPARE(text(QStringLiteral("lblPosizione")), QString());
    // Nuovo returns to row page 1 and hides the page shown before.
    QCOMPARE(m_window->rowPages()->currentPage(), 1);
    QVERIFY(child("grpPage01")->isVisibleTo(m_window.get()));
    QVERIFY(!child("grpPage04")->isVisibleTo(m_window.get()));
    // No settings file and no stored records, so the proposed number is 1.
    QCOMPARE(text(QStringLiteral("txtNumFatt")), QStringLiteral("1"));
}

void TestQuoteWorkspace::nuovoWithABadStartClearsThenFails()
{
    // "dieci" is not a number, so the start cannot be read.
    writeIni("[Numerazione Preventivi]\r\nInizio=dieci\r\n");
    activate();
    setText(QStringLiteral("txtCliente"), QStringLiteral("Rossi"));
    setText(QStringLiteral("txtNumFatt"), QStringLiteral("4"));
    ModalWatcher watcher;
    watcher.queueAnswer(QStringLiteral("No"));
    click("cmdNuovo");
    // Here the screen is cleared after the unsaved prompt, and only then is the access failure
    // reported; number and date stay empty rather than being filled in.
    QCOMPARE(watcher.texts(), (QStringList{kUnsaved, kAccess}));
    QCOMPARE(watcher.boxes().last().icon, QMessageBox::Critical);
    QCOMPARE(text(QStringLiteral("txtCliente")), QString());
    QCOMPARE(text(QStringLiteral("txtNumFatt")), QString());
    QCOMPARE(text(QStringLiteral("txtData")), QString());
}

void TestQuoteWorkspace::nuovoWithoutArchiveLeavesTheScreen()
{
    // The folder "manca" is never created, so no archive can be made at this path.
    m_window->setArchiveFile(m_dir->filePath(QStringLiteral("manca/2025.pre")));
    activate();
    setText(QStringLiteral("txtCliente"), QStringLiteral("Rossi"));
    setText(QStringLiteral("txtNumFatt"), QStringLiteral("4"));
    ModalWatcher watcher;
    watcher.queueAnswer(QStringLiteral("No"));
    click("cmdNuovo");
    QCOMPARE(watcher.texts(), (QStringList{kUnsaved, kAccess}));
    QCOMPARE(watcher.boxes().last().icon, QMessageBox::Critical);
    // Unlike the unreadable-start case, a missing archive folder leaves the typed customer and
    // number on screen.
    QCOMPARE(text(QStringLiteral("txtCliente")), QStringLiteral("Rossi"));
    QCOMPARE(text(QStringLiteral("txtNumFatt")), QStringLiteral("4"));
}

void TestQuoteWorkspace::salvaChecksInOrder_data()
{
    QTest::addColumn<QString>("customer");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("warning");
    QTest::addColumn<QString>("focused");
    // The rows follow the order of the checks: customer, then number, then date. With all three
    // empty only the customer warning appears, which shows the checks stop at the first failure.
    QTest::newRow("customer first") << QString() << QString() << QString() << kCustomerWarning
                                    << QStringLiteral("txtCliente");
    // A customer made only of blanks counts as missing even when number and date are valid.
    QTest::newRow("blank customer") << QStringLiteral("  ") << QStringLiteral("1") << QStringLiteral("01/02/2024")
                                    << kCustomerWarning << QStringLiteral("txtCliente");
    QTest::newRow("number") << QStringLiteral("Rossi") << QString() << QString() << kNumberWarning
                            << QStringLiteral("txtNumFatt");
    QTest::newRow("date") << QStringLiteral("Rossi") << QStringLiteral("1") << QString() << kDateWarning
                          << QStringLiteral("txtData");
    // 31/02/2024 has the gg/mm/anno form but names no real day, and "domani" is no date at all;
    // both give the bad-date warning.
    QTest::newRow("no such day") << QStringLiteral("Rossi") << QStringLiteral("1") << QStringLiteral("31/02/2024")
                                 << kBadDateWarning << QStringLiteral("txtData");
    QTest::newRow("not a date") << QStringLiteral("Rossi") << QStringLiteral("1") << QStringLiteral("domani")
                                << kBadDateWarning << QStringLiteral("txtData");
}

void TestQuoteWorkspace::salvaChecksInOrder()
{
    QFETCH(QString, customer);
    QFETCH(QString, number);
    QFETCH(QString, date);
    QFETCH(QString, warning);
    QFETCH(QString, focused);
    activate();
    setText(QStringLiteral("txtCliente"), customer);
    setText(QStringLiteral("txtNumFatt"), number);
    setText(QStringLiteral("txtData"), date);
    // Focus starts in txtNote so that moving it to the failing field can be observed.
    child("txtNote")->setFocus();
    ModalWatcher watcher;
    click("cmdSalva");
    QCOMPARE(watcher.texts(), QStringList{warning});
    QCOMPARE(watcher.boxes().first().icon, QMessageBox::Warning);
    QCOMPARE(m_window->focusWidget(), child(focused));
    // A refused Salva creates no archive file.
    QVERIFY(!QFile::exists(archive()));
    // With no rows the total comes out 0,00, not empty, which shows Calcola ran before the checks
    // refused the save.
    QCOMPARE(text(QStringLiteral("txtTotFattura")), QStringLiteral("0,00")); // the calculation ran first
}

void TestQuoteWorkspace::salvaCalculatesThenAppendsThenOverwrites()
{
    storeQuotes(7);
    activate();
    setText(QStringLiteral("txtCliente"), QStringLiteral("Bianchi"));
    setText(QStringLiteral("txtNumFatt"), QStringLiteral("8"));
    setText(QStringLiteral("txtData"), QStringLiteral("12/05/2025"));
    // Row 1 is 3 × 0,1 = 0,30. No VAT rate is given, so the stored rate is "0" and the grand total
    // equals the row, 0,30.
    setText(QStringLiteral("txtQuant01"), QStringLiteral("3"));
    setText(QStringLiteral("txtPrezzo01"), QStringLiteral("0,1"));
    child<QCheckBox>("chkSaldata")->setChecked(true);

    ModalWatcher watcher;
    click("cmdSalva");
    QCOMPARE(watcher.texts(), QStringList{kAppended});
    QCOMPARE(text(QStringLiteral("lblPosizione")), QStringLiteral("8"));
    // Seven records were stored and Salva appended one, so the size checked is 8 × 4886.
    QCOMPARE(QFile(archive()).size(), qint64(8) * 4886);
    // Positions start at 1, so read(8) gives the quote just appended.
    const Record appended(quoteLayout(), TArchivio(archive(), quoteLayout().size()).read(8));
    QCOMPARE(appended.text(u"Importo01"), QStringLiteral("0,30"));
    QCOMPARE(appended.text(u"TotFattura"), QStringLiteral("0,30"));
    QCOMPARE(appended.text(u"PercIva"), QStringLiteral("0"));
    // Flags are stored as the texts "Sì" and "No".
    QCOMPARE(appended.text(u"Saldata"), QStringLiteral("Sì"));
    QCOMPARE(appended.text(u"Es01"), QStringLiteral("No"));

    // A second Salva of the same screen overwrites position 8. The size stays the same and record
    // 8 now holds the new customer.
    watcher.clear();
    setText(QStringLiteral("txtCliente"), QStringLiteral("Verdi"));
    click("cmdSalva");
    QCOMPARE(watcher.texts(), QStringList{kOverwritten});
    QCOMPARE(QFile(archive()).size(), qint64(8) * 4886);
    QCOMPARE(Record(quoteLayout(), TArchivio(archive(), quoteLayout().size()).read(8)).text(u"Cliente"),
             QStringLiteral("Verdi"));
}

void TestQuoteWorkspace::salvaKeepsAnUnreadableDiscount()
{
    activate();
    setText(QStringLiteral("txtCliente"), QStringLiteral("Bianchi"));
    setText(QStringLiteral("txtNumFatt"), QStringLiteral("1"));
    setText(QStringLiteral("txtData"), QStringLiteral("12/05/2025"));
    setText(QStringLiteral("txtQuant01"), QStringLiteral("2"));
    setText(QStringLiteral("txtPrezzo01"), QStringLiteral("10,00"));
    auto *discount = child<QLineEdit>("txtPercSconto01");
    discount->setFocus();
    // keyClicks passes through the key filter, which lets a discount hold more than one comma.
    QTest::keyClicks(discount, QStringLiteral("1,2,3"));

    ModalWatcher watcher;
    click("cmdSalva");
    QCOMPARE(watcher.texts(), QStringList{kAppended});
    const Record stored(quoteLayout(), TArchivio(archive(), quoteLayout().size()).read(1));
    // The unreadable discount is stored as typed, and every total is stored as 0,00 rather than
    // anything worked from 2 × 10,00.
    QCOMPARE(stored.text(u"PercSconto01"), QStringLiteral("1,2,3"));
    for (const char *total : kTotals)
        QCOMPARE(stored.text(QString::fromLatin1(total).mid(3)), QStringLiteral("0,00"));
    // The message box took the window's focus away, which is not leaving the field.
    QCOMPARE(discount->text(), QStringLiteral("1,2,3"));
}

void TestQuoteWorkspace::browsingShowsFlagsAndKeepsThePage()
{
    Record quote(quoteLayout());
    quote.setText(u"NumFatt", QStringLiteral("7"));
    quote.setText(u"Ditta", QStringLiteral("Altra Ditta"));
    quote.setFlag(u"Es05", true);
    quote.setFlag(u"Saldata", true);
    quote.setText(u"TotFattura", QStringLiteral("99,00"));
    // Lower-case text in a stored field is shown as stored on loading, not turned to capitals.
    quote.setText(u"Marca", QStringLiteral("sabato"));
    storeQuotes({quote});
    activate();
    // Page 3 is shown before browsing; loading a record must leave it in place.
    m_window->rowPages()->showPage(3);

    click("cmdPrimo");
    QCOMPARE(text(QStringLiteral("lblPosizione")), QStringLiteral("1"));
    QVERIFY(child<QCheckBox>("chkEs05")->isChecked());
    QVERIFY(!child<QCheckBox>("chkEs04")->isChecked());
    QVERIFY(child<QCheckBox>("chkSaldata")->isChecked());
    QCOMPARE(text(QStringLiteral("txtDitta")), QStringLiteral("Altra Ditta"));
    QCOMPARE(text(QStringLiteral("txtTotFattura")), QStringLiteral("99,00")); // as stored, not recalculated
    QCOMPARE(text(QStringLiteral("memMarca")), QStringLiteral("sabato"));
    QCOMPARE(m_window->rowPages()->currentPage(), 3);
}

void TestQuoteWorkspace::navigationFailureBoxes()
{
    m_window->setArchiveFile(m_dir->filePath(QStringLiteral("manca/2025.pre")));
    activate();
    // A failed move to the first record raises a Warning box; a failed move back, forward or to
    // the last record raises a Critical box.
    const struct {
        const char *button;
        QMessageBox::Icon icon;
    } cases[] = {
        {"cmdPrimo", QMessageBox::Warning},
        {"cmdIndietro", QMessageBox::Critical},
        {"cmdAvanti", QMessageBox::Critical},
        {"cmdUltimo", QMessageBox::Critical},
    };
    for (const auto &c : cases) {
        // A new watcher for each button, so each case sees only the box its own click raised.
        ModalWatcher watcher;
        click(c.button);
        QCOMPARE(watcher.texts(), QStringList{kAccess});
        QVERIFY2(watcher.boxes().first().icon == c.icon, c.button);
    }
}

void TestQuoteWorkspace::pageArrows_data()
{
    QTest::addColumn<int>("fromPage");
    QTest::addColumn<QString>("arrow");
    QTest::addColumn<int>("toPage");
    QTest::newRow("forward from 3") << 3 << QStringLiteral("imgAvanti_C") << 4;
    QTest::newRow("back from 3") << 3 << QStringLiteral("imgIndietro_C") << 2;
    QTest::newRow("forward from 1") << 1 << QStringLiteral("imgAvanti_A") << 2;
    QTest::newRow("forward to the last") << 5 << QStringLiteral("imgAvanti_E") << 6;
    QTest::newRow("back to the first") << 2 << QStringLiteral("imgIndietro_B") << 1;
}

void TestQuoteWorkspace::pageArrows()
{
    QFETCH(int, fromPage);
    QFETCH(QString, arrow);
    QFETCH(int, toPage);
    activate();
    m_window->rowPages()->showPage(fromPage);
    child<QToolButton>(arrow)->click();
    for (int page = 1; page <= 6; ++page)
        QCOMPARE(child(QStringLiteral("grpPage") + two(page))->isVisibleTo(m_window.get()), page == toPage);
    // Five rows to a page: page 4 starts at row 16 and ends at row 20. Landing on a page focuses
    // its first quantity field, and its fifth row must be visible.
    const int firstRow = (toPage - 1) * 5 + 1;
    QCOMPARE(QApplication::focusWidget(), child(QStringLiteral("txtQuant") + two(firstRow)));
    QVERIFY(child(QStringLiteral("txtQuant") + two(firstRow + 4))->isVisibleTo(m_window.get()));
}

void TestQuoteWorkspace::typingInvalidatesFigures()
{
    activate();
    // Rows 1 and 2 are each 2 × 5,00 = 10,00. With a 10% rate the grand total is 20,00 + 2,00 =
    // 22,00.
    for (int k : {1, 2}) {
        setText(QStringLiteral("txtQuant") + two(k), QStringLiteral("2"));
        setText(QStringLiteral("txtPrezzo") + two(k), QStringLiteral("5,00"));
    }
    setText(QStringLiteral("txtPercIva"), QStringLiteral("10"));
    // Calcola runs again before each edit, so every edit starts from filled figures.
    const auto calculate = [this] {
        click("cmdCalcola");
        QVERIFY(!text(QStringLiteral("txtTotFattura")).isEmpty());
    };
    const auto totalsEmpty = [this] {
        for (const char *total : kTotals)
            if (!text(QString::fromLatin1(total)).isEmpty())
                return false;
        return true;
    };

    calculate();
    QCOMPARE(text(QStringLiteral("txtTotFattura")), QStringLiteral("22,00"));
    // Marking row 2 exempt after Calcola leaves its amount and the grand total unchanged; the
    // check box does not clear figures the way a typed key does.
    child<QCheckBox>("chkEs02")->setChecked(true);
    QCOMPARE(text(QStringLiteral("txtImporto02")), QStringLiteral("10,00"));
    QCOMPARE(text(QStringLiteral("txtTotFattura")), QStringLiteral("22,00"));

    // A key in row 1's quantity, price or discount clears row 1's amount and all five totals, but
    // leaves row 2's amount in place.
    for (const char *field : {"txtQuant01", "txtPrezzo01", "txtPercSconto01"}) {
        calculate();
        QTest::keyClick(child(field), Qt::Key_5);
        QVERIFY2(text(QStringLiteral("txtImporto01")).isEmpty(), field);
        QCOMPARE(text(QStringLiteral("txtImporto02")), QStringLiteral("10,00"));
        QVERIFY2(totalsEmpty(), field);
    }
    calculate();
    QTest::keyClick(child("txtPercIva"), Qt::Key_Left); // any key at all, even one that types nothing
    QVERIFY(totalsEmpty());
    // A key in the VAT rate clears only the totals; row amounts stay.
    QCOMPARE(text(QStringLiteral("txtImporto01")).isEmpty(), false);
}

void TestQuoteWorkspace::numberFieldKeys_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    // The key filters at work. A price takes only digits and commas, so "12.50e" leaves "1250". A
    // quantity drops the minus and letters and stops at six characters. A discount may keep
    // several commas, and the VAT rate drops "%".
    QTest::newRow("price") << QStringLiteral("txtPrezzo09") << QStringLiteral("12.50e") << QStringLiteral("1250");
    QTest::newRow("price comma") << QStringLiteral("txtPrezzo09") << QStringLiteral("12,5") << QStringLiteral("12,5");
    QTest::newRow("quantity no minus") << QStringLiteral("txtQuant30") << QStringLiteral("-3a") << QStringLiteral("3");
    QTest::newRow("quantity capacity") << QStringLiteral("txtQuant30") << QStringLiteral("12345678")
                                       << QStringLiteral("123456");
    QTest::newRow("discount") << QStringLiteral("txtPercSconto01") << QStringLiteral("1,2,3")
                              << QStringLiteral("1,2,3");
    QTest::newRow("vat rate") << QStringLiteral("txtPercIva") << QStringLiteral("22%") << QStringLiteral("22");
}

void TestQuoteWorkspace::numberFieldKeys()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    activate();
    // Typing goes through the key filters. setText does not, which is how the pasted-dot row of
    // the next test gets a dot into a price.
    QTest::keyClicks(child(field), typed);
    QCOMPARE(text(field), expected);
}

void TestQuoteWorkspace::numberFieldsNormaliseOnLeaving_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    // On leaving, a price gets at least two decimals and at most four: 35 becomes 35,00 and
    // 1,23456 rounds to 1,2346. A lone comma becomes 0,00 and blanks become empty.
    QTest::newRow("price whole") << QStringLiteral("txtPrezzo01") << QStringLiteral("35") << QStringLiteral("35,00");
    QTest::newRow("price four decimals") << QStringLiteral("txtPrezzo01") << QStringLiteral("1,23456")
                                         << QStringLiteral("1,2346");
    QTest::newRow("price comma alone") << QStringLiteral("txtPrezzo01") << QStringLiteral(",")
                                       << QStringLiteral("0,00");
    // Set directly, "12.50" keeps the dot the key filter would drop, and the price then comes out
    // as 0,00 rather than 12,50.
    QTest::newRow("price pasted dot") << QStringLiteral("txtPrezzo01") << QStringLiteral("12.50")
                                      << QStringLiteral("0,00");
    QTest::newRow("price empty") << QStringLiteral("txtPrezzo01") << QStringLiteral("  ") << QString();
    // A quantity loses trailing zeros (2,50 becomes 2,5), and an unreadable one is emptied rather
    // than zeroed as a price would be. A discount of 10,00 becomes 10, and a lone comma in the VAT
    // rate becomes 0.
    QTest::newRow("quantity") << QStringLiteral("txtQuant01") << QStringLiteral("2,50") << QStringLiteral("2,5");
    QTest::newRow("quantity unreadable") << QStringLiteral("txtQuant01") << QStringLiteral("1,2,3") << QString();
    QTest::newRow("discount") << QStringLiteral("txtPercSconto01") << QStringLiteral("10,00") << QStringLiteral("10");
    QTest::newRow("vat comma") << QStringLiteral("txtPercIva") << QStringLiteral(",") << QStringLiteral("0");
}

void TestQuoteWorkspace::numberFieldsNormaliseOnLeaving()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    activate();
    // Focus enters the field first, so moving it to txtNote is a real leave, which is what
    // triggers the normalising.
    child(field)->setFocus();
    setText(field, typed);
    child("txtNote")->setFocus();
    QCOMPARE(text(field), expected);
}

void TestQuoteWorkspace::enterChains_data()
{
    // Each row names a control and the control Return must move focus to. Within a row the chain
    // runs quantity, code, description, price, discount and exempt box; from txtNote it wraps back
    // to txtDitta.
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    // clang-format off
    const char *const steps[][2] = {
        {"txtDitta", "txtViaDitta"},      {"txtCittaDitta", "txtProvDitta"}, {"txtProvDitta", "txtIvaDitta"},
        {"txtLibero02", "txtCliente"},    {"txtRiferimenti", "txtNumFatt"},  {"txtIban", "txtNote"},
        {"txtNote", "txtDitta"},          {"txtPercIva", "txtNote"},         {"txtQuant03", "txtCodice03"},
        {"txtCodice03", "txtDesc03"},     {"txtDesc03", "txtPrezzo03"},      {"txtPrezzo03", "txtPercSconto03"},
        {"txtPercSconto03", "chkEs03"},
    };
    // clang-format on
    for (const auto &step : steps)
        QTest::addRow("%s", step[0]) << QString::fromLatin1(step[0]) << QString::fromLatin1(step[1]);
}

void TestQuoteWorkspace::enterChains()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    activate();
    child(from)->setFocus();
    // The key goes to whichever widget holds focus after setFocus, which the comparison then
    // follows.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), child(to));
}

void TestQuoteWorkspace::upperCaseAndProvinceFields()
{
    activate();
    auto *taxCode = child<QLineEdit>("txtCodFiscCliente");
    // Typed into a tax code, blanks are dropped and letters become capitals: " rss mra" becomes
    // "RSSMRA".
    QTest::keyClicks(taxCode, QStringLiteral(" rss mra"));
    QCOMPARE(taxCode->text(), QStringLiteral("RSSMRA"));
    auto *iban = child<QLineEdit>("txtIban");
    QTest::keyClicks(iban, QStringLiteral("it60x"));
    QCOMPARE(iban->text(), QStringLiteral("IT60X"));

    auto *province = child<QComboBox>("txtProvCliente");
    province->setFocus();
    // In the province combo, typed letters become capitals and a leading blank is dropped. A
    // single letter is not completed to a listed code, and set text is cut to two characters, so
    // "xyz" becomes "XY".
    QTest::keyClicks(province, QStringLiteral("rm"));
    QCOMPARE(province->currentText(), QStringLiteral("RM"));
    province->setEditText(QString());
    QTest::keyClicks(province, QStringLiteral(" mi"));
    QCOMPARE(province->currentText(), QStringLiteral("MI"));
    province->setEditText(QString());
    QTest::keyClicks(province, QStringLiteral("m")); // no completion to a code nobody typed
    QCOMPARE(province->currentText(), QStringLiteral("M"));
    province->setEditText(QStringLiteral("xyz"));
    QCOMPARE(province->currentText(), QStringLiteral("XY"));

    // Taking the focus selects no entry and keeps the text.
    province->setCurrentIndex(province->findText(QStringLiteral("TO")));
    child("txtNote")->setFocus();
    province->setFocus();
    // Index -1 means no list entry is selected, while the text "TO" stays in the edit.
    QCOMPARE(province->currentIndex(), -1);
    QCOMPARE(province->currentText(), QStringLiteral("TO"));
}

void TestQuoteWorkspace::capitalsAndTrimmingFollowTheProgramsRule_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("shown");
    // Only a to z become capitals; only codes 32 and below are blanks.
    QTest::newRow("tax code, accents") << "txtCodFiscDitta" << QStringLiteral(" rss\u00E9 \u00DF\t")
                                       << QStringLiteral("RSS\u00E9 \u00DF");
    // U+00A0 is above code 32, so it is not trimmed: the non-breaking spaces survive at both ends
    // around the capitals.
    QTest::newRow("tax code, non-breaking spaces")
        << "txtCodFiscCliente" << QStringLiteral("\u00A0abc\u00A0") << QStringLiteral("\u00A0ABC\u00A0");
    // The inner blank stays, the trailing blank is trimmed and "à" stays lower case.
    QTest::newRow("IBAN") << "txtIban" << QStringLiteral("it60 x\u00E0 ") << QStringLiteral("IT60 X\u00E0");
    // Two characters in, two out; only "a" becomes a capital.
    QTest::newRow("province") << "txtProvDitta" << QStringLiteral("\u00E9a") << QStringLiteral("\u00E9A");
}

void TestQuoteWorkspace::capitalsAndTrimmingFollowTheProgramsRule()
{
    QFETCH(QString, control);
    QFETCH(QString, value);
    QFETCH(QString, shown);
    activate();
    setText(control, value);
    QCOMPARE(text(control), shown);
    // The issuer's standing data is written as the screen shows it; the customer's tax code is a
    // change to the quote, let go when asked.
    ModalWatcher watcher;
    watcher.queueAnswer(QStringLiteral("No"));
    // "No" is queued for a possible prompt; only an edited customer tax code counts as an unsaved
    // change to the quote and raises it.
    m_window->close();
    QCOMPARE(watcher.texts(), control == u"txtCodFiscCliente" ? QStringList{kUnsaved} : QStringList());
    // For issuer controls, the settings read back must hold exactly the value the screen showed.
    if (control != u"txtCodFiscCliente")
        QVERIFY(QuoteSettings(m_dir->path()).readIssuer().contains(shown));
}

void TestQuoteWorkspace::calcolaWritesBackTheWorkedExample()
{
    activate();
    // Each row gives quantity, price, discount and an exempt mark. Row 1: 100 × 35,00 less 10% =
    // 3150,00. Row 2: 2 × 12,50 = 25,00, exempt. Row 3 has no quantity, which becomes 1, so its
    // 7,333 keeps three decimals. Row 4: 1,5 × 9,99 = 14,985, less 12,5% = 13,111875, shown as
    // 13,1119.
    const char *const rows[][4] = {
        {"100", "35,00", "10", ""},
        {"2", "12,50", "", "x"},
        {"", "7,333", "", ""},
        {"1,5", "9,99", "12,5", ""},
    };
    for (int k = 1; k <= 4; ++k) {
        setText(QStringLiteral("txtQuant") + two(k), QString::fromLatin1(rows[k - 1][0]));
        setText(QStringLiteral("txtPrezzo") + two(k), QString::fromLatin1(rows[k - 1][1]));
        setText(QStringLiteral("txtPercSconto") + two(k), QString::fromLatin1(rows[k - 1][2]));
        child<QCheckBox>(QStringLiteral("chkEs") + two(k))->setChecked(*rows[k - 1][3] == 'x');
    }
    setText(QStringLiteral("txtPercIva"), QStringLiteral("10"));
    // Row 6 has a quantity but no price; Calcola fills the price with 0,00 and the amount with
    // 0,00, while the empty row 5 stays empty.
    setText(QStringLiteral("txtQuant06"), QStringLiteral("2")); // a price appears beside it
    click("cmdCalcola");
    QCOMPARE(text(QStringLiteral("txtQuant03")), QStringLiteral("1"));
    QCOMPARE(text(QStringLiteral("txtPrezzo06")), QStringLiteral("0,00"));
    const QStringList amounts = textList({"3150,00", "25,00", "7,333", "13,1119", "", "0,00"});
    for (int k = 1; k <= 6; ++k)
        QCOMPARE(text(QStringLiteral("txtImporto") + two(k)), amounts[k - 1]);
    // Taxable total: 3150 + 7,333 + 13,1119 = 3170,4449, shown as 3170,44; at 10% the tax is
    // 317,04. The expected 3487,49 matches 3170,4449 × 1,1 = 3487,489 rounded, not the sum of the
    // rounded figures, 3487,48. Adding the exempt 25,00 gives 3512,49.
    const QStringList totals = textList({"3170,44", "317,04", "3487,49", "25,00", "3512,49"});
    for (int i = 0; i < 5; ++i)
        QCOMPARE(text(QString::fromLatin1(kTotals[i])), totals[i]);
}

void TestQuoteWorkspace::closingWritesTheIssuer()
{
    // The other sections and keys must survive the rewrite of the issuer section unchanged.
    writeIni("[Numerazione Preventivi]\r\nInizio=5\r\n[Altro]\r\nChiave=resta\r\n");
    activate();
    // Each issuer control gets the first two letters of its INI key in capitals plus a trailing
    // blank, e.g. "Comune" gives "CO "; the value written back is expected without the blank.
    for (const auto &key : kIssuerKeys)
        setText(QString::fromLatin1(key[1]), QString::fromLatin1(key[0]).left(2).toUpper() + QStringLiteral(" "));
    // The emptied IBAN must still be written as a key with an empty value, checked by the "Iban="
    // search below.
    setText(QStringLiteral("txtIban"), QString());
    // The spy shows cmdEsci emits closed exactly once as it hides the window.
    QSignalSpy closed(m_window.get(), &RecordWorkspace::closed);
    click("cmdEsci");
    QCOMPARE(closed.count(), 1);
    QVERIFY(!m_window->isVisible());

    const IniFile ini(iniPath());
    for (const auto &key : kIssuerKeys) {
        const QString expected =
            QString::fromLatin1(key[1]) == u"txtIban" ? QString() : QString::fromLatin1(key[0]).left(2).toUpper();
        QCOMPARE(ini.readValue(QStringLiteral("Ditta Emittente"), QString::fromLatin1(key[0])), expected);
    }
    QCOMPARE(ini.readValue(QStringLiteral("Altro"), QStringLiteral("Chiave")), QStringLiteral("resta"));
    QCOMPARE(ini.readValue(QStringLiteral("Numerazione Preventivi"), QStringLiteral("Inizio")), QStringLiteral("5"));
    QFile file(iniPath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().contains("Iban="));
}

// A hand-edited settings file may hold more than an edit lets the user type: it is shown and
// written back whole; the limit holds again for what the user types.
void TestQuoteWorkspace::longIssuerValuesAreKeptWhole()
{
    // Sixty characters, against a typing limit of 50 for this control, as the last check shows.
    const QByteArray name(60, 'N');
    // "10,123456789" has 12 characters against the VAT rate's limit of 10.
    writeIni("[Ditta Emittente]\r\nNome=" + name + "\r\nAliquota Iva=10,123456789\r\n");
    activate();
    auto *ditta = child<QLineEdit>("txtDitta");
    QCOMPARE(ditta->text(), QString::fromLatin1(name));
    QCOMPARE(text(QStringLiteral("txtPercIva")), QStringLiteral("10,123456789"));
    // At or past the limit, typing adds nothing.
    QTest::keyClicks(ditta, QStringLiteral("X"));
    QCOMPARE(ditta->text(), QString::fromLatin1(name));
    // Closing writes the issuer back, and the first value read back is the whole 60-character
    // name.
    m_window->close();
    QCOMPARE(QuoteSettings(m_dir->path()).readIssuer().constFirst(), QString::fromLatin1(name));

    // m_window still owns the closed window, so its controls remain usable; typing from empty
    // stops at 50.
    ditta->clear();
    QTest::keyClicks(ditta, QString(60, QLatin1Char('n')));
    QCOMPARE(ditta->text(), QString(50, QLatin1Char('n')));
}

// The three ways the settings file is made unwritable in the rows below.
enum class IniTrouble { Folder, Damaged, FullDisk };
// Registers IniTrouble so it can be used as a QTest data column.
Q_DECLARE_METATYPE(IniTrouble)

void TestQuoteWorkspace::closingWithAnUnwritableIniTellsAndCloses_data()
{
    QTest::addColumn<IniTrouble>("trouble");
    QTest::addColumn<QString>("reason");
    QTest::newRow("a folder of that name")
        << IniTrouble::Folder << QStringLiteral("al posto del file c'è una cartella");
    QTest::newRow("a damaged file of 2 MB") << IniTrouble::Damaged << QStringLiteral("il file esistente è danneggiato");
    QTest::newRow("a full disk") << IniTrouble::FullDisk << QStringLiteral("lo spazio sul disco è esaurito");
}

// The workspace can always be closed: the failure is told in Italian, the file stays as it was.
void TestQuoteWorkspace::closingWithAnUnwritableIniTellsAndCloses()
{
    QFETCH(IniTrouble, trouble);
    QFETCH(QString, reason);
    const QByteArray settings = "[Ditta Emittente]\r\nNome=Trattoria\r\n";
    // Folder puts a directory where the file should be. Damaged writes valid settings and then
    // extends the file to 2 MiB. FullDisk keeps a valid file and makes the write fail at close.
    if (trouble == IniTrouble::Folder) {
        QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("Numerazione.ini")));
    } else {
        writeIni(settings);
        if (trouble == IniTrouble::Damaged)
            QVERIFY(QFile::resize(iniPath(), 2 * 1024 * 1024));
    }
    activate();
    setText(QStringLiteral("txtDitta"), QStringLiteral("Osteria nuova"));
    QSignalSpy closed(m_window.get(), &RecordWorkspace::closed);
    ModalWatcher watcher;
    if (trouble == IniTrouble::FullDisk) {
        // The shim must be active in this process for the full-disk row. The first write under the
        // temporary folder is then made to fail with ENOSPC.
        QVERIFY(IoShim::loaded());
        IoShim::failNth(m_dir->path(), IoShim::Write, 1, ENOSPC);
    }
    m_window->close();
    // Turned off right after close, so later writes in this test and in cleanup are not failed.
    IoShim::off();
    // The expected message is a fixed opening, then the row's reason, then a fixed ending.
    QCOMPARE(watcher.texts(),
             QStringList{QStringLiteral("Attenzione: non è stato possibile salvare i dati della Ditta emittente nel "
                                        "file \"Numerazione.ini\": ")
                         + reason
                         + QStringLiteral(".\n\r\n\rAl prossimo accesso saranno proposti i dati salvati in "
                                          "precedenza.")});
    QCOMPARE(watcher.boxes().first().icon, QMessageBox::Critical);
    QVERIFY(!m_window->isVisible());
    QCOMPARE(closed.count(), 1);
    // The file is left as found: the folder stays a folder, the damaged file keeps its 2 MiB size
    // and the full-disk file keeps its original bytes.
    QCOMPARE(QFileInfo(iniPath()).isDir(), trouble == IniTrouble::Folder);
    if (trouble == IniTrouble::Damaged)
        QCOMPARE(QFileInfo(iniPath()).size(), 2 * 1024 * 1024);
    if (trouble == IniTrouble::FullDisk) {
        QFile file(iniPath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), settings);
    }
}

void TestQuoteWorkspace::amountsTooLargeForTheirFieldsAreRefused_data()
{
    // The middle of the warning, shared by all rows.
    const QString limit = QStringLiteral(" è troppo grande per essere archiviato: gli importi hanno al massimo sette "
                                         "cifre prima della virgola.\n\r\n\r");
    // Split on '|' into pairs: row k takes its quantity from index 2k-2 and its price from 2k-1,
    // and empty strings leave a field empty.
    QTest::addColumn<QStringList>("rows"); // quantity|price|quantity|price ... for rows 1, 2, ...
    QTest::addColumn<QString>("warning");
    QTest::addColumn<QString>("focused");
    // Row 3 is 999999 × 9999999999, far beyond seven digits before the comma, so row 3 is named
    // and its quantity takes the focus.
    QTest::newRow("the largest typeable row") << QStringLiteral("2|10|||999999|9999999999").split(u'|')
                                              << QStringLiteral("Attenzione: l'importo della riga 3") + limit
            + QStringLiteral("Controllare la quantità, il prezzo e lo sconto della riga.")
                                              << QStringLiteral("txtQuant03");
    // Row 7, the first row of page 2, is 1 × 12345678, eight digits before the comma.
    QTest::newRow("a row on page 2") << QStringLiteral("||||||||||||1|12345678").split(u'|')
                                     << QStringLiteral("Attenzione: l'importo della riga 7") + limit
            + QStringLiteral("Controllare la quantità, il prezzo e lo sconto della riga.")
                                     << QStringLiteral("txtQuant07");
    // Each row is 6000000, seven digits, and fits; their sum, 12000000, has eight. So the taxable
    // total is named, and no field is expected to take the focus.
    QTest::newRow("the taxable total") << QStringLiteral("1|6000000|1|6000000").split(u'|')
                                       << QStringLiteral("Attenzione: l'importo \"Tot. imponibile\"") + limit
            + QStringLiteral("Controllare le quantità e i prezzi degli articoli.")
                                       << QString();
}

// A figure its field cannot hold would be stored cut or in exponent form: Calcola and Salva
// refuse it, naming the row or the total, and nothing changes on screen or on file.
void TestQuoteWorkspace::amountsTooLargeForTheirFieldsAreRefused()
{
    QFETCH(QStringList, rows);
    QFETCH(QString, warning);
    QFETCH(QString, focused);
    activate();
    setText(QStringLiteral("txtCliente"), QStringLiteral("Bianchi"));
    setText(QStringLiteral("txtNumFatt"), QStringLiteral("1"));
    setText(QStringLiteral("txtData"), QStringLiteral("12/05/2025"));
    for (int k = 1; 2 * k <= rows.size(); ++k) {
        setText(QStringLiteral("txtQuant") + two(k), rows[2 * k - 2]);
        setText(QStringLiteral("txtPrezzo") + two(k), rows[2 * k - 1]);
    }
    // The "prima" values show that nothing is written back to the screen when the amounts are
    // refused.
    setText(QStringLiteral("txtImporto01"), QStringLiteral("prima"));
    setText(QStringLiteral("txtTotFattura"), QStringLiteral("prima"));

    // The documents are refused the same way, and none is made.
    for (const char *button : {"cmdCalcola", "cmdSalva", "cmdStampa", "cmdAnteprima", "cmdPDF"}) {
        ModalWatcher watcher;
        QStringList opened;
        // Any dialog that does open is recorded and rejected; the list must stay empty.
        watcher.onDialog = [&opened](QDialog *dialog) {
            opened.append(dialog->objectName());
            dialog->reject();
        };
        click(button);
        QCOMPARE(opened, QStringList());
        QCOMPARE(watcher.texts(), QStringList{warning});
        QCOMPARE(watcher.boxes().first().icon, QMessageBox::Warning);
        QCOMPARE(text(QStringLiteral("txtImporto01")), QStringLiteral("prima"));
        QCOMPARE(text(QStringLiteral("txtTotFattura")), QStringLiteral("prima"));
        // When a row is named, the focus goes to that row's quantity field.
        if (!focused.isEmpty())
            QCOMPARE(m_window->focusWidget(), child(focused));
    }
    // No position was taken and no archive was created.
    QCOMPARE(text(QStringLiteral("lblPosizione")), QString());
    QVERIFY(!QFile::exists(archive()));
}

// Print, preview and PDF of a quote never pressed Calcola show its figures: the document window
// opens on a screen already worked out as Salva would.
void TestQuoteWorkspace::documentsCarryTheFiguresWithoutCalcola_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("window");
    QTest::newRow("print") << "cmdStampa"
                           << "TfrmStampaPrev";
    QTest::newRow("preview") << "cmdAnteprima"
                             << "TfrmAnteprimaPrev";
    QTest::newRow("pdf") << "cmdPDF"
                         << "TfrmCrea_PDF_Prev";
}

void TestQuoteWorkspace::documentsCarryTheFiguresWithoutCalcola()
{
    QFETCH(QString, button);
    QFETCH(QString, window);
    activate();
    // Row 1 is 2 × 12,50 = 25,00, and with 10% added the total is 27,50; Calcola is never pressed.
    setText(QStringLiteral("txtQuant01"), QStringLiteral("2"));
    setText(QStringLiteral("txtPrezzo01"), QStringLiteral("12,50"));
    setText(QStringLiteral("txtPercIva"), QStringLiteral("10"));

    ModalWatcher watcher;
    QStringList seen; // the window opened, the row amount and the grand total as it found them
    // The values are read inside the callback, while the document dialog is open, so they show the
    // screen as it was when the dialog opened.
    watcher.onDialog = [&](QDialog *dialog) {
        seen << dialog->objectName() << text(QStringLiteral("txtImporto01")) << text(QStringLiteral("txtTotFattura"));
        dialog->reject();
    };
    click(button.toLatin1().constData());
    // QTRY_COMPARE keeps processing events until the callback has run and filled the list.
    QTRY_COMPARE(seen, (QStringList{window, QStringLiteral("25,00"), QStringLiteral("27,50")}));
    QCOMPARE(watcher.texts(), QStringList());
}

// Two workstations pressed Nuovo in the same year and got the same number: the second to store is
// stopped and offered the next free number, which storing then takes.
void TestQuoteWorkspace::aNumberAnotherWorkstationStoredIsRefused()
{
    // Two records are stored, so Nuovo proposes 3.
    storeQuotes(2);
    activate();
    ModalWatcher watcher;
    click("cmdNuovo");
    QCOMPARE(text(QStringLiteral("txtNumFatt")), QStringLiteral("3"));
    setText(QStringLiteral("txtCliente"), QStringLiteral("Rossi"));

    // A record numbered 3 is appended to the archive outside the window, as another workstation
    // would do.
    Record other(quoteLayout());
    other.setText(u"NumFatt", QStringLiteral("3"));
    other.setText(u"Cliente", QStringLiteral("Cliente dell'altra postazione"));
    storeQuotes({other});

    click("cmdSalva");
    QCOMPARE(
        watcher.texts(),
        QStringList{QStringLiteral("Attenzione: il numero di preventivo 3 è già stato utilizzato per un altro "
                                   "preventivo in archivio.\n\r\n\rIl primo numero libero, 4, è stato inserito "
                                   "nella scheda: premere Salva per archiviare il preventivo con questo numero.")});
    QCOMPARE(watcher.boxes().first().icon, QMessageBox::Warning);
    // Still three records: the refused Salva appended nothing.
    QCOMPARE(QFile(archive()).size(), qint64(3) * 4886);
    QCOMPARE(text(QStringLiteral("lblPosizione")), QString());
    // The first free number, 4, replaces the clashing one; the position stays empty and the focus
    // goes to the number field.
    QCOMPARE(text(QStringLiteral("txtNumFatt")), QStringLiteral("4"));
    QCOMPARE(m_window->focusWidget(), child("txtNumFatt"));

    watcher.clear();
    click("cmdSalva");
    QCOMPARE(watcher.texts(), QStringList{kAppended});
    // The second Salva appends the quote at position 4.
    QCOMPARE(text(QStringLiteral("lblPosizione")), QStringLiteral("4"));
    const Record stored(quoteLayout(), TArchivio(archive(), quoteLayout().size()).read(4));
    QCOMPARE(stored.text(u"NumFatt"), QStringLiteral("4"));
    QCOMPARE(stored.text(u"Cliente"), QStringLiteral("Rossi"));

    // Storing the quote again overwrites it: its own number is no clash.
    watcher.clear();
    // The third Salva overwrites position 4; its own stored number does not count as a clash.
    click("cmdSalva");
    QCOMPARE(watcher.texts(), QStringList{kOverwritten});
}

void TestQuoteWorkspace::smallButtons()
{
    activate();
    // impOggi fills in today's date as dd/MM/yyyy.
    click("impOggi");
    QCOMPARE(text(QStringLiteral("txtData")), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));

    const QStringList issuer = textList({"txtDitta", "txtViaDitta", "txtCapDitta", "txtCittaDitta", "txtProvDitta",
                                         "txtIvaDitta", "txtCodFiscDitta", "txtLibero01", "txtLibero02"});
    const QStringList kept = textList({"txtPagamento", "txtBanca", "txtIban", "txtPercIva"});
    for (const QString &name : issuer + kept)
        setText(name, QStringLiteral("AB"));
    // btnCancDitta clears the nine name and address fields but keeps payment, bank, IBAN and VAT
    // rate.
    click("btnCancDitta");
    for (const QString &name : issuer)
        QVERIFY2(text(name).isEmpty(), qPrintable(name));
    for (const QString &name : kept)
        QCOMPARE(text(name), QStringLiteral("AB"));
    QCOMPARE(QApplication::focusWidget(), child("txtDitta"));

    // Hints go to the status line while the mouse is over a button.
    auto *panInfo = child<QLabel>("panInfo");
    // Enter and Leave events are sent directly, without moving a real mouse.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(child("imgAvanti_A"), &enter);
    QCOMPARE(panInfo->text(), QStringLiteral("Visualizza i prossimi cinque articoli."));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(child("imgAvanti_A"), &leave);
    QCOMPARE(panInfo->text(), QString());
}

void TestQuoteWorkspace::eventDetailsDialog()
{
    activate();
    const QStringList labels =
        textList({"memVeicolo", "memMarca", "memColore", "memImmatricolazione", "memAlimentazione", "memTarga"});
    const QStringList edits =
        textList({"txtVeicolo", "txtMarca", "txtColore", "txtImmatricolazione", "txtAlimentazione", "txtTarga"});
    // The labels are padded with blanks on both sides. The dialog must show them trimmed, while
    // Annulla must leave the padding in place.
    for (int i = 0; i < 6; ++i)
        setText(labels[i], QStringLiteral(" vecchio %1 ").arg(i));

    // The dialog is opened twice, closed first with Annulla and then with Applica, each time from
    // the same padded labels.
    for (const char *button : {"btnAnnulla", "btnApplica"}) {
        QStringList shown;
        QString focused;
        ModalWatcher watcher;
        // The callback runs while the dialog is modal. It records texts and focus, types new
        // values, walks Return, then presses the button.
        watcher.onDialog = [&](QDialog *dialog) {
            QCOMPARE(dialog->objectName(), QStringLiteral("TfrmDatiVeicolo"));
            QCOMPARE(dialog->windowTitle(), QStringLiteral(" Altre informazioni"));
            // The guard covers a dialog with no focus widget, which leaves focused empty and fails
            // the check below.
            if (dialog->focusWidget())
                focused = dialog->focusWidget()->objectName();
            for (int i = 0; i < 6; ++i) {
                auto *edit = dialog->findChild<QLineEdit *>(edits[i]);
                shown.append(edit->text());
                // Trimmed of codes 32 and below only: a non-breaking space is part of the text.
                edit->setText(QStringLiteral(" nuovo %1\u00A0 ").arg(i));
            }
            // Enter walks the six fields and comes back to the first.
            auto *first = dialog->findChild<QLineEdit *>(edits[0]);
            first->setFocus();
            // Six Returns over six fields bring the focus back to the first field.
            for (int i = 0; i < 6; ++i)
                QTest::keyClick(dialog->focusWidget(), Qt::Key_Return);
            QCOMPARE(dialog->focusWidget(), first);
            dialog->findChild<QPushButton *>(QString::fromLatin1(button))->click();
        };
        click("cmdDatiComputer");
        // Waits until the callback has run and recorded all six fields.
        QTRY_COMPARE(shown.size(), 6);
        QCOMPARE(focused, QStringLiteral("txtVeicolo"));
        for (int i = 0; i < 6; ++i)
            QCOMPARE(shown[i], QStringLiteral("vecchio %1").arg(i)); // trimmed, and untouched by Annulla
        // Applica writes the new values trimmed of blanks but with the non-breaking space kept;
        // Annulla leaves the labels exactly as they were.
        const bool applied = QByteArray(button) == "btnApplica";
        for (int i = 0; i < 6; ++i)
            QCOMPARE(text(labels[i]),
                     applied ? QStringLiteral("nuovo %1\u00A0").arg(i) : QStringLiteral(" vecchio %1 ").arg(i));
    }
}

void TestQuoteWorkspace::identifierChecks_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("window");
    // The dialog depends on button and value. An all-digit customer code opens TfrmPartitaIva, a
    // code with letters or an empty issuer code opens TfrmCodFisc, and the VAT buttons open
    // TfrmPartitaIva even for "123".
    QTest::newRow("customer digits") << QStringLiteral("btnCodFiscCliente") << QStringLiteral("txtCodFiscCliente")
                                     << QStringLiteral("01234567890") << QStringLiteral("TfrmPartitaIva");
    QTest::newRow("customer letters") << QStringLiteral("btnCodFiscCliente") << QStringLiteral("txtCodFiscCliente")
                                      << QStringLiteral("RSSMRA80A01H501U") << QStringLiteral("TfrmCodFisc");
    QTest::newRow("issuer empty") << QStringLiteral("btnCodFiscDitta") << QStringLiteral("txtCodFiscDitta") << QString()
                                  << QStringLiteral("TfrmCodFisc");
    QTest::newRow("issuer VAT") << QStringLiteral("btnIvaDitta") << QStringLiteral("txtIvaDitta")
                                << QStringLiteral(" 01234567890") << QStringLiteral("TfrmPartitaIva");
    QTest::newRow("customer VAT") << QStringLiteral("btnIvaCliente") << QStringLiteral("txtIvaCliente")
                                  << QStringLiteral("123") << QStringLiteral("TfrmPartitaIva");
}

void TestQuoteWorkspace::identifierChecks()
{
    QFETCH(QString, button);
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(QString, window);
    activate();
    setText(field, value);
    QString opened;
    QString received;
    ModalWatcher watcher;
    watcher.onDialog = [&](QDialog *dialog) {
        opened = dialog->objectName();
        // Only the first line edit is read; a dialog without one leaves received empty.
        if (auto *edit = dialog->findChild<QLineEdit *>())
            received = edit->text();
        dialog->reject();
    };
    child<QAbstractButton>(button)->click();
    QCOMPARE(opened, window);
    // The dialog receives the trimmed text, so " 01234567890" arrives without its leading blank.
    QCOMPARE(received, value.trimmed());
}

// QTEST_MAIN creates the application object and runs every test slot. The moc include provides the
// meta-object code for the Q_OBJECT class defined in this source file.
QTEST_MAIN(TestQuoteWorkspace)
#include "tst_quoteworkspace.moc"
