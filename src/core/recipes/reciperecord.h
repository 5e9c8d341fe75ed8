/*
 * Fixes the byte layout of a recipe record and checks its arithmetic when compiling. Any change to
 * a group's count or length that shifts the bytes stops the build.
 */
#pragma once

#include "core/records/recordlayout.h"

// TSchedaRicetta: the bytes of one record, in file order.
// clang-format off
inline constexpr std::array kRecipeFields = {
    FieldGroup{"Nome", 1, 120},
    FieldGroup{"Portata", 1, 50},
    FieldGroup{"Nazionalita", 1, 50},
    FieldGroup{"Difficolta", 1, 50},
    FieldGroup{"Vino", 1, 50},
    FieldGroup{"Tempo", 1, 30},
    FieldGroup{"Calorie", 1, 30},
    FieldGroup{"Ingredienti", 1, 5000},
    FieldGroup{"Preparazione", 1, 5000},
    FieldGroup{"Descrizione", 1, 250},
    FieldGroup{"Prezzo", 1, 15},
    FieldGroup{"Fonte", 1, 50},
    FieldGroup{"Servizio", 1, 250},
    FieldGroup{"Note", 1, 250},
    flagField("Segnalata"),
    FieldGroup{"File", 3, 250},
    FieldGroup{"Desc", 3, 250},
};
// clang-format on

static_assert(LayoutMath::recordSize(kRecipeFields) == 12718);
// Fourteen single fields, one flag and two groups of three make 21.
static_assert(LayoutMath::fieldCount(kRecipeFields) == 21);
// Each text field takes its length plus one terminating byte, so Nome's 120 put Portata at 121.
static_assert(LayoutMath::offsetOf(kRecipeFields, "Portata") == 121);
static_assert(LayoutMath::offsetOf(kRecipeFields, "Ingredienti") == 387);
static_assert(LayoutMath::offsetOf(kRecipeFields, "Preparazione") == 5388);
static_assert(LayoutMath::offsetOf(kRecipeFields, "Descrizione") == 10389);
static_assert(LayoutMath::offsetOf(kRecipeFields, "Prezzo") == 10640);
static_assert(LayoutMath::offsetOf(kRecipeFields, "Segnalata") == 11209);
// The flag occupies the three bytes from 11209 to 11212.
static_assert(LayoutMath::offsetOf(kRecipeFields, "File") == 11212);
// File's three 251-byte slots take 753 bytes, so 11212 + 753 = 11965. Desc's 753 more reach the
// 12718 record size.
static_assert(LayoutMath::offsetOf(kRecipeFields, "Desc") == 11965);

const RecordLayout &recipeLayout();
inline const QString kRecipeArchiveName = QStringLiteral("Ricettario.pro");
