// The electronic invoice from the quote workspace: the dialog, its refusals with the focus on the
// field at fault, the file with the folder offered, and a full disk that leaves nothing behind.

#include "desktoprecorder.h"
#include "invoicechecks.h"
#include "ioshimclient.h"
#include "modalwatcher.h"
#include "windowlookup.h"
#include "core/invoices/invoicenumbering.h"
#include "core/quotes/quoterecord.h"
#include "gui/quotes/invoicedialog.h"
#include "gui/quotes/quoterows.h"
#include "gui/quotes/quoteworkspace.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cerrno>
#include <memory>

namespace {

// A quote the invoice accepts as it is.
Record invoiceableQuote()
{
    // Every field the invoice checks is filled, so each refusal row below needs to spoil only one
    // of them; 40 at 45,00 with 10% VAT comes to 1800,00 and then 1980,00.
    Record quote(quoteLayout());
    // clang-format off
    const char *const fields[][2] = {
        {"NumFatt", "12"}, {"Data", "01/03/2026"},
        {"Ditta", "Trattoria Da Mario"}, {"ViaDitta", "Via Roma 1"}, {"CapDitta", "00100"},
        {"CittaDitta", "Roma"}, {"ProvDitta", "RM"}, {"IvaDitta", "12345670587"},
        {"Cliente", "Bianchi Giovanna"}, {"ViaCliente", "Corso Italia 5"}, {"CapCliente", "20121"},
        {"CittaCliente", "Milano"}, {"ProvCliente", "MI"}, {"CodFiscCliente", "BNCGNN75C41F205H"},
        {"Iban", "IT60X0542811101000000123456"}, {"PercIva", "10"},
        {"Quant01", "40"}, {"Desc01", "Menù di nozze"}, {"Prezzo01", "45,00"},
    };
    // clang-format on
    for (const auto &[name, value] : fields)
        quote.setText(QString::fromLatin1(name), QString::fromUtf8(value));
    return quote;
}

} // namespace

class TestInvoiceWindow final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void refusalsFocusTheField_data();
    void refusalsFocusTheField();
    void theFileIsWrittenAndTheFolderOffered();
    void aDateInAnotherYearTakesThatYearsNumber();
    void aFullDiskLeavesNoHalfFile();

private:
    // Presses the invoice button; `fill` sets the dialog's fields before "Crea fattura" is pressed.
    // A dialog still open afterwards is cancelled, its focused field kept in m_dialogFocus.
    void issue(const std::function<void(QDialog *)> &fill = {});
    // Lists the invoice folder with hidden files included, so a leftover hidden file also makes
    // the comparisons with an empty list fail.
    QStringList invoiceFiles() const
    {
        return QDir(m_dir->filePath(invoiceFolderName())).entryList(QDir::Files | QDir::Hidden);
    }

    // Each test gets a fresh folder holding the archive, Numerazione.ini and the invoice folder,
    // so numbers used by one test never reach the next.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TfrmPreventivi> m_window;
    // Answers the modal dialogs and message boxes opened while a test runs, and keeps their texts
    // and icons for the checks.
    std::unique_ptr<ModalWatcher> m_watcher;
    // Set by issue only when the dialog refused the data and had to be cancelled.
    QString m_dialogFocus;
    bool m_dialogStayedOpen = false;
};

void TestInvoiceWindow::init()
{
    // The window works in the temporary folder with an archive file inside it, and is shown with
    // the ready quote as record 0.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_window = std::make_unique<TfrmPreventivi>(m_dir->path());
    m_window->setArchiveFile(m_dir->filePath(QStringLiteral("2026.pre")));
    m_window->resize(1366, 768);
    m_window->show();
    m_window->showRecord(0, invoiceableQuote());
    m_watcher = std::make_unique<ModalWatcher>();
    m_dialogFocus.clear();
    m_dialogStayedOpen = false;
}

void TestInvoiceWindow::cleanup()
{
    // The shim goes off first, so a failing write armed by a test that stopped early cannot reach
    // the teardown; the window goes before the folder it works in.
    IoShim::off();
    m_watcher.reset();
    m_window.reset();
    m_dir.reset();
}

