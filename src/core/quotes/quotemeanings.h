/*
 * Gives each field group of the quote record a value kind, an English meaning and a default
 * Italian caption, in the same order as kQuoteFields: 42 entries for 42 groups, with the two
 * Libero lines and each 30-row article family covered by one entry. Chained .on calls give a field
 * a different caption for one use. For example, NumFatt reads "Preventivo n." by default, "Prev.
 * n." in a row and "Preventivo n. e data" as a column. Only Data is a Date: the event's day in
 * Marca, the guests, the deposit and the balance are declared Text, not Date or Amount. Two
 * compile-time checks bind the table to the layout, and quoteMeaning looks an entry up by name.
 */
#pragma once

#include "core/quotes/quoterecord.h"
#include "core/records/fieldmeaning.h"

// The meaning and the captions of each field of a quote, in record order. The record kept the
// names of an invoice for vehicles: "Ditta" is the issuer, "NumFatt" the quote's number, and the
// six vehicle fields hold the event's details.
// clang-format off
inline constexpr FieldMeaning kQuoteMeanings[] = {
    FieldMeaning{"NumFatt", ValueKind::Text, "the quote's number (not an invoice's)", "Preventivo n."}
        .on(CaptionUse::Row, "Prev. n.").on(CaptionUse::Column, "Preventivo n. e data"),
    FieldMeaning{"Data", ValueKind::Date, "the day the quote is issued", "Data emissione"}
        .on(CaptionUse::Filter, "Data emissione (gg/mm/aaaa)"),
    {"Ditta", ValueKind::Text, "the issuer's name (the restaurant, not the customer)", "Ditta emittente"},
    {"ViaDitta", ValueKind::Text, "the issuer's street and number", "Via e numero civico"},
    {"CapDitta", ValueKind::Text, "the issuer's postcode", "CAP"},
    {"CittaDitta", ValueKind::Text, "the issuer's town", "Città"},
    {"ProvDitta", ValueKind::Text, "the issuer's province", "Prov."},
    FieldMeaning{"IvaDitta", ValueKind::Text, "the issuer's VAT number", "Partita IVA"}
        .on(CaptionUse::Printed, "P.IVA"),
    FieldMeaning{"CodFiscDitta", ValueKind::Text, "the issuer's tax code", "Codice fiscale"}
        .on(CaptionUse::Printed, "C.F."),
    {"Libero", ValueKind::Text, "two free lines under the issuer's data", "Campo libero"},
    FieldMeaning{"Cliente", ValueKind::Text, "the customer's name or firm", "Cliente"}
        .on(CaptionUse::Grid, "Cognome e nome o ragione sociale Cliente")
        .on(CaptionUse::Sheet, "Cognome e nome Cliente"),
    {"ViaCliente", ValueKind::Text, "the customer's street and number", "Via e numero civico"},
    {"CapCliente", ValueKind::Text, "the customer's postcode", "CAP"},
    {"CittaCliente", ValueKind::Text, "the customer's town", "Città"},
    {"ProvCliente", ValueKind::Text, "the customer's province", "Prov."},
    FieldMeaning{"IvaCliente", ValueKind::Text, "the customer's VAT number", "Partita IVA"}
        .on(CaptionUse::Row, "P.I.").on(CaptionUse::Grid, "Partita IVA Cliente").on(CaptionUse::Printed, "P.IVA"),
    FieldMeaning{"CodFiscCliente", ValueKind::Text, "the customer's tax code", "Codice fiscale"}
        .on(CaptionUse::Grid, "Codice fiscale Cliente").on(CaptionUse::Printed, "C.F."),
    FieldMeaning{"Riferimenti", ValueKind::Text, "the customer's reference person or order", "Riferimenti"}
        .on(CaptionUse::Row, "Rif."),
    {"Pagamento", ValueKind::Text, "the terms of payment", "Pagamento"},
    {"Banca", ValueKind::Text, "the issuer's bank", "Banca d'appoggio"},
    {"Iban", ValueKind::Text, "the IBAN of the issuer's bank account", "IBAN"},
    {"Veicolo", ValueKind::Text, "the kind of event (not a vehicle)", "Tipo evento"},
    {"Marca", ValueKind::Text, "the day of the event (not a make)", "Data evento"},
    {"Colore", ValueKind::Text, "the deposit paid (not a colour)", "Acconto"},
    {"Immatricolazione", ValueKind::Text, "how many guests (not a registration date)", "Totale persone"},
    {"Alimentazione", ValueKind::Text, "the balance to pay (not a fuel)", "Saldo"},
    {"Targa", ValueKind::Text, "how many tables (not a number plate)", "Totale tavoli"},
    {"Quant", ValueKind::Amount, "the quantity of each article row", "Quant."},
    {"Codice", ValueKind::Text, "the course of each article row (not a code)", "Portata"},
    {"Desc", ValueKind::Text, "the description of each article row", "Descrizione"},
    {"Prezzo", ValueKind::Amount, "the unit price of each article row", "Prezzo"},
    {"PercSconto", ValueKind::Amount, "the discount percentage of each article row", "% Sc."},
    FieldMeaning{"Importo", ValueKind::Amount, "the amount of each article row", "Importo tot."}
        .on(CaptionUse::Printed, "Imp. tot."),
    {"Es", ValueKind::Flag, "each article row is exempt from VAT", "Es."},
    FieldMeaning{"TotImponibile", ValueKind::Amount, "the taxable total", "Tot. imponibile"}
        .on(CaptionUse::Grid, "Totale imponibile").on(CaptionUse::Printed, "TOT. IMPONIBILE"),
    FieldMeaning{"PercIva", ValueKind::Amount, "the VAT rate in percent", "% IVA"}.on(CaptionUse::Window, "IVA"),
    FieldMeaning{"TotImposta", ValueKind::Amount, "the VAT amount", "Tot. imposta"}
        .on(CaptionUse::Grid, "Totale imposta").on(CaptionUse::Printed, "TOT. IMPOSTA"),
    FieldMeaning{"TotIva", ValueKind::Amount, "the taxable total with its VAT", "Tot. IVA inclusa"}
        .on(CaptionUse::Grid, "Totale IVA inclusa").on(CaptionUse::Printed, "TOT. IVA INCLUSA"),
    FieldMeaning{"TotEsente", ValueKind::Amount, "the total of the exempt rows", "Tot. esente"}
        .on(CaptionUse::Grid, "Totale esente").on(CaptionUse::Printed, "TOT. ESENTE"),
    FieldMeaning{"TotFattura", ValueKind::Amount, "the quote's grand total (not an invoice's)", "TOTALE PREVENTIVO"}
        .on(CaptionUse::Row, "Tot.").on(CaptionUse::Printed, "TOT. PREVENTIVO")
        .on(CaptionUse::Column, "Totale preventivo"),
    FieldMeaning{"Note", ValueKind::Text, "a note printed on the quote", "Note"}.on(CaptionUse::Window, "NOTE"),
    {"Saldata", ValueKind::Flag, "the quote is still pending (the stored name says paid)", "In sospeso"},
};
// clang-format on

static_assert(FieldMeanings::namesOnlyLayoutFields(kQuoteMeanings, kQuoteFields));
// Both checks are evaluated at compile time over this table and kQuoteFields, so an edit to either
// array that breaks them stops the build instead of surfacing at run time. Keep the table in
// record order with one entry per field group, as it is now; a new family needs one entry, not one
// per numbered field.
static_assert(FieldMeanings::meansEveryLayoutField(kQuoteMeanings, kQuoteFields));

// The entry of one of the quote's fields ("Nome", or a numbered field by its family).
inline const FieldMeaning &quoteMeaning(QAnyStringView field)
{
    // Looks the name up in this table through FieldMeanings::of; the entry found carries the kind,
    // the meaning and every caption use set with .on.
    return FieldMeanings::of(kQuoteMeanings, field);
}
