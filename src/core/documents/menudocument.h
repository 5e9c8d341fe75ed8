#pragma once

#include "core/documents/templatetable.h"

// The menu as a decorated A4 page for the guests' tables: the title, up to ten dishes with name,
// description and price, the cover charge, the allergen note and a footer note, inside a frame of
// leafy ornaments. Filled from the menu workspace as it stands.
namespace MenuDocument {

constexpr int kSlotCount = 10;

PageTemplate designedTemplate();
void fill(PageTemplate &page, const ControlText &workspace);

} // namespace MenuDocument
