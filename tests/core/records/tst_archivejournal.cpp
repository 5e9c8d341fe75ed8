// The journal of overwrites: an overwrite leaves none behind, a whole journal found at open is
// finished, anything else found there is thrown away without touching the archive.

#include "archivetesthelpers.h"

#include "core/records/archive.h"
#include "core/records/archivejournal.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>
#include <ostream>

using namespace ArchiveTesting;

namespace {

constexpr int kSize = 4886;

QByteArray littleEndian(quint32 value)
{
    QByteArray bytes;
    for (int i = 0; i < 4; ++i)
        bytes += char(value >> (8 * i));
    return bytes;
}

// A journal as the format is written down: magic, record number, record size, record, SHA-256.
QByteArray handMadeJournal(quint32 number, quint32 size, const QByteArray &record)
{
    const QByteArray body = "TVZJRNL1" + littleEndian(number) + littleEndian(size) + record;
    return body + QCryptographicHash::hash(body, QCryptographicHash::Sha256);
}

class JournalTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        writeWholeFile(path(), taggedRecords(kSize, 3));
    }
    QString path() const { return m_dir.filePath(QStringLiteral("2024.pre")); }
    QString journal() const { return path() + QStringLiteral(".jnl"); }
    QStringList entries() const { return QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden); }

    QTemporaryDir m_dir;
};

TEST_F(JournalTest, TheFormatIsTheOneWrittenDown)
{
    const QByteArray record = taggedRecord(kSize, 4, 2);
    EXPECT_EQ(ArchiveJournal::pathFor(path()), journal());
    EXPECT_EQ(ArchiveJournal::encode(2, record), handMadeJournal(2, kSize, record));
    const auto entry = ArchiveJournal::decode(handMadeJournal(2, kSize, record), kSize);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->number, 2);
    EXPECT_EQ(entry->record, record);
}

TEST_F(JournalTest, AnOverwriteLeavesNoJournalBehind)
{
    TArchivio archive(path(), kSize);
    archive.write(2, taggedRecord(kSize, 4, 2));
    archive.close();
    EXPECT_EQ(entries(), QStringList{QStringLiteral("2024.pre")});
    EXPECT_EQ(readWholeFile(path()), taggedRecord(kSize, 0, 1) + taggedRecord(kSize, 4, 2) + taggedRecord(kSize, 0, 3));
}

// An overwrite cut off after its journal: the record in place may be old, new or a mixture.
TEST_F(JournalTest, AWholeJournalIsFinishedAtTheNextOpen)
{
    const QByteArray fresh = taggedRecord(kSize, 4, 2);
    const QByteArray mixture = fresh.left(kSize / 3) + taggedRecord(kSize, 0, 2).mid(kSize / 3);
    for (const QByteArray &inPlace : {taggedRecord(kSize, 0, 2), mixture, fresh}) {
        writeWholeFile(path(), taggedRecord(kSize, 0, 1) + inPlace + taggedRecord(kSize, 0, 3));
        writeWholeFile(journal(), handMadeJournal(2, kSize, fresh));
        {
            const TArchivio archive(path(), kSize);
            EXPECT_EQ(archive.count(), 3);
            EXPECT_EQ(archive.read(2), fresh);
        }
        EXPECT_EQ(readWholeFile(path()), taggedRecord(kSize, 0, 1) + fresh + taggedRecord(kSize, 0, 3));
        EXPECT_EQ(entries(), QStringList{QStringLiteral("2024.pre")});
    }
}

struct BrokenJournal {
    const char *what;
    std::function<QByteArray()> bytes;
};

void PrintTo(const BrokenJournal &c, std::ostream *os)
{
    *os << c.what;
}

const QByteArray kFresh = taggedRecord(kSize, 4, 2);

const BrokenJournal kBrokenJournals[] = {
    {"empty", []() -> QByteArray { return QByteArray(); }},
    {"cut short in the header", []() -> QByteArray { return handMadeJournal(2, kSize, kFresh).left(10); }},
    {"cut short in the record", []() -> QByteArray { return handMadeJournal(2, kSize, kFresh).left(16 + kSize / 2); }},
    {"cut short in the checksum", []() -> QByteArray { return handMadeJournal(2, kSize, kFresh).chopped(1); }},
    {"one byte of the record changed",
     []() -> QByteArray {
         QByteArray bytes = handMadeJournal(2, kSize, kFresh);
         bytes[100] = char(bytes[100] ^ 1);
         return bytes;
     }},
    {"another magic", []() -> QByteArray { return handMadeJournal(2, kSize, kFresh).replace(0, 8, "TVZJRNL9"); }},
    {"for another record size", []() -> QByteArray { return handMadeJournal(2, kSize - 1, kFresh.left(kSize - 1)); }},
    {"record number 0", []() -> QByteArray { return handMadeJournal(0, kSize, kFresh); }},
    {"a record past the end", []() -> QByteArray { return handMadeJournal(4, kSize, kFresh); }},
    {"a huge record number", []() -> QByteArray { return handMadeJournal(0xFFFFFFFF, kSize, kFresh); }},
    {"followed by more bytes", []() -> QByteArray { return handMadeJournal(2, kSize, kFresh) + "x"; }},
};

class BrokenJournalTest : public JournalTest, public ::testing::WithParamInterface<BrokenJournal>
{
};

TEST_P(BrokenJournalTest, IsThrownAwayAndTheArchiveStaysAsItWas)
{
    const QByteArray before = readWholeFile(path());
    writeWholeFile(journal(), GetParam().bytes());
    {
        TArchivio archive(path(), kSize);
        EXPECT_EQ(archive.count(), 3);
        archive.close();
    }
    EXPECT_EQ(readWholeFile(path()), before);
    EXPECT_EQ(entries(), QStringList{QStringLiteral("2024.pre")});
}

INSTANTIATE_TEST_SUITE_P(Journals, BrokenJournalTest, ::testing::ValuesIn(kBrokenJournals));

} // namespace
