// AtomicFile on a healthy disk and when the target cannot be replaced: the new content arrives
// whole, or the old file stays exactly as it was and nothing is left behind. The failures of the
// disk itself (a write, a flush or a rename that fails) are in the fault table.

#include "archivetesthelpers.h"

#include "core/records/atomicfile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>

#include <sys/stat.h>

#include <functional>
#include <ostream>

using namespace ArchiveTesting;

void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

const QByteArray kOld = "[Accesso]\r\nValore=5D\r\n";
const QByteArray kNew = "[Accesso]\r\nValore=0A1B\r\n";

QStringList names(std::initializer_list<const char *> list)
{
    QStringList all;
    for (const char *name : list)
        all << QString::fromLatin1(name);
    return all;
}

class AtomicFileTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    QString path(const char *name = "unins000.dll") const { return m_dir.filePath(QString::fromLatin1(name)); }
    QStringList entries() const
    {
        return QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }

    QTemporaryDir m_dir;
};

TEST_F(AtomicFileTest, ReplacesTheFileWholeAndLeavesNothingBeside)
{
    writeWholeFile(path(), kOld);
    QString error = QStringLiteral("untouched");
    EXPECT_TRUE(AtomicFile::replace(path(), kNew, &error));
    EXPECT_EQ(error, QStringLiteral("untouched"));
    EXPECT_EQ(readWholeFile(path()), kNew);
    EXPECT_EQ(entries(), QStringList{QStringLiteral("unins000.dll")});
}

