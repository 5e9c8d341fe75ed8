// The names proposed for saved documents, from the record on screen, and the folder remembered
// between saves in the settings file.
#include "core/customers/customerrecord.h"
#include "core/documents/documentfiles.h"
#include "core/quotes/quoterecord.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

// Lets gtest print a QString in failure messages as its quoted UTF-8 text instead of as raw object
// bytes; gtest finds this overload through argument-dependent lookup on QString.
void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

// One row of the quote-name table: number, date and customer as UTF-8 texts, and the file name
// expected back. The rows expect these rules. Each part is trimmed, and an empty or blank part
// drops out together with its space. The date's year follows the number after a dash unless the
// number already ends in "/" and that year: "7/2025" dated 2025 gives "7-2025", dated 2026 gives
// "7-2025-2026", and "12025" still gets "-2025". An empty or impossible date ("31/02/2026") adds
// no year.
struct QuoteCase {
    const char *number;
    const char *date;
    const char *customer;
    const char *expected;
};

// clang-format off
const QuoteCase kQuoteCases[] = {
    {"15",       "03/05/2026", "Famiglia Rossi",        "Preventivo 15-2026 Famiglia Rossi.pdf"},
    {" 15 ",     "03/05/2026", "  Famiglia Rossi  ",    "Preventivo 15-2026 Famiglia Rossi.pdf"},
    {"15",       "03/05/2026", "",                      "Preventivo 15-2026.pdf"},
    {"15",       "03/05/2026", " \t ",                  "Preventivo 15-2026.pdf"},
    {"15",       "",           "Famiglia Rossi",        "Preventivo 15 Famiglia Rossi.pdf"},
    {"15",       "31/02/2026", "Famiglia Rossi",        "Preventivo 15 Famiglia Rossi.pdf"},
    {"",         "03/05/2026", "Famiglia Rossi",        "Preventivo Famiglia Rossi.pdf"},
    {"",         "",           "",                      "Preventivo.pdf"},
    {"7/2025",   "10/01/2025", "Bar Sport",             "Preventivo 7-2025 Bar Sport.pdf"},
    {"7/2025",   "10/01/2026", "Bar Sport",             "Preventivo 7-2025-2026 Bar Sport.pdf"},
    {"12025",    "10/01/2025", "Bar Sport",             "Preventivo 12025-2025 Bar Sport.pdf"},
    {"3",        "10/01/2025", "Rossi & Figli S.r.l.",  "Preventivo 3-2025 Rossi & Figli S.r.l..pdf"},
    {"3",        "10/01/2025", "A/B\\C:D*E?F\"G<H>I|J", "Preventivo 3-2025 A-B-C-D-E-F-G-H-I-J.pdf"},
    {"3",        "10/01/2025", "Caffè\x01Ça\x7f",       "Preventivo 3-2025 Caffè-Ça-.pdf"},
    {"3",        "10/01/2025", "..Sposi",               "Preventivo 3-2025 Sposi.pdf"},
    {"3",        "10/01/2025", "/",                     "Preventivo 3-2025 -.pdf"},
};
// clang-format on

class QuotePdfName : public ::testing::TestWithParam<QuoteCase>
{
};

// Fills only the number, date and customer fields of a quote record and compares the proposed name
// with the row's expectation.
TEST_P(QuotePdfName, SaysWhatTheQuoteIs)
{
    const QuoteCase &c = GetParam();
    Record quote(quoteLayout());
    quote.setText(u"NumFatt", QString::fromUtf8(c.number));
    quote.setText(u"Data", QString::fromUtf8(c.date));
    quote.setText(u"Cliente", QString::fromUtf8(c.customer));
    EXPECT_EQ(DocumentFiles::quotePdfName(quote), QString::fromUtf8(c.expected));
}

// ValuesIn makes one test per table row, so a failure names its row by index, 0 to 15.
INSTANTIATE_TEST_SUITE_P(Cases, QuotePdfName, ::testing::ValuesIn(kQuoteCases));

// A customer card is named "Scheda" plus the trimmed company field. ':' and '?' become '-', the
// apostrophe is kept, and a name of only dots leaves nothing, giving "Scheda.pdf" just like an
// empty name.
TEST(CustomerCardPdfName, SaysWhoseCardItIs)
{
    const QList<QPair<QString, QString>> cases = {
        {QStringLiteral("Rossi Mario"), QStringLiteral("Scheda Rossi Mario.pdf")},
        {QStringLiteral("  D'Amico Anna "), QStringLiteral("Scheda D'Amico Anna.pdf")},
        {QStringLiteral("Bianchi: Elena?"), QStringLiteral("Scheda Bianchi- Elena-.pdf")},
        {QStringLiteral(""), QStringLiteral("Scheda.pdf")},
        {QStringLiteral("..."), QStringLiteral("Scheda.pdf")},
    };
    for (const auto &[name, expected] : cases) {
        Record customer(customerLayout());
        customer.setText(u"Ditta", name);
        // The streamed name tells which pair of the loop failed, since all pairs share one test.
        EXPECT_EQ(DocumentFiles::customerCardPdfName(customer), expected) << name.toStdString();
    }
}

