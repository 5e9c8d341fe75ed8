#pragma once

#include "core/export/sheetrows.h"

// The recipe workbook (.xlsx) with the allergens after the recipe's own columns: "Allergeni" with
// the numbers the recipe declares, then one column per allergen holding Sì or No, so that a
// spreadsheet can filter on them. A recipe not declared says so in "Allergeni" and leaves the
// fourteen empty: it is never "No". The .xls table keeps its columns as they are.
namespace AllergenSheet {

// The recipe sheet's description with the fifteen columns added.
const SheetDescription &recipesWithAllergens();

// The records of the recipe archive, no more than `limit`, each with its allergen cells.
class Rows final : public ArchiveRows
{
public:
    Rows(const QString &archivePath, int limit);

protected:
    RowCompletion completion() const override;
};

} // namespace AllergenSheet