TEST_F(AtomicFileTest, CreatesAMissingFileWithTheUsualPermissions)
{
    const mode_t mask = ::umask(022);
    EXPECT_TRUE(AtomicFile::replace(path(), kNew));
    ::umask(mask);
    EXPECT_EQ(readWholeFile(path()), kNew);
    struct stat info {
    };
    ASSERT_EQ(::stat(QFile::encodeName(path()).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0644u);
}

TEST_F(AtomicFileTest, KeepsThePermissionsOfTheFileItReplaces)
{
    writeWholeFile(path(), kOld);
    ASSERT_EQ(::chmod(QFile::encodeName(path()).constData(), 0640), 0);
    EXPECT_TRUE(AtomicFile::replace(path(), kNew));
    struct stat info {
    };
    ASSERT_EQ(::stat(QFile::encodeName(path()).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
}

TEST_F(AtomicFileTest, StreamingWritersWriteThroughTheDevice)
{
    AtomicFile file(path("Scheda_Ricetta.rtf"));
    ASSERT_TRUE(file.open());
    {
        QTextStream out(file.device());
        out << "{\\rtf1 " << 42 << '}';
    }
    // Writers that seek back to fill in a length, as some file formats need.
    ASSERT_TRUE(file.device()->seek(6));
    ASSERT_EQ(file.device()->write("7"), 1);
    ASSERT_TRUE(file.commit());
    EXPECT_EQ(readWholeFile(path("Scheda_Ricetta.rtf")), QByteArray("{\\rtf1742}"));
}

TEST_F(AtomicFileTest, WithoutCommitTheOldFileStaysAndTheTemporaryGoes)
{
    writeWholeFile(path(), kOld);
    {
        AtomicFile file(path());
        ASSERT_TRUE(file.open());
        ASSERT_TRUE(file.write(kNew));
    }
    EXPECT_EQ(readWholeFile(path()), kOld);
    EXPECT_EQ(entries(), QStringList{QStringLiteral("unins000.dll")});
}

// Settings shared by workstations through links: the link stays, the file it names gets the content.
TEST_F(AtomicFileTest, ASettingsFileIsReplacedThroughItsLink)
{
    writeWholeFile(path("vero.ini"), kOld);
    ASSERT_TRUE(QFile::link(path("vero.ini"), path("Numerazione.ini")));
    EXPECT_TRUE(AtomicFile::replace(path("Numerazione.ini"), kNew, nullptr, AtomicFile::Target::ThroughLink));
    EXPECT_TRUE(QFileInfo(path("Numerazione.ini")).isSymLink());
    EXPECT_EQ(readWholeFile(path("vero.ini")), kNew);
}

// Everything else the program writes replaces what stands at its name: a link put there is
// replaced by the file, and what it named, outside the folder or not, stays as it was.
TEST_F(AtomicFileTest, ALinkInTheFilesPlaceIsReplacedNeverWrittenThrough)
{
    QTemporaryDir outside;
    const QString file = outside.filePath(QStringLiteral("altrove.pdf"));
    const QString folder = outside.filePath(QStringLiteral("cartella"));
    writeWholeFile(file, kOld);
    ASSERT_TRUE(QDir().mkdir(folder));
    const QString targets[] = {file, folder, outside.filePath(QStringLiteral("non_esiste.pdf"))};
    for (const QString &linked : targets) {
        SCOPED_TRACE(linked.toStdString());
        QFile::remove(path("Preventivo.pdf"));
        ASSERT_TRUE(QFile::link(linked, path("Preventivo.pdf")));
        EXPECT_TRUE(AtomicFile::replace(path("Preventivo.pdf"), kNew));
        EXPECT_FALSE(QFileInfo(path("Preventivo.pdf")).isSymLink());
        EXPECT_EQ(readWholeFile(path("Preventivo.pdf")), kNew);
    }
    EXPECT_EQ(readWholeFile(file), kOld);
    EXPECT_TRUE(QDir(folder).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(outside.filePath(QStringLiteral("non_esiste.pdf"))));
}

// Marked read-only on purpose, for everyone: refused also when the program runs as root.
TEST_F(AtomicFileTest, AReadOnlyFileIsRefusedAndKeptAsItIs)
{
    for (const AtomicFile::Target target : {AtomicFile::Target::OwnName, AtomicFile::Target::ThroughLink}) {
        writeWholeFile(path("Clienti.xls"), kOld);
        ASSERT_EQ(::chmod(QFile::encodeName(path("Clienti.xls")).constData(), 0444), 0);
        QString error;
        EXPECT_FALSE(AtomicFile::replace(path("Clienti.xls"), kNew, &error, target));
        EXPECT_EQ(error, QStringLiteral("il file esistente è di sola lettura"));
        EXPECT_EQ(readWholeFile(path("Clienti.xls")), kOld);
        EXPECT_EQ(entries(), QStringList{QStringLiteral("Clienti.xls")});
        ASSERT_EQ(::chmod(QFile::encodeName(path("Clienti.xls")).constData(), 0644), 0);
    }
}

// Temporary files left by writers that were killed, among files that only look like them.
TEST_F(AtomicFileTest, AbandonedTemporaryFilesGoAndEverythingElseStays)
{
    const QStringList abandoned =
        names({".Ricettario.xls.tmp-a1b2c3", ".Preventivo.pdf.tmp-zz0099", ".Ricettario.pro.jnl.tmp-000000",
               ".12.jpg.tmp-abcdef", ".Clienti.xls.old-k3k3k3"});
    const QStringList others =
        names({".Ricettario.xls.tmp-ABCDEF", ".Ricettario.xls.tmp-abc", "Ricettario.xls.tmp-abcdef",
               ".Ricettario.xls.bak-abcdef", ".config", "Ricettario.xls"});
    for (const QString &name : abandoned + others)
        writeWholeFile(m_dir.filePath(name), kOld);
    // One still being written: its writer holds it.
    AtomicFile writing(path("Menu.xls"));
    ASSERT_TRUE(writing.open());
    const QStringList held = entries().filter(QStringLiteral(".Menu.xls.tmp-"));
    ASSERT_EQ(held.size(), 1);
    // A link that looks like one is not the program's.
    ASSERT_TRUE(QFile::link(path("Ricettario.xls"), path(".Menu.xls.tmp-111111")));

    EXPECT_EQ(AtomicFile::removeAbandoned(m_dir.path()), abandoned.size());
    QStringList expected = others + held + QStringList{QStringLiteral(".Menu.xls.tmp-111111")};
    expected.sort();
    QStringList found = entries();
    found.sort();
    EXPECT_EQ(found, expected);
    ASSERT_TRUE(writing.write(kNew));
    EXPECT_TRUE(writing.commit());
    EXPECT_EQ(readWholeFile(path("Menu.xls")), kNew);
}

// Before it writes, a file clears away what earlier writes of its own name left, and only that.
TEST_F(AtomicFileTest, AWriteRemovesTheAbandonedTemporaryFilesOfItsOwnName)
{
    writeWholeFile(m_dir.filePath(QStringLiteral(".Preventivo.pdf.tmp-a1b2c3")), kOld);
    writeWholeFile(m_dir.filePath(QStringLiteral(".Clienti.pdf.tmp-a1b2c3")), kOld);
    EXPECT_TRUE(AtomicFile::replace(path("Preventivo.pdf"), kNew));
    QStringList found = entries();
    found.sort();
    EXPECT_EQ(found, (QStringList{QStringLiteral(".Clienti.pdf.tmp-a1b2c3"), QStringLiteral("Preventivo.pdf")}));
}

struct RefusalCase {
    const char *what;
    // Prepares the folder and returns the target's path.
    std::function<QString(const QString &folder)> prepare;
    const char *reason; // what errorString() says
};

void PrintTo(const RefusalCase &c, std::ostream *os)
{
    *os << c.what;
}

const RefusalCase kRefusals[] = {
    {"a folder in the file's place",
     [](const QString &folder) -> QString {
         QDir(folder).mkdir(QStringLiteral("Numerazione.ini"));
         return folder + QStringLiteral("/Numerazione.ini");
     },
     "al posto del file c'è una cartella"},
    {"a missing folder",
     [](const QString &folder) -> QString { return folder + QStringLiteral("/manca/Numerazione.ini"); },
     "la cartella non esiste"},
    {"a file in the folder's place",
     [](const QString &folder) -> QString {
         writeWholeFile(folder + QStringLiteral("/file"), kOld);
         return folder + QStringLiteral("/file/Numerazione.ini");
     },
     "la cartella non esiste"},
};

class AtomicFileRefusalTest : public AtomicFileTest, public ::testing::WithParamInterface<RefusalCase>
{
};

TEST_P(AtomicFileRefusalTest, FailsWithItsReasonAndChangesNothing)
{
    const QString target = GetParam().prepare(m_dir.path());
    const QStringList before = entries();
    AtomicFile file(target);
    const bool done = file.open() && file.write(kNew) && file.commit();
    EXPECT_FALSE(done);
    EXPECT_EQ(file.errorString(), QString::fromUtf8(GetParam().reason));
    EXPECT_EQ(entries(), before);

    QString error;
    EXPECT_FALSE(AtomicFile::replace(target, kNew, &error));
    EXPECT_EQ(error, QString::fromUtf8(GetParam().reason));
}

INSTANTIATE_TEST_SUITE_P(Targets, AtomicFileRefusalTest, ::testing::ValuesIn(kRefusals));

// Permissions do not stop root, so this one runs in a child process as an ordinary user.
TEST_F(AtomicFileTest, AReadOnlyFolderRefusesAndKeepsTheOldFile)
{
    ASSERT_EQ(::chmod(QFile::encodeName(m_dir.path()).constData(), 0777), 0);
    writeWholeFile(path(), kOld);
    ASSERT_EQ(::chmod(QFile::encodeName(path()).constData(), 0666), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(m_dir.path()).constData(), 0555), 0);
    const int outcome = runInChild(
        [&] {
            QString error;
            if (AtomicFile::replace(path(), kNew, &error))
                return 1;
            return error == QStringLiteral("mancano i privilegi di scrittura nella cartella") ? 0 : 2;
        },
        true);
    ::chmod(QFile::encodeName(m_dir.path()).constData(), 0700);
    EXPECT_EQ(outcome, 0) << "1: written anyway, 2: another reason";
    EXPECT_EQ(readWholeFile(path()), kOld);
    EXPECT_EQ(entries(), QStringList{QStringLiteral("unins000.dll")});
}

TEST_F(AtomicFileTest, NothingIsCommittedAfterAWriteBeforeOpen)
{
    AtomicFile file(path());
    EXPECT_FALSE(file.write(kNew));
    EXPECT_FALSE(file.commit());
    EXPECT_FALSE(QFileInfo::exists(path()));
}

} // namespace
