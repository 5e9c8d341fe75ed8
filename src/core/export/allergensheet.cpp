/*
 * Adds allergen data to the recipe sheet. The description gets one numbers column captioned from
 * the Allergene meaning, then one column per entry of kAllergens. Each exported row gets matching
 * cells through the completion callback, which reads each recipe's declaration from a reader over
 * the archive's directory. Headers come from kAllergens and cells from kAllergenCount, so the two
 * must agree for cells to sit under their headers.
 */
#include "core/export/allergensheet.h"

#include "core/recipes/allergenarchive.h"
#include "core/recipes/allergenmeanings.h"

#include <QFileInfo>

#include <memory>

namespace {

constexpr int kNumbersWidth = 110;
constexpr int kFlagWidth = 70;

QList<SheetColumn> allergenColumns()
{
    const QString caption = FieldMeanings::captionOf(allergenMeaning("Allergene"), CaptionUse::Sheet);
    QList<SheetColumn> columns = {{caption, caption, kNumbersWidth, {}, CellAlignment::Left, CellType::Text}};
    for (const Allergen &allergen : kAllergens) {
        const QString header = QStringLiteral("%1 %2").arg(allergen.number).arg(QString::fromUtf8(allergen.shortName));
        columns.append({header, header, kFlagWidth, {}, CellAlignment::Left, CellType::Text});
    }
    return columns;
}

void appendAllergenCells(QStringList &cells, const AllergenDeclaration &declaration)
{
    // An undeclared recipe still appends 1 + kAllergenCount cells, so the following rows stay
    // aligned.
    if (!declaration.declared()) {
        cells.append(Allergens::kNotDeclared);
        for (int k = 0; k < kAllergenCount; ++k)
            cells.append(QString());
        return;
    }
    // Declared but with no numbers gives "nessuno", and every flag column then holds No.
    cells.append(declaration.numbers().isEmpty() ? QStringLiteral("nessuno") : declaration.numbersText());
    for (int number = 1; number <= kAllergenCount; ++number)
        cells.append(declaration.contains(number) ? TextFields::kYes : TextFields::kNo);
}

} // namespace

namespace AllergenSheet {

const SheetDescription &recipesWithAllergens()
{
    // Built once, on the first call, and shared by every later caller.
    static const SheetDescription sheet = [] {
        SheetDescription extended = sheetDescription(SheetKind::Recipes);
        extended.columns += allergenColumns();
        return extended;
    }();
    return sheet;
}

Rows::Rows(const QString &archivePath, int limit)
    : ArchiveRows(sheetDescription(SheetKind::Recipes), archivePath, limit)
{
}

ArchiveRows::RowCompletion Rows::completion() const
{
    // The reader is shared with the returned callback, so it lives as long as that callback does.
    const auto allergens = std::make_shared<const AllergenArchive::Reader>(QFileInfo(archivePath()).absolutePath());
    const int size = sheetDescription(SheetKind::Recipes).layout->size();
    return [allergens, size](int number, const char *record, QStringList &cells) {
        // fromRawData wraps the record bytes without copying, so they are used only for the length
        // of this call.
        appendAllergenCells(cells, allergens->declaration(number, QByteArray::fromRawData(record, size)));
    };
}

} // namespace AllergenSheet
