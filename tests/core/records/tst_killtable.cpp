// A program killed in the middle of storing, again and again: the shim kills the storing process at
// a chosen step of its work, writes being made in small chunks so that the kill lands inside a
// record. Afterwards every record is whole, the record being overwritten is the old one or the new
// one, never a mixture, and the settings file and the password store hold their old or their new
// content, never neither. The kill points come from a fixed sequence: every run is the same.

#include "archivetesthelpers.h"
#include "ioshimclient.h"

#include "core/customers/customerrecord.h"
#include "core/quotes/quotesettings.h"
#include "core/recipes/allergenarchive.h"
#include "core/records/archive.h"
#include "core/export/sheetexport.h"
#include "core/records/archivejournal.h"
#include "core/records/atomicfile.h"
#include "core/records/attachments.h"
#include "core/records/erasure.h"
#include "core/security/passwordstore.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

using namespace ArchiveTesting;

namespace {

constexpr int kRecordSize = 3643;
constexpr int kStartRecords = 3000;
constexpr int kRounds = 160;
constexpr long kChunk = 1024;
// Opening an archive with a journal to finish takes fewer steps than this.
constexpr long kReplaySteps = 8;

// The same pseudo-random sequence on every run.
class Sequence final
{
public:
    std::uint32_t below(std::uint32_t bound)
    {
        m_state = m_state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<std::uint32_t>(m_state >> 33) % bound;
    }

private:
    std::uint64_t m_state = 20240611;
};

using Tag = std::pair<int, int>; // writer, sequence

bool killed(int status)
{
    return status == -1;
}

// Steps that `action` takes on an archive of a few records, counted without killing.
long stepsOf(const std::function<void(TArchivio &)> &action)
{
    QTemporaryDir scratch;
    const QString path = scratch.filePath(QStringLiteral("Clienti.pro"));
    writeWholeFile(path, taggedRecords(kRecordSize, 3));
    TArchivio archive(path, kRecordSize);
    IoShim::killAtStep(scratch.path(), 0, kChunk);
    action(archive);
    const long steps = IoShim::steps();
    IoShim::off();
    return steps;
}

class KillTableTest : public ::testing::Test
{
public:
    void SetUp() override
    {
        ASSERT_TRUE(IoShim::loaded()) << "the I/O shim is not preloaded";
        ASSERT_TRUE(m_dir.isValid());
    }
    QString archivePath() const { return m_dir.filePath(QStringLiteral("Clienti.pro")); }

    // In a child process killed at step `nth` (never when nth is past the last step).
    int runKilledAt(long nth, const std::function<void()> &action)
    {
        return runInChild([&] {
            IoShim::killAtStep(m_dir.path(), nth, kChunk);
            action();
            return 0;
        });
    }

