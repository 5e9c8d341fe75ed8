// Several programs storing into one archive at the same moment, as two workstations sharing the
// program folder do: every append must land as its own whole record, and a reader must never see
// half of one.

#include "archivetesthelpers.h"

#include "core/recipes/allergenarchive.h"
#include "core/records/archive.h"
#include "core/records/filelock.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <functional>

#include <set>
#include <utility>
#include <vector>

using namespace ArchiveTesting;

namespace {

constexpr int kSize = 12718;
constexpr int kWriters = 4;
constexpr int kAppendsPerWriter = 500;
constexpr int kTotal = kWriters * kAppendsPerWriter;
// A reader stops once it has seen every record, or after this many passes if records went missing.
constexpr int kMaxReaderPasses = 100;

// Holds children back until all of them exist, so that they really run at the same time.
class StartingGate final
{
public:
    StartingGate() { m_ok = ::pipe(m_fds) == 0; }
    ~StartingGate()
    {
        open();
        ::close(m_fds[0]);
    }
    bool ok() const { return m_ok; }
    // In a child: blocks until the parent opens the gate.
    void wait()
    {
        ::close(m_fds[1]);
        char byte;
        while (::read(m_fds[0], &byte, 1) < 0 && errno == EINTR) {}
    }
    void open()
    {
        if (m_fds[1] >= 0)
            ::close(m_fds[1]);
        m_fds[1] = -1;
    }

private:
    int m_fds[2] = {-1, -1};
    bool m_ok = false;
};

// Half the records are stored one action each (open, append, close), as the workspaces do; the
// rest in one long action, which keeps the writers racing closely.
int appendRecords(const QString &path, int writer)
{
    int sequence = 1;
    for (; sequence <= kAppendsPerWriter / 2; ++sequence) {
        TArchivio archive(path, kSize);
        archive.append(taggedRecord(kSize, writer, sequence));
    }
    TArchivio archive(path, kSize);
    for (; sequence <= kAppendsPerWriter; ++sequence)
        archive.append(taggedRecord(kSize, writer, sequence));
    return 0;
}

// Exit codes: 0 fine, 1 a record read by scan was not whole, 2 the same by read.
int readWhileOthersWrite(const QString &path)
{
    for (int pass = 0; pass < kMaxReaderPasses; ++pass) {
        const TArchivio archive(path, kSize);
        bool whole = true;
        archive.scan([&](int, const char *record) {
            int writer = 0;
            int sequence = 0;
            whole = readTag(record, kSize, &writer, &sequence);
            return whole;
        });
        if (!whole)
            return 1;
        const int count = archive.count();
        if (count > 0) {
            int writer = 0;
            int sequence = 0;
            if (!readTag(archive.read(count).constData(), kSize, &writer, &sequence))
                return 2;
        }
        if (count >= kTotal)
            break;
    }
    return 0;
}

TEST(ArchiveConcurrencyTest, SimultaneousAppendsGiveDistinctWholeRecords)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("Ricettario.pro"));
    {
        TArchivio create(path, kSize);
    }

    StartingGate gate;
    ASSERT_TRUE(gate.ok());
    std::vector<int> children;
    for (int i = 0; i < kWriters + 2; ++i) {
        children.push_back(startChild([&] {
            gate.wait();
            return i < kWriters ? appendRecords(path, i + 1) : readWhileOthersWrite(path);
        }));
        ASSERT_GE(children.back(), 0);
    }
    gate.open();
    std::vector<int> outcomes;
    for (int pid : children)
        outcomes.push_back(waitForChild(pid));
    for (std::size_t i = 0; i < outcomes.size(); ++i)
        EXPECT_EQ(outcomes[i], 0) << (i < kWriters ? "writer " : "reader ") << i;

    ASSERT_EQ(QFileInfo(path).size(), qint64(kTotal) * kSize);
    const TArchivio archive(path, kSize);
    std::set<std::pair<int, int>> seen;
    std::vector<int> lastSequence(kWriters + 1, 0);
    archive.scan([&](int number, const char *record) {
        int writer = 0;
        int sequence = 0;
        EXPECT_TRUE(readTag(record, kSize, &writer, &sequence)) << "record " << number << " is a mixture";
        if (writer < 1 || writer > kWriters)
            return true;
        EXPECT_TRUE(seen.insert({writer, sequence}).second) << "record " << number << " stored twice";
        // One writer's records keep the order in which it stored them.
        EXPECT_GT(sequence, lastSequence[writer]) << "record " << number;
        lastSequence[writer] = sequence;
        return true;
    });
    EXPECT_EQ(seen.size(), std::size_t(kTotal));
}

