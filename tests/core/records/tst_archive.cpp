// TArchivio on a healthy file: creating, counting, reading, overwriting, appending, scanning, and a
// file whose last record is torn.

#include "archivetesthelpers.h"

#include "core/records/archive.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTemporaryDir>

#include <ostream>
#include <vector>

using namespace ArchiveTesting;

namespace {

// Tests for TArchivio on a healthy file. Each test gets a fresh temporary folder from ArchiveTest,
// writes records by hand with makeArchive, and opens TArchivio on that file with record size
// kSize. It then checks the archive's answers and compares the file's bytes with what was written.
// Records are numbered from 1, and record k sits at byte (k - 1) * kSize. BadNumberTest and
// ScanTest reuse the same fixture through a parameter, so each parameter also gets its own empty
// folder.
constexpr int kSize = 4824;

class ArchiveTest : public ::testing::Test
{
protected:
    // An invalid folder stops the test here, before path() points anywhere.
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    // Every test in this fixture uses this one file name, so makeArchive and TArchivio always meet
    // on the same file.
    QString path() const { return m_dir.filePath(QStringLiteral("Menu.pro")); }
    // An archive of `count` whole records written by hand, plus `tornBytes` of a torn last one.
    QByteArray makeArchive(int count, int tornBytes = 0) const
    {
        // With tornBytes 0, left(0) is empty and the file holds only whole records. With count 2
        // and tornBytes 2412, the file is 2 * 4824 + 2412 = 12060 bytes.
        QByteArray bytes = taggedRecords(kSize, count) + taggedRecord(kSize, 9, 9).left(tornBytes);
        writeWholeFile(path(), bytes);
        return bytes;
    }
    QByteArray fileBytes() const { return readWholeFile(path()); }

