#pragma once

#include "core/menus/menurecord.h"
#include "core/records/fieldmeaning.h"

// The meaning and the captions of each field of a menu, in record order. The dishes are numbered
// families of ten; a reader that names one dish adds its number to the family's caption.
// clang-format off
inline constexpr FieldMeaning kMenuMeanings[] = {
    {"Titolo", ValueKind::Text, "the menu's title, printed at its top", "Titolo menu"},
    {"Stagione", ValueKind::Text, "the season or occasion the menu is for", "Stagione"},
    {"Coperto", ValueKind::Amount, "the cover charge, as typed", "Coperto"},
    {"Avvertenze", ValueKind::Text, "a warning kept with the menu, not printed", "Avvertenze"},
    {"Nome", ValueKind::Text, "the name of each dish", "Nome pietanza"},
    {"Descrizione", ValueKind::Text, "the line printed under each dish", "Descrizione pietanza"},
    {"Prezzo", ValueKind::Amount, "the price of each dish, as typed", "Prezzo"},
    {"Allergeni", ValueKind::Text, "the allergen note printed at the foot", "Indicazioni su allergeni"},
    {"Note", ValueKind::Text, "the note printed at the foot", "Note a piè pagina"},
    {"Segnalato", ValueKind::Flag, "marked by the user for the list of marked menus", "Segnalato"},
};
// clang-format on

static_assert(FieldMeanings::namesOnlyLayoutFields(kMenuMeanings, kMenuFields));
static_assert(FieldMeanings::meansEveryLayoutField(kMenuMeanings, kMenuFields));

// The entry of one of the menu's fields ("Nome", or a numbered field by its family).
inline const FieldMeaning &menuMeaning(QAnyStringView field)
{
    return FieldMeanings::of(kMenuMeanings, field);
}
