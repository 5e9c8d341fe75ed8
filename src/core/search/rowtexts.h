#pragma once

#include "core/search/archivesearch.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

class TArchivio;
namespace AllergenArchive {
class Reader;
}

// Makes the texts of a list's rows from their records, as the rows are shown, printed or searched:
// a list keeps record numbers, never texts, so that it takes the same memory whatever the records hold.
class RowTexts final
{
public:
    RowTexts() = default; // no archive: every text is empty
    explicit RowTexts(const SearchRequest &request);

    bool addsAllergenMarks() const { return m_allergenMarks; }

    // Reads records one after the other with the archive open, from its making until it goes out of
    // scope. A record the archive no longer holds, or an archive that cannot be read, gives an empty
    // text: a list open while another program cuts the file short shows blank rows and never fails.
    class Reader final
    {
    public:
        explicit Reader(const RowTexts &texts);
        ~Reader();
        Reader(const Reader &) = delete;
        Reader &operator=(const Reader &) = delete;

        QString text(int number);

    private:
        friend class RowTexts;
        std::optional<QByteArray> record(int number);

        const RowTexts &m_texts;
        std::unique_ptr<TArchivio> m_archive;
        std::unique_ptr<AllergenArchive::Reader> m_allergens;
    };

    // How sortRows tells apart rows of these texts whose keys tie. A few records are read one by one,
    // many in one pass over the archive in blocks.
    ArchiveSearch::SortTies ties() const;

    // The first of `rows` from `start` on, round the list, whose text holds `wanted` (lower-cased);
    // -1 when none does. The rows just after `start` are read one by one; when none of them holds it,
    // the archive is read once in file order, so that a word no row holds costs one pass over the
    // file instead of a read for every row.
    int firstHolding(const ResultRows &rows, int start, const QString &wanted) const;

private:
    // The row of record `number` stored as `bytes`, followed by the allergens its recipe declares
    // when `allergens` is given.
    QString textOf(int number, const QByteArray &bytes, const AllergenArchive::Reader *allergens) const;
    void readTexts(const QList<int> &numbers, const ArchiveSearch::TextFound &found) const;

    QString m_archivePath;
    const RecordLayout *m_layout = nullptr;
    std::shared_ptr<const RowBuilder> m_builder;
    bool m_allergenMarks = false;
};
