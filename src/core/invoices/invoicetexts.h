#pragma once

#include "core/records/fieldmeaning.h"

#include <QString>

#include <optional>

// Texts of the electronic invoice: what the format's Latin types accept, and how its refusals name
// the quote's fields and the invoice's own data.
namespace InvoiceTexts {

// The text with the few Windows-1252 signs that Latin-1 lacks spelled out ("€" as "EUR", curly
// quotes as straight ones, "œ" as "oe"); nothing when a character remains that the format refuses
// (control characters, letters of other alphabets).
std::optional<QString> latin(const QString &text);

// The first character latin() cannot place, as it stands in the text; empty when there is none.
QString firstRefusedCharacter(const QString &text);

// What the invoice asks besides the quote, in the shape of the quote's meaning table: the names a
// refusal gives them and the captions of the fields that ask them.
// clang-format off
inline constexpr FieldMeaning kInvoiceMeanings[] = {
    {"NumeroFattura", ValueKind::Text, "the invoice's number, one sequence per year", "Fattura n."},
    {"DataFattura", ValueKind::Date, "the day the invoice is issued", "Data fattura"},
    {"CodiceDestinatario", ValueKind::Text, "the customer's recipient code at the exchange system", "Codice destinatario"},
    {"PecDestinatario", ValueKind::Text, "the customer's certified mail, when it has no recipient code", "PEC del cliente"},
    {"RegimeFiscale", ValueKind::Text, "the issuer's tax regime", "Regime fiscale"},
    {"Natura", ValueKind::Text, "why the exempt rows carry no VAT", "Natura righe esenti"},
    {"RiferimentoNormativo", ValueKind::Text, "the law the exempt rows follow", "Riferimento normativo"},
};
// clang-format on

inline const FieldMeaning &invoiceMeaning(QAnyStringView field)
{
    return FieldMeanings::of(kInvoiceMeanings, field);
}

// The field as a refusal names it, with its caption and its place (il campo "CAP" della Ditta
// emittente, il campo "Descrizione" della riga 7): a stored field of the quote or one of the above.
QString caption(const QString &field);

} // namespace InvoiceTexts
