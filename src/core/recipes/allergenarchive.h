#pragma once

#include "core/recipes/allergens.h"
#include "core/records/recordlayout.h"

#include <QByteArray>
#include <QString>

#include <memory>

class TArchivio;

// One record of "Allergeni.pro": what recipe number n declares, kept beside the recipe archive,
// whose bytes stay as they are. Record n belongs to recipe n, and only while that recipe still
// holds the bytes the declaration was stored with: `Impronta` is the fingerprint of the recipe's
// record as stored with it, `ImprontaPrecedente` the one of the record it replaced, which is still
// in the recipe archive if storing was cut off between the two files. A recipe whose bytes match
// neither (a copy of the archive put back, a recipe changed by another program, two workstations
// storing one recipe at once) reads as not declared: never another recipe's allergens.
// clang-format off
inline constexpr std::array kAllergenFields = {
    FieldGroup{"Ricetta", 1, 10},
    FieldGroup{"Impronta", 1, 32},
    FieldGroup{"ImprontaPrecedente", 1, 32},
    flagFamily("Allergene", kAllergenCount),
    flagField("Dichiarati"),
    FieldGroup{"Nota", 1, 100},
};
// clang-format on

static_assert(LayoutMath::recordSize(kAllergenFields) == 223);
static_assert(LayoutMath::offsetOf(kAllergenFields, "Allergene") == 77);
static_assert(LayoutMath::offsetOf(kAllergenFields, "Nota") == 122);

const RecordLayout &allergenLayout();
inline const QString kAllergenArchiveName = QStringLiteral("Allergeni.pro");
inline constexpr int kAllergenNoteCapacity = 100;

namespace AllergenArchive {

QString pathIn(const QString &programDir);

// A short fingerprint of a recipe record's bytes.
QString fingerprint(const QByteArray &recipe);

// The record that stores `declaration` for recipe `number`, now holding `recipe` and before it
// `previousRecipe` (the same bytes for a recipe just appended).
Record recordFor(int number, const QByteArray &recipe, const QByteArray &previousRecipe,
                 const AllergenDeclaration &declaration);
// What `record` declares for recipe `number` holding `recipe`.
AllergenDeclaration declarationIn(const Record &record, int number, const QByteArray &recipe);

// The declaration of recipe `number`, whose record is `recipe`; not declared when there is none.
// Throws ArchiveError when the archive cannot be reached.
AllergenDeclaration read(const QString &programDir, int number, const QByteArray &recipe);

// Many declarations in one action, the archive open meanwhile (a search, a menu).
class Reader final
{
public:
    explicit Reader(const QString &programDir);
    ~Reader();
    AllergenDeclaration declaration(int number, const QByteArray &recipe) const;
    void close();

private:
    std::unique_ptr<TArchivio> m_archive;
    int m_count = 0;
};

// The declaration as bytes that tell two declarations apart, to see whether the screen changed.
QByteArray encoded(const AllergenDeclaration &declaration);

// Recipe `number` is gone: its declaration goes with it. Throws ArchiveError.
void erase(const QString &programDir, int number);

// Stores a recipe and its declaration in one action: overwriting recipe `current`, or appending
// when it is 0. Before an overwrite the declaration is written first, bound to both the new and the
// old bytes, so that a stop between the two files leaves the new declaration on whichever of them
// is in place; an appended recipe gets its declaration right after, having none until then.
// Returns the recipe's number. Throws ArchiveError.
int storeRecipe(TArchivio &recipes, const QString &programDir, int current, const QByteArray &recipe,
                const AllergenDeclaration &declaration);

} // namespace AllergenArchive
