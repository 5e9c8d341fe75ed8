/*
 * Builds the recipe layout once, on first call, and shares it.
 */
#include "core/recipes/reciperecord.h"

const RecordLayout &recipeLayout()
{
    static const RecordLayout layout("TSchedaRicetta", TextEncoding::ZeroTerminated, kRecipeFields);
    return layout;
}
