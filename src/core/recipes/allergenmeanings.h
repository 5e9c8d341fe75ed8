#pragma once

#include "core/recipes/allergenarchive.h"
#include "core/records/fieldmeaning.h"

// The meaning and the captions of each field of an allergen record, in record order. The allergen
// flags are a numbered family of fourteen; a reader that names one allergen takes its name from
// the table of the fourteen.
// clang-format off
inline constexpr FieldMeaning kAllergenMeanings[] = {
    {"Ricetta", ValueKind::Text, "the number of the recipe the record belongs to", nullptr},
    {"Impronta", ValueKind::Text, "the fingerprint of the recipe's bytes the declaration was stored with", nullptr},
    {"ImprontaPrecedente", ValueKind::Text, "the fingerprint of the recipe's bytes that storing replaced", nullptr},
    {"Allergene", ValueKind::Flag, "whether the recipe contains allergen n", "Allergeni"},
    {"Dichiarati", ValueKind::Flag, "whether the allergens were declared at all", "Allergeni dichiarati"},
    {"Nota", ValueKind::Text, "a free note such as traces the dish may contain", "Nota sugli allergeni"},
};
// clang-format on

static_assert(FieldMeanings::namesOnlyLayoutFields(kAllergenMeanings, kAllergenFields));
static_assert(FieldMeanings::meansEveryLayoutField(kAllergenMeanings, kAllergenFields));

inline const FieldMeaning &allergenMeaning(QAnyStringView field)
{
    return FieldMeanings::of(kAllergenMeanings, field);
}
