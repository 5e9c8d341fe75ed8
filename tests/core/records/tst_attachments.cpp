#include "core/records/attachments.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <ostream>

namespace {

struct NameCase {
    const char *name;
    const char *storedAs; // nullptr: refused
};

void PrintTo(const NameCase &c, std::ostream *os)
{
    *os << '"' << c.name << '"';
}

const NameCase kNames[] = {
    {"Ricetta.pdf", "Ricetta.pdf"},
    {"  carta identita.jpg ", "carta identita.jpg"},
    {"senza_estensione", "senza_estensione"},
    {"..doppio.punto", "..doppio.punto"},
    {"città.doc", "città.doc"},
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
    EXPECT_FALSE(linkTo(QStringLiteral("cartella"), m_programDir.path()));
}

TEST_F(StoredLinks, DanglingLinkIsRefused)
{
    EXPECT_FALSE(linkTo(QStringLiteral("sparito.txt"), m_programDir.filePath(QStringLiteral("non_esiste.txt"))));
}

TEST_F(StoredLinks, LinkToAnotherStoredFileIsSafe)
{
    EXPECT_TRUE(linkTo(QStringLiteral("copia.pdf"), QDir(m_folder).filePath(QStringLiteral("menu.pdf"))));
}