    QTemporaryDir m_dir;
};

TEST_F(KillTableTest, ArchiveRecordsAreWholeAndOldOrNewAfterKillsMidAppendAndMidOverwrite)
{
    std::vector<Tag> tags;
    for (int k = 1; k <= kStartRecords; ++k)
        tags.emplace_back(0, k);
    writeWholeFile(archivePath(), taggedRecords(kRecordSize, kStartRecords));
    const long overwriteSteps = stepsOf([](TArchivio &a) { a.write(2, taggedRecord(kRecordSize, 9, 9)); });
    const long appendSteps = stepsOf([](TArchivio &a) { a.append(taggedRecord(kRecordSize, 9, 9)); });
    ASSERT_GT(overwriteSteps, 8) << "an overwrite is journal, flushes and record in chunks";
    ASSERT_GT(appendSteps, 3);

    Sequence sequence;
    int mixturesFinishedByTheJournal = 0;
    int killedOverwrites = 0;
    for (int round = 1; round <= kRounds; ++round) {
        const bool overwrite = sequence.below(5) < 3;
        const int number = 1 + int(sequence.below(std::uint32_t(tags.size())));
        const Tag fresh{1 + round % 250, round};
        const QByteArray record = taggedRecord(kRecordSize, fresh.first, fresh.second);
        const long nth = 1 + long(sequence.below(std::uint32_t((overwrite ? overwriteSteps : appendSteps) + 1)));
        SCOPED_TRACE("round " + std::to_string(round) + (overwrite ? ": overwrite " : ": append after ")
                     + std::to_string(overwrite ? number : int(tags.size())) + ", kill at step " + std::to_string(nth));

        const int status = runKilledAt(nth, [&] {
            TArchivio archive(archivePath(), kRecordSize);
            if (overwrite)
                archive.write(number, record);
            else
                archive.append(record);
        });
        ASSERT_TRUE(status == 0 || killed(status)) << "the storing process broke: " << status;
        killedOverwrites += overwrite && killed(status);

        if (QFileInfo::exists(ArchiveJournal::pathFor(archivePath()))) {
            const QByteArray inPlace = readWholeFile(archivePath()).mid(qint64(number - 1) * kRecordSize, kRecordSize);
            int writer = 0, seq = 0;
            mixturesFinishedByTheJournal += !readTag(inPlace.constData(), kRecordSize, &writer, &seq);
            // The next program to open the archive may be killed while it finishes the overwrite.
            const int reopened = runKilledAt(1 + long(sequence.below(kReplaySteps)),
                                             [&] { TArchivio(archivePath(), kRecordSize).count(); });
            ASSERT_TRUE(reopened == 0 || killed(reopened));
        }

        TArchivio archive(archivePath(), kRecordSize);
        const int count = archive.count();
        ASSERT_TRUE(count == int(tags.size()) || (!overwrite && count == int(tags.size()) + 1)) << count;
        if (!killed(status)) {
            EXPECT_TRUE(overwrite ? archive.read(number) == record : count == int(tags.size()) + 1);
        }
        archive.scan([&](int k, const char *bytes) {
            Tag found;
            if (!readTag(bytes, kRecordSize, &found.first, &found.second)) {
                ADD_FAILURE() << "record " << k << " is a mixture";
                return false;
            }
            const bool isNew = found == fresh && ((overwrite && k == number) || k == int(tags.size()) + 1);
            EXPECT_TRUE(isNew || (k <= int(tags.size()) && found == tags[k - 1])) << "record " << k;
            return true;
        });
        if (overwrite && archive.read(number) == record)
            tags[number - 1] = fresh;
        if (count > int(tags.size()))
            tags.push_back(fresh);
        archive.close();
        EXPECT_FALSE(QFileInfo::exists(ArchiveJournal::pathFor(archivePath())));
        if (HasFailure())
            return;
    }
    // The kills did land inside records, and the journal mended what they left.
    EXPECT_GT(killedOverwrites, kRounds / 4);
    EXPECT_GT(mixturesFinishedByTheJournal, 0);
}

// A recipe stored with its allergens, killed at any step: each recipe shows the declaration it had
// or the one being stored with it, never another recipe's, and a recipe appended without its
// declaration shows none.
TEST_F(KillTableTest, AllergenDeclarationsAreOldOrNewAndNeverAnotherRecipesAfterKillsWhileStoring)
{
    constexpr int kStartRecipes = 12;
    constexpr int kAllergenRounds = 80;
    const QString recipes = m_dir.filePath(QStringLiteral("Ricettario.pro"));
    const auto declarationFor = [](int round) {
        return AllergenDeclaration::of(Allergens::numbersOf(quint16(round * 37 % (1 << kAllergenCount))),
                                       QStringLiteral("giro %1").arg(round));
    };
    const auto store = [&](const QString &folder, int current, const QByteArray &recipe, int round) {
        TArchivio archive(QDir(folder).filePath(QStringLiteral("Ricettario.pro")), kRecordSize);
        AllergenArchive::storeRecipe(archive, folder, current, recipe, declarationFor(round));
        archive.close();
    };
    long steps = 0;
    {
        QTemporaryDir scratch;
        writeWholeFile(scratch.filePath(QStringLiteral("Ricettario.pro")), taggedRecords(kRecordSize, 3));
        store(scratch.path(), 0, taggedRecord(kRecordSize, 9, 9), 1);
        IoShim::killAtStep(scratch.path(), 0, kChunk);
        store(scratch.path(), 2, taggedRecord(kRecordSize, 9, 10), 2);
        steps = IoShim::steps();
        IoShim::off();
    }
    ASSERT_GT(steps, 12) << "two journals, two records in chunks and their flushes";

    writeWholeFile(recipes, taggedRecords(kRecordSize, kStartRecipes));
    std::vector<AllergenDeclaration> expected(kStartRecipes, AllergenDeclaration::notDeclared());
    Sequence sequence;
    int killedBetween = 0;
    for (int round = 1; round <= kAllergenRounds; ++round) {
        const bool overwrite = sequence.below(3) < 2;
        const int target =
            overwrite ? 1 + int(sequence.below(std::uint32_t(expected.size()))) : int(expected.size()) + 1;
        const long nth = 1 + long(sequence.below(std::uint32_t(steps + 1)));
        SCOPED_TRACE("round " + std::to_string(round) + ", recipe " + std::to_string(target) + ", kill at step "
                     + std::to_string(nth));
        const int status = runKilledAt(
            nth, [&] { store(m_dir.path(), overwrite ? target : 0, taggedRecord(kRecordSize, 1, round), round); });
        ASSERT_TRUE(status == 0 || killed(status)) << "the storing process broke: " << status;

        TArchivio archive(recipes, kRecordSize);
        const AllergenArchive::Reader reader(m_dir.path());
        const int count = archive.count();
        ASSERT_TRUE(count == int(expected.size()) || (!overwrite && count == int(expected.size()) + 1)) << count;
        if (count > int(expected.size()))
            expected.push_back(AllergenDeclaration::notDeclared());
        for (int k = 1; k <= count; ++k) {
            const AllergenDeclaration found = reader.declaration(k, archive.read(k));
            if (k == target) {
                EXPECT_TRUE(found == expected[k - 1] || found == declarationFor(round)) << found.note().toStdString();
                if (!killed(status)) {
                    EXPECT_EQ(found, declarationFor(round));
                }
                killedBetween +=
                    found == declarationFor(round) && archive.read(k) != taggedRecord(kRecordSize, 1, round);
                expected[k - 1] = found;
            } else {
                EXPECT_EQ(found, expected[k - 1]) << "recipe " << k << " shows " << found.note().toStdString();
            }
        }
        if (HasFailure())
            return;
    }
    // Some kills landed between the two files, the new declaration holding for the old recipe.
    EXPECT_GT(killedBetween, 0);
}

// A customer erased as the workspace erases one (the record, then its attached files, then the data
// kept beside it), killed at every step in turn: the record is the old one whole or the empty one,
// every other record stays byte for byte, and while the old record is there so are its file and the
// data beside it.
TEST_F(KillTableTest, AnErasedRecordIsTheOldOneWholeOrTheEmptyOneAfterAKillAtEveryStep)
{
    const RecordLayout &layout = customerLayout();
    const int size = layout.size();
    const QString customers = m_dir.filePath(kCustomerArchiveName);
    const QString beside = m_dir.filePath(QStringLiteral("Accanto.pro"));
    const QString attached = QDir(Attachments::folderPath(m_dir.path())).filePath(QStringLiteral("ci.pdf"));
    const QByteArray filler(16, '-');
    QByteArray start;
    for (int k = 1; k <= 4; ++k) {
        Record record(layout);
        record.setText(u"Ditta", QStringLiteral("Cliente %1").arg(k));
        record.setText(u"Note", QString(900, QChar(u'a' + k)));
        if (k == 2)
            record.setText(u"File01", QStringLiteral("ci.pdf"));
        start += record.bytes();
    }
    const QByteArray besideStart = QByteArray(16, '1') + QByteArray(16, '2') + QByteArray(16, '3');
    const auto prepare = [&] {
        writeWholeFile(customers, start);
        writeWholeFile(beside, besideStart);
        QDir().mkpath(QFileInfo(attached).absolutePath());
        writeWholeFile(attached, "documento");
    };
    const auto erase = [&] {
        const Record erased = RecordErasure::erase(customers, layout, 2);
        RecordErasure::removeAttachedFiles(m_dir.path(), RecordErasure::attachedFiles(erased), {{customers, &layout}});
        RecordErasure::eraseBeside(beside, 2, filler);
    };
    prepare();
    IoShim::killAtStep(m_dir.path(), 0, kChunk);
    erase();
    const long steps = IoShim::steps();
    IoShim::off();
    ASSERT_GT(steps, 8) << "an overwrite is journal, flushes and record in chunks";

    int oldOnes = 0;
    int emptyOnes = 0;
    for (long nth = 1; nth <= steps + 1; ++nth) {
        SCOPED_TRACE("kill at step " + std::to_string(nth));
        prepare();
        const int status = runKilledAt(nth, erase);
        ASSERT_TRUE(status == 0 || killed(status)) << "the erasing process broke: " << status;

        TArchivio archive(customers, size); // finishes the journal, as the next start does
        ASSERT_EQ(archive.count(), 4);
        for (int k : {1, 3, 4})
            EXPECT_EQ(archive.read(k), start.mid(qint64(k - 1) * size, size)) << "record " << k;
        const QByteArray second = archive.read(2);
        archive.close();
        const bool old = second == start.mid(size, size);
        ASSERT_TRUE(old || second == Record(layout).bytes()) << "record 2 is a mixture";
        if (old) {
            EXPECT_TRUE(QFileInfo::exists(attached));
            EXPECT_EQ(readWholeFile(beside), besideStart);
        }
        if (!killed(status)) {
            EXPECT_FALSE(old);
            EXPECT_FALSE(QFileInfo::exists(attached));
            EXPECT_EQ(readWholeFile(beside), besideStart.left(16) + filler + besideStart.mid(32));
        }
        oldOnes += old;
        emptyOnes += !old;
        ASSERT_FALSE(HasFailure());
    }
    EXPECT_GT(oldOnes, 1);
    EXPECT_GT(emptyOnes, 1);
}

// Kills `overwrite` at one step after another, each time on a fresh copy of `start`, until a kill
// leaves a journal at one of `journals`; returns which one, or -1 when none did.
int killLeavingAJournal(KillTableTest &test, const QString &archive, const QByteArray &start,
                        const std::function<void()> &overwrite, const QStringList &journals)
{
    for (long nth = 1; nth < 64; ++nth) {
        writeWholeFile(archive, start);
        for (const QString &journal : journals)
            QFile::remove(journal);
        if (!killed(test.runKilledAt(nth, overwrite)))
            return -1;
        for (int j = 0; j < journals.size(); ++j) {
            if (QFileInfo::exists(journals[j]))
                return j;
        }
    }
    return -1;
}

// Two workstations, each with a program folder whose archive is a link to one shared file. The one
// killed while overwriting leaves its journal where the other one finds it, so that the other one
// finishes or refuses it before storing; the killed one, started again, never writes its old
// record over the one stored since.
TEST_F(KillTableTest, AJournalLeftThroughALinkIsFoundByEveryWorkstation)
{
    QDir root(m_dir.path());
    for (const char *folder : {"condivisa", "postazioneA", "postazioneB"})
        ASSERT_TRUE(root.mkdir(QString::fromLatin1(folder)));
    const QString shared = root.filePath(QStringLiteral("condivisa/Clienti.pro"));
    const QString atA = root.filePath(QStringLiteral("postazioneA/Clienti.pro"));
    const QString atB = root.filePath(QStringLiteral("postazioneB/Clienti.pro"));
    writeWholeFile(shared, taggedRecords(kRecordSize, 3));
    ASSERT_TRUE(QFile::link(shared, atA));
    ASSERT_TRUE(QFile::link(shared, atB));

    const int left = killLeavingAJournal(*this, shared, taggedRecords(kRecordSize, 3),
                                         [&] { TArchivio(atA, kRecordSize).write(2, taggedRecord(kRecordSize, 1, 2)); },
                                         {ArchiveJournal::pathFor(shared), ArchiveJournal::pathFor(atA)});
    ASSERT_NE(left, -1) << "no kill left a journal";
    EXPECT_EQ(left, 0) << "the journal lies beside workstation A's link, where B never looks";

    const QByteArray fromB = taggedRecord(kRecordSize, 2, 2);
    {
        TArchivio archive(atB, kRecordSize);
        archive.write(2, fromB);
        archive.close();
    }
    EXPECT_EQ(TArchivio(atA, kRecordSize).read(2), fromB);
    EXPECT_EQ(TArchivio(atB, kRecordSize).read(2), fromB);
    EXPECT_FALSE(QFileInfo::exists(ArchiveJournal::pathFor(shared)));
    EXPECT_FALSE(QFileInfo::exists(ArchiveJournal::pathFor(atA)));
}

// After a killed overwrite the user puts an older copy of the archive back: the copy stays as it is,
// and the user is told once that the interrupted save could not be completed.
TEST_F(KillTableTest, AJournalIsNotWrittenIntoAnOlderCopyPutBackMeanwhile)
{
    const int left =
        killLeavingAJournal(*this, archivePath(), taggedRecords(kRecordSize, 3),
                            [&] { TArchivio(archivePath(), kRecordSize).write(2, taggedRecord(kRecordSize, 1, 2)); },
                            {ArchiveJournal::pathFor(archivePath())});
    ASSERT_EQ(left, 0) << "no kill left a journal";
    const QByteArray olderCopy = taggedRecord(kRecordSize, 5, 1) + taggedRecord(kRecordSize, 5, 2);
    {
        QFile archive(archivePath()); // copied over in place, as a file manager does
        ASSERT_TRUE(archive.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(archive.write(olderCopy), olderCopy.size());
    }
    QStringList reports;
    TArchivio::setInterruptedSaveReport(
        [&reports](const QString &archive, int number) { reports << archive + u'#' + QString::number(number); });
    for (int open = 0; open < 2; ++open)
        EXPECT_EQ(TArchivio(archivePath(), kRecordSize).count(), 2);
    TArchivio::setInterruptedSaveReport({});
    EXPECT_EQ(readWholeFile(archivePath()), olderCopy);
    EXPECT_EQ(reports, QStringList{archivePath() + QStringLiteral("#2")});
    EXPECT_FALSE(QFileInfo::exists(ArchiveJournal::pathFor(archivePath())));
}

// Rows of the recipe sheet enough for a few chunks of the file, without an archive behind them.
class RecipeRows final : public SheetRows
{
public:
    int count() const override { return 40; }
    void forEach(const RowVisitor &visit) const override
    {
        const QStringList cells(13, QStringLiteral("Risotto alla milanese con zafferano"));
        for (int row = 0; row < count() && visit(cells); ++row) {}
    }
};

struct KilledWriter {
    const char *what;
    std::function<void(const QString &folder)> write;
};

const KilledWriter kKilledWriters[] = {
    {"spreadsheet, HTML table",
     [](const QString &folder) {
         SheetExport::writeXls(sheetDescription(SheetKind::Recipes), RecipeRows(), folder + u"/Ricettario.xls");
     }},
    {"spreadsheet, workbook",
     [](const QString &folder) {
         SheetExport::writeXlsx(sheetDescription(SheetKind::Recipes), RecipeRows(), folder + u"/Ricettario.xlsx");
     }},
    {"overwrite through the journal",
     [](const QString &folder) {
         TArchivio(folder + u"/Clienti.pro", kRecordSize).write(2, taggedRecord(kRecordSize, 1, 2));
     }},
};

// A writer killed at every step of its work: whatever it leaves in the folder is hidden (but the
// journal, which the next open finishes), and what it leaves goes at the next start, the files the
// folder held before staying as they were.
TEST_F(KillTableTest, WritersKilledAtEveryStepLeaveNothingThatTheNextStartKeeps)
{
    writeWholeFile(archivePath(), taggedRecords(kRecordSize, 3));
    for (const KilledWriter &writer : kKilledWriters) {
        IoShim::killAtStep(m_dir.path(), 0, kChunk);
        writer.write(m_dir.path());
        const long steps = IoShim::steps();
        IoShim::off();
        const QStringList written = QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden);
        for (long nth = 1; nth <= steps; ++nth) {
            SCOPED_TRACE(std::string(writer.what) + ", kill at step " + std::to_string(nth));
            ASSERT_TRUE(killed(runKilledAt(nth, [&] { writer.write(m_dir.path()); })));
            for (const QString &name : QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden)) {
                const bool journal = name == QFileInfo(ArchiveJournal::pathFor(archivePath())).fileName();
                EXPECT_TRUE(written.contains(name) || name.startsWith(u'.') || journal)
                    << name.toStdString() << " in sight";
            }
            AtomicFile::removeAbandoned(m_dir.path());
            TArchivio(archivePath(), kRecordSize).close(); // finishes the journal, as the next start does
            EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden), written);
        }
        ASSERT_FALSE(HasFailure());
    }
}