// Each test gets a fresh temporary root holding the program folder, a Preventivi subfolder inside
// it, and a sibling Documenti folder to save into.
class LastFolderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        ASSERT_TRUE(QDir(m_root.path()).mkpath(QStringLiteral("Tavolenza/Preventivi")));
        ASSERT_TRUE(QDir(m_root.path()).mkpath(QStringLiteral("Documenti")));
    }
    // Absolute path of a location under the temporary root, e.g. "Tavolenza/Numerazione.ini".
    QString path(const char *relative) const { return m_root.filePath(QString::fromLatin1(relative)); }
    // Raw bytes of the settings file in the program folder. This is empty when the file is absent
    // or cannot be opened, as when a folder stands in its place.
    QByteArray settings() const
    {
        QFile file(path("Tavolenza/Numerazione.ini"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Deleted with everything in it when the fixture is destroyed after each test, so no setting
    // survives into the next test.
    QTemporaryDir m_root;
};

// Before anything is remembered the program folder is the answer and the settings file is not even
// created. After remember() the saved folder is the answer, also for a fresh object. Remembering
// the program folder again brings back the starting answer.
TEST_F(LastFolderTest, StartsInTheProgramFolderAndThenWhereTheUserSaved)
{
    const DocumentFiles::LastFolder last(path("Tavolenza"));
    EXPECT_EQ(last.folder(), path("Tavolenza"));
    EXPECT_TRUE(settings().isEmpty());

    ASSERT_TRUE(last.remember(path("Documenti")));
    EXPECT_EQ(last.folder(), path("Documenti"));
    // A new object for the same program folder reads the choice back, so remember() writes it to
    // the file and does not only keep it in memory.
    EXPECT_EQ(DocumentFiles::LastFolder(path("Tavolenza")).folder(), path("Documenti"));

    ASSERT_TRUE(last.remember(path("Tavolenza")));
    EXPECT_EQ(last.folder(), path("Tavolenza"));
}

// The file is written beforehand with CRLF line ends. remember() must leave that section byte for
// byte at the start and add its own section, also with CRLF ends.
TEST_F(LastFolderTest, KeepsTheOtherSettings)
{
    QFile file(path("Tavolenza/Numerazione.ini"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[Numerazione Preventivi]\r\nInizio=15\r\n");
    file.close();
    ASSERT_TRUE(DocumentFiles::LastFolder(path("Tavolenza")).remember(path("Documenti")));
    EXPECT_TRUE(settings().startsWith("[Numerazione Preventivi]\r\nInizio=15\r\n")) << settings().toStdString();
    EXPECT_TRUE(settings().contains("[Salvataggio Documenti]\r\nUltima Cartella=")) << settings().toStdString();
}

TEST_F(LastFolderTest, AFolderThatIsGoneFallsBackToTheProgramFolder)
{
    const DocumentFiles::LastFolder last(path("Tavolenza"));
    ASSERT_TRUE(last.remember(path("Documenti")));
    ASSERT_TRUE(QDir(path("Documenti")).removeRecursively());
    // The same object is asked after the folder is deleted, so folder() checks that the remembered
    // folder exists when it is read, not when it was stored.
    EXPECT_EQ(last.folder(), path("Tavolenza"));
}

// A folder inside the program folder is stored relative to it. After the program folder is
// renamed, the new path still resolves to the Preventivi subfolder under it.
TEST_F(LastFolderTest, AFolderInsideTheProgramFolderMovesWithIt)
{
    ASSERT_TRUE(DocumentFiles::LastFolder(path("Tavolenza")).remember(path("Tavolenza/Preventivi")));
    ASSERT_TRUE(QDir(m_root.path()).rename(QStringLiteral("Tavolenza"), QStringLiteral("Chiavetta")));
    EXPECT_EQ(DocumentFiles::LastFolder(path("Chiavetta")).folder(), path("Chiavetta/Preventivi"));
}

TEST_F(LastFolderTest, AnUnwritableSettingsFileIsNoFailureOfTheSave)
{
    // A folder where the settings file should be: it can be neither read nor replaced.
    ASSERT_TRUE(QDir(path("Tavolenza")).mkdir(QStringLiteral("Numerazione.ini")));
    const DocumentFiles::LastFolder last(path("Tavolenza"));
    // false reports that the choice could not be stored, and folder() then keeps answering the
    // program folder.
    EXPECT_FALSE(last.remember(path("Documenti")));
    EXPECT_EQ(last.folder(), path("Tavolenza"));
}

} // namespace
