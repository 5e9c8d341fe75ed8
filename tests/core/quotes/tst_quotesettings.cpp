/*
 * Tests quote numbering and the settings kept in Numerazione.ini. Numbering covers proposing a
 * number from a start plus the quotes already stored, finding a free number after one is taken,
 * and recognising a four-digit year. Settings cover reading and writing the start number, the year
 * flag and the issuer lines, alongside the guide text and the province codes. QuoteSettingsTest
 * gives each test a fresh temporary folder: tests write the ini bytes directly, call
 * QuoteSettings, then inspect the file, since the settings reflect the file as it is at each call.
 */
#include "core/quotes/quoteguide.h"
#include "core/quotes/quotesettings.h"
#include "core/customers/provinces.h"
#include "core/records/inifile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

// Shows QString values quoted, as text, in gtest failure messages.
void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

struct NumberCase {
    const char *start;
    // How many quotes are already stored; this is added to the start.
    int stored;
    bool withYear;
    const char *expected; // nullptr: no number can be proposed
};

class ProposedNumber : public ::testing::TestWithParam<NumberCase>
{
};

TEST_P(ProposedNumber, IsStartPlusStoredQuotes)
{
    const NumberCase &c = GetParam();
    // The fixed date makes the year suffix 2025 in every case.
    const auto number = proposedQuoteNumber(QString::fromUtf8(c.start), c.stored, c.withYear, QDate(2025, 3, 9));
    if (!c.expected) {
        EXPECT_FALSE(number.has_value());
        return;
    }
    ASSERT_TRUE(number.has_value());
    EXPECT_EQ(*number, QString::fromUtf8(c.expected));
}

// An empty start counts as 1, so "" with none stored gives 1 while "0" gives 0, and spaces are
// trimmed. Decimals, letters and exponents give nothing. 2147483647 + 1 gives 2147483648, beyond a
// 32-bit int, while 9223372036854775807, the largest signed 64-bit value, plus 12 gives nothing.
INSTANTIATE_TEST_SUITE_P(Cases, ProposedNumber,
                         ::testing::Values(NumberCase{"1", 12, false, "13"}, NumberCase{"100", 12, false, "112"},
                                           NumberCase{"", 0, false, "1"}, NumberCase{"", 0, true, "1/2025"},
                                           NumberCase{"1", 3, true, "4/2025"}, NumberCase{"50", 3, false, "53"},
                                           NumberCase{"0", 0, false, "0"}, NumberCase{" 7 ", 1, false, "8"},
                                           NumberCase{"2,5", 0, false, nullptr}, NumberCase{"abc", 4, false, nullptr},
                                           NumberCase{"1e3", 0, false, nullptr},
                                           NumberCase{"2147483647", 1, false, "2147483648"},
                                           NumberCase{"9223372036854775807", 12, false, nullptr}));

// Two workstations may propose the same number: the second to store it is offered the next one
// that nobody has used.
TEST(NextFreeQuoteNumber, CountsUpPastEveryUsedNumberKeepingTheYear)
{
    // Used numbers compare after trimming, so " 4 " blocks 4, and a year suffix must match as
    // well.
    const QStringList used = {QStringLiteral("1"),      QStringLiteral("2"),      QStringLiteral(" 4 "),
                              QStringLiteral("7/2025"), QStringLiteral("8/2025"), QStringLiteral("A-12")};
    const struct {
        const char *taken;
        const char *expected; // nullptr: nothing to propose
    } cases[] = {
        {"1", "3"},           {"2", "3"},         {" 3 ", "5"},
        {"7/2025", "9/2025"}, {"0", "3"},         {"A-12", nullptr},
        {"", nullptr},        {"/2025", nullptr}, {"999999999999999999", nullptr},
    };
    // Counting starts above the taken number and skips used ones. After "1", 2 is used, so 3;
    // after " 3 ", 4 is used, so 5; after "7/2025", 8/2025 is used, so 9/2025. "A-12", "" and
    // "/2025" give nothing.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.taken);
        const std::optional<QString> next = nextFreeQuoteNumber(QString::fromUtf8(c.taken), used);
        if (!c.expected) {
            EXPECT_FALSE(next.has_value());
            continue;
        }
        ASSERT_TRUE(next.has_value());
        EXPECT_EQ(*next, QString::fromUtf8(c.expected));
    }
    // Equality trims spaces but keeps leading zeros, so it compares text, not value.
    EXPECT_TRUE(sameQuoteNumber(QStringLiteral(" 4 "), QStringLiteral("4")));
    EXPECT_FALSE(sameQuoteNumber(QStringLiteral("4"), QStringLiteral("04")));
}

// The year window opens a year's archive by the text typed or pasted: only four digits make one.
TEST(FourDigitYear, OnlyFourDigitsNameAYear)
{
    const struct {
        const char *text;
        bool year;
    } cases[] = {
        {"2024", true},  {"0000", true},  {"../x", false},     {"202", false},  {"20245", false},
        {" 202", false}, {"2O24", false}, {"２０２４", false}, {"/tmp", false}, {"", false},
    };
    // Only four ASCII digits count: a letter O, fullwidth digits, a leading space, path text and
    // wrong lengths are all refused.
    for (const auto &c : cases)
        EXPECT_EQ(isFourDigitYear(QString::fromUtf8(c.text)), c.year) << c.text;
}

class QuoteSettingsTest : public ::testing::Test
{
protected:
    // Stops the test before any file work if the temporary folder could not be made.
    void SetUp() override { ASSERT_TRUE(m_folder.isValid()); }

    QString iniPath() const { return m_folder.filePath(QStringLiteral("Numerazione.ini")); }

