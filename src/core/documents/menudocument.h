#pragma once

#include "core/documents/templatetable.h"
#include "core/recipes/allergens.h"
#include "core/records/recordlayout.h"

#include <QList>

// The menu as a decorated A4 page for the guests' tables: the title, up to ten dishes with name,
// description and price, the cover charge, the allergen note and a footer note, inside a frame of
// leafy ornaments. Filled from the menu workspace as it stands.
namespace MenuDocument {

constexpr int kSlotCount = 10;

PageTemplate designedTemplate();
void fill(PageTemplate &page, const Record &menu);

// After each dish, small in its box, what its recipe declares ("Allergeni: 1, 3, 7", "Nessun
// allergene", "Allergeni non indicati"); at the foot, above the allergen note, the legend of the
// allergens this page names. `declarations` holds one entry per slot; a slot without a dish prints
// nothing.
void fillAllergens(PageTemplate &page, const QList<AllergenDeclaration> &declarations);

// The legend of the allergens in `mask`, by name or by short name.
QString legendText(quint16 mask, bool shortNames);

} // namespace MenuDocument