// Workstations numbering their records alike (quote numbers): each number must be stored once,
// however closely they race, because looking and appending happen under one lock.
int storeNumbersOnce(const QString &path, int writer, int numbers)
{
    for (int number = 1; number <= numbers; ++number) {
        TArchivio archive(path, kSize);
        archive.appendUnless(taggedRecord(kSize, writer, number), [number](const char *stored) {
            int storedWriter = 0;
            int storedNumber = 0;
            return readTag(stored, kSize, &storedWriter, &storedNumber) && storedNumber == number;
        });
    }
    return 0;
}

TEST(ArchiveConcurrencyTest, AppendsThatMustNotClashStoreEachNumberOnce)
{
    constexpr int kNumbers = 60;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("2024.pre"));
    {
        TArchivio create(path, kSize);
    }
    StartingGate gate;
    ASSERT_TRUE(gate.ok());
    std::vector<int> children;
    for (int writer = 1; writer <= kWriters; ++writer) {
        children.push_back(startChild([&] {
            gate.wait();
            return storeNumbersOnce(path, writer, kNumbers);
        }));
        ASSERT_GE(children.back(), 0);
    }
    gate.open();
    for (int pid : children)
        EXPECT_EQ(waitForChild(pid), 0);

    const TArchivio archive(path, kSize);
    EXPECT_EQ(archive.count(), kNumbers);
    std::set<int> numbers;
    archive.scan([&](int record, const char *bytes) {
        int writer = 0;
        int number = 0;
        EXPECT_TRUE(readTag(bytes, kSize, &writer, &number)) << "record " << record;
        EXPECT_TRUE(numbers.insert(number).second) << "number " << number << " stored twice";
        return true;
    });
}

// The declaration that writer w stores with its sequence s: allergens and note both tell whose it is.
AllergenDeclaration declarationOf(int writer, int sequence)
{
    const int code = (writer * 131 + sequence * 17) % (1 << kAllergenCount);
    return AllergenDeclaration::of(Allergens::numbersOf(quint16(code)),
                                   QStringLiteral("%1/%2").arg(writer).arg(sequence));
}

// Workstations storing recipes with their allergens at once, some onto the same recipe: recipes
// are appended and overwritten at random, each with the declaration of its own bytes.
int storeRecipesWithAllergens(const QString &folder, int writer, int stores)
{
    const QString path = QDir(folder).filePath(QStringLiteral("Ricettario.pro"));
    std::uint32_t state = std::uint32_t(writer) * 2654435761u;
    for (int sequence = 1; sequence <= stores; ++sequence) {
        state = state * 1664525u + 1013904223u;
        TArchivio recipes(path, kSize);
        const int count = recipes.count();
        const int current = count > 0 && (state >> 8) % 3 != 0 ? 1 + int((state >> 12) % std::uint32_t(count)) : 0;
        AllergenArchive::storeRecipe(recipes, folder, current, taggedRecord(kSize, writer, sequence),
                                     declarationOf(writer, sequence));
        recipes.close();
    }
    return 0;
}

