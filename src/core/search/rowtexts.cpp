#include "core/search/rowtexts.h"

#include "core/recipes/allergenarchive.h"
#include "core/records/archive.h"
#include "core/search/allergensearch.h"

#include <QFileInfo>

#include <algorithm>
#include <vector>

RowTexts::RowTexts(const SearchRequest &request)
    : m_archivePath(request.archivePath)
    , m_layout(request.layout)
    , m_builder(std::make_shared<RowBuilder>(*request.layout, request.row))
    , m_allergenMarks(request.allergenMarks)
{
}

namespace {

// Fewer records than one in this many of the archive are read one by one; more, in one pass.
constexpr int kOnePassShare = 16;
// Trova reads this many rows after the current one by one before it reads the whole archive.
constexpr int kNearRows = 512;

} // namespace

ArchiveSearch::SortTies RowTexts::ties() const
{
    const RowTexts texts = *this;
    return {
        [texts](const QList<int> &numbers, const ArchiveSearch::TextFound &found) { texts.readTexts(numbers, found); },
        !m_allergenMarks};
}

QString RowTexts::textOf(int number, const QByteArray &bytes, const AllergenArchive::Reader *allergens) const
{
    QString text = m_builder->build(bytes.constData());
    if (allergens) {
        try {
            text += AllergenSearch::rowMark(allergens->declaration(number, bytes));
        } catch (const ArchiveError &) {
            // The record's own text still shows.
        }
    }
    return text;
}

void RowTexts::readTexts(const QList<int> &numbers, const ArchiveSearch::TextFound &found) const
{
    if (numbers.isEmpty())
        return;
    Reader reader(*this);
    qsizetype next = 0;
    bool stopped = false;
    if (reader.m_archive && numbers.size() * kOnePassShare >= reader.m_archive->count()) {
        const int size = m_layout->size();
        try {
            reader.m_archive->scan([&](int number, const char *bytes) {
                if (number < numbers[next])
                    return true;
                const QByteArray record = QByteArray::fromRawData(bytes, size);
                stopped = !found(next, textOf(number, record, reader.m_allergens.get()));
                return !stopped && ++next < numbers.size();
            });
        } catch (const ArchiveError &) {
            // What is left is read one by one below, and comes out empty.
        }
    }
    for (; !stopped && next < numbers.size(); ++next)
        stopped = !found(next, reader.text(numbers[next]));
}

int RowTexts::firstHolding(const ResultRows &rows, int start, const QString &wanted) const
{
    const int count = static_cast<int>(rows.size());
    const int near = std::min(count, kNearRows);
    Reader reader(*this);
    for (int step = 0; step < near; ++step) {
        const int row = (start + step) % count;
        if (reader.text(rows[row].number).contains(wanted, Qt::CaseInsensitive))
            return row;
    }
    if (near == count || !reader.m_archive)
        return -1;
    int highest = 0;
    for (const ResultRow &row : rows)
        highest = std::max(highest, row.number);
    std::vector<int> placeOf(static_cast<std::size_t>(highest) + 1, -1);
    for (int row = 0; row < count; ++row)
        placeOf[static_cast<std::size_t>(rows[row].number)] = row;
    const int size = m_layout->size();
    int best = -1;
    int bestDistance = count;
    try {
        reader.m_archive->scan([&](int number, const char *bytes) {
            if (number > highest)
                return false;
            const int place = placeOf[static_cast<std::size_t>(number)];
            const int distance = (place - start + count) % count;
            // Rows not listed, already read, or further than one found are passed over unread.
            if (place < 0 || distance < near || distance >= bestDistance)
                return true;
            const QByteArray record = QByteArray::fromRawData(bytes, size);
            if (textOf(number, record, reader.m_allergens.get()).contains(wanted, Qt::CaseInsensitive)) {
                best = place;
                bestDistance = distance;
            }
            return true;
        });
    } catch (const ArchiveError &) {
        // What was read before the failure still counts.
    }
    return best;
}

RowTexts::Reader::Reader(const RowTexts &texts)
    : m_texts(texts)
{
    if (!texts.m_layout)
        return;
    try {
        m_archive = std::make_unique<TArchivio>(texts.m_archivePath, texts.m_layout->size());
        if (texts.m_allergenMarks)
            m_allergens = std::make_unique<AllergenArchive::Reader>(QFileInfo(texts.m_archivePath).absolutePath());
    } catch (const ArchiveError &) {
        m_archive.reset(); // every text stays empty
    }
}

RowTexts::Reader::~Reader()
{
    // Only read from: nothing was written that a failed close could lose.
    try {
        if (m_allergens)
            m_allergens->close();
        if (m_archive)
            m_archive->close();
    } catch (const ArchiveError &) {
    }
}

std::optional<QByteArray> RowTexts::Reader::record(int number)
{
    if (!m_archive)
        return std::nullopt;
    try {
        return m_archive->read(number);
    } catch (const ArchiveError &) {
        return std::nullopt;
    }
}

QString RowTexts::Reader::text(int number)
{
    const std::optional<QByteArray> bytes = record(number);
    return bytes ? m_texts.textOf(number, *bytes, m_allergens.get()) : QString();
}
