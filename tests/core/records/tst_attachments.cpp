/*
 * Tests Attachments. safeStoredPath decides which names, and which links already in the folder,
 * resolve to a path inside Documenti_Allegati under the program folder. nameProblem decides which
 * chosen names a record can keep exactly. copyFile replaces a stored file whole, or refuses with a
 * reason and leaves the old one. The parameterised tables are fed through ValuesIn, and their
 * PrintTo overloads give each case a readable name in test output.
 */
#include "core/records/attachments.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <ostream>

namespace {

// One name as the user gives it, with the file name expected inside the attachments folder.
struct NameCase {
    const char *name;
    const char *storedAs; // nullptr: refused
};

void PrintTo(const NameCase &c, std::ostream *os)
{
    *os << '"' << c.name << '"';
}

// Spaces around a name are trimmed ("  carta identita.jpg " is stored without them, and " .. " is
// refused as ".."). Leading dots or a leading colon are kept. Any slash, backslash or line break
// is refused.
const NameCase kNames[] = {
    {"Ricetta.pdf", "Ricetta.pdf"},
    {"  carta identita.jpg ", "carta identita.jpg"},
    {"senza_estensione", "senza_estensione"},
    {"..doppio.punto", "..doppio.punto"},
    {"città.doc", "città.doc"},
    {":risorsa.png", ":risorsa.png"},
    {"", nullptr},
    {"   ", nullptr},
    {".", nullptr},
    {"..", nullptr},
    {" .. ", nullptr},
    {"../x", nullptr},
    {"..\\x", nullptr},
    {"a/b", nullptr},
    {"a\\b", nullptr},
    {"/etc/passwd", nullptr},
    {"Documenti_Allegati/../../x", nullptr},
    {"riga\nnuova", nullptr},
};

// Each case gets its own temporary program folder, and the expected path is built from it.
class SafeStoredPath : public ::testing::TestWithParam<NameCase>
{
protected:
    QTemporaryDir m_programDir;
};

} // namespace

TEST_P(SafeStoredPath, StaysInTheAttachmentsFolder)
{
    const NameCase &c = GetParam();
    const std::optional<QString> path = Attachments::safeStoredPath(m_programDir.path(), QString::fromUtf8(c.name));
    if (!c.storedAs) {
        // The message is streamed only when the check fails, that is when path holds a value, so
        // the dereference is never reached on an empty optional.
        EXPECT_FALSE(path.has_value()) << path->toStdString();
        return;
    }
    ASSERT_TRUE(path.has_value());
    EXPECT_EQ(*path, m_programDir.path() + QStringLiteral("/Documenti_Allegati/") + QString::fromUtf8(c.storedAs));
}

INSTANTIATE_TEST_SUITE_P(Names, SafeStoredPath, ::testing::ValuesIn(kNames));

// Entries already in the folder count by where they lead.
class StoredLinks : public ::testing::Test
{
protected:
    // Opening in WriteOnly creates empty files: segreto.txt beside the folder and menu.pdf inside
    // it. Both close when their QFile leaves scope.
    void SetUp() override
    {
        ASSERT_TRUE(m_programDir.isValid());
        m_folder = Attachments::folderPath(m_programDir.path());
        ASSERT_TRUE(QDir().mkpath(m_folder));
        QFile outside(m_programDir.filePath(QStringLiteral("segreto.txt")));
        ASSERT_TRUE(outside.open(QIODevice::WriteOnly));
        QFile inside(QDir(m_folder).filePath(QStringLiteral("menu.pdf")));
        ASSERT_TRUE(inside.open(QIODevice::WriteOnly));
    }

    // Puts a symlink named linkName inside the folder, pointing at target, and asks about that
    // name. A failed link is recorded but the check still runs.
    std::optional<QString> linkTo(const QString &linkName, const QString &target)
    {
        EXPECT_TRUE(QFile::link(target, QDir(m_folder).filePath(linkName)));
        return Attachments::safeStoredPath(m_programDir.path(), linkName);
    }

    QTemporaryDir m_programDir;
    QString m_folder;
};

TEST_F(StoredLinks, PlainStoredFileIsSafe)
{
    EXPECT_EQ(Attachments::safeStoredPath(m_programDir.path(), QStringLiteral("menu.pdf")),
              std::optional<QString>(QDir(m_folder).filePath(QStringLiteral("menu.pdf"))));
}

TEST_F(StoredLinks, LinkLeadingOutsideIsRefused)
{
    EXPECT_FALSE(linkTo(QStringLiteral("innocuo.txt"), m_programDir.filePath(QStringLiteral("segreto.txt"))));
    EXPECT_FALSE(linkTo(QStringLiteral("passwd"), QStringLiteral("/etc/passwd")));
    // A link to the program folder itself also leads outside, so it is refused like a link to a
    // file.
    EXPECT_FALSE(linkTo(QStringLiteral("cartella"), m_programDir.path()));
}

