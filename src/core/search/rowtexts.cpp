#include "core/search/rowtexts.h"

#include "core/recipes/allergenarchive.h"
#include "core/records/archive.h"
#include "core/search/allergensearch.h"

#include <QFileInfo>

RowTexts::RowTexts(const SearchRequest &request)
    : m_archivePath(request.archivePath)
    , m_layout(request.layout)
    , m_builder(std::make_shared<RowBuilder>(*request.layout, request.row))
    , m_allergenMarks(request.allergenMarks)
{
}

ArchiveSearch::SortTies RowTexts::ties(Reader &reader) const
{
    return {[&reader](int number) { return reader.text(number); }, !m_allergenMarks};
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
    if (!bytes)
        return {};
    QString text = m_texts.m_builder->build(bytes->constData());
    if (m_allergens) {
        try {
            text += AllergenSearch::rowMark(m_allergens->declaration(number, *bytes));
        } catch (const ArchiveError &) {
            // The record's own text still shows.
        }
    }
    return text;
}
