// Invoice numbers: one sequence per year kept in the settings file, a used number refused, and two
// workstations issuing into one folder at once never sharing a number or a file.

#include "invoicechecks.h"

#include "core/invoices/electronicinvoice.h"
#include "core/invoices/invoicenumbering.h"
#include "core/quotes/quoterecord.h"
#include "core/records/inifile.h"
#include "core/records/recordlayout.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include <sys/wait.h>
#include <unistd.h>

#include <variant>

using ElectronicInvoice::Invoice;

namespace {

// Builds an invoice from a quote record that has fixed supplier and client fields and one priced
// line. It uses the given number and date and the regime and nature codes. The date defaults to a
// day in 2026, so callers that pass only a number issue into the 2026 sequence. The test fails
// here if prepare gives back anything other than an Invoice.
Invoice invoiceNumbered(int number, const QDate &date = QDate(2026, 3, 10))
{
    // Each pair names a field of the quote layout and the text put into it; prices use a decimal
    // comma.
    Record quote(quoteLayout());
    // clang-format off
    const char *const fields[][2] = {
        {"Ditta", "Trattoria Da Mario"}, {"ViaDitta", "Via Roma 1"}, {"CapDitta", "00100"}, {"CittaDitta", "Roma"},
        {"ProvDitta", "RM"}, {"IvaDitta", "12345670587"}, {"Cliente", "Bianchi Giovanna"},
        {"ViaCliente", "Corso Italia 5"}, {"CapCliente", "20121"}, {"CittaCliente", "Milano"},
        {"ProvCliente", "MI"}, {"CodFiscCliente", "BNCGNN75C41F205H"}, {"PercIva", "10"},
        {"Quant01", "2"}, {"Desc01", "Cena"}, {"Prezzo01", "30,00"},
    };
    // clang-format on
    for (const auto &[name, value] : fields)
        quote.setText(QString::fromLatin1(name), QString::fromUtf8(value));
    ElectronicInvoice::Parameters parameters;
    parameters.number = QString::number(number);
    parameters.date = date;
    // These regime and nature codes are the defaults that fresh settings report in
    // ChoicesAndRecipientsAreRemembered.
    parameters.regime = QStringLiteral("RF01");
    parameters.nature = QStringLiteral("N4");
    const auto prepared = ElectronicInvoice::prepare(quote, parameters);
    EXPECT_TRUE(std::holds_alternative<Invoice>(prepared));
    return std::get<Invoice>(prepared);
}

// Each test gets its own empty temporary directory as the data root, so sequences, settings and
// issued files start from nothing. The directory is removed with the fixture.
class InvoiceNumbering : public ::testing::Test
{
protected:
    QString folder() const { return m_dir.filePath(invoiceFolderName()); }
    // Hidden files are listed too, so any extra file left in the folder breaks the exact list
    // comparisons. Sorting by name makes the list order fixed.
    QStringList files() const { return QDir(folder()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }
    // Reads a key straight from the Fattura Elettronica section of Numerazione.ini. This checks
    // what is stored on disk rather than what InvoiceSettings reports.
    QString settingsValue(const QString &key) const
    {
        return IniFile(m_dir.filePath(QStringLiteral("Numerazione.ini")))
            .readValue(QStringLiteral("Fattura Elettronica"), key);
    }

    QTemporaryDir m_dir;
};

} // namespace

TEST_F(InvoiceNumbering, ChoicesAndRecipientsAreRemembered)
{
    // Fresh settings report the default choices.
    const InvoiceSettings settings(m_dir.path());
    EXPECT_EQ(settings.choices().regime, QStringLiteral("RF01"));
    EXPECT_EQ(settings.choices().nature, QStringLiteral("N4"));
    settings.rememberChoices({QStringLiteral("RF19"), QStringLiteral("N2.2"), QStringLiteral("Art. 1 L. 190/2014")});
    settings.rememberRecipient(QStringLiteral("76543211205"), QStringLiteral("ABC1234"));
    // A second object built on the same folder must read back what the first stored, so choices
    // and recipients are persisted rather than held in memory. A fiscal code never remembered
    // gives an empty string.
    const InvoiceSettings again(m_dir.path());
    EXPECT_EQ(again.choices().regime, QStringLiteral("RF19"));
    EXPECT_EQ(again.choices().nature, QStringLiteral("N2.2"));
    EXPECT_EQ(again.choices().natureReference, QStringLiteral("Art. 1 L. 190/2014"));
    EXPECT_EQ(again.recipientFor(QStringLiteral("76543211205")), QStringLiteral("ABC1234"));
    EXPECT_EQ(again.recipientFor(QStringLiteral("BNCGNN75C41F205H")), QString());
}

TEST_F(InvoiceNumbering, EachYearHasItsOwnSequenceAndAUsedNumberIsRefused)
{
    const InvoiceSettings settings(m_dir.path());
    // With nothing issued yet, the proposal for a year is 1.
    EXPECT_EQ(settings.proposedNumber(2026), 1);

    IssuedInvoice first = issueInvoice(m_dir.path(), invoiceNumbered(1));
    ASSERT_EQ(first.kind, IssuedInvoice::Kind::Written) << first.reason.toStdString();
    // The file name is IT, the supplier's IvaDitta value, an underscore and the send progressive
    // padded to five digits.
    EXPECT_EQ(first.path, QDir(folder()).filePath(QStringLiteral("IT12345670587_00001.xml")));
    // The object was built before the issue yet now reports 2, so proposedNumber rereads the
    // stored numbers on each call.
    EXPECT_EQ(settings.proposedNumber(2026), 2);

    // Issuing number 1 again in 2026 is refused, and no second file appears.
    EXPECT_EQ(issueInvoice(m_dir.path(), invoiceNumbered(1)).kind, IssuedInvoice::Kind::NumberUsed);
    EXPECT_EQ(files(), QStringList{QStringLiteral("IT12345670587_00001.xml")});

    // A number may be skipped; the next proposal follows the highest.
    ASSERT_EQ(issueInvoice(m_dir.path(), invoiceNumbered(5)).kind, IssuedInvoice::Kind::Written);
    // After 1 and 5 the proposal is highest plus one, 6, and usedNumbers lists the numbers sorted
    // with the gap left open.
    EXPECT_EQ(settings.proposedNumber(2026), 6);
    EXPECT_EQ(settings.usedNumbers(2026), (QList<int>{1, 5}));

    // A new year starts again from 1; file names keep counting.
    EXPECT_EQ(settings.proposedNumber(2027), 1);
    // Number 1 is free again in 2027, but the file progressive keeps counting across years and
    // becomes 00003.
    ASSERT_EQ(issueInvoice(m_dir.path(), invoiceNumbered(1, QDate(2027, 1, 2))).kind, IssuedInvoice::Kind::Written);
    EXPECT_EQ(files(),
              (QStringList{QStringLiteral("IT12345670587_00001.xml"), QStringLiteral("IT12345670587_00002.xml"),
                           QStringLiteral("IT12345670587_00003.xml")}));
    // The settings file stores the last progressive and, for each year, the used numbers joined by
    // commas.
    EXPECT_EQ(settingsValue(QStringLiteral("Progressivo Invio")), QStringLiteral("3"));
    EXPECT_EQ(settingsValue(QStringLiteral("Emesse 2026")), QStringLiteral("1,5"));
    EXPECT_EQ(settingsValue(QStringLiteral("Emesse 2027")), QStringLiteral("1"));

    // The second file carries invoice number 5. ProgressivoInvio is the file counter padded to
    // five digits, while Numero is the yearly number unpadded.
    QFile written(QDir(folder()).filePath(QStringLiteral("IT12345670587_00002.xml")));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray xml = written.readAll();
    EXPECT_EQ(InvoiceChecks::valuesAt(xml, QStringLiteral("ProgressivoInvio")), QStringList{QStringLiteral("00002")});
    EXPECT_EQ(InvoiceChecks::valuesAt(xml, QStringLiteral("DatiGeneraliDocumento/Numero")),
              QStringList{QStringLiteral("5")});
}

// A file left in the folder by hand keeps its name: the next free progressive is taken.
TEST_F(InvoiceNumbering, AFileAlreadyThereKeepsItsName)
{
    // A file is placed by hand under the name the first issue would take.
    ASSERT_TRUE(QDir().mkpath(folder()));
    QFile stray(QDir(folder()).filePath(QStringLiteral("IT12345670587_00001.xml")));
    ASSERT_TRUE(stray.open(QIODevice::WriteOnly));
    stray.write("copia");
    stray.close();
    // Issuing must take the next free progressive, 00002, rather than overwrite. Reopening the
    // stray file shows its bytes unchanged.
    const IssuedInvoice issued = issueInvoice(m_dir.path(), invoiceNumbered(1));
    ASSERT_EQ(issued.kind, IssuedInvoice::Kind::Written);
    EXPECT_TRUE(issued.path.endsWith(QStringLiteral("IT12345670587_00002.xml")));
    ASSERT_TRUE(stray.open(QIODevice::ReadOnly));
    EXPECT_EQ(stray.readAll(), QByteArray("copia"));
}

// Two workstations on one folder, each taking the proposed number and issuing, again and again:
// every number and every file name is taken once, and no number is lost.
TEST_F(InvoiceNumbering, TwoWorkstationsNeverShareANumberOrAFile)
{
    constexpr int kPerWorkstation = 15;
    // The pipe is a start gate. Each child blocks reading it until the parent closes the write
    // end. The read then returns end of file in both children together, so neither starts issuing
    // while the other is still being forked.
    int gate[2];
    ASSERT_EQ(::pipe(gate), 0);
    pid_t children[2];
    for (pid_t &child : children) {
        // Each child inherits the fixture and so works on the same temporary folder as its
        // sibling.
        child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(gate[1]);
            char byte;
            // The read is retried only when a signal interrupts it.
            while (::read(gate[0], &byte, 1) < 0 && errno == EINTR) {}
            int issued = 0;
            int attempts = 0;
            // Each pass takes the proposal from a newly built InvoiceSettings and tries to issue
            // it. When the other workstation took that number first, the result is NumberUsed and
            // the next pass asks again. Attempts are capped at 999, so a stuck child exits with 1
            // instead of hanging.
            while (issued < kPerWorkstation && ++attempts < 1000) {
                const int number = InvoiceSettings(m_dir.path()).proposedNumber(2026);
                const IssuedInvoice outcome = issueInvoice(m_dir.path(), invoiceNumbered(number));
                // The exit codes are 2 on Failed, 1 when fewer than 15 invoices were written and 0
                // on success. _exit ends the child without running destructors, so the child's
                // copy of the fixture never removes the shared folder.
                if (outcome.kind == IssuedInvoice::Kind::Failed)
                    ::_exit(2);
                if (outcome.kind == IssuedInvoice::Kind::Written)
                    ++issued;
            }
            ::_exit(issued == kPerWorkstation ? 0 : 1);
        }
    }
    ::close(gate[0]);
    ::close(gate[1]); // both start now
    // Both children must exit normally with status 0.
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }

    // Numbers 1 to 30 with no gap show that no proposed number was lost between the two
    // workstations.
    QList<int> expected;
    for (int n = 1; n <= 2 * kPerWorkstation; ++n)
        expected.append(n);
    EXPECT_EQ(InvoiceSettings(m_dir.path()).usedNumbers(2026), expected);
    const QStringList names = files();
    // One file per written invoice, with no overwrite and no leftover.
    ASSERT_EQ(names.size(), 2 * kPerWorkstation);
    QSet<QString> numbers;
    for (const QString &name : names) {
        QFile file(QDir(folder()).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray xml = file.readAll();
        // Thirty distinct Numero values show that no invoice number appears in two files.
        numbers.insert(InvoiceChecks::valuesAt(xml, QStringLiteral("DatiGeneraliDocumento/Numero")).value(0));
        // Each file name ends with the progressive written inside it.
        EXPECT_TRUE(name.endsWith(InvoiceChecks::valuesAt(xml, QStringLiteral("ProgressivoInvio")).value(0)
                                  + QStringLiteral(".xml")));
    }
    EXPECT_EQ(numbers.size(), 2 * kPerWorkstation);
}
