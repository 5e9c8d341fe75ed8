/*
 * Checks Crypt's scrambling of a password into two hex digits per character against hand-worked
 * vectors, over every byte value and against malformed hex, then checks how PasswordStore reads
 * and rewrites its store file. Each PasswordStoreTest gets a fresh temporary folder. A test first
 * lays down the store file with writeStore or writeInitialStore, or leaves it missing. It then
 * calls check or change and inspects the result code and, through storeBytes, the exact bytes left
 * on disk. change is expected to alter only the hex after "Valore=" and, whenever it refuses, to
 * leave the file byte for byte as it was.
 */
#include "core/security/crypt.h"
#include "core/security/passwordstore.h"
#include "core/records/cp1252.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

// gtest uses this overload to print QString values in failure messages, quoted so that leading and
// trailing blanks stay visible.
void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

// Worked out by hand from the keys 7204, 47129 and 30841, independently of the code under test.
struct Vector {
    QString password;
    QString hex;
};

QList<Vector> workedOutVectors()
{
    // The NUL is appended as a QChar so the password has three characters, the last being code 0,
    // which the vector expects as three hex pairs.
    QString accentedAndNul = QStringLiteral("\u00E0\u00FF");
    accentedAndNul += QChar(u'\0');
    return {
        {QString(), QString()},
        {QStringLiteral("A"), QStringLiteral("5D")},
        {QStringLiteral("ABCD"), QStringLiteral("5DBB7659")},
        {QStringLiteral("CHIAVEINIZIALE"), QStringLiteral("5F2112649001E3980CA064EB9064")},
        {accentedAndNul, QStringLiteral("FCAF28")},
    };
}

TEST(Crypt, ScramblesToTheWorkedOutDigits)
{
    // Each vector is checked both ways: scramble must give these exact upper-case digits,
    // unscramble must restore the password, and the empty password pairs with empty hex.
    for (const Vector &vector : workedOutVectors()) {
        SCOPED_TRACE(vector.hex.toStdString());
        EXPECT_EQ(Crypt::scramble(vector.password), vector.hex);
        EXPECT_EQ(Crypt::unscramble(vector.hex), vector.password);
    }
}

TEST(Crypt, EveryByteSurvivesTheRoundTripAtEveryPosition)
{
    // All 256 codes appear once each, so the scrambled text must be exactly 2 × 256 = 512 digits
    // long.
    QString password;
    for (int code = 0; code <= 255; ++code)
        password += QChar(char16_t(code));
    // Forwards and backwards, so each code meets a different key.
    QString reversed = password;
    std::reverse(reversed.begin(), reversed.end());
    for (const QString &candidate : {password, reversed}) {
        const QString hex = Crypt::scramble(candidate);
        ASSERT_EQ(hex.size(), 2 * 256);
        EXPECT_EQ(Crypt::unscramble(hex), candidate);
    }
    // Then each code is tried alone, at the first position.
    for (int code = 0; code <= 255; ++code) {
        const QString single{QChar(char16_t(code))};
        EXPECT_EQ(Crypt::unscramble(Crypt::scramble(single)), single) << "code " << code;
    }
}

TEST(Crypt, KeepsOnlyTheLowByteOfWideCharacters)
{
    // U+20AC and U+00AC share their low byte.
    EXPECT_EQ(Crypt::scramble(QStringLiteral("\u20AC")), Crypt::scramble(QStringLiteral("\u00AC")));
}

TEST(Crypt, ReadsEitherCaseAndIgnoresAnOddLastDigit)
{
    // Lower-case digits read like upper-case ones. An odd last character is dropped unread, even
    // when it is not a hex digit, as with "Z". "5" alone gives a present but empty password, not a
    // failure.
    EXPECT_EQ(Crypt::unscramble(QStringLiteral("5dbb7659")), QStringLiteral("ABCD"));
    EXPECT_EQ(Crypt::unscramble(QStringLiteral("5DBB76597")), QStringLiteral("ABCD"));
    EXPECT_EQ(Crypt::unscramble(QStringLiteral("5DBB7659Z")), QStringLiteral("ABCD"));
    EXPECT_EQ(Crypt::unscramble(QStringLiteral("5")), QString());
}

