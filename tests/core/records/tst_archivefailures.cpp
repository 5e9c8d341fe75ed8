// TArchivio when the file cannot be used: no permission, missing folder, a folder in the file's
// place, a write cut short, a full disk. Each must fail with ArchiveError, close the file and leave
// no partial record behind.

#include "archivetesthelpers.h"

#include "core/records/archive.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>

#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <functional>
#include <ostream>

using namespace ArchiveTesting;

namespace {

constexpr int kSize = 3643;

void setMode(const QString &path, mode_t mode)
{
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0) << path.toStdString();
}

struct AccessCase {
    const char *what;
    // Prepares the case inside folder (mode 0777) and returns the archive's path.
    std::function<QString(const QString &folder)> prepare;
};

void PrintTo(const AccessCase &c, std::ostream *os)
{
    *os << c.what;
}

QString existingArchive(const QString &folder, mode_t fileMode)
{
    const QString path = folder + QStringLiteral("/Clienti.pro");
    writeWholeFile(path, taggedRecords(kSize, 2));
    setMode(path, fileMode);
    return path;
}

const AccessCase kAccessCases[] = {
    {"read-only folder, existing file",
     [](const QString &folder) -> QString {
         const QString path = existingArchive(folder, 0666);
         setMode(folder, 0555);
         return path;
     }},
    {"read-only folder, missing file",
     [](const QString &folder) -> QString {
         setMode(folder, 0555);
         return folder + QStringLiteral("/Clienti.pro");
     }},
    {"read-only file", [](const QString &folder) -> QString { return existingArchive(folder, 0444); }},
    {"unreadable file", [](const QString &folder) -> QString { return existingArchive(folder, 0222); }},
    {"missing folder",
     [](const QString &folder) -> QString { return folder + QStringLiteral("/assente/Clienti.pro"); }},
    {"a folder in the file's place",
     [](const QString &folder) -> QString {
         const QString path = folder + QStringLiteral("/Clienti.pro");
         QDir().mkdir(path);
         return path;
     }},
};

class AccessFailureTest : public ::testing::TestWithParam<AccessCase>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // The unprivileged child must be able to reach the case folder.
        setMode(m_dir.path(), 0755);
        m_folder = m_dir.filePath(QStringLiteral("Tavolenza"));
        ASSERT_TRUE(QDir().mkdir(m_folder));
        setMode(m_folder, 0777);
    }
    void TearDown() override { setMode(m_folder, 0777); }

    QTemporaryDir m_dir;
    QString m_folder;
};

// Permissions do not stop root, so the action runs in a child process as an ordinary user.
TEST_P(AccessFailureTest, EveryActionFailsWithAnAccessErrorAndChangesNothing)
{
    const QString path = GetParam().prepare(m_folder);
    const auto before = snapshot(m_dir.path());

    const std::function<void(TArchivio &)> actions[] = {
        [](TArchivio &archive) { archive.count(); },
        [](TArchivio &archive) { archive.read(1); },
        [](TArchivio &archive) { archive.write(1, taggedRecord(kSize, 1, 1)); },
        [](TArchivio &archive) { archive.append(taggedRecord(kSize, 1, 3)); },
        [](TArchivio &archive) { archive.scan([](int, const char *) { return true; }); },
    };
    for (const auto &action : actions) {
        const int outcome = runInChild(
            [&] {
                try {
                    TArchivio archive(path, kSize);
                    action(archive);
                } catch (const ArchiveError &) {
                    return 0;
                }
                return 1;
            },
            true);
        EXPECT_EQ(outcome, 0) << "0: access failure, 1: the action went through, other: the child broke";
    }
    EXPECT_EQ(snapshot(m_dir.path()), before);
}

INSTANTIATE_TEST_SUITE_P(Archives, AccessFailureTest, ::testing::ValuesIn(kAccessCases));

TEST(ArchiveFailureTest, FailedActionsLeaveNoFileOpen)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("Clienti.pro"));
    writeWholeFile(path, taggedRecords(kSize, 1));
    QDir().mkdir(dir.filePath(QStringLiteral("cartella")));

    const int before = openDescriptorCount();
    for (int round = 0; round < 20; ++round) {
        EXPECT_THROW(TArchivio(dir.filePath(QStringLiteral("cartella")), kSize), ArchiveError);
        EXPECT_THROW(TArchivio(dir.filePath(QStringLiteral("assente/Clienti.pro")), kSize), ArchiveError);
        EXPECT_THROW(TArchivio(path, kSize).read(2), ArchiveError);
        EXPECT_THROW(TArchivio(path, kSize).append(QByteArray(1, 'x')), ArchiveError);
    }
    EXPECT_EQ(openDescriptorCount(), before);
}

