#pragma once

#include "core/records/recordlayout.h"
#include "core/search/recordfilter.h"
#include "core/search/rowformat.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <array>
#include <functional>
#include <optional>

// One row of a result list. A list of millions of records keeps no row texts, only what this holds
// of each: the number of the record the row shows, and what orders the row and recognises it at a
// pick without its text. The text is made from the record when the row is shown (RowTexts).
struct ResultRow {
    static constexpr int kKeyLength = 12;
    using Key = std::array<char16_t, kKeyLength>;

    int number = 0;
    int length = 0;    // characters of the row's text when it was listed
    quint64 check = 0; // a hash of the text the record gave, to see at a pick that it gives it still
    Key key{};         // characters of the text, a to z as A to Z, 0 past its end: the row's order

    // The row of record `number` showing `shown`, which is `recordText` followed by whatever the
    // record alone does not tell (the allergens a recipe declares).
    static ResultRow listed(int number, QStringView shown, QStringView recordText);
    static ResultRow listed(int number, QStringView text) { return listed(number, text, text); }
    // The hash `check` holds for a record's text.
    static quint64 checkOf(QStringView recordText);
};
using ResultRows = QList<ResultRow>;

// What a search window or a list asks of an archive.
struct SearchRequest {
    QString archivePath;
    const RecordLayout *layout = nullptr;
    QList<FilterText> filters;
    QString requiredFlag; // lists: only the records whose flag field holds "Sì"
    RowFormat row;
    bool sorted = true;
    bool allergenMarks = false; // recipe rows end with the allergens each recipe declares
};

namespace ArchiveSearch {

// Scans the archive once and returns the rows of the matching records in file order, sorted when
// asked. A large archive is scanned in parts side by side, one thread a part. A missing archive is
// created empty. Throws ArchiveError when the archive can be neither opened nor created, or cannot
// be read. `cancelled` is asked between records, from any of the threads; once it answers true the
// scan stops and what was found so far is returned unsorted. `parts` other than 0 sets how many
// parts a scan that reads fields only is cut into, whatever the size of the archive.
ResultRows run(const SearchRequest &request, const std::function<bool()> &cancelled = {}, int parts = 0);

// How sortRows reads the texts of rows whose keys tie: the texts of the records `numbers` (ascending)
// as they are now, each handed to `found` with its index in `numbers`; a record gone gives an empty
// text. Reading stops early when `found` answers false.
using TextFound = std::function<bool(qsizetype index, const QString &text)>;
using ReadTexts = std::function<void(const QList<int> &numbers, const TextFound &found)>;
struct SortTies {
    ReadTexts readTexts;
    // Rows whose text hashes and lengths agree hold the same text: true unless a row shows more than
    // its record's text.
    bool checksTellTexts = true;
};

// Ascending, the letters a to z counting as A to Z; equal rows keep their file order. Rows whose keys
// tie are told apart by the next stretches of their texts, read through `ties` for those rows only,
// all the ties of a round in one pass in file order; `cancelled` stops that, leaving the order
// unfinished.
void sortRows(ResultRows &rows, const SortTies &ties, const std::function<bool()> &cancelled = {});

// Reads record `row.number` whole, for a pick. Empty when the archive no longer holds that record,
// or when the record no longer gives the row (another program changed it meanwhile). A missing
// archive is created empty; an archive that cannot be reached throws ArchiveError.
std::optional<Record> readPicked(const QString &archivePath, const RecordLayout &layout, const RowFormat &format,
                                 const ResultRow &row);

} // namespace ArchiveSearch