TEST(Crypt, FailsOnANonHexadecimalPair)
{
    // Both characters of every pair must be 0-9, A-F or a-f. A sign, a blank, a "0x" prefix or
    // digits from another script leave the whole result without a value, not just that pair.
    for (const char *hex : {"ZZ", "5DG1", "5D 1", "+5", "5D-B", "0x5D"}) {
        SCOPED_TRACE(hex);
        EXPECT_FALSE(Crypt::unscramble(QString::fromLatin1(hex)).has_value());
    }
    EXPECT_FALSE(Crypt::unscramble(QStringLiteral("5D\u0661\u0662")).has_value()); // Arabic-Indic digits
}

class PasswordStoreTest : public ::testing::Test
{
protected:
    // ASSERT here stops the test before any store access if the temporary folder could not be
    // made.
    void SetUp() override { ASSERT_TRUE(m_folder.isValid()); }

    QString storePath() const { return m_folder.filePath(QStringLiteral("unins000.dll")); }

    // Writes the bytes exactly as given, with no encoding or line-ending change; a failed ASSERT
    // here returns only from this helper, not from the test.
    void writeStore(const QByteArray &bytes)
    {
        QFile file(storePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // Writes the store's own initial text, encoded with Cp1252::fromUnicode before writing.
    void writeInitialStore() { writeStore(Cp1252::fromUnicode(PasswordStore::initialStoreContents())); }

    // Returns an empty array when the file cannot be opened, so a missing store compares equal to
    // empty bytes.
    QByteArray storeBytes() const
    {
        QFile file(storePath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Declared before m_store so the folder already exists, with its path, when m_store is built
    // from it; members are initialised in declaration order.
    QTemporaryDir m_folder;
    PasswordStore m_store{m_folder.path()};
};

using Login = PasswordStore::LoginResult;
using Change = PasswordStore::ChangeResult;

TEST_F(PasswordStoreTest, InitialStoreHoldsTheFirstAccessPassword)
{
    // The initial value is the scramble of "CHIAVEINIZIALE" from the vectors above, stored under
    // the key Valore in section [Accesso], with CRLF line ends.
    EXPECT_EQ(PasswordStore::initialStoreContents(),
              QStringLiteral("[Accesso]\r\nValore=5F2112649001E3980CA064EB9064\r\n"));
}

TEST_F(PasswordStoreTest, LoginIgnoresSmallLettersAndSurroundingBlanks)
{
    writeInitialStore();
    const struct {
        const char *typed;
        Login expected;
    } cases[] = {
        {"chiaveiniziale", Login::Accepted},
        {"CHIAVEINIZIALE", Login::Accepted},
        {"  ChiaveIniziale \t", Login::Accepted},
        {"chiave iniziale", Login::Wrong},
        {"chiaveiniziale1", Login::Wrong},
        {"", Login::Wrong},
        {"   ", Login::Wrong},
    };
    // check trims blanks and tabs at both ends and upper-cases A to Z before comparing. So an
    // inner blank, an extra character, or text that trims to nothing is Wrong.
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.typed);
        EXPECT_EQ(m_store.check(QString::fromLatin1(testCase.typed)), testCase.expected);
    }
}

TEST_F(PasswordStoreTest, AccentedLettersKeepTheirCase)
{
    writeInitialStore();
    // Only A to Z are upper-cased, so "perché" is held as "PERCHé": typing é matches and typing É
    // does not.
    ASSERT_EQ(m_store.change(QStringLiteral("chiaveiniziale"), QStringLiteral("perché"), QStringLiteral("perché")),
              Change::Changed);
    EXPECT_EQ(m_store.check(QStringLiteral("PERCHé")), Login::Accepted);
    EXPECT_EQ(m_store.check(QStringLiteral("PERCHÉ")), Login::Wrong);
}

TEST_F(PasswordStoreTest, MissingStoreRejectsEveryPassword)
{
    // A missing store gives Wrong rather than ReadError, and neither call creates the file.
    EXPECT_EQ(m_store.check(QStringLiteral("chiaveiniziale")), Login::Wrong);
    EXPECT_EQ(m_store.check(QString()), Login::Wrong);
    EXPECT_EQ(m_store.change(QStringLiteral("chiaveiniziale"), QStringLiteral("x"), QStringLiteral("x")),
              Change::WrongOld);
    EXPECT_FALSE(QFile::exists(storePath()));
}

TEST_F(PasswordStoreTest, StoreWithoutTheKeyReadsAsEmpty)
{
    // Valore counts only under [Accesso]; with no such entry the password reads as empty, so "a"
    // is Wrong.
    writeStore("[Accesso]\r\nAltro=5D\r\n[Valore]\r\nValore=5D\r\n");
    EXPECT_EQ(m_store.check(QStringLiteral("a")), Login::Wrong);
}

TEST_F(PasswordStoreTest, NonHexadecimalValueIsAReadError)
{
    writeStore("[Accesso]\r\nValore=5F21ZZ\r\n");
    // An unreadable value also makes change return Error, before any password is compared.
    EXPECT_EQ(m_store.check(QStringLiteral("chiaveiniziale")), Login::ReadError);
    EXPECT_EQ(m_store.change(QStringLiteral("chiaveiniziale"), QStringLiteral("x"), QStringLiteral("x")),
              Change::Error);
}

TEST_F(PasswordStoreTest, UnreadableStoreIsAReadError)
{
    // A folder under the store's name cannot be read as a file, and this also gives ReadError.
    ASSERT_TRUE(QDir(m_folder.path()).mkdir(QStringLiteral("unins000.dll")));
    EXPECT_EQ(m_store.check(QStringLiteral("chiaveiniziale")), Login::ReadError);
    EXPECT_EQ(m_store.change(QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("b")), Change::Error);
}

TEST_F(PasswordStoreTest, OddDigitOfTheStoredValueIsIgnored)
{
    // The stray ninth digit is ignored, as in unscramble, and the typed "abcd" becomes "ABCD"
    // before matching.
    writeStore("[Accesso]\r\nValore=5DBB76597\r\n");
    EXPECT_EQ(m_store.check(QStringLiteral("abcd")), Login::Accepted);
}

TEST_F(PasswordStoreTest, ChangeStoresTwoDigitsPerCharacterAndKeepsTheRestOfTheFile)
{
    writeStore("; installato\r\n[Accesso]\r\nValore=5F2112649001E3980CA064EB9064\r\n[Altro]\r\nx=1\r\n");
    // Old, new and confirmation are trimmed before use, so " abcd " and "abcd" agree. Only the hex
    // after Valore= changes; the comment line and [Altro] stay byte for byte.
    ASSERT_EQ(m_store.change(QStringLiteral(" chiaveiniziale "), QStringLiteral(" abcd "), QStringLiteral("abcd")),
              Change::Changed);
    EXPECT_EQ(storeBytes(), QByteArray("; installato\r\n[Accesso]\r\nValore=5DBB7659\r\n[Altro]\r\nx=1\r\n"));
    EXPECT_EQ(m_store.check(QStringLiteral("ABCD")), Login::Accepted);
    EXPECT_EQ(m_store.check(QStringLiteral("chiaveiniziale")), Login::Wrong);

    ASSERT_EQ(m_store.change(QStringLiteral("abcd"), QStringLiteral("z"), QStringLiteral("z")), Change::Changed);
    // The new password is upper-cased before scrambling, so the line holds the scramble of "Z":
    // one character, two digits.
    const QByteArray line = QByteArray("Valore=") + Crypt::scramble(QStringLiteral("Z")).toLatin1() + "\r\n";
    EXPECT_TRUE(storeBytes().contains(line));
    EXPECT_EQ(Crypt::scramble(QStringLiteral("Z")).size(), 2);
}

TEST_F(PasswordStoreTest, ChangeRefusalsLeaveTheStoreAlone)
{
    writeInitialStore();
    const QByteArray before = storeBytes();
    const QString tooLong(PasswordStore::kMaximumLength + 1, QLatin1Char('a'));
    const struct {
        const char *name;
        QString oldTyped, newTyped, confirmTyped;
        Change expected;
    } cases[] = {
        {"wrong old", QStringLiteral("chiave"), QStringLiteral("nuova"), QStringLiteral("nuova"), Change::WrongOld},
        {"confirmed in another case", QStringLiteral("chiaveiniziale"), QStringLiteral("nuova"),
         QStringLiteral("NUOVA"), Change::NotConfirmed},
        {"wrong old comes first", QStringLiteral("x"), QStringLiteral("a"), QStringLiteral("b"), Change::WrongOld},
        {"euro sign", QStringLiteral("chiaveiniziale"), QStringLiteral("prezzo€"), QStringLiteral("prezzo€"),
         Change::Unstorable},
        {"too long", QStringLiteral("chiaveiniziale"), tooLong, tooLong, Change::Unstorable},
        {"blank", QStringLiteral("chiaveiniziale"), QStringLiteral("  "), QStringLiteral(" "), Change::Unstorable},
    };
    // The case order shows the order of the checks. A wrong old password comes first, so "x", "a",
    // "b" is WrongOld and not NotConfirmed. The confirmation comes next and is compared with case,
    // so "NUOVA" does not confirm "nuova". Storability comes last: "  " and " " both trim to
    // empty, agree, and are then refused as Unstorable.
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        EXPECT_EQ(m_store.change(testCase.oldTyped, testCase.newTyped, testCase.confirmTyped), testCase.expected);
        // The bytes are compared after every case, so no refusal may rewrite the file.
        EXPECT_EQ(storeBytes(), before);
    }
}

// A store saved by a text editor that puts a byte-order mark in front, or ends lines with CR alone.
TEST_F(PasswordStoreTest, AStoreSavedByATextEditorStillOpensAndChanges)
{
    const QByteArray stores[] = {
        "\xEF\xBB\xBF[Accesso]\r\nValore=5F2112649001E3980CA064EB9064\r\n",
        "[Accesso]\rValore=5F2112649001E3980CA064EB9064\r",
    };
    for (const QByteArray &store : stores) {
        SCOPED_TRACE(store.toStdString());
        writeStore(store);
        EXPECT_EQ(m_store.check(QStringLiteral("chiaveiniziale")), Login::Accepted);
        ASSERT_EQ(m_store.change(QStringLiteral("chiaveiniziale"), QStringLiteral("abcd"), QStringLiteral("abcd")),
                  Change::Changed);
        EXPECT_EQ(m_store.check(QStringLiteral("abcd")), Login::Accepted);
        QByteArray expected = store;
        // Only the hex changes; the byte-order mark and the CR-only line ends come back as they
        // were.
        expected.replace("5F2112649001E3980CA064EB9064", "5DBB7659");
        EXPECT_EQ(storeBytes(), expected);
    }
}

// A damaged store of 200 MB: answered at once as a reading error, and never written over.
TEST_F(PasswordStoreTest, AHugeStoreIsAReadErrorAndStaysAsItWas)
{
    writeInitialStore();
    // 200 × 1024 × 1024 = 209715200 bytes.
    const qint64 hugeSize = 200LL * 1024 * 1024;
    ASSERT_TRUE(QFile::resize(storePath(), hugeSize)); // sparse: no disk space used
    EXPECT_EQ(m_store.check(QStringLiteral("chiaveiniziale")), Login::ReadError);
    EXPECT_EQ(m_store.change(QStringLiteral("chiaveiniziale"), QStringLiteral("a"), QStringLiteral("a")),
              Change::Error);
    // The size is unchanged, so change wrote nothing to the oversized file.
    EXPECT_EQ(QFileInfo(storePath()).size(), hugeSize);
}

TEST_F(PasswordStoreTest, LongestStorablePasswordIsAccepted)
{
    writeInitialStore();
    // kMaximumLength characters in all, the last being 0xFF, the highest value one byte holds. The
    // blank after the new text is trimmed, so it matches the confirmation.
    const QString longest = QString(PasswordStore::kMaximumLength - 1, QLatin1Char('a')) + QChar(0xFF);
    ASSERT_EQ(m_store.change(QStringLiteral("chiaveiniziale"), longest + QLatin1Char(' '), longest), Change::Changed);
    EXPECT_EQ(m_store.check(longest), Login::Accepted);
}

TEST_F(PasswordStoreTest, ChangeCreatesAMissingStoreWhenTheOldPasswordIsEmpty)
{
    // Only reachable from code: the windows never pass a blank old password.
    EXPECT_EQ(m_store.change(QString(), QStringLiteral("primo"), QStringLiteral("primo")), Change::Changed);
    // A missing store reads as an empty password, which the empty old one matches, so change
    // writes a new store file.
    EXPECT_EQ(m_store.check(QStringLiteral("primo")), Login::Accepted);
}

} // namespace