QStringList issuerVersion(int version)
{
    QStringList values;
    for (std::size_t i = 0; i < QuoteSettings::issuerFields().size(); ++i)
        values << QStringLiteral("Versione %1 del valore %2").arg(version).arg(i);
    return values;
}

// Every step of one replacement in turn: old or new, never neither.
TEST_F(KillTableTest, TheSettingsFileIsOldOrNewAfterAKillAtEveryStep)
{
    const QuoteSettings settings(m_dir.path());
    settings.writeIssuer(issuerVersion(0));
    IoShim::killAtStep(m_dir.path(), 0, 16);
    settings.writeIssuer(issuerVersion(1));
    const long steps = IoShim::steps();
    IoShim::off();
    ASSERT_GT(steps, 5);

    int current = 1;
    for (long nth = 1; nth <= steps + 1; ++nth) {
        SCOPED_TRACE("kill at step " + std::to_string(nth));
        const int status = runInChild([&] {
            IoShim::killAtStep(m_dir.path(), nth, 16);
            settings.writeIssuer(issuerVersion(current + 1));
            return 0;
        });
        ASSERT_TRUE(status == 0 || killed(status));
        const QStringList found = settings.readIssuer();
        ASSERT_TRUE(found == issuerVersion(current) || found == issuerVersion(current + 1))
            << found.join(u'|').toStdString();
        if (!killed(status)) {
            EXPECT_EQ(found, issuerVersion(current + 1));
        }
        if (found == issuerVersion(current + 1))
            ++current;
    }
}