void TestInvoiceWindow::issue(const std::function<void(QDialog *)> &fill)
{
    // Run from the dialog's own event loop, not from the watcher's poll, so that the watcher can
    // answer the boxes the dialog shows meanwhile.
    m_watcher->onDialog = [this, fill](QDialog *dialog) {
        // With the dialog as the timer's context, the call is dropped if the dialog is gone before
        // it runs.
        QTimer::singleShot(0, dialog, [this, fill, dialog] {
            QCOMPARE(dialog->objectName(), QStringLiteral("TfrmFatturaElettronica"));
            if (fill)
                fill(dialog);
            // Pressing the create button either closes the dialog or leaves it open after a
            // refusal box, which the watcher answers meanwhile.
            child<QAbstractButton>(dialog, "btnApplica")->click();
            if (dialog->isVisible()) {
                m_dialogStayedOpen = true;
                // Read before cancelling, while the field the dialog chose for the refusal still
                // has the focus.
                m_dialogFocus = dialog->focusWidget() ? dialog->focusWidget()->objectName() : QString();
                child<QAbstractButton>(dialog, "btnAnnulla")->click();
            }
        });
    };
    // The checks that follow rely on this click returning only after the dialog and its boxes have
    // closed.
    child<QAbstractButton>(m_window.get(), "cmdFatturaElettronica")->click();
}

void TestInvoiceWindow::refusalsFocusTheField_data()
{
    QTest::addColumn<QString>("control"); // a workspace control, or one of the dialog
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("focused");
    QTest::addColumn<bool>("inDialog");
    QTest::addColumn<QString>("message");

    // Each row names the control to spoil, the value it gets, the control expected to hold the
    // focus afterwards, whether that control sits in the dialog rather than the workspace, and the
    // start of the warning.
    const auto row = [](const char *name, const char *control, const char *value, const char *focused, bool inDialog,
                        const char *message) {
        QTest::newRow(name) << QString::fromLatin1(control) << QString::fromUtf8(value) << QString::fromLatin1(focused)
                            << inDialog << QString::fromUtf8(message);
    };
    // clang-format off
    row("issuer name", "txtDitta", "", "txtDitta", false,
        "Attenzione: per emettere la fattura elettronica è necessario indicare il campo \"Ditta emittente\".");
    row("issuer VAT", "txtIvaDitta", "", "txtIvaDitta", false,
        "Attenzione: per emettere la fattura elettronica è necessario indicare il campo \"Partita IVA\" della Ditta emittente.");
    row("wrong issuer VAT", "txtIvaDitta", "12345678901", "txtIvaDitta", false,
        "Attenzione: il campo \"Partita IVA\" della Ditta emittente (12345678901) non è valido");
    row("issuer postcode", "txtCapDitta", "001", "txtCapDitta", false,
        "Attenzione: il campo \"CAP\" della Ditta emittente (001) deve essere composto da cinque cifre.");
    row("customer", "txtCliente", "", "txtCliente", false,
        "Attenzione: per emettere la fattura elettronica è necessario indicare il campo \"Cliente\".");
    // Only the tax code is emptied, since the quote has no customer VAT number; the focus then
    // goes to the VAT field.
    row("customer VAT or tax code", "txtCodFiscCliente", "", "txtIvaCliente", false,
        "Attenzione: per emettere la fattura elettronica è necessario indicare la partita IVA o il codice fiscale del cliente.");
    row("customer street", "txtViaCliente", "", "txtViaCliente", false,
        "Attenzione: per emettere la fattura elettronica è necessario indicare il campo \"Via e numero civico\" del cliente.");
    row("customer town", "txtCittaCliente", "", "txtCittaCliente", false,
        "Attenzione: per emettere la fattura elettronica è necessario indicare il campo \"Città\" del cliente.");
    row("customer province", "txtProvCliente", "", "txtProvCliente", false,
        "Attenzione: per emettere la fattura elettronica è necessario indicare il campo \"Prov.\" del cliente.");
    row("IBAN", "txtIban", "IT60X0542811101000000123457", "txtIban", false,
        "Attenzione: l'IBAN (IT60X0542811101000000123457) non è valido.");
    // Row 12 gets a quantity but no description; the focus check below also needs the page holding
    // row 12 to be shown.
    row("description of a row on page 3", "txtQuant12", "2", "txtDesc12", false,
        "Attenzione: per emettere la fattura elettronica è necessario indicare il campo \"Descrizione\" della riga 12.");
    // Row 01 is the only filled row, so emptying its three fields leaves the quote without any
    // article.
    row("no row", "txtQuant01", "", "txtQuant01", false,
        "Attenzione: la fattura elettronica deve contenere almeno un articolo con quantità e prezzo.");
    row("invoice number", "txtNumeroFattura", "", "txtNumeroFattura", true,
        "Attenzione: per emettere la fattura elettronica è necessario indicare il campo \"Fattura n.\".");
    // A date that passes the format but not the calendar: February has no 31st.
    row("invoice date", "txtDataFattura", "31/02/2026", "txtDataFattura", true,
        "Attenzione: la data della fattura non esiste.");
    row("recipient code", "txtCodiceDestinatario", "AB12", "txtCodiceDestinatario", true,
        "Attenzione: il codice destinatario deve essere composto da sette lettere o cifre (0000000 se non è noto).");
    row("PEC", "txtPec", "bianchi.pec.it", "txtPec", true,
        "Attenzione: l'indirizzo PEC del cliente (bianchi.pec.it) non è valido.");
    // clang-format on
}

