/*
 * Keeps, beside the menu archive, one link record per menu number that ties each dish to the
 * recipe it was imported from, and uses it to find each dish's recipe and allergens.
 * MenuLinkArchive reads, writes and blanks those records by menu number. recipesOf trusts a link
 * only while the dish text still equals the name saved with it. The remaining dishes are matched
 * by exact name in a single pass over the recipe archive. declarationsOf then reads each recipe
 * found and asks AllergenArchive::Reader for its declaration.
 */
#include "core/menus/menulinks.h"

#include "core/recipes/allergenarchive.h"
#include "core/recipes/reciperecord.h"
#include "core/records/archive.h"
#include "core/records/erasure.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

namespace {

const QString kMenuField = QStringLiteral("Menu");
const QString kRecipeFamily = QStringLiteral("Ricetta");
const QString kDishFamily = QStringLiteral("Piatto");

QString recipePath(const QString &programDir)
{
    return QDir(programDir).filePath(kRecipeArchiveName);
}

// The dish names still without a recipe, each mapped to the one recipe of exactly that name, or to
// -1 once a second one turns up.
QHash<QString, int> recipesNamed(const QString &programDir, const QList<QString> &names)
{
    // Every name starts at 0, meaning not seen yet. Repeated names collapse to a single key.
    QHash<QString, int> found;
    for (const QString &name : names)
        found.insert(name, 0);
    // With nothing to look up, the recipe archive is never opened.
    if (found.isEmpty())
        return found;
    const Field &nameField = recipeLayout().field(u"Nome");
    TArchivio recipes(recipePath(programDir), recipeLayout().size());
    recipes.scan([&](int number, const char *bytes) {
        const QString name =
            TextFields::decode(recipeLayout().encoding(), bytes + nameField.offset, nameField.capacity);
        auto it = found.find(name);
        // 0 becomes the recipe's number, and any later match gives -1. Two recipes with the same
        // name at 4 and 9 go 0, then 4, then -1, and a third one keeps -1.
        if (it != found.end())
            *it = *it == 0 ? number : -1;
        return true;
    });
    recipes.close();
    return found;
}

} // namespace

const RecordLayout &menuLinkLayout()
{
    // LengthPrefixed is the text encoding these link records are decoded with.
    static const RecordLayout layout("TPiattiMenu", TextEncoding::LengthPrefixed, kMenuLinkFields);
    return layout;
}

namespace MenuLinkArchive {

QString pathIn(const QString &programDir)
{
    return QDir(programDir).filePath(kMenuLinkArchiveName);
}

MenuLinks read(const QString &programDir, int number)
{
    MenuLinks links;
    // A missing file means no menu has links yet. Returning early avoids opening a file that does
    // not exist.
    if (!QFileInfo::exists(pathIn(programDir)))
        return links;
    TArchivio archive(pathIn(programDir), menuLinkLayout().size());
    // A number outside 1..count yields the all-empty links.
    if (number >= 1 && number <= archive.count()) {
        const Record record(menuLinkLayout(), archive.read(number));
        // A record whose Menu field does not hold this number, such as a blank one, counts as
        // having no links.
        if (record.text(kMenuField) == QString::number(number)) {
            // Field names are numbered from 1 and the array from 0.
            for (int k = 1; k <= kMenuDishCount; ++k)
                links[k - 1] = {record.text(numberedName(kRecipeFamily, k)).toInt(),
                                record.text(numberedName(kDishFamily, k))};
        }
    }
    archive.close();
    return links;
}

void write(const QString &programDir, int number, const MenuLinks &links)
{
    Record record(menuLinkLayout());
    record.setText(kMenuField, QString::number(number));
    for (int k = 1; k <= kMenuDishCount; ++k) {
        const DishLink &link = links[k - 1];
        // A dish without a recipe leaves both of its fields blank, and read turns those back into
        // recipe 0.
        if (link.recipe > 0) {
            record.setText(numberedName(kRecipeFamily, k), QString::number(link.recipe));
            record.setText(numberedName(kDishFamily, k), link.dish);
        }
    }
    TArchivio archive(pathIn(programDir), menuLinkLayout().size());
    // A blank record is passed along with the data, the same blank that erase uses.
    archive.put(number, record.bytes(), Record(menuLinkLayout()).bytes());
    archive.close();
}

void erase(const QString &programDir, int number)
{
    RecordErasure::eraseBeside(pathIn(programDir), number, Record(menuLinkLayout()).bytes());
}

} // namespace MenuLinkArchive

namespace MenuAllergens {

QList<int> recipesOf(const QString &programDir, const QStringList &dishes, const MenuLinks &links)
{
    // One slot per dish, 0 until a recipe is found. There can be more dishes than the ten links.
    QList<int> recipes(dishes.size(), 0);
    QList<QString> unlinked;
    for (int k = 0; k < dishes.size(); ++k) {
        const QString dish = TextFields::trimmed(dishes.at(k));
        if (dish.isEmpty())
            continue;
        // Dishes beyond kMenuDishCount have no link and always fall back to lookup by name.
        if (k < kMenuDishCount && links[k].recipe > 0 && TextFields::trimmed(links[k].dish) == dish)
            recipes[k] = links[k].recipe;
        else
            unlinked.append(dish);
    }
    const QHash<QString, int> named = recipesNamed(programDir, unlinked);
    for (int k = 0; k < dishes.size(); ++k) {
        if (recipes[k] == 0)
            recipes[k] = std::max(0, named.value(TextFields::trimmed(dishes.at(k))));
    }
    return recipes;
}

QList<AllergenDeclaration> declarationsOf(const QString &programDir, const QStringList &dishes, const MenuLinks &links)
{
    const QList<int> recipes = recipesOf(programDir, dishes, links);
    QList<AllergenDeclaration> declarations(dishes.size());
    TArchivio recipeArchive(recipePath(programDir), recipeLayout().size());
    // A recipe number beyond the archive's current count is skipped, so its dish keeps a default
    // declaration.
    const int count = recipeArchive.count();
    AllergenArchive::Reader reader(programDir);
    for (int k = 0; k < dishes.size(); ++k) {
        const int number = recipes.at(k);
        if (number >= 1 && number <= count)
            declarations[k] = reader.declaration(number, recipeArchive.read(number));
    }
    reader.close();
    recipeArchive.close();
    return declarations;
}

} // namespace MenuAllergens
