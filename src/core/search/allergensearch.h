#pragma once

#include "core/recipes/allergens.h"
#include "core/search/archivesearch.h"

#include <functional>

// The recipe search with the allergens declared in "Allergeni.pro" beside the recipe archive: each
// row is followed by what its recipe declares, and "Senza:" keeps only the recipes declared free of
// every allergen asked (a recipe not declared never is).
namespace AllergenSearch {

// The words a row ends with: "  Allergeni: 1, 3, 7", "  Allergeni: nessuno", "  Allergeni non indicati".
QString rowMark(const AllergenDeclaration &declaration);

// As ArchiveSearch::run, for the recipe archive, keeping the recipes declared free of every
// allergen in `freeOf` (0: all of them). Each matching recipe is read whole, since its declaration
// holds only for the bytes it was stored with; the scan runs on one thread. Throws ArchiveError.
ResultRows run(const SearchRequest &request, quint16 freeOf, const std::function<bool()> &cancelled = {});

} // namespace AllergenSearch
