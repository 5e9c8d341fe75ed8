/*
 * Runs the recipe search on one thread, appending to each listed row the allergen mark of its
 * recipe's declaration. A record is listed when the filter matches, it is not empty and, with
 * freeOf set, its declaration rules out those allergens; sorting uses a copy of the request with
 * allergenMarks set.
 */
#include "core/search/allergensearch.h"

#include "core/recipes/allergenarchive.h"
#include "core/records/archive.h"
#include "core/search/recordfilter.h"
#include "core/search/rowtexts.h"

#include <QFileInfo>

namespace {

// Sets the mark off from the row's last column.
const QString kMarkGap = QStringLiteral("  ");

} // namespace

namespace AllergenSearch {

QString rowMark(const AllergenDeclaration &declaration)
{
    // Undeclared is tested first, so an undeclared recipe never reads as "nessuno".
    if (!declaration.declared())
        return kMarkGap + Allergens::kNotDeclared;
    if (declaration.numbers().isEmpty())
        return kMarkGap + QStringLiteral("Allergeni: nessuno");
    return kMarkGap + QStringLiteral("Allergeni: ") + declaration.numbersText();
}

ResultRows run(const SearchRequest &request, quint16 freeOf, const std::function<bool()> &cancelled)
{
    const RecordFilter filter(*request.layout, request.filters, request.requiredFlag);
    const RowBuilder builder(*request.layout, request.row);
    const int size = request.layout->size();
    TArchivio archive(request.archivePath, size);
    const AllergenArchive::Reader allergens(QFileInfo(request.archivePath).absolutePath());
    ResultRows rows;
    bool stopped = false;
    archive.scan([&](int number, const char *bytes) {
        // A stop also skips the sort below, leaving the rows in file order.
        if (cancelled && cancelled()) {
            stopped = true;
            return false;
        }
        if (!filter.matches(bytes) || isEmptyRecord(*request.layout, bytes))
            return true;
        // Borrows the scan buffer without a copy; the declaration is checked against the whole
        // record.
        const AllergenDeclaration declaration = allergens.declaration(number, QByteArray::fromRawData(bytes, size));
        if (freeOf != 0 && !declaration.declaredFreeOf(freeOf))
            return true;
        const QString built = builder.build(bytes);
        // The check comes from the row text without the mark.
        rows.append(ResultRow::listed(number, QString(built + rowMark(declaration)), built));
        return true;
    });
    archive.close();
    if (request.sorted && !stopped) {
        SearchRequest marked = request;
        marked.allergenMarks = true;
        ArchiveSearch::sortRows(rows, RowTexts(marked).ties(), cancelled);
    }
    return rows;
}

} // namespace AllergenSearch
