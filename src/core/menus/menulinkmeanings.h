#pragma once

#include "core/menus/menulinks.h"
#include "core/records/fieldmeaning.h"

// The meaning of each field of a menu's dish links, in record order. No window shows them: they
// only lead each dish to its recipe.
// clang-format off
inline constexpr FieldMeaning kMenuLinkMeanings[] = {
    {"Menu", ValueKind::Text, "the number of the menu the record belongs to", nullptr},
    {"Ricetta", ValueKind::Text, "the number of the recipe each dish was imported from", nullptr},
    {"Piatto", ValueKind::Text, "the dish's name when it was imported, for which the link holds", nullptr},
};
// clang-format on

static_assert(FieldMeanings::namesOnlyLayoutFields(kMenuLinkMeanings, kMenuLinkFields));
static_assert(FieldMeanings::meansEveryLayoutField(kMenuLinkMeanings, kMenuLinkFields));