    QTemporaryDir m_dir;
};

TEST_F(ArchiveTest, AMissingFileIsCreatedEmpty)
{
    ASSERT_FALSE(QFileInfo::exists(path()));
    {
        TArchivio archive(path(), kSize);
        EXPECT_EQ(archive.count(), 0);
        // The file must exist even though nothing was appended, and it must hold zero bytes.
        archive.close();
    }
    ASSERT_TRUE(QFileInfo::exists(path()));
    EXPECT_EQ(QFileInfo(path()).size(), 0);
}

TEST_F(ArchiveTest, OpeningAnExistingFileKeepsItsBytes)
{
    const QByteArray before = makeArchive(3);
    {
        const TArchivio archive(path(), kSize);
        EXPECT_EQ(archive.count(), 3);
    }
    EXPECT_TRUE(fileBytes() == before);
}

TEST_F(ArchiveTest, ReadGivesEachRecordsOwnBytes)
{
    const QByteArray file = makeArchive(4);
    const TArchivio archive(path(), kSize);
    // For k = 3 the expected bytes start at offset 2 * 4824 = 9648.
    for (int k = 1; k <= 4; ++k)
        EXPECT_TRUE(archive.read(k) == file.mid((k - 1) * kSize, kSize)) << "record " << k;
}

TEST_F(ArchiveTest, AppendingToSevenRecordsGivesNumberEightAndOneMoreRecord)
{
    const QByteArray before = makeArchive(7);
    const QByteArray added = taggedRecord(kSize, 1, 8);
    {
        TArchivio archive(path(), kSize);
        // append returns the new record's number, which is one past the old count.
        EXPECT_EQ(archive.append(added), 8);
        EXPECT_EQ(archive.count(), 8);
    }
    EXPECT_TRUE(fileBytes() == before + added);
}

TEST_F(ArchiveTest, AppendsInOneActionNumberOnwards)
{
    TArchivio archive(path(), kSize);
    for (int k = 1; k <= 3; ++k)
        EXPECT_EQ(archive.append(taggedRecord(kSize, 0, k)), k);
    archive.close();
    // Appends from one open archive follow each other with no gap or padding, so three appends
    // equal three hand-written records.
    EXPECT_TRUE(fileBytes() == taggedRecords(kSize, 3));
}

TEST_F(ArchiveTest, OverwritingRecordThreeChangesOnlyItsBytes)
{
    QByteArray expected = makeArchive(5);
    const QByteArray replacement = taggedRecord(kSize, 2, 3);
    {
        TArchivio archive(path(), kSize);
        archive.write(3, replacement);
        EXPECT_EQ(archive.count(), 5);
        EXPECT_TRUE(archive.read(3) == replacement);
    }
    // Offset 2 * kSize is record 3. Records 1, 2, 4 and 5 must stay byte for byte as they were.
    expected.replace(2 * kSize, kSize, replacement);
    EXPECT_TRUE(fileBytes() == expected);
}

TEST_F(ArchiveTest, TheFirstAndLastRecordCanBeOverwritten)
{
    QByteArray expected = makeArchive(2);
    {
        TArchivio archive(path(), kSize);
        archive.write(1, taggedRecord(kSize, 3, 1));
        archive.write(2, taggedRecord(kSize, 3, 2));
    }
    // Both records were replaced, so the expected file is built anew rather than patched.
    expected = taggedRecord(kSize, 3, 1) + taggedRecord(kSize, 3, 2);
    EXPECT_TRUE(fileBytes() == expected);
}

struct BadNumberCase {
    const char *what;
    int number;
};

void PrintTo(const BadNumberCase &c, std::ostream *os)
{
    *os << c.what;
}

class BadNumberTest : public ArchiveTest, public ::testing::WithParamInterface<BadNumberCase>
{
};

TEST_P(BadNumberTest, ReadingOrWritingANumberOutsideTheArchiveFailsAndChangesNothing)
{
    const QByteArray before = makeArchive(3);
    {
        TArchivio archive(path(), kSize);
        EXPECT_THROW(archive.read(GetParam().number), ArchiveError);
        EXPECT_THROW(archive.write(GetParam().number, taggedRecord(kSize, 4, 4)), ArchiveError);
        EXPECT_EQ(archive.count(), 3);
    }
    EXPECT_TRUE(fileBytes() == before);
}

// With three records only 1 to 3 are valid numbers. 4 is the first number past the end.
INSTANTIATE_TEST_SUITE_P(Numbers, BadNumberTest,
                         ::testing::Values(BadNumberCase{"zero", 0}, BadNumberCase{"negative", -1},
                                           BadNumberCase{"one past the end", 4},
                                           BadNumberCase{"far past the end", 1000}));

TEST_F(ArchiveTest, ARecordOfTheWrongSizeIsRefusedBeforeTouchingTheFile)
{
    const QByteArray before = makeArchive(2);
    {
        TArchivio archive(path(), kSize);
        // Sizes one below and one above kSize are tested as well as empty, because a size check
        // done the wrong way round would pass only one of them.
        for (int size : {0, kSize - 1, kSize + 1}) {
            SCOPED_TRACE(size);
            EXPECT_THROW(archive.append(QByteArray(size, 'x')), ArchiveError);
            EXPECT_THROW(archive.write(1, QByteArray(size, 'x')), ArchiveError);
        }
    }
    EXPECT_TRUE(fileBytes() == before);
}

TEST_F(ArchiveTest, EveryOperationFailsOnceClosed)
{
    const QByteArray before = makeArchive(2);
    TArchivio archive(path(), kSize);
    archive.close();
    EXPECT_THROW(archive.count(), ArchiveError);
    EXPECT_THROW(archive.read(1), ArchiveError);
    EXPECT_THROW(archive.write(1, taggedRecord(kSize, 5, 1)), ArchiveError);
    EXPECT_THROW(archive.append(taggedRecord(kSize, 5, 3)), ArchiveError);
    EXPECT_THROW(archive.scan([](int, const char *) { return true; }), ArchiveError);
    archive.close(); // closing twice is harmless
    EXPECT_TRUE(fileBytes() == before);
}

// A copy broken off in the middle leaves part of a record at the end.
TEST_F(ArchiveTest, ATornLastRecordIsNotCountedAndTheNextAppendReplacesIt)
{
    // The file is 12060 bytes. 12060 / 4824 rounds down to 2, so the half record after them is not
    // counted.
    const QByteArray whole = makeArchive(2, kSize / 2);
    const QByteArray added = taggedRecord(kSize, 1, 3);
    {
        TArchivio archive(path(), kSize);
        EXPECT_EQ(archive.count(), 2);
        EXPECT_THROW(archive.read(3), ArchiveError);
        EXPECT_THROW(archive.write(3, added), ArchiveError);
        int visited = 0;
        archive.scan([&](int, const char *) { return ++visited, true; });
        EXPECT_EQ(visited, 2);

        EXPECT_EQ(archive.append(added), 3);
        EXPECT_EQ(archive.count(), 3);
    }
    const QByteArray after = fileBytes();
    // The file is exactly 3 * kSize = 14472 bytes after the append. The new record was written at
    // 2 * kSize over the torn tail, not after it.
    ASSERT_EQ(after.size(), 3 * kSize);
    EXPECT_TRUE(after.left(2 * kSize) == whole.left(2 * kSize));
    EXPECT_TRUE(after.mid(2 * kSize) == added);
}

TEST_F(ArchiveTest, AFileShorterThanOneRecordCountsNone)
{
    // The file is a single byte. After the append its size is exactly kSize, so that byte was
    // overwritten rather than kept in front of the record.
    makeArchive(0, 1);
    TArchivio archive(path(), kSize);
    EXPECT_EQ(archive.count(), 0);
    EXPECT_EQ(archive.append(taggedRecord(kSize, 1, 1)), 1);
    archive.close();
    EXPECT_EQ(QFileInfo(path()).size(), kSize);
}

// Scans read several records at a time: counts around the block size are where mistakes hide.
class ScanTest : public ArchiveTest, public ::testing::WithParamInterface<int>
{
};

TEST_P(ScanTest, VisitsEveryRecordInFileOrderWithItsBytes)
{
    const int count = GetParam();
    // The 7-byte tail must never reach the visitor, whatever the count.
    const QByteArray file = makeArchive(count, 7);
    const TArchivio archive(path(), kSize);
    std::vector<int> numbers;
    archive.scan([&](int number, const char *record) {
        numbers.push_back(number);
        EXPECT_TRUE(QByteArray(record, kSize) == file.mid((number - 1) * kSize, kSize)) << "record " << number;
        return true;
    });
    std::vector<int> expected;
    for (int k = 1; k <= count; ++k)
        expected.push_back(k);
    EXPECT_EQ(numbers, expected);
}

TEST_P(ScanTest, StopsAtTheRecordWhoseVisitReturnsFalse)
{
    const int count = GetParam();
    makeArchive(count);
    const TArchivio archive(path(), kSize);
    // For count 1, count / 2 is 0 and is skipped. For count 0, all three stops are skipped and no
    // scan runs.
    for (int stopAt : {1, count / 2, count}) {
        if (stopAt < 1 || stopAt > count)
            continue;
        int last = 0;
        archive.scan([&](int number, const char *) {
            last = number;
            // Returning false at stopAt must end the scan, so last would pass stopAt if one more
            // record were visited.
            return number < stopAt;
        });
        EXPECT_EQ(last, stopAt);
    }
}

INSTANTIATE_TEST_SUITE_P(Counts, ScanTest, ::testing::Values(0, 1, 31, 32, 33, 64, 70));

// Scanning holds no lock while the visitor runs, so another action may store in the meantime.
TEST_F(ArchiveTest, AVisitorMayStoreIntoTheSameArchiveThroughAnotherAction)
{
    makeArchive(40);
    {
        const TArchivio archive(path(), kSize);
        int visited = 0;
        archive.scan([&](int number, const char *) {
            ++visited;
            // A second TArchivio on the same file rewrites the record just visited, while the
            // outer scan is still running.
            TArchivio other(path(), kSize);
            other.write(number, taggedRecord(kSize, 7, number));
            return true;
        });
        EXPECT_EQ(visited, 40);
    }
    QByteArray expected;
    for (int k = 1; k <= 40; ++k)
        expected += taggedRecord(kSize, 7, k);
    // All 40 records must carry tag 7 afterwards. This shows that no write was lost and that none
    // was undone by the outer scan.
    EXPECT_TRUE(fileBytes() == expected);
}

} // namespace
