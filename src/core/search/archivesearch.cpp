#include "core/search/archivesearch.h"

#include "core/records/archive.h"
#include "core/search/searchtext.h"

#include <algorithm>

namespace ArchiveSearch {

ResultRows run(const SearchRequest &request, const std::function<bool()> &cancelled)
{
    const RecordFilter filter(*request.layout, request.filters, request.requiredFlag);
    const RowBuilder builder(*request.layout, request.row);
    ResultRows rows;
    bool stopped = false;
    TArchivio archive(request.archivePath, request.layout->size());
    archive.scan([&](int number, const char *record) {
        if (cancelled && cancelled()) {
            stopped = true;
            return false;
        }
        if (filter.matches(record))
            rows.append({builder.build(record), number});
        return true;
    });
    archive.close();
    if (request.sorted && !stopped)
        sortRows(rows);
    return rows;
}

void sortRows(ResultRows &rows)
{
    std::stable_sort(rows.begin(), rows.end(), [](const ResultRow &a, const ResultRow &b) {
        return SearchText::compareRows(a.text, b.text) < 0;
    });
}

std::optional<Record> readPicked(const QString &archivePath, const RecordLayout &layout, const RowFormat &format,
                                 const ResultRow &row)
{
    TArchivio archive(archivePath, layout.size());
    if (row.number < 1 || row.number > archive.count()) {
        archive.close();
        return std::nullopt;
    }
    Record record(layout, archive.read(row.number));
    archive.close();
    if (TextFields::trimmed(RowBuilder(layout, format).build(record)) != TextFields::trimmed(row.text))
        return std::nullopt;
    return record;
}

} // namespace ArchiveSearch