void TestInvoiceWindow::refusalsFocusTheField()
{
    QFETCH(QString, control);
    QFETCH(QString, value);
    QFETCH(QString, focused);
    QFETCH(bool, inDialog);
    QFETCH(QString, message);

    if (control == QLatin1String("txtQuant01")) // no row at all: the only one emptied
        for (const char *name : {"txtQuant01", "txtDesc01", "txtPrezzo01"})
            child<QLineEdit>(m_window.get(), name)->clear();
    else if (!inDialog)
        RecordBinder::setControlText(child(m_window.get(), control), value);

    // Dialog fields can only be spoiled from inside issue, once the dialog exists; workspace
    // fields were set above, before the button is pressed.
    issue([&](QDialog *dialog) {
        if (inDialog)
            child<QLineEdit>(dialog, control)->setText(value);
    });
    // Exactly one box: the refusal, with no success message after it.
    QCOMPARE(m_watcher->texts().size(), 1);
    QVERIFY2(m_watcher->lastText().startsWith(message), qPrintable(m_watcher->lastText()));
    QCOMPARE(m_watcher->boxes().last().icon, QMessageBox::Warning);
    // A refusal of a workspace field must not leave the dialog waiting, and the focus then has to
    // land in the workspace itself.
    QCOMPARE(m_dialogStayedOpen, inDialog);
    if (inDialog) {
        QCOMPARE(m_dialogFocus, focused);
    } else {
        QVERIFY(m_window->focusWidget());
        QCOMPARE(m_window->focusWidget()->objectName(), focused);
        QVERIFY(m_window->focusWidget()->isVisible()); // a row's page is shown
    }
    // No refusal may leave an invoice file, hidden ones included.
    QCOMPARE(invoiceFiles(), QStringList());
}

