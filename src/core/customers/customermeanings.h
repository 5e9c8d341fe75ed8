/*
 * Describes every field of the customer record. Each entry gives the stored name, the kind of
 * value, an English meaning and the default caption, and the chained .on(...) calls set another
 * caption for one use, such as a table row or column, a grid or the printed card. The fields of
 * the attached files, File and Desc, carry no caption (nullptr). The table is constexpr, so the
 * assertions below compare it with kCustomerFields while the code is compiled, and customerMeaning
 * looks entries up by name at run time.
 */
#pragma once

#include "core/customers/customerrecord.h"
#include "core/records/fieldmeaning.h"

// The meaning and the captions of each field of a customer card, in record order. Several stored
// names are kept from an older use of the record and say something else: read the meanings.
// clang-format off
inline constexpr FieldMeaning kCustomerMeanings[] = {
    {"Ditta", ValueKind::Text, "the customer's surname and name (not a firm)", "Cognome e nome"},
    {"Titolare", ValueKind::Text, "the name of the customer's firm (not its owner)", "Denominazione Ditta"},
    FieldMeaning{"Recapito", ValueKind::Text, "the telephone to call first", "Recapito preferenziale"}
        .on(CaptionUse::Row, "Tel.").on(CaptionUse::Column, "Recapito"),
    FieldMeaning{"IndirizzoRes", ValueKind::Text, "street and number", "Via / Piazza e numero civico"}
        .on(CaptionUse::Grid, "Indirizzo").on(CaptionUse::Printed, "Indirizzo"),
    FieldMeaning{"ProvRes", ValueKind::Text, "the province's two letters", "Prov."}
        .on(CaptionUse::Printed, "Provincia"),
    {"ComuneRes", ValueKind::Text, "the town", "Città"},
    {"CapRes", ValueKind::Text, "the postcode", "CAP"},
    FieldMeaning{"Pagamento", ValueKind::Text, "how the customer pays", "Modalità di pagamento"}
        .on(CaptionUse::Printed, "Modalità pagamento"),
    {"TelCasa", ValueKind::Text, "home telephone", "Tel. casa"},
    {"TelUff", ValueKind::Text, "office telephone", "Tel. ufficio"},
    {"TelCel", ValueKind::Text, "mobile telephone", "Tel. cellulare"},
    {"Fax", ValueKind::Text, "the certified e-mail (PEC) address (not a fax number)", "PEC"},
    {"Email", ValueKind::Text, "the e-mail address", "E-mail"},
    {"CodFisc", ValueKind::Text, "the Italian tax code (codice fiscale)", "Codice fiscale"},
    {"Carta", ValueKind::Text, "the credit card number", "Carta di credito n."},
    FieldMeaning{"ScadeCarta", ValueKind::Text, "when the credit card expires", "Scadenza"}
        .on(CaptionUse::Printed, "Scadenza carta di credito"),
    {"PartitaIva", ValueKind::Text, "the VAT number (partita IVA)", "Partita IVA"},
    {"Iban", ValueKind::Text, "the bank account's IBAN", "IBAN"},
    {"Articoli", ValueKind::Text, "what the customer has pointed out (not articles)", "Segnalazioni del cliente"},
    {"Offerte", ValueKind::Text, "the customer's food intolerances (not offers)", "Intolleranze alimentari"},
    {"Ordine", ValueKind::Text, "the customer's preferences (not an order)", "Preferenze"},
    {"Questioni", ValueKind::Text, "matters still open with the customer", "Questioni in sospeso"},
    {"Note", ValueKind::Text, "free notes", "Note"},
    {"Ricontatta", ValueKind::Flag, "the customer is to be contacted again", "Da ricontattare"},
    {"File", ValueKind::Text, "the paths of up to three attached files", nullptr},
    {"Desc", ValueKind::Text, "the descriptions of the attached files", nullptr},
};
// clang-format on

static_assert(FieldMeanings::namesOnlyLayoutFields(kCustomerMeanings, kCustomerFields));
// Together with the assertion before it, this ties the table to the record layout at compile time:
// a field that is added to or renamed in kCustomerFields without a matching entry here stops the
// build, and so does an entry whose name the layout lacks.
static_assert(FieldMeanings::meansEveryLayoutField(kCustomerMeanings, kCustomerFields));

// The entry of one of the customer's fields ("Nome", or a numbered field by its family).
inline const FieldMeaning &customerMeaning(QAnyStringView field)
{
    // The three File slots share one entry here, and so do the three Desc slots.
    return FieldMeanings::of(kCustomerMeanings, field);
}