TEST_F(KillTableTest, ThePasswordStoreKeepsTheOldOrTheNewPasswordAfterAKillAtEveryStep)
{
    writeWholeFile(m_dir.filePath(QStringLiteral("unins000.dll")), PasswordStore::initialStoreContents().toLatin1());
    const auto password = [](int version) {
        return version == 0 ? QStringLiteral("CHIAVEINIZIALE") : QStringLiteral("PAROLA%1").arg(version);
    };
    IoShim::killAtStep(m_dir.path(), 0, 4);
    ASSERT_EQ(PasswordStore(m_dir.path()).change(password(0), password(1), password(1)),
              PasswordStore::ChangeResult::Changed);
    const long steps = IoShim::steps();
    IoShim::off();

    int current = 1;
    for (long nth = 1; nth <= steps + 1; ++nth) {
        SCOPED_TRACE("kill at step " + std::to_string(nth));
        const int status = runInChild([&] {
            IoShim::killAtStep(m_dir.path(), nth, 4);
            PasswordStore(m_dir.path()).change(password(current), password(current + 1), password(current + 1));
            return 0;
        });
        ASSERT_TRUE(status == 0 || killed(status));
        const PasswordStore store(m_dir.path());
        const bool oldWorks = store.check(password(current)) == PasswordStore::LoginResult::Accepted;
        const bool newWorks = store.check(password(current + 1)) == PasswordStore::LoginResult::Accepted;
        ASSERT_NE(oldWorks, newWorks);
        if (!killed(status)) {
            EXPECT_TRUE(newWorks);
        }
        current += newWorks;
    }
}

} // namespace
