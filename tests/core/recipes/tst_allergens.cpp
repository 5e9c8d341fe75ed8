// The fourteen allergens, the declaration of a recipe kept in "Allergeni.pro" beside the recipe
// archive, and the recipes of a menu's dishes.

#include "archivetesthelpers.h"

#include "core/menus/menulinkmeanings.h"
#include "core/menus/menulinks.h"
#include "core/recipes/allergenmeanings.h"
#include "core/recipes/allergenarchive.h"
#include "core/recipes/reciperecord.h"
#include "core/records/archive.h"
#include "core/search/allergensearch.h"
#include "core/search/rowtexts.h"
#include "core/search/rowformats.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

using namespace ArchiveTesting;

namespace {

// Entry k holds number k + 1, so numbers run from 1 to 14 in array order. fullName extends name,
// and shortName is never longer than name.
TEST(AllergenTable, HoldsTheFourteenInTheRegulationsOrderWithTheNamesMenusUse)
{
    const char *expected[] = {"Cereali contenenti glutine",
                              "Crostacei",
                              "Uova",
                              "Pesce",
                              "Arachidi",
                              "Soia",
                              "Latte",
                              "Frutta a guscio",
                              "Sedano",
                              "Senape",
                              "Semi di sesamo",
                              "Anidride solforosa e solfiti",
                              "Lupini",
                              "Molluschi"};
    ASSERT_EQ(kAllergens.size(), 14u);
    for (int k = 0; k < 14; ++k) {
        EXPECT_EQ(kAllergens[k].number, k + 1);
        EXPECT_STREQ(kAllergens[k].name, expected[k]);
        EXPECT_TRUE(QString::fromUtf8(kAllergens[k].fullName).startsWith(QString::fromUtf8(expected[k])));
        EXPECT_LE(qstrlen(kAllergens[k].shortName), qstrlen(kAllergens[k].name));
    }
}

TEST(AllergenDeclarationText, SaysNotDeclaredNoneOrTheNumbersWithTheirNames)
{
    // Three states: not declared, declared with none, and declared with numbers. The numbers are
    // listed sorted, whatever their order in of(), each with its short name.
    EXPECT_EQ(AllergenDeclaration::notDeclared().summary(), QStringLiteral("Allergeni non indicati"));
    EXPECT_EQ(AllergenDeclaration::of({}).summary(), QStringLiteral("Nessun allergene dichiarato"));
    const AllergenDeclaration some = AllergenDeclaration::of({7, 1, 3});
    EXPECT_EQ(some.summary(), QStringLiteral("Allergeni: 1 Glutine, 3 Uova, 7 Latte"));
    EXPECT_EQ(some.numbersText(), QStringLiteral("1, 3, 7"));
    // Not declared is never free of anything; declared none is free of everything.
    EXPECT_FALSE(AllergenDeclaration::notDeclared().declaredFreeOf(Allergens::maskOf({1})));
    EXPECT_TRUE(AllergenDeclaration::of({}).declaredFreeOf(Allergens::maskOf({1, 14})));
    // Declaring 7 makes the recipe not free of {2, 7}; {2, 14} holds none of 1, 3 or 7, so the
    // recipe is free of it.
    EXPECT_FALSE(some.declaredFreeOf(Allergens::maskOf({2, 7})));
    EXPECT_TRUE(some.declaredFreeOf(Allergens::maskOf({2, 14})));
}

// Builds a recipe record's bytes with only the name and note set; a different note gives different
// bytes for the same name.
QByteArray recipeNamed(const QString &name, const QString &note = {})
{
    Record record(recipeLayout());
    record.setText(u"Nome", name);
    record.setText(u"Note", note);
    return record.bytes();
}

class AllergenArchiveTest : public ::testing::Test
{
protected:
    QString dir() const { return m_dir.path(); }
    QString recipes() const { return m_dir.filePath(kRecipeArchiveName); }

