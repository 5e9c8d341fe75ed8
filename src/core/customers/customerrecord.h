/*
 * Declares the byte layout of one customer record and the name of its archive file, and checks the
 * layout's arithmetic with compile-time assertions.
 */
#pragma once

#include "core/records/recordlayout.h"

// TSchedaCliente: the bytes of one record, in file order.
// clang-format off
inline constexpr std::array kCustomerFields = {
    FieldGroup{"Ditta", 1, 50},
    FieldGroup{"Titolare", 1, 120},
    FieldGroup{"Recapito", 1, 50},
    FieldGroup{"IndirizzoRes", 1, 50},
    FieldGroup{"ProvRes", 1, 2},
    FieldGroup{"ComuneRes", 1, 50},
    FieldGroup{"CapRes", 1, 5},
    FieldGroup{"Pagamento", 1, 250},
    FieldGroup{"TelCasa", 1, 30},
    FieldGroup{"TelUff", 1, 30},
    FieldGroup{"TelCel", 1, 30},
    FieldGroup{"Fax", 1, 30},
    FieldGroup{"Email", 1, 50},
    FieldGroup{"CodFisc", 1, 16},
    FieldGroup{"Carta", 1, 30},
    FieldGroup{"ScadeCarta", 1, 30},
    FieldGroup{"PartitaIva", 1, 11},
    FieldGroup{"Iban", 1, 27},
    FieldGroup{"Articoli", 1, 250},
    FieldGroup{"Offerte", 1, 250},
    FieldGroup{"Ordine", 1, 250},
    FieldGroup{"Questioni", 1, 250},
    FieldGroup{"Note", 1, 250},
    flagField("Ricontatta"),
    FieldGroup{"File", 3, 250},
    FieldGroup{"Desc", 3, 250},
};
// clang-format on

static_assert(LayoutMath::recordSize(kCustomerFields) == 3643);
// Thirty fields: twenty-three single text fields, the flag, and three slots each of File and Desc.
static_assert(LayoutMath::fieldCount(kCustomerFields) == 30);
// Each text slot takes its length plus one byte: the first four fields hold 270 bytes, plus four,
// which gives 274.
static_assert(LayoutMath::offsetOf(kCustomerFields, "ProvRes") == 274);
static_assert(LayoutMath::offsetOf(kCustomerFields, "Pagamento") == 334);
static_assert(LayoutMath::offsetOf(kCustomerFields, "Email") == 709);
static_assert(LayoutMath::offsetOf(kCustomerFields, "CodFisc") == 760);
static_assert(LayoutMath::offsetOf(kCustomerFields, "Iban") == 851);
static_assert(LayoutMath::offsetOf(kCustomerFields, "Ricontatta") == 2134);
// The flag at 2134 takes three bytes, so File follows at 2137, and each File slot takes 251 bytes.
static_assert(LayoutMath::offsetOf(kCustomerFields, "File") == 2137);
static_assert(LayoutMath::offsetOf(kCustomerFields, "Desc") == 2890);

// Defined in customerrecord.cpp as one shared instance built on first call.
const RecordLayout &customerLayout();
inline const QString kCustomerArchiveName = QStringLiteral("Clienti.pro");
