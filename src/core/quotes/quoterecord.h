/*
 * Declares the byte layout of one quote record as an ordered list of field groups, each a name, a
 * repeat count and a width. The 30 article rows are stored family by family: all 30 quantities,
 * then all 30 courses, and so on. The static checks pin size, field count and key offsets at
 * compile time, so a change of width, count or order that would shift stored bytes stops the
 * build.
 */
#pragma once

#include "core/records/recordlayout.h"

// TSchedaPreventivo: the bytes of one record, in file order.
inline constexpr std::array kQuoteFields = {
    FieldGroup{"NumFatt", 1, 30},
    FieldGroup{"Data", 1, 20},
    FieldGroup{"Ditta", 1, 50},
    FieldGroup{"ViaDitta", 1, 50},
    FieldGroup{"CapDitta", 1, 12},
    FieldGroup{"CittaDitta", 1, 50},
    FieldGroup{"ProvDitta", 1, 2},
    FieldGroup{"IvaDitta", 1, 30},
    FieldGroup{"CodFiscDitta", 1, 30},
    FieldGroup{"Libero", 2, 50},
    FieldGroup{"Cliente", 1, 50},
    FieldGroup{"ViaCliente", 1, 50},
    FieldGroup{"CapCliente", 1, 12},
    FieldGroup{"CittaCliente", 1, 50},
    FieldGroup{"ProvCliente", 1, 2},
    FieldGroup{"IvaCliente", 1, 30},
    FieldGroup{"CodFiscCliente", 1, 30},
    FieldGroup{"Riferimenti", 1, 50},
    FieldGroup{"Pagamento", 1, 50},
    FieldGroup{"Banca", 1, 50},
    FieldGroup{"Iban", 1, 50},
    FieldGroup{"Veicolo", 1, 50},
    FieldGroup{"Marca", 1, 50},
    FieldGroup{"Colore", 1, 50},
    FieldGroup{"Immatricolazione", 1, 30},
    FieldGroup{"Alimentazione", 1, 50},
    FieldGroup{"Targa", 1, 30},
    FieldGroup{"Quant", 30, 6},
    FieldGroup{"Codice", 30, 20},
    FieldGroup{"Desc", 30, 55},
    FieldGroup{"Prezzo", 30, 10},
    FieldGroup{"PercSconto", 30, 6},
    FieldGroup{"Importo", 30, 10},
    flagFamily("Es", 30),
    FieldGroup{"TotImponibile", 1, 10},
    FieldGroup{"PercIva", 1, 10},
    FieldGroup{"TotImposta", 1, 10},
    FieldGroup{"TotIva", 1, 10},
    FieldGroup{"TotEsente", 1, 10},
    FieldGroup{"TotFattura", 1, 10},
    FieldGroup{"Note", 1, 250},
    flagField("Saldata"),
};

// The offsets show that a text field takes its width plus one byte: NumFatt (30) ends at 31, where
// Data starts. A flag takes three bytes: the 30 Es flags span 4476 to 4566, and Saldata at 4883
// ends the record at 4886.
static_assert(LayoutMath::recordSize(kQuoteFields) == 4886);
// 246 = 34 single fields + 2 Libero lines + 7 article families of 30.
static_assert(LayoutMath::fieldCount(kQuoteFields) == 246);
static_assert(LayoutMath::offsetOf(kQuoteFields, "Data") == 31);
static_assert(LayoutMath::offsetOf(kQuoteFields, "Libero") == 283);
static_assert(LayoutMath::offsetOf(kQuoteFields, "Cliente") == 385);
static_assert(LayoutMath::offsetOf(kQuoteFields, "Veicolo") == 820);
static_assert(LayoutMath::offsetOf(kQuoteFields, "Targa") == 1055);
// Each article family spans 30 × (width + 1) bytes; for example, Desc spans 30 × 56 = 1680 bytes,
// from 1926 to 3606.
static_assert(LayoutMath::offsetOf(kQuoteFields, "Quant") == 1086);
static_assert(LayoutMath::offsetOf(kQuoteFields, "Codice") == 1296);
static_assert(LayoutMath::offsetOf(kQuoteFields, "Desc") == 1926);
static_assert(LayoutMath::offsetOf(kQuoteFields, "Prezzo") == 3606);
static_assert(LayoutMath::offsetOf(kQuoteFields, "PercSconto") == 3936);
static_assert(LayoutMath::offsetOf(kQuoteFields, "Importo") == 4146);
static_assert(LayoutMath::offsetOf(kQuoteFields, "Es") == 4476);
static_assert(LayoutMath::offsetOf(kQuoteFields, "TotImponibile") == 4566);
static_assert(LayoutMath::offsetOf(kQuoteFields, "PercIva") == 4577);
static_assert(LayoutMath::offsetOf(kQuoteFields, "TotFattura") == 4621);
static_assert(LayoutMath::offsetOf(kQuoteFields, "Note") == 4632);
static_assert(LayoutMath::offsetOf(kQuoteFields, "Saldata") == 4883);

const RecordLayout &quoteLayout();

// The article row (from 1) that a stored field of the quote belongs to ("Desc07": 7); 0 for a field
// outside the rows.
int articleRowOf(const QString &field);