    // current 0 stores a new recipe and returns its number; otherwise that recipe is rewritten.
    // The archive is closed before returning, so later opens see the whole file.
    int store(int current, const QByteArray &recipe, const AllergenDeclaration &declaration)
    {
        TArchivio archive(recipes(), recipeLayout().size());
        const int number = AllergenArchive::storeRecipe(archive, dir(), current, recipe, declaration);
        archive.close();
        return number;
    }
    // The declaration is read together with the recipe's current bytes, because it holds only for
    // the bytes it was stored with.
    AllergenDeclaration declarationOf(int number)
    {
        TArchivio archive(recipes(), recipeLayout().size());
        return AllergenArchive::read(dir(), number, archive.read(number));
    }

    QTemporaryDir m_dir;
};

TEST_F(AllergenArchiveTest, StoresAndReadsBackEachRecipesDeclarationAndLeavesTheRecipeBytesAsTheyAre)
{
    // The golden file holds one recipe and no declaration.
    const QByteArray golden = readWholeFile(QStringLiteral(TAVOLENZA_TEST_DATA_DIR "/recipe_one_record.pro"));
    writeWholeFile(recipes(), golden);
    const AllergenDeclaration pasta = AllergenDeclaration::of({1, 3, 7}, QStringLiteral("può contenere tracce di…"));
    const AllergenDeclaration salad = AllergenDeclaration::of({});
    EXPECT_EQ(declarationOf(1), AllergenDeclaration::notDeclared()) << "no record: not declared";

    // New recipes follow the golden one, as numbers 2 and 3.
    EXPECT_EQ(store(0, recipeNamed(QStringLiteral("Tagliatelle")), pasta), 2);
    EXPECT_EQ(store(0, recipeNamed(QStringLiteral("Insalata")), salad), 3);
    EXPECT_EQ(declarationOf(2), pasta);
    EXPECT_EQ(declarationOf(3), salad);
    EXPECT_EQ(declarationOf(1), AllergenDeclaration::notDeclared());

    const QByteArray changed = recipeNamed(QStringLiteral("Tagliatelle al ragù"));
    store(2, changed, AllergenDeclaration::of({1, 9}));
    EXPECT_EQ(declarationOf(2), AllergenDeclaration::of({1, 9}));
    // Storing the golden bytes again declares recipe 1 without changing it.
    store(1, golden, AllergenDeclaration::of({4}));
    EXPECT_EQ(declarationOf(1), AllergenDeclaration::of({4}));

    // The recipe archive holds the recipes' bytes and nothing else.
    EXPECT_EQ(readWholeFile(recipes()), golden + changed + recipeNamed(QStringLiteral("Insalata")));
    // One declaration record per recipe, kept apart from the recipe archive.
    EXPECT_EQ(QFileInfo(AllergenArchive::pathIn(dir())).size(), 3 * 223);
}

TEST_F(AllergenArchiveTest, ADeclarationHoldsOnlyForTheRecipeBytesItWasStoredWith)
{
    store(0, recipeNamed(QStringLiteral("Zuppa")), AllergenDeclaration::of({9}));
    store(0, recipeNamed(QStringLiteral("Polenta")), AllergenDeclaration::of({}));
    // Another program changes recipe 1, or an older copy of the archive is put back: recipe 1 is no
    // longer the one that was declared.
    TArchivio archive(recipes(), recipeLayout().size());
    // Rewriting recipe 1 with another note through TArchivio alone leaves its declaration in
    // place, but no longer matching.
    archive.write(1, recipeNamed(QStringLiteral("Zuppa"), QStringLiteral("cambiata altrove")));
    archive.close();
    EXPECT_EQ(declarationOf(1), AllergenDeclaration::notDeclared());
    EXPECT_EQ(declarationOf(2), AllergenDeclaration::of({}));

    // A declaration record for a number whose recipe it does not name, or a damaged one.
    Record wrongNumber =
        AllergenArchive::recordFor(3, recipeNamed(QStringLiteral("Polenta")), recipeNamed(QStringLiteral("Polenta")),
                                   AllergenDeclaration::of({1}));
    // The record names recipe 3, so reading it as recipe 2 yields not declared.
    EXPECT_EQ(AllergenArchive::declarationIn(wrongNumber, 2, recipeNamed(QStringLiteral("Polenta"))),
              AllergenDeclaration::notDeclared());
    // A record of all 0xFF bytes reads as not declared rather than failing.
    const Record garbage(allergenLayout(), QByteArray(allergenLayout().size(), '\xFF'));
    EXPECT_EQ(AllergenArchive::declarationIn(garbage, 2, recipeNamed(QStringLiteral("Polenta"))),
              AllergenDeclaration::notDeclared());
}

TEST_F(AllergenArchiveTest, ARecipeAppendedWithoutItsDeclarationFindsNoOtherInAGap)
{
    store(0, recipeNamed(QStringLiteral("Uno")), AllergenDeclaration::of({1}));
    TArchivio archive(recipes(), recipeLayout().size());
    // Recipe 2 gets no declaration record.
    archive.append(recipeNamed(QStringLiteral("Due"))); // stored by a program without declarations
    archive.close();
    // Storing recipe 3 also writes a not-declared record for recipe 2, so records stay lined up
    // with recipe numbers.
    store(0, recipeNamed(QStringLiteral("Tre")), AllergenDeclaration::of({3}));
    EXPECT_EQ(declarationOf(2), AllergenDeclaration::notDeclared());
    EXPECT_EQ(declarationOf(3), AllergenDeclaration::of({3}));
    EXPECT_EQ(QFileInfo(AllergenArchive::pathIn(dir())).size(), 3 * 223) << "the gap is filled with not declared";
}

TEST_F(AllergenArchiveTest, SenzaFindsExactlyTheRecipesDeclaredFreeOfEveryTickedAllergen)
{
    store(0, recipeNamed(QStringLiteral("Pane")), AllergenDeclaration::of({1}));
    store(0, recipeNamed(QStringLiteral("Insalata")), AllergenDeclaration::of({}));
    store(0, recipeNamed(QStringLiteral("Frittata")), AllergenDeclaration::notDeclared());
    store(0, recipeNamed(QStringLiteral("Polenta")), AllergenDeclaration::of({7}, QStringLiteral("burro")));
    store(0, recipeNamed(QStringLiteral("Pasta all'uovo")), AllergenDeclaration::of({1, 3}));
    // A search over the recipe archive, with rows formatted for recipes.
    const SearchRequest request{recipes(), &recipeLayout(), {}, {}, RowFormats::recipes(), true, true};
    const RowTexts texts(request);
    // Reads back each result row's displayed text by its recipe number.
    const auto textsOf = [&texts](const ResultRows &rows) {
        RowTexts::Reader reader(texts);
        QStringList shown;
        for (const ResultRow &row : rows)
            shown << reader.text(row.number);
        return shown;
    };
    const auto namesOf = [&textsOf](const ResultRows &rows) {
        // The name is the first 40 characters of the row text, trimmed.
        QStringList names;
        for (const QString &text : textsOf(rows))
            names << text.left(40).trimmed();
        return names;
    };
    const QStringList all = {QStringLiteral("Frittata"), QStringLiteral("Insalata"), QStringLiteral("Pane"),
                             QStringLiteral("Pasta all'uovo"), QStringLiteral("Polenta")};
    // Mask 0 asks for nothing to be absent, so every recipe is found, in name order rather than
    // storage order.
    EXPECT_EQ(namesOf(AllergenSearch::run(request, 0)), all);
    // Free of 1: Insalata declares none and Polenta only 7. Frittata is not declared and so is
    // never free, and Pane and Pasta all'uovo contain 1. Adding 7 to the mask also drops Polenta.
    EXPECT_EQ(namesOf(AllergenSearch::run(request, Allergens::maskOf({1}))),
              (QStringList{QStringLiteral("Insalata"), QStringLiteral("Polenta")}));
    EXPECT_EQ(namesOf(AllergenSearch::run(request, Allergens::maskOf({1, 7}))),
              QStringList{QStringLiteral("Insalata")});

    // Each row ends with what its recipe declares, and a marked row is still picked.
    const ResultRows rows = AllergenSearch::run(request, 0);
    const QStringList shown = textsOf(rows);
    const QStringList marks = {QStringLiteral("Allergeni non indicati"), QStringLiteral("Allergeni: nessuno"),
                               QStringLiteral("Allergeni: 1"), QStringLiteral("Allergeni: 1, 3"),
                               QStringLiteral("Allergeni: 7")};
    for (int k = 0; k < rows.size(); ++k) {
        EXPECT_TRUE(shown[k].endsWith(marks[k])) << shown[k].toStdString();
        // length matches the displayed text, and readPicked must still find the recipe behind a
        // row that carries the mark.
        EXPECT_EQ(rows[k].length, shown[k].size());
        EXPECT_TRUE(ArchiveSearch::readPicked(recipes(), recipeLayout(), RowFormats::recipes(), rows[k]).has_value());
    }
}

class MenuAllergensTest : public AllergenArchiveTest
{
protected:
    void SetUp() override
    {
        // Recipes 1 to 4 get declarations, with 3 and 4 both named Tiramisù; recipe 5 is appended
        // without one.
        store(0, recipeNamed(QStringLiteral("Lasagne")), AllergenDeclaration::of({1, 3, 7}));
        store(0, recipeNamed(QStringLiteral("Orata")), AllergenDeclaration::of({4}));
        store(0, recipeNamed(QStringLiteral("Tiramisù")), AllergenDeclaration::of({3, 7}));
        store(0, recipeNamed(QStringLiteral("Tiramisù")), AllergenDeclaration::of({3}));
        TArchivio archive(recipes(), recipeLayout().size());
        archive.append(recipeNamed(QStringLiteral("Frittata"))); // never declared
        archive.close();
    }
};

TEST_F(MenuAllergensTest, ADishIsItsLinkedRecipeWhileItKeepsItsNameOtherwiseTheOneRecipeOfThatName)
{
    // A link maps a dish's index to a recipe number and the dish name it was made for.
    MenuLinks links;
    links[0] = {2, QStringLiteral("Orata")};    // imported, then renamed by hand
    links[1] = {3, QStringLiteral("Tiramisù")}; // one of two recipes of that name, picked
    links[4] = {1, QStringLiteral("Lasagne")};  // typed over with another dish
    const QStringList dishes = {QStringLiteral("Orata al forno"),
                                QStringLiteral("Tiramisù"),
                                QStringLiteral("Lasagne"),
                                QStringLiteral("Tiramisù"),
                                QStringLiteral("Orata"),
                                QStringLiteral("Frittata"),
                                QString(),
                                QStringLiteral("lasagne")};
    // Dish 0 was renamed and no recipe has its name: 0. Dish 1 is linked under its current name:
    // 3. Dish 2 is found by name: 1. Dish 3 has two candidates: 0. Dish 4's link names Lasagne, so
    // it falls back to the one Orata: 2. Dish 5 gives 5. The empty dish and lower-case "lasagne"
    // match nothing, so names compare case-sensitively.
    EXPECT_EQ(MenuAllergens::recipesOf(dir(), dishes, links), (QList<int>{0, 3, 1, 0, 2, 5, 0, 0}));
    const QList<AllergenDeclaration> declared = MenuAllergens::declarationsOf(dir(), dishes, links);
    EXPECT_FALSE(declared[0].declared());
    EXPECT_EQ(declared[1], AllergenDeclaration::of({3, 7}));
    EXPECT_EQ(declared[2], AllergenDeclaration::of({1, 3, 7}));
    EXPECT_FALSE(declared[3].declared()) << "two recipes of that name";
    EXPECT_EQ(declared[4], AllergenDeclaration::of({4}));
    // Frittata is found, but its recipe was never declared.
    EXPECT_FALSE(declared[5].declared());
}

TEST_F(MenuAllergensTest, LinksRoundTripAndAMenuWithoutARecordHasNone)
{
    MenuLinks links;
    links[9] = {4, QStringLiteral("Tiramisù")};
    // Writing menu 3 into an empty file leaves three records, so menu 1 reads as no links, and
    // menu 7, past the end, does too.
    MenuLinkArchive::write(dir(), 3, links);
    EXPECT_EQ(MenuLinkArchive::read(dir(), 3), links);
    EXPECT_EQ(MenuLinkArchive::read(dir(), 1), MenuLinks{});
    EXPECT_EQ(MenuLinkArchive::read(dir(), 7), MenuLinks{});
    EXPECT_EQ(QFileInfo(MenuLinkArchive::pathIn(dir())).size(), 3 * 1331);
}

} // namespace
