#pragma once

#include <QList>
#include <QString>

// The words a recipe's text fields are shown under, in record order: on the recipe window, on the
// printed recipe card and in the RTF card. Where a printed document words a field otherwise, the
// entry says so; everything else follows the window's caption.
namespace RecipeCaptions {

enum class Kind {
    Line, // a one-line field
    Memo, // a text of many lines (ingredients and preparation): not on the printed card
};

struct Entry {
    const char *field;   // the record's field; its control on the window is "txt" + field
    const char *caption; // the window's caption, without the colon
    Kind kind = Kind::Line;
    const char *printed = nullptr; // the RTF card's label, where it is not the caption
    const char *onCard = nullptr;  // the printed card's label, where it is not the printed one
};

// clang-format off
inline constexpr Entry kEntries[] = {
    {"Nome", "Nome pietanza"},
    {"Portata", "Portata"},
    {"Nazionalita", "Nazionalità"},
    {"Difficolta", "Difficoltà"},
    {"Vino", "Vino o bevanda abbinata"},
    {"Tempo", "Tempo occorrente"},
    {"Calorie", "Calorie"},
    {"Ingredienti", "Ingredienti", Kind::Memo},
    {"Preparazione", "Preparazione", Kind::Memo},
    {"Descrizione", "Descrizione per menu", Kind::Line, nullptr, "Descrizione in menu"},
    {"Prezzo", "Prezzo porzione", Kind::Line, "Prezzo"},
    {"Fonte", "Fonte ricetta"},
    {"Servizio", "Servizio in tavola"},
    {"Note", "Note"},
};
// clang-format on

QString fieldName(const Entry &entry);
QString controlName(const Entry &entry); // "txt" + field
QString onScreen(const Entry &entry);    // the caption and its colon
QString printed(const Entry &entry);     // no colon: the RTF card adds its own
QString onCard(const Entry &entry);      // with its colon

// The entry of a field; the field must have one.
const Entry &of(const char *field);

} // namespace RecipeCaptions
