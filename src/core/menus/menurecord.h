/*
 * Lays out the bytes of one menu record as ten field groups, three of them repeated ten times,
 * once per dish, and checks its size and offsets at compile time.
 */
#pragma once

#include "core/records/recordlayout.h"

// TSchedaMenu: the bytes of one record, in file order.
// clang-format off
inline constexpr std::array kMenuFields = {
    FieldGroup{"Titolo", 1, 120},
    FieldGroup{"Stagione", 1, 50},
    FieldGroup{"Coperto", 1, 15},
    FieldGroup{"Avvertenze", 1, 250},
    FieldGroup{"Nome", 10, 120},
    FieldGroup{"Descrizione", 10, 250},
    FieldGroup{"Prezzo", 10, 15},
    FieldGroup{"Allergeni", 1, 250},
    FieldGroup{"Note", 1, 250},
    flagField("Segnalato"),
};
// clang-format on

static_assert(LayoutMath::recordSize(kMenuFields) == 4824);
// Seven single fields plus three families of ten dishes.
static_assert(LayoutMath::fieldCount(kMenuFields) == 37);
// 121+51+16+251 = 439, so each field takes one byte beyond its width, and each Nome slot takes
// 121: 439+1210 = 1649.
static_assert(LayoutMath::offsetOf(kMenuFields, "Nome") == 439);
static_assert(LayoutMath::offsetOf(kMenuFields, "Descrizione") == 1649);
static_assert(LayoutMath::offsetOf(kMenuFields, "Prezzo") == 4159);
static_assert(LayoutMath::offsetOf(kMenuFields, "Allergeni") == 4319);
static_assert(LayoutMath::offsetOf(kMenuFields, "Note") == 4570);
static_assert(LayoutMath::offsetOf(kMenuFields, "Segnalato") == 4821);

const RecordLayout &menuLayout();
inline const QString kMenuArchiveName = QStringLiteral("Menu.pro");
