#pragma once

#include "core/records/recordlayout.h"
#include "core/search/recordfilter.h"
#include "core/search/rowformat.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

// One row of a result list, with the number of the record it was built from.
struct ResultRow {
    QString text;
    int number = 0;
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
};

namespace ArchiveSearch {

// Scans the archive once and returns the rows of the matching records in file order, sorted when
// asked. A large archive is scanned in parts side by side, one thread a part. A missing archive is
// created empty. Throws ArchiveError when the archive can be neither opened nor created, or cannot
// be read. `cancelled` is asked between records, from any of the threads; once it answers true the
// scan stops and what was found so far is returned unsorted. `parts` other than 0 sets how many
// parts a scan that reads fields only is cut into, whatever the size of the archive.
ResultRows run(const SearchRequest &request, const std::function<bool()> &cancelled = {}, int parts = 0);

// Ascending, the letters a to z counting as A to Z; equal rows keep their file order.
void sortRows(ResultRows &rows);

// Reads record `row.number` whole, for a pick. Empty when the archive no longer holds that record,
// or when the record no longer gives the row (another program changed it meanwhile). A missing
// archive is created empty; an archive that cannot be reached throws ArchiveError.
std::optional<Record> readPicked(const QString &archivePath, const RecordLayout &layout, const RowFormat &format,
                                 const ResultRow &row);

} // namespace ArchiveSearch