    void writeIni(const QByteArray &bytes)
    {
        // QFile closes at the end of this scope, so the bytes are on disk before the settings read
        // them.
        QFile file(iniPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QByteArray iniBytes() const
    {
        QFile file(iniPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir m_folder;
    // Members are built in declaration order, so m_folder exists before its path is handed to the
    // settings.
    QuoteSettings m_settings{m_folder.path()};
};

TEST_F(QuoteSettingsTest, MissingFileReadsEmpty)
{
    EXPECT_EQ(m_settings.startNumber(), QString());
    EXPECT_FALSE(m_settings.numbersCarryYear());
    const QStringList issuer = m_settings.readIssuer();
    // Thirteen issuer values come back even without a file, each one empty.
    ASSERT_EQ(issuer.size(), 13);
    for (const QString &value : issuer)
        EXPECT_TRUE(value.isEmpty());
}

TEST_F(QuoteSettingsTest, YearSuffixOnlyForSi)
{
    const struct {
        QByteArray line;
        bool carriesYear;
    } cases[] = {
        {"Indicazione Anno Solare=S\xEC", true}, {"Indicazione Anno Solare= S\xEC ", true},
        {"Indicazione Anno Solare=Si", false},   {"Indicazione Anno Solare=No", false},
        {"Indicazione Anno Solare=", false},
    };
    // Each case rewrites the same file, and the same settings object reads it again. Only the
    // value with the byte 0xEC counts, with or without spaces around it; "Si", "No" and an empty
    // value do not.
    for (const auto &c : cases) {
        writeIni("[Numerazione Preventivi]\r\nInizio=4\r\n" + c.line + "\r\n");
        EXPECT_EQ(m_settings.numbersCarryYear(), c.carriesYear) << c.line.constData();
    }
}

TEST_F(QuoteSettingsTest, FreshFileGetsTheStartNumber)
{
    // The start number is trimmed before it is stored, and the absent file is created with its
    // section.
    m_settings.setStartNumber(QStringLiteral(" 50 "));
    EXPECT_EQ(m_settings.startNumber(), QStringLiteral("50"));
    const QByteArray bytes = iniBytes();
    EXPECT_TRUE(bytes.contains("[Numerazione Preventivi]")) << bytes.constData();
    EXPECT_TRUE(bytes.contains("Inizio=50")) << bytes.constData();
}

TEST_F(QuoteSettingsTest, IssuerIsWrittenInKeyOrderAndOtherLinesSurvive)
{
    writeIni("[Numerazione Preventivi]\r\nInizio=5\r\n[Altro]\r\nChiave=Valore\r\n");
    QStringList values;
    for (int i = 0; i < 13; ++i)
        values.append(QStringLiteral(" valore %1 ").arg(i));
    values[11].clear(); // the IBAN is written even when empty
    m_settings.writeIssuer(values);

    EXPECT_EQ(IniFile(iniPath()).readValue(QStringLiteral("Altro"), QStringLiteral("Chiave")),
              QStringLiteral("Valore"));
    EXPECT_EQ(m_settings.startNumber(), QStringLiteral("5"));
    const QStringList read = m_settings.readIssuer();
    for (int i = 0; i < 13; ++i)
        EXPECT_EQ(read[i], values[i].trimmed()) << i;

    const QByteArray bytes = iniBytes();
    // Each key must follow the issuer section header and the previous key, in issuerFields order,
    // since each search starts where the last match was.
    int previous = bytes.indexOf("[Ditta Emittente]");
    ASSERT_GE(previous, 0);
    for (const QuoteSettings::IssuerField &field : QuoteSettings::issuerFields()) {
        const int at = bytes.indexOf(QByteArray(QByteArray(field.key) + '='), previous);
        EXPECT_GT(at, previous) << field.key;
        previous = at;
    }
    // Either line ending is accepted.
    EXPECT_TRUE(bytes.contains("Iban=\r\n") || bytes.contains("Iban=\n")) << bytes.constData();
}

TEST_F(QuoteSettingsTest, UnwritableFileThrowsWithItsPath)
{
    // A folder with the ini file's name means the file cannot be opened for writing.
    ASSERT_TRUE(QDir(m_folder.path()).mkdir(QStringLiteral("Numerazione.ini")));
    try {
        m_settings.writeIssuer(QStringList(13, QStringLiteral("x")));
        FAIL() << "no failure reported";
    } catch (const IniWriteError &failure) {
        EXPECT_EQ(QString::fromUtf8(failure.what()), QStringLiteral("Unable to write to ") + iniPath());
    }
}

TEST(QuoteGuide, HasElevenParagraphs)
{
    // Paragraphs are separated by a blank CRLF line, and none may be blank itself.
    const QStringList paragraphs = QuoteGuide::text().split(QStringLiteral("\r\n\r\n"));
    EXPECT_EQ(paragraphs.size(), 11);
    for (const QString &paragraph : paragraphs)
        EXPECT_FALSE(paragraph.trimmed().isEmpty());
    EXPECT_EQ(QuoteGuide::title(), QStringLiteral("Applicazione Emissione preventivi."));
}

TEST(Provinces, AreTheSortedCodesWithForeignCountries)
{
    const QStringList &codes = provinceCodes();
    // All codes are two letters and already sorted, from AG to VV.
    EXPECT_EQ(codes.size(), 112);
    EXPECT_EQ(codes.front(), QStringLiteral("AG"));
    EXPECT_EQ(codes.back(), QStringLiteral("VV"));
    EXPECT_TRUE(codes.contains(QStringLiteral("EE")));
    QStringList sorted = codes;
    sorted.sort();
    EXPECT_EQ(sorted, codes);
    for (const QString &code : codes)
        EXPECT_EQ(code.size(), 2) << code.toStdString();
}

} // namespace