void TestInvoiceWindow::theFileIsWrittenAndTheFolderOffered()
{
    // Collects in opened the folders the window asks to open.
    DesktopRecorder desktop;
    // Answers yes to the final question, which offers to open the folder.
    m_watcher->queueAnswer(QStringLiteral("Sì"));
    QString proposedNumber;
    issue([&](QDialog *dialog) {
        proposedNumber = child<QLineEdit>(dialog, "txtNumeroFattura")->text();
        // Typed in lower case; the XML below must carry it upper-cased as ABC1234.
        child<QLineEdit>(dialog, "txtCodiceDestinatario")->setText(QStringLiteral("abc1234"));
    });
    QCOMPARE(proposedNumber, QStringLiteral("1"));
    QCOMPARE(m_dialogStayedOpen, false);
    // The figures were computed first, as Salva computes them.
    QCOMPARE(child<QLabel>(m_window.get(), "txtImporto01")->text(), QStringLiteral("1800,00"));
    // 40 at 45,00 gives 1800,00; adding the quote's 10% VAT of 180,00 gives 1980,00.
    QCOMPARE(child<QLabel>(m_window.get(), "txtTotFattura")->text(), QStringLiteral("1980,00"));

    const QString folder = m_dir->filePath(invoiceFolderName());
    // The name is built from IT, the issuer's VAT number and 00001 for invoice 1.
    QCOMPARE(invoiceFiles(), QStringList{QStringLiteral("IT12345670587_00001.xml")});
    QCOMPARE(m_watcher->texts(),
             QStringList{QStringLiteral("La fattura elettronica n. 1 è stata salvata nel file "
                                        "\"IT12345670587_00001.xml\" della cartella \"Fatture_Elettroniche\".\n\r\n\r"
                                        "Aprire la cartella?")});
    QCOMPARE(desktop.opened, QStringList{folder});

    QFile file(QDir(folder).filePath(QStringLiteral("IT12345670587_00001.xml")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray xml = file.readAll();
    QCOMPARE(InvoiceChecks::valuesAt(xml, QStringLiteral("CodiceDestinatario")),
             QStringList{QStringLiteral("ABC1234")});
    // Amounts in the XML use a point, not the comma shown in the window.
    QCOMPARE(InvoiceChecks::valuesAt(xml, QStringLiteral("ImportoTotaleDocumento")),
             QStringList{QStringLiteral("1980.00")});
    QCOMPARE(InvoiceChecks::exchangeSystemFailures(xml), QStringList());
    QString skipReason;
    QCOMPARE(InvoiceChecks::schemaFailures(xml, &skipReason), QString());

    // The next invoice proposes the next number and the customer's recipient code remembered.
    m_watcher->clear();
    // No this time, so desktop.opened must still hold only the folder of the first invoice.
    m_watcher->queueAnswer(QStringLiteral("No"));
    QString proposedCode;
    issue([&](QDialog *dialog) {
        proposedNumber = child<QLineEdit>(dialog, "txtNumeroFattura")->text();
        proposedCode = child<QLineEdit>(dialog, "txtCodiceDestinatario")->text();
    });
    QCOMPARE(proposedNumber, QStringLiteral("2"));
    QCOMPARE(proposedCode, QStringLiteral("ABC1234"));
    QCOMPARE(invoiceFiles().size(), 2);
    QCOMPARE(desktop.opened.size(), 1);

    // A number already used is refused, and the first free one put in its place.
    m_watcher->clear();
    QString numberAfterRefusal;
    issue([&](QDialog *dialog) {
        auto *number = child<QLineEdit>(dialog, "txtNumeroFattura");
        number->setText(QStringLiteral("1"));
        // Pressed here, inside the fill, so the number field can be read after the refusal and
        // before issue presses the button again.
        child<QAbstractButton>(dialog, "btnApplica")->click();
        numberAfterRefusal = number->text();
    });
    QVERIFY2(m_watcher->texts().value(0).startsWith(QStringLiteral("Attenzione: il numero di fattura 1 è già stato "
                                                                   "utilizzato")),
             qPrintable(m_watcher->texts().value(0)));
    // 1 and 2 are taken, so 3 is the first free number.
    QCOMPARE(numberAfterRefusal, QStringLiteral("3"));
}

void TestInvoiceWindow::aDateInAnotherYearTakesThatYearsNumber()
{
    // Taken from today's date, so the year seeded below is always different from the year the
    // dialog starts in.
    const int lastYear = QDate::currentDate().year() - 1;
    QFile ini(m_dir->filePath(QStringLiteral("Numerazione.ini")));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    // Seeds last year's used numbers as 1, 2 and 3, with CRLF line ends, in the file
    // InvoiceSettings reads below.
    ini.write("[Fattura Elettronica]\r\nEmesse " + QByteArray::number(lastYear) + "=1,2,3\r\n");
    ini.close();
    m_watcher->queueAnswer(QStringLiteral("No"));
    QString numberBefore;
    QString numberAfter;
    issue([&](QDialog *dialog) {
        auto *number = child<QLineEdit>(dialog, "txtNumeroFattura");
        auto *date = child<QLineEdit>(dialog, "txtDataFattura");
        numberBefore = number->text();
        // The date gets the focus first and loses it to the PEC field afterwards; leaving the
        // field is what the test relies on to get the number proposed again.
        date->setFocus(Qt::OtherFocusReason);
        date->setText(QStringLiteral("30/12/%1").arg(lastYear));
        child(dialog, "txtPec")->setFocus(Qt::OtherFocusReason);
        numberAfter = number->text();
    });
    // The current year has no numbers used, so 1 comes first; after last year's 1, 2 and 3, the
    // first free number is 4.
    QCOMPARE(numberBefore, QStringLiteral("1"));
    QCOMPARE(numberAfter, QStringLiteral("4"));
    QCOMPARE(InvoiceSettings(m_dir->path()).usedNumbers(lastYear), (QList<int>{1, 2, 3, 4}));
    // The only invoice written in this test; its date 30/12 is written in year-month-day form.
    QFile file(QDir(m_dir->filePath(invoiceFolderName())).filePath(QStringLiteral("IT12345670587_00001.xml")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(InvoiceChecks::valuesAt(file.readAll(), QStringLiteral("DatiGeneraliDocumento/Data")),
             QStringList{QStringLiteral("%1-12-30").arg(lastYear)});
}

void TestInvoiceWindow::aFullDiskLeavesNoHalfFile()
{
    QVERIFY(IoShim::loaded());
    // The first write under the temporary folder fails with ENOSPC, as on a full disk.
    IoShim::failNth(m_dir->path(), IoShim::Write, 1, ENOSPC);
    issue();
    IoShim::off();
    QCOMPARE(
        m_watcher->texts(),
        QStringList{QStringLiteral("Attenzione: non è stato possibile creare la fattura elettronica: lo spazio sul "
                                   "disco è esaurito.\n\r\n\rNessun file è stato scritto e il numero 1 resta "
                                   "libero.")});
    // A failure to write is shown as critical, unlike the warnings for refused data.
    QCOMPARE(m_watcher->boxes().first().icon, QMessageBox::Critical);
    QVERIFY(m_dialogStayedOpen);
    QCOMPARE(invoiceFiles(), QStringList());
    // Number 1 was not used up: it is still the one proposed for the current year.
    QCOMPARE(InvoiceSettings(m_dir->path()).proposedNumber(QDate::currentDate().year()), 1);
}

QTEST_MAIN(TestInvoiceWindow)
#include "tst_invoicewindow.moc"