// The descriptor through which this process holds `path` open, or -1.
int descriptorOf(const QString &path)
{
    const QString target = QFileInfo(path).canonicalFilePath();
    const QDir fds(QStringLiteral("/proc/self/fd"));
    for (const QString &name : fds.entryList(QDir::Files | QDir::System)) {
        if (QFileInfo(fds.filePath(name)).symLinkTarget() == target)
            return name.toInt();
    }
    return -1;
}

// Closing can fail too (a network share reports there the data it could not write back); the
// action must hear of it. The descriptor is taken away underneath, the one way to make close fail
// on a local disk.
TEST(ArchiveFailureTest, AFailedCloseIsAnAccessFailure)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("Clienti.pro"));
    TArchivio archive(path, kSize);
    EXPECT_EQ(archive.append(taggedRecord(kSize, 1, 1)), 1);
    const int fd = descriptorOf(path);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::close(fd), 0);

    EXPECT_THROW(archive.close(), ArchiveError);
    EXPECT_THROW(archive.count(), ArchiveError); // closed all the same
    EXPECT_NO_THROW(archive.close());
}

TEST(ArchiveFailureTest, ClosingTwiceIsHarmless)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TArchivio archive(dir.filePath(QStringLiteral("Clienti.pro")), kSize);
    EXPECT_NO_THROW(archive.close());
    EXPECT_NO_THROW(archive.close());
}

// A write cut short after part of the record, here by the process's file size limit.
TEST(ArchiveFailureTest, AnAppendCutShortLeavesNoPartialRecord)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("Clienti.pro"));
    const QByteArray before = taggedRecords(kSize, 2);
    writeWholeFile(path, before);

    const int outcome = runInChild([&] {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlim_t limit = 2 * kSize + kSize / 2;
        const rlimit fileSize{limit, limit};
        if (::setrlimit(RLIMIT_FSIZE, &fileSize) != 0)
            return 2;
        TArchivio archive(path, kSize);
        try {
            archive.append(taggedRecord(kSize, 1, 3));
        } catch (const ArchiveError &) {
            return archive.count() == 2 ? 0 : 3;
        }
        return 1;
    });
    EXPECT_EQ(outcome, 0);
    EXPECT_TRUE(readWholeFile(path) == before);

    // Without the limit the archive takes the record at its proper place.
    TArchivio archive(path, kSize);
    EXPECT_EQ(archive.append(taggedRecord(kSize, 1, 3)), 3);
    EXPECT_TRUE(archive.read(3) == taggedRecord(kSize, 1, 3));
}

// A tiny memory file system that fills up; it needs the right to mount one.
class FullDiskTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_mountPoint = QFile::encodeName(m_dir.path());
        if (::mount("tmpfs", m_mountPoint.constData(), "tmpfs", 0, "size=64k") != 0)
            GTEST_SKIP() << "cannot mount a small file system here (needs root); full disk not simulated";
        m_mounted = true;
    }
    void TearDown() override
    {
        if (m_mounted)
            ::umount2(m_mountPoint.constData(), MNT_DETACH);
    }

    QTemporaryDir m_dir;
    QByteArray m_mountPoint;
    bool m_mounted = false;
};

TEST_F(FullDiskTest, AppendsStopAtAWholeRecordWhenTheDiskIsFull)
{
    const QString path = m_dir.filePath(QStringLiteral("Clienti.pro"));
    int stored = 0;
    bool full = false;
    {
        TArchivio archive(path, kSize);
        // 64 KiB hold fewer than 20 records; the bound only guards against a disk that never fills.
        for (int k = 1; k <= 100 && !full; ++k) {
            try {
                EXPECT_EQ(archive.append(taggedRecord(kSize, 1, k)), k);
                ++stored;
            } catch (const ArchiveError &) {
                full = true;
            }
        }
        ASSERT_TRUE(full);
        EXPECT_EQ(archive.count(), stored);
        EXPECT_THROW(archive.append(taggedRecord(kSize, 1, stored + 1)), ArchiveError);
    }
    const QByteArray after = readWholeFile(path);
    ASSERT_EQ(after.size(), qsizetype(stored) * kSize);
    for (int k = 1; k <= stored; ++k)
        EXPECT_TRUE(after.mid((k - 1) * kSize, kSize) == taggedRecord(kSize, 1, k)) << "record " << k;

    // An overwrite first needs room for its journal: refused whole, the record stays as it was.
    TArchivio archive(path, kSize);
    EXPECT_THROW(archive.write(1, taggedRecord(kSize, 2, 1)), ArchiveError);
    EXPECT_TRUE(archive.read(1) == taggedRecord(kSize, 1, 1));
    EXPECT_TRUE(readWholeFile(path) == after);
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Clienti.pro")});
}

} // namespace
