#pragma once

#include "core/recipes/reciperecord.h"
#include "core/records/fieldmeaning.h"

// The meaning and the captions of each field of a recipe card, in record order. The workspace,
// the search filters and rows, the export columns, the printed card and the RTF card read their
// words here.
// clang-format off
inline constexpr FieldMeaning kRecipeMeanings[] = {
    {"Nome", ValueKind::Text, "the dish's name", "Nome pietanza"},
    {"Portata", ValueKind::Text, "the course the dish is served in", "Portata"},
    FieldMeaning{"Nazionalita", ValueKind::Text, "the cuisine the dish comes from", "Nazionalità"}
        .on(CaptionUse::Row, "Nazione"),
    {"Difficolta", ValueKind::Text, "how hard the dish is to make", "Difficoltà"},
    {"Vino", ValueKind::Text, "the wine or drink served with it", "Vino o bevanda abbinata"},
    {"Tempo", ValueKind::Text, "the time it takes", "Tempo occorrente"},
    FieldMeaning{"Calorie", ValueKind::Text, "the calories of a portion", "Calorie"}.on(CaptionUse::Row, "kcal"),
    {"Ingredienti", ValueKind::Memo, "the ingredients, one per line", "Ingredienti"},
    {"Preparazione", ValueKind::Memo, "how to make it", "Preparazione"},
    FieldMeaning{"Descrizione", ValueKind::Text, "the line printed under the dish on a menu", "Descrizione per menu"}
        .on(CaptionUse::Printed, "Descrizione in menu"),
    FieldMeaning{"Prezzo", ValueKind::Amount, "the price of one portion, as typed", "Prezzo porzione"}
        .on(CaptionUse::Row, "Prezzo").on(CaptionUse::Grid, "Prezzo").on(CaptionUse::Sheet, "Prezzo porzione")
        .on(CaptionUse::Printed, "Prezzo").on(CaptionUse::Rtf, "Prezzo"),
    {"Fonte", ValueKind::Text, "where the recipe comes from", "Fonte ricetta"},
    {"Servizio", ValueKind::Text, "how the dish is brought to the table", "Servizio in tavola"},
    {"Note", ValueKind::Text, "free notes", "Note"},
    {"Segnalata", ValueKind::Flag, "marked by the user for the list of marked recipes", "Segnalata"},
    {"File", ValueKind::Text, "the paths of up to three attached files", nullptr},
    {"Desc", ValueKind::Text, "the descriptions of the attached files", nullptr},
};
// clang-format on

static_assert(FieldMeanings::namesOnlyLayoutFields(kRecipeMeanings, kRecipeFields));
static_assert(FieldMeanings::meansEveryLayoutField(kRecipeMeanings, kRecipeFields));

// The entry of one of the recipe's fields ("Nome", or a numbered field by its family).
inline const FieldMeaning &recipeMeaning(QAnyStringView field)
{
    return FieldMeanings::of(kRecipeMeanings, field);
}
