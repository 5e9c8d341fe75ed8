/*
 * Tests IniFile on a settings file in a temporary folder, comparing whole files byte for byte
 * through the fixture's raw writeBytes and bytes helpers. Reads match section and key names
 * without regard to case and trim values. Writes replace a key's line in place, add new keys after
 * the last key of their section and new sections at the end, and keep the file's own line ends and
 * encoding. Every call reads the file again, so changes made outside are seen. Unreadable,
 * oversized or unwritable files give empty reads, IniReadError or IniWriteError, and the file on
 * disk stays as it was.
 */
#include "core/records/inifile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <ostream>

// Defined outside the anonymous namespace so googletest can find it for QString and print failing
// texts in quotes instead of raw object bytes.
void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

class IniFileTest : public ::testing::Test
{
protected:
    // A failed ASSERT in SetUp skips the test body, so no test runs against a folder that could
    // not be created.
    void SetUp() override { ASSERT_TRUE(m_folder.isValid()); }

    // Same path that m_ini was built with, so the helpers below and the object under test share
    // one file.
    QString path() const { return m_folder.filePath(QStringLiteral("Numerazione.ini")); }

    // WriteOnly truncates an existing file, and the QFile closes when it goes out of scope, so the
    // next IniFile call sees exactly these bytes.
    void writeBytes(const QByteArray &bytes)
    {
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // A missing file yields the marker text rather than an empty array, so that "no file" and
    // "empty file" fail comparisons differently.
    QByteArray bytes() const
    {
        QFile file(path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    // Declared before m_ini, so the folder exists and its path is valid when m_ini's initialiser
    // runs.
    QTemporaryDir m_folder;
    IniFile m_ini{m_folder.filePath(QStringLiteral("Numerazione.ini"))};
};

// Covers a leading comment, blank lines, spaces around '=' and a trailing space after 50, a
// comment inside a section, and a value that itself contains '='.
const QByteArray kHandMade = "; scritto a mano\r\n"
                             "[Numerazione Preventivi]\r\n"
                             "Inizio = 50 \r\n"
                             "\r\n"
                             "[Ditta Emittente]\r\n"
                             "Nome=Trattoria\r\n"
                             "; la via\r\n"
                             "Indirizzo=Via Roma 1\r\n"
                             "\r\n"
                             "[Altro]\r\n"
                             "Chiave=Valore=con uguale\r\n";

// Checks that a value is cut at the first '=' only, that keys are looked up within their own
// section, and that a comment line taken as a key, a missing key and a missing section all read as
// empty.
TEST_F(IniFileTest, ReadsTrimmedValuesWhateverTheCaseOfNames)
{
    writeBytes(kHandMade);
    const struct {
        const char *section, *key, *expected;
    } cases[] = {
        {"Numerazione Preventivi", "Inizio", "50"},
        {"numerazione preventivi", "INIZIO", "50"},
        {"Ditta Emittente", "Indirizzo", "Via Roma 1"},
        {"Altro", "Chiave", "Valore=con uguale"},
        {"Ditta Emittente", "Inizio", ""},
        {"Ditta Emittente", "; la via", ""},
        {"Assente", "Nome", ""},
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(std::string(testCase.section) + "/" + testCase.key);
        EXPECT_EQ(m_ini.readValue(QString::fromLatin1(testCase.section), QString::fromLatin1(testCase.key)),
                  QString::fromLatin1(testCase.expected));
    }
}

// Blank, as in the archives' text fields, is a character of code 32 or below: a non-breaking space
// belongs to the value.
TEST_F(IniFileTest, ValuesAreTrimmedOfCodes32AndBelowOnly)
{
    // Leading tab and space, trailing U+0001 and space all have codes of 32 or below and are
    // dropped; U+00A0 (160) stays, both when read and in the stored byte.
    m_ini.writeValue(QStringLiteral("Ditta Emittente"), QStringLiteral("Nome"),
                     QStringLiteral("\t Trattoria\u00A0\u0001 "));
    EXPECT_EQ(m_ini.readValue(QStringLiteral("Ditta Emittente"), QStringLiteral("Nome")),
              QStringLiteral("Trattoria\u00A0"));
    EXPECT_EQ(bytes(), QByteArray("[Ditta Emittente]\r\nNome=Trattoria\xA0\r\n"));
}

// Both read forms return an empty QString, and reading alone never creates the file.
TEST_F(IniFileTest, MissingFileReadsEmptyAndIsNotCreated)
{
    EXPECT_EQ(m_ini.readValue(QStringLiteral("Ditta Emittente"), QStringLiteral("Nome")), QString());
    EXPECT_EQ(m_ini.readValueStrict(QStringLiteral("Ditta Emittente"), QStringLiteral("Nome")), QString());
    EXPECT_FALSE(QFile::exists(path()));
}

TEST_F(IniFileTest, UnreadableFileReadsEmptyOrThrowsWhenStrict)
{
    // A folder at the file's path cannot be read as a file: the lenient read gives empty, the
    // strict one throws.
    ASSERT_TRUE(QDir(m_folder.path()).mkdir(QStringLiteral("Numerazione.ini")));
    EXPECT_EQ(m_ini.readValue(QStringLiteral("A"), QStringLiteral("B")), QString());
    EXPECT_THROW(m_ini.readValueStrict(QStringLiteral("A"), QStringLiteral("B")), IniReadError);
}

// The section and key are matched in another case, yet the line keeps the file's spelling Nome and
// the value is stored trimmed. The rewritten line is always name=value, so "Inizio = 50 " loses
// its spacing once it is replaced.
TEST_F(IniFileTest, ReplacesAValueInPlaceAndKeepsEveryOtherLine)
{
    writeBytes(kHandMade);
    m_ini.writeValue(QStringLiteral("ditta emittente"), QStringLiteral("NOME"), QStringLiteral("  Osteria  "));
    QByteArray expected = kHandMade;
    expected.replace("Nome=Trattoria", "Nome=Osteria");
    EXPECT_EQ(bytes(), expected);

    m_ini.writeValue(QStringLiteral("Numerazione Preventivi"), QStringLiteral("Inizio"), QStringLiteral("7"));
    expected.replace("Inizio = 50 ", "Inizio=7");
    EXPECT_EQ(bytes(), expected);
}

// CAP lands after Indirizzo, past the comment "; la via", and the new Numerazione key lands after
// Inizio; both go before the blank line that separates sections.
TEST_F(IniFileTest, NewKeyGoesAfterTheLastKeyOfItsSection)
{
    writeBytes(kHandMade);
    m_ini.writeValue(QStringLiteral("Ditta Emittente"), QStringLiteral("CAP"), QStringLiteral("00100"));
    m_ini.writeValue(QStringLiteral("Numerazione Preventivi"), QStringLiteral("Indicazione Anno Solare"),
                     QStringLiteral("No"));
    QByteArray expected = kHandMade;
    expected.replace("Indirizzo=Via Roma 1\r\n", "Indirizzo=Via Roma 1\r\nCAP=00100\r\n");
    expected.replace("Inizio = 50 \r\n", "Inizio = 50 \r\nIndicazione Anno Solare=No\r\n");
    EXPECT_EQ(bytes(), expected);
}

TEST_F(IniFileTest, NewKeyOfAnEmptySectionFollowsItsHeader)
{
    // The section has no key, so the new key goes right after the header, ahead of the comment
    // that follows it.
    writeBytes("[Vuota]\r\n; solo un commento\r\n[Dopo]\r\nx=1");
    m_ini.writeValue(QStringLiteral("Vuota"), QStringLiteral("k"), QStringLiteral("v"));
    EXPECT_EQ(bytes(), QByteArray("[Vuota]\r\nk=v\r\n; solo un commento\r\n[Dopo]\r\nx=1"));
}

// kHandMade already ends in CR LF, so the new header starts on a line of its own with nothing
// inserted before it.
TEST_F(IniFileTest, NewSectionGoesAtTheEndOfTheFile)
{
    writeBytes(kHandMade);
    m_ini.writeValue(QStringLiteral("Accesso"), QStringLiteral("Valore"), QStringLiteral("5D"));
    EXPECT_EQ(bytes(), kHandMade + "[Accesso]\r\nValore=5D\r\n");
}

TEST_F(IniFileTest, LastLineWithoutLineEndIsEndedBeforeAppending)
{
    // The last line "x=1" has no line end; writing y first adds one, and every added line takes LF
    // from the file.
    writeBytes("[A]\nx=1");
    m_ini.writeValue(QStringLiteral("A"), QStringLiteral("y"), QStringLiteral("2"));
    m_ini.writeValue(QStringLiteral("B"), QStringLiteral("z"), QStringLiteral("3"));
    // The file uses LF alone, so the added lines do too.
    EXPECT_EQ(bytes(), QByteArray("[A]\nx=1\ny=2\n[B]\nz=3\n"));
}

// Sections appear in the order of their first write. Within writeValues the repeated Nome keeps
// its first place with the last value, Da Gino, and an empty value is written as "Iban=".
TEST_F(IniFileTest, NewFileIsWrittenWithCrLfInTheOrderOfFirstWriting)
{
    m_ini.writeValue(QStringLiteral("Numerazione Preventivi"), QStringLiteral("Inizio"), QStringLiteral("50"));
    m_ini.writeValues(QStringLiteral("Ditta Emittente"),
                      {{QStringLiteral("Nome"), QStringLiteral("Da Mario")},
                       {QStringLiteral("Iban"), QString()},
                       {QStringLiteral("Nome"), QStringLiteral("Da Gino")}});
    EXPECT_EQ(bytes(),
              QByteArray("[Numerazione Preventivi]\r\nInizio=50\r\n"
                         "[Ditta Emittente]\r\nNome=Da Gino\r\nIban=\r\n"));
}

TEST_F(IniFileTest, StoresWindows1252Bytes)
{
    // With no byte-order mark the file is Windows-1252: à is stored as 0xE0 and € as 0x80, and
    // reading turns them back into the same text.
    m_ini.writeValue(QStringLiteral("Ditta Emittente"), QStringLiteral("Comune"), QStringLiteral("città €"));
    EXPECT_EQ(bytes(), QByteArray("[Ditta Emittente]\r\nComune=citt\xE0 \x80\r\n"));
    EXPECT_EQ(m_ini.readValue(QStringLiteral("Ditta Emittente"), QStringLiteral("Comune")), QStringLiteral("città €"));

    // Section and key names are decoded from the same code page as values before they are matched.
    writeBytes("[S\xE9zione]\r\nPi\xF9=s\xEC\r\n");
    EXPECT_EQ(m_ini.readValue(QStringLiteral("Sézione"), QStringLiteral("Più")), QStringLiteral("sì"));
}

TEST_F(IniFileTest, LineBreaksInAValueCannotAddKeys)
{
    // Each CR and each LF becomes a space, so CR LF gives two spaces: the whole value stays on one
    // line and "[B]" never starts a section.
    m_ini.writeValue(QStringLiteral("A"), QStringLiteral("x"), QStringLiteral("uno\r\n[B]\nk=due"));
    EXPECT_EQ(m_ini.readValue(QStringLiteral("B"), QStringLiteral("k")), QString());
    EXPECT_EQ(m_ini.readValue(QStringLiteral("A"), QStringLiteral("x")), QStringLiteral("uno  [B] k=due"));
}

// Nothing is cached between calls: the second read sees x=2, and the write keeps the y=3 line it
// never wrote itself.
TEST_F(IniFileTest, EachCallSeesChangesMadeOutside)
{
    writeBytes("[A]\r\nx=1\r\n");
    EXPECT_EQ(m_ini.readValue(QStringLiteral("A"), QStringLiteral("x")), QStringLiteral("1"));
    writeBytes("[A]\r\nx=2\r\ny=3\r\n");
    EXPECT_EQ(m_ini.readValue(QStringLiteral("A"), QStringLiteral("x")), QStringLiteral("2"));
    m_ini.writeValue(QStringLiteral("A"), QStringLiteral("x"), QStringLiteral("4"));
    EXPECT_EQ(bytes(), QByteArray("[A]\r\nx=4\r\ny=3\r\n"));
}

// Files saved by text editors: a byte-order mark in front, or old Macintosh line ends (CR alone).
// Each is read as the same settings, and writing a key back changes that key only.
struct EditorSavedCase {
    // Label shown by SCOPED_TRACE for the case.
    const char *what;
    QByteArray bytes;
    // Expected whole file after the loop writes Inizio=7 over Inizio=50.
    QByteArray afterWriting; // after Inizio=7 is written
};

TEST_F(IniFileTest, FilesSavedByTextEditorsAreReadAndWrittenBackInTheirOwnForm)
{
    // The UTF-16 cases give their lengths because of the embedded zero bytes; 142 drops to 140
    // because "50" takes two 2-byte units and "7" takes one. In the last case 0xF9 is not valid
    // UTF-8, yet it still reads as Cantù, and the rewrite turns the whole file into UTF-8.
    const EditorSavedCase cases[] = {
        {"UTF-8 with a byte-order mark",
         "\xEF\xBB\xBF[Numerazione Preventivi]\r\nInizio=50\r\n[Ditta Emittente]\r\nComune=Cant\xC3\xB9\r\n",
         "\xEF\xBB\xBF[Numerazione Preventivi]\r\nInizio=7\r\n[Ditta Emittente]\r\nComune=Cant\xC3\xB9\r\n"},
        {"UTF-16 with a byte-order mark",
         QByteArray("\xFF\xFE[\0N\0u\0m\0e\0r\0a\0z\0i\0o\0n\0e\0 \0P\0r\0e\0v\0e\0n\0t\0i\0v\0i\0]\0\r\0\n\0"
                    "I\0n\0i\0z\0i\0o\0=\0005\0000\0\r\0\n\0[\0D\0i\0t\0t\0a\0 \0E\0m\0i\0t\0t\0e\0n\0t\0e\0]\0\r\0\n\0"
                    "C\0o\0m\0u\0n\0e\0=\0C\0a\0n\0t\0\xF9\0\r\0\n\0",
                    142),
         QByteArray("\xFF\xFE[\0N\0u\0m\0e\0r\0a\0z\0i\0o\0n\0e\0 \0P\0r\0e\0v\0e\0n\0t\0i\0v\0i\0]\0\r\0\n\0"
                    "I\0n\0i\0z\0i\0o\0=\0007\0\r\0\n\0[\0D\0i\0t\0t\0a\0 \0E\0m\0i\0t\0t\0e\0n\0t\0e\0]\0\r\0\n\0"
                    "C\0o\0m\0u\0n\0e\0=\0C\0a\0n\0t\0\xF9\0\r\0\n\0",
                    140)},
        {"CR alone", "[Numerazione Preventivi]\rInizio=50\r[Ditta Emittente]\rComune=Cant\xF9\r",
         "[Numerazione Preventivi]\rInizio=7\r[Ditta Emittente]\rComune=Cant\xF9\r"},
        {"line ends of every kind", "[Numerazione Preventivi]\rInizio=50\n[Ditta Emittente]\r\nComune=Cant\xF9",
         "[Numerazione Preventivi]\rInizio=7\n[Ditta Emittente]\r\nComune=Cant\xF9"},
        {"a mark before bytes that do not follow it",
         "\xEF\xBB\xBF[Numerazione Preventivi]\r\nInizio=50\r\n[Ditta Emittente]\r\nComune=Cant\xF9\r\n",
         // Written again, the file follows its mark.
         "\xEF\xBB\xBF[Numerazione Preventivi]\r\nInizio=7\r\n[Ditta Emittente]\r\nComune=Cant\xC3\xB9\r\n"},
    };
    // Each case overwrites the same file, so every case starts from its own bytes and not from the
    // previous case's result.
    for (const EditorSavedCase &testCase : cases) {
        SCOPED_TRACE(testCase.what);
        writeBytes(testCase.bytes);
        EXPECT_EQ(m_ini.readValue(QStringLiteral("Numerazione Preventivi"), QStringLiteral("Inizio")),
                  QStringLiteral("50"));
        EXPECT_EQ(m_ini.readValue(QStringLiteral("Ditta Emittente"), QStringLiteral("Comune")),
                  QStringLiteral("Cantù"));
        // A key from another section must not leak across the section header, whatever the
        // encoding or line ends.
        EXPECT_EQ(m_ini.readValue(QStringLiteral("Ditta Emittente"), QStringLiteral("Inizio")), QString());
        m_ini.writeValue(QStringLiteral("Numerazione Preventivi"), QStringLiteral("Inizio"), QStringLiteral("7"));
        EXPECT_EQ(bytes(), testCase.afterWriting);
    }
}

// No settings file is that large: a damaged one is refused at once, not read into memory.
TEST_F(IniFileTest, AFileLargerThanAnySettingsFileIsUnreadableAndNeverOverwritten)
{
    writeBytes("[A]\r\nx=1\r\n");
    // One byte past the limit makes the file unreadable for both read forms, and the write is
    // refused with the damaged-file reason while the size stays unchanged.
    ASSERT_TRUE(QFile::resize(path(), IniFile::kMaximumSize + 1));
    EXPECT_EQ(m_ini.readValue(QStringLiteral("A"), QStringLiteral("x")), QString());
    EXPECT_THROW(m_ini.readValueStrict(QStringLiteral("A"), QStringLiteral("x")), IniReadError);
    try {
        m_ini.writeValue(QStringLiteral("A"), QStringLiteral("x"), QStringLiteral("2"));
        ADD_FAILURE() << "written over";
    } catch (const IniWriteError &error) {
        EXPECT_EQ(error.reason(), QStringLiteral("il file esistente è danneggiato"));
    }
    EXPECT_EQ(QFileInfo(path()).size(), IniFile::kMaximumSize + 1);

    // At exactly kMaximumSize the file reads normally, so the limit is inclusive.
    ASSERT_TRUE(QFile::resize(path(), IniFile::kMaximumSize));
    EXPECT_EQ(m_ini.readValue(QStringLiteral("A"), QStringLiteral("x")), QStringLiteral("1"));
}

TEST(IniWriteErrorTest, NamesTheFile)
{
    // what() is "Unable to write to " followed by the full path.
    EXPECT_STREQ(IniWriteError(QStringLiteral("/a/Numerazione.ini")).what(), "Unable to write to /a/Numerazione.ini");
}

// Root ignores folder permissions; dropping the override capability for the length of a test
// lets a read-only folder refuse writes as it does for ordinary users.
class WithoutPermissionOverride
{
public:
    // Acts only when the effective user is root; any failing capget or capset leaves things as
    // they were, and the test then decides for itself through canCreateFileIn.
    WithoutPermissionOverride()
    {
        if (geteuid() != 0)
            return;
        // A pid of 0 in the header means the calling thread.
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        if (syscall(SYS_capget, &header, m_saved) != 0)
            return;
        __user_cap_data_struct reduced[2] = {m_saved[0], m_saved[1]};
        // All three capabilities have numbers below 32, so they sit in the first of the two 32-bit
        // data words, and only the effective set is cleared.
        reduced[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER));
        // m_dropped is set only when capset succeeds, so the destructor restores the saved sets
        // only if they were changed.
        m_dropped = syscall(SYS_capset, &header, reduced) == 0;
    }
    ~WithoutPermissionOverride()
    {
        if (!m_dropped)
            return;
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        syscall(SYS_capset, &header, m_saved);
    }

private:
    // Version 3 capabilities take two data words; capget fills these, and the destructor writes
    // them back.
    __user_cap_data_struct m_saved[2] = {};
    bool m_dropped = false;
};

// Tries a real file creation, since permission bits alone say nothing for root; the probe is
// removed so that the later folder listing holds only the settings file.
bool canCreateFileIn(const QString &folder)
{
    QFile probe(QDir(folder).filePath(QStringLiteral("probe")));
    const bool created = probe.open(QIODevice::WriteOnly);
    if (created)
        probe.remove();
    return created;
}

// Only the folder is made read-only, while the settings file itself stays writable. After the
// failed write, the file keeps its bytes and the folder, hidden entries included, holds nothing
// else.
TEST_F(IniFileTest, FailedWriteThrowsAndLeavesTheFileAsItWas)
{
    writeBytes(kHandMade);
    // Saved so it can be restored on every path, including the skip, and so that QTemporaryDir can
    // delete the folder's contents afterwards.
    QFile::Permissions writable = QFile::permissions(m_folder.path());
    ASSERT_TRUE(QFile::setPermissions(m_folder.path(), QFile::ReadOwner | QFile::ExeOwner));
    {
        // Lives only inside this block, so capabilities come back before the permissions are
        // restored and checked.
        WithoutPermissionOverride readOnlyForUs;
        if (canCreateFileIn(m_folder.path())) {
            // Restored before GTEST_SKIP, which returns from the test body at once.
            QFile::setPermissions(m_folder.path(), writable);
            GTEST_SKIP() << "the folder stays writable for this user";
        }
        try {
            m_ini.writeValues(QStringLiteral("Ditta Emittente"), {{QStringLiteral("Nome"), QStringLiteral("X")}});
            ADD_FAILURE() << "no IniWriteError";
        } catch (const IniWriteError &error) {
            EXPECT_EQ(QString::fromStdString(error.what()), QStringLiteral("Unable to write to ") + path());
        }
    }
    QFile::setPermissions(m_folder.path(), writable);
    EXPECT_EQ(bytes(), kHandMade);
    EXPECT_EQ(QDir(m_folder.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("Numerazione.ini")});
}

TEST_F(IniFileTest, WriteIntoAMissingFolderThrows)
{
    // The parent folder "manca" does not exist inside the temporary folder.
    IniFile nowhere(m_folder.filePath(QStringLiteral("manca/Numerazione.ini")));
    EXPECT_THROW(nowhere.writeValue(QStringLiteral("A"), QStringLiteral("b"), QStringLiteral("c")), IniWriteError);
}

TEST_F(IniFileTest, UnreadableFileIsNeverOverwritten)
{
    // Because the path is a folder, the file cannot be read, and the write must throw rather than
    // replace what it could not read; the folder must still be there afterwards.
    ASSERT_TRUE(QDir(m_folder.path()).mkdir(QStringLiteral("Numerazione.ini")));
    EXPECT_THROW(m_ini.writeValue(QStringLiteral("A"), QStringLiteral("b"), QStringLiteral("c")), IniWriteError);
    EXPECT_TRUE(QFileInfo(path()).isDir());
}

} // namespace
