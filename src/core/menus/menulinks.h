#pragma once

#include "core/recipes/allergens.h"
#include "core/records/recordlayout.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>

// A menu record keeps only the texts of its dishes. Beside "Menu.pro", "MenuRicette.pro" keeps for
// menu n the recipe each dish was imported from, with the dish's name at that moment: the link
// holds only while the dish still has that name, so a dish typed over by hand (or a menu changed by
// another program) falls back to the rule for dishes without a link.
// clang-format off
inline constexpr int kMenuDishCount = 10;
inline constexpr std::array kMenuLinkFields = {
    FieldGroup{"Menu", 1, 10},
    FieldGroup{"Ricetta", kMenuDishCount, 10},
    FieldGroup{"Piatto", kMenuDishCount, 120},
};
// clang-format on

static_assert(LayoutMath::recordSize(kMenuLinkFields) == 1331);

const RecordLayout &menuLinkLayout();
inline const QString kMenuLinkArchiveName = QStringLiteral("MenuRicette.pro");

// The recipe a dish was imported from (0 for none) and the dish's name then.
struct DishLink {
    int recipe = 0;
    QString dish;
    friend bool operator==(const DishLink &a, const DishLink &b) { return a.recipe == b.recipe && a.dish == b.dish; }
};
using MenuLinks = std::array<DishLink, kMenuDishCount>;

namespace MenuLinkArchive {

QString pathIn(const QString &programDir);
// The links of menu `number`; none when it has no record. Throws ArchiveError.
MenuLinks read(const QString &programDir, int number);
// Throws ArchiveError.
void write(const QString &programDir, int number, const MenuLinks &links);
// Menu `number` was erased: its links go with it. Throws ArchiveError.
void erase(const QString &programDir, int number);

} // namespace MenuLinkArchive

namespace MenuAllergens {

// The recipe of each dish: its link while the dish keeps the name it was imported with, otherwise
// the recipe of exactly that name when there is exactly one, otherwise 0. The recipe archive is
// read once, record by record. Throws ArchiveError.
QList<int> recipesOf(const QString &programDir, const QStringList &dishes, const MenuLinks &links);

// The declaration of each dish's recipe; not declared for a dish without one. Throws ArchiveError.
QList<AllergenDeclaration> declarationsOf(const QString &programDir, const QStringList &dishes, const MenuLinks &links);

} // namespace MenuAllergens
