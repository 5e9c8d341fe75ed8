#pragma once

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

// The field as a refusal names it ("la partita IVA della Ditta emittente", "la descrizione della
// riga 7"): a stored field of the quote or a parameter of the invoice.
QString caption(const QString &field);

} // namespace InvoiceTexts
