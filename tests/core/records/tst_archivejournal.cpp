// The journal of overwrites: an overwrite leaves none behind, a whole journal found at open is
// finished while the record in place is still what the journal left there, a journal that no longer
// belongs to the archive is thrown away and reported once, anything else found there is thrown away
// without touching the archive.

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

const QByteArray kOld = taggedRecord(kSize, 0, 2);
const QByteArray kFresh = taggedRecord(kSize, 4, 2);

// A journal as the format is written down: magic, record number, record size, length of the
// archive's name, the name in UTF-8, the record before, the record after, SHA-256 of all that.
QByteArray handMadeJournal(quint32 number, quint32 size, const QByteArray &record, const QByteArray &before = kOld,
                           const QByteArray &name = "2024.pre")
{
    const QByteArray body =
        "TVZJRNL2" + littleEndian(number) + littleEndian(size) + littleEndian(name.size()) + name + before + record;
    return body + QCryptographicHash::hash(body, QCryptographicHash::Sha256);
}

// The earlier format, without name and old record: magic, number, size, record, SHA-256.
QByteArray earlierJournal(quint32 number, const QByteArray &record)
{
    const QByteArray body = "TVZJRNL1" + littleEndian(number) + littleEndian(kSize) + record;
    return body + QCryptographicHash::hash(body, QCryptographicHash::Sha256);
}

// Every report of an overwrite that could not be finished, while it lives.
class ReportedSaves final
{
public:
    ReportedSaves()
    {
        TArchivio::setInterruptedSaveReport(
            [this](const QString &archive, int number) { m_reports << archive + u'#' + QString::number(number); });
    }
    ~ReportedSaves() { TArchivio::setInterruptedSaveReport({}); }
    ReportedSaves(const ReportedSaves &) = delete;
    ReportedSaves &operator=(const ReportedSaves &) = delete;

    const QStringList &reports() const { return m_reports; }

private:
    QStringList m_reports;
};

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
    EXPECT_EQ(ArchiveJournal::encode({QStringLiteral("2024.pre"), 2, kOld, record}), handMadeJournal(2, kSize, record));
    const auto entry = ArchiveJournal::decode(handMadeJournal(2, kSize, record), kSize);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->archiveName, QStringLiteral("2024.pre"));
    EXPECT_EQ(entry->number, 2);
    EXPECT_EQ(entry->before, kOld);
    EXPECT_EQ(entry->after, record);
}

TEST_F(JournalTest, AnOverwriteLeavesNoJournalBehind)
{
    TArchivio archive(path(), kSize);
    archive.write(2, taggedRecord(kSize, 4, 2));
    archive.close();
    EXPECT_EQ(entries(), QStringList{QStringLiteral("2024.pre")});
    EXPECT_EQ(readWholeFile(path()), taggedRecord(kSize, 0, 1) + taggedRecord(kSize, 4, 2) + taggedRecord(kSize, 0, 3));
}

// An overwrite cut off after its journal: the record in place may be old, new or a mixture, its
// parts having reached the disk in any order.
TEST_F(JournalTest, AWholeJournalIsFinishedAtTheNextOpen)
{
    const ReportedSaves reported;
    const QByteArray fresh = kFresh;
    const QByteArray mixture = fresh.left(kSize / 3) + kOld.mid(kSize / 3);
    const QByteArray holes = kOld.left(kSize / 2) + fresh.mid(kSize / 2, 100) + kOld.mid(kSize / 2 + 100);
    for (const QByteArray &inPlace : {kOld, mixture, holes, fresh}) {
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
    EXPECT_EQ(reported.reports(), QStringList());
}

// A journal that no longer belongs to what is in the archive: the archive stays as it is, and the
// user is told once that the interrupted save could not be completed.
struct StaleJournal {
    const char *what;
    QByteArray inPlace; // record 2 as the archive holds it at the next open
    QByteArray journal;
};

void PrintTo(const StaleJournal &c, std::ostream *os)
{
    *os << c.what;
}

const StaleJournal kStaleJournals[] = {
    {"an older copy of the archive put back", taggedRecord(kSize, 7, 2), handMadeJournal(2, kSize, kFresh)},
    {"an older copy torn with the new record", kFresh.left(kSize / 2) + taggedRecord(kSize, 7, 2).mid(kSize / 2),
     handMadeJournal(2, kSize, kFresh)},
    {"the journal of another archive", kOld, handMadeJournal(2, kSize, kFresh, kOld, "Clienti.pro")},
    {"the earlier format, which cannot tell", kOld, earlierJournal(2, kFresh)},
    {"an archive that no longer reaches the record", QByteArray(), handMadeJournal(2, kSize, kFresh)},
};

class StaleJournalTest : public JournalTest, public ::testing::WithParamInterface<StaleJournal>
{
};

TEST_P(StaleJournalTest, IsThrownAwayAndReportedOnce)
{
    const QByteArray contents = taggedRecord(kSize, 0, 1) + GetParam().inPlace;
    writeWholeFile(path(), contents);
    writeWholeFile(journal(), GetParam().journal);
    const ReportedSaves reported;
    for (int open = 0; open < 2; ++open) {
        TArchivio archive(path(), kSize);
        archive.close();
    }
    EXPECT_EQ(reported.reports(), QStringList{path() + QStringLiteral("#2")});
    EXPECT_EQ(readWholeFile(path()), contents);
    EXPECT_EQ(entries(), QStringList{QStringLiteral("2024.pre")});
}

INSTANTIATE_TEST_SUITE_P(Journals, StaleJournalTest, ::testing::ValuesIn(kStaleJournals));

// A journal of the earlier format whose overwrite did reach the archive has nothing to say.
TEST_F(JournalTest, AnEarlierJournalWhoseRecordIsInPlaceGoesQuietly)
{
    writeWholeFile(path(), taggedRecord(kSize, 0, 1) + kFresh);
    writeWholeFile(journal(), earlierJournal(2, kFresh));
    const ReportedSaves reported;
    TArchivio(path(), kSize).close();
    EXPECT_EQ(reported.reports(), QStringList());
    EXPECT_EQ(entries(), QStringList{QStringLiteral("2024.pre")});
}

// Workstations that reach one archive through links in their own folders find one journal.
TEST_F(JournalTest, TheJournalLiesBesideTheArchiveItselfNotBesideALink)
{
    QDir(m_dir.path()).mkdir(QStringLiteral("postazione"));
    const QString link = m_dir.filePath(QStringLiteral("postazione/Ricettario.pro"));
    ASSERT_TRUE(QFile::link(path(), link));
    writeWholeFile(journal(), handMadeJournal(2, kSize, kFresh));
    {
        TArchivio archive(link, kSize);
        EXPECT_EQ(archive.read(2), kFresh);
    }
    EXPECT_FALSE(QFileInfo::exists(journal()));
}

struct BrokenJournal {
    const char *what;
    std::function<QByteArray()> bytes;
};

void PrintTo(const BrokenJournal &c, std::ostream *os)
{
    *os << c.what;
}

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