TEST_F(StoredLinks, DanglingLinkIsRefused)
{
    EXPECT_FALSE(linkTo(QStringLiteral("sparito.txt"), m_programDir.filePath(QStringLiteral("non_esiste.txt"))));
}

// A link whose target stays inside the folder counts as a stored file.
TEST_F(StoredLinks, LinkToAnotherStoredFileIsSafe)
{
    EXPECT_TRUE(linkTo(QStringLiteral("copia.pdf"), QDir(m_folder).filePath(QStringLiteral("menu.pdf"))));
}

namespace {

struct ChosenName {
    QString name;
    Attachments::NameProblem problem;
};

// Names are cut to 40 characters in test output, since some cases run past 250.
void PrintTo(const ChosenName &c, std::ostream *os)
{
    *os << '"' << c.name.left(40).toStdString() << (c.name.size() > 40 ? "...\"" : "\"");
}

using Problem = Attachments::NameProblem;

// The record keeps a name as Windows-1252 text of at most 250 characters on one line: a name it
// cannot keep exactly would point at no file once stored.
const ChosenName kChosenNames[] = {
    {QStringLiteral("Ricetta.pdf"), Problem::None},
    {QStringLiteral("  carta identità €.jpg  "), Problem::None},
    {QString(246, QLatin1Char('a')) + QStringLiteral(".pdf"), Problem::None},
    {QString(247, QLatin1Char('a')) + QStringLiteral(".pdf"), Problem::TooLong},
    {QString(251, QLatin1Char('a')) + QStringLiteral(".pdf"), Problem::TooLong},
    {QStringLiteral("riga\nnuova.txt"), Problem::LineBreak},
    {QStringLiteral("ritorno\r.txt"), Problem::LineBreak},
    {QStringLiteral("tab\tulatore.txt"), Problem::LineBreak},
    {QStringLiteral("Ελληνικά.pdf"), Problem::OutsideCodePage},
    {QStringLiteral("menù 🍝.pdf"), Problem::OutsideCodePage},
    {QStringLiteral("senza ś.doc"), Problem::OutsideCodePage},
    {QStringLiteral(""), Problem::NotAFileName},
    {QStringLiteral(".."), Problem::NotAFileName},
    {QStringLiteral("a/b.pdf"), Problem::NotAFileName},
};

class ChosenNameTest : public ::testing::TestWithParam<ChosenName>
{
};

TEST_P(ChosenNameTest, IsRefusedWhenTheRecordCannotKeepItExactly)
{
    // The limit is exact: 246 'a' plus ".pdf" is 250 characters and passes, while 247 plus ".pdf"
    // is 251 and is TooLong. A tab is reported as LineBreak, like \n and \r.
    EXPECT_EQ(Attachments::nameProblem(GetParam().name), GetParam().problem);
}

INSTANTIATE_TEST_SUITE_P(Names, ChosenNameTest, ::testing::ValuesIn(kChosenNames));

// A missing file reads as "<missing>", so it can never equal real or empty content.
QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// A failed ASSERT here returns only from this helper, and the test goes on.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

TEST(AttachmentCopyTest, CopiesWholeOverAStoredFileOrRefusesWithItsReason)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString source = dir.filePath(QStringLiteral("scelto.pdf"));
    const QString target = dir.filePath(QStringLiteral("Documenti_Allegati/menu.pdf"));
    // At 300 KiB the source is far longer than the seven-byte old content, so a copy cut short or
    // mixed with old bytes would not compare equal.
    const QByteArray big(300 * 1024, 'n');
    writeFile(source, big);
    QDir(dir.path()).mkdir(QStringLiteral("Documenti_Allegati"));
    writeFile(target, "vecchio");

    QString error;
    ASSERT_TRUE(Attachments::copyFile(source, target, &error)) << error.toStdString();
    // Compared with == inside EXPECT_TRUE, so a failure does not print 300 KiB of bytes.
    EXPECT_TRUE(contentOf(target) == big);

    // The old content is put back so the refusals below can be shown to leave it as it is.
    writeFile(target, "vecchio");
    EXPECT_FALSE(Attachments::copyFile(dir.filePath(QStringLiteral("sparito.pdf")), target, &error));
    EXPECT_EQ(error, QStringLiteral("il file scelto non si può leggere"));
    // A folder as the source gets the same reason as a source that does not exist.
    EXPECT_FALSE(Attachments::copyFile(dir.path(), target, &error));
    EXPECT_EQ(error, QStringLiteral("il file scelto non si può leggere"));
    EXPECT_FALSE(Attachments::copyFile(source, dir.filePath(QStringLiteral("manca/menu.pdf")), &error));
    EXPECT_EQ(error, QStringLiteral("la cartella non esiste"));
    // After all three refusals the stored file keeps its content, and no hidden file is left
    // beside it.
    EXPECT_EQ(contentOf(target), QByteArray("vecchio"));
    EXPECT_EQ(QDir(dir.filePath(QStringLiteral("Documenti_Allegati"))).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("menu.pdf")});
}

} // namespace