TEST(ArchiveConcurrencyTest, WorkstationsStoringRecipesNeverLeaveOneRecipesAllergensOnAnother)
{
    constexpr int kStores = 120;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    StartingGate gate;
    ASSERT_TRUE(gate.ok());
    std::vector<int> children;
    for (int writer = 1; writer <= kWriters; ++writer) {
        children.push_back(startChild([&] {
            gate.wait();
            return storeRecipesWithAllergens(dir.path(), writer, kStores);
        }));
        ASSERT_GE(children.back(), 0);
    }
    gate.open();
    for (int pid : children)
        EXPECT_EQ(waitForChild(pid), 0);

    TArchivio recipes(dir.filePath(QStringLiteral("Ricettario.pro")), kSize);
    const AllergenArchive::Reader allergens(dir.path());
    int declared = 0;
    recipes.scan([&](int number, const char *bytes) {
        int writer = 0;
        int sequence = 0;
        EXPECT_TRUE(readTag(bytes, kSize, &writer, &sequence)) << "recipe " << number << " is a mixture";
        const AllergenDeclaration found = allergens.declaration(number, QByteArray(bytes, kSize));
        if (found.declared()) {
            ++declared;
            EXPECT_EQ(found, declarationOf(writer, sequence)) << "recipe " << number;
        }
        return true;
    });
    // Only a recipe two workstations overwrote at once may have lost its declaration.
    EXPECT_GT(declared, recipes.count() / 2);
}

} // namespace

namespace {

// A waiter that keeps count, frees the lock at a chosen attempt or gives up at another.
class CountingWaiter final : public FileLock::Waiter
{
public:
    CountingWaiter(int freeAt, int giveUpAt, std::function<void()> free)
        : m_freeAt(freeAt)
        , m_giveUpAt(giveUpAt)
        , m_free(std::move(free))
    {
        FileLock::setWaiter(this);
    }
    ~CountingWaiter() override { FileLock::setWaiter(nullptr); }

    bool keepWaiting(int attempt) override
    {
        attempts = attempt;
        if (attempt == m_freeAt)
            m_free();
        return attempt != m_giveUpAt;
    }
    void finished() override { ++finishes; }

    int attempts = 0;
    int finishes = 0;

private:
    int m_freeAt;
    int m_giveUpAt;
    std::function<void()> m_free;
};

// Another workstation holding the archive, from a descriptor of its own.
class OtherHolder final
{
public:
    OtherHolder(const QString &path, int operation)
        : m_file(path)
    {
        m_file.open(QIODevice::ReadOnly);
        m_locked = ::flock(m_file.handle(), operation | LOCK_NB) == 0;
    }
    bool locked() const { return m_locked; }
    void release()
    {
        ::flock(m_file.handle(), LOCK_UN);
        m_locked = false;
    }

private:
    QFile m_file;
    bool m_locked = false;
};

} // namespace

// The thread that runs the windows asks its waiter between attempts instead of blocking: the waiter
// can see the lock freed, or give up, and the action then fails as an access failure.
TEST(ArchiveLockWait, ABusyLockIsWaitedForThroughTheThreadsWaiter)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Clienti.pro"));
    writeWholeFile(path, taggedRecords(kSize, 2));
    {
        OtherHolder other(path, LOCK_EX);
        ASSERT_TRUE(other.locked());
        TArchivio archive(path, kSize);
        CountingWaiter waiter(3, 0, [&other] { other.release(); });
        EXPECT_EQ(archive.read(2), taggedRecord(kSize, 0, 2));
        EXPECT_EQ(waiter.attempts, 3);
        EXPECT_EQ(waiter.finishes, 1);
    }
    {
        OtherHolder other(path, LOCK_SH); // a reader keeps a writer waiting, not another reader
        ASSERT_TRUE(other.locked());
        TArchivio archive(path, kSize);
        CountingWaiter waiter(0, 5, [] {});
        EXPECT_EQ(archive.count(), 2);
        EXPECT_EQ(waiter.attempts, 0);
        EXPECT_THROW(archive.write(1, taggedRecord(kSize, 3, 1)), ArchiveError);
        EXPECT_EQ(waiter.attempts, 5);
        EXPECT_EQ(waiter.finishes, 1);
    }
    EXPECT_EQ(readWholeFile(path), taggedRecords(kSize, 2));
}
