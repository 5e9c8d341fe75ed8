/*
 * Holds the table of the fourteen allergens and converts between lists of allergen numbers and a
 * 16-bit mask with bit n - 1 for allergen n. Name lookups go through entry(), which requires a
 * number in 1..14, while maskOf and contains quietly skip numbers outside that range.
 * AllergenDeclaration keeps a declared flag beside its mask, and every text it builds reads the
 * mask through numbersOf. Its text methods test the flag before the mask, so a recipe never
 * declared reads differently from one declared with no allergens.
 */
#include "core/recipes/allergens.h"

#include <QStringList>

// clang-format off
const std::array<Allergen, kAllergenCount> kAllergens = {{
    {1, "Glutine", "Cereali contenenti glutine",
     "Cereali contenenti glutine, cioè grano, segale, orzo, avena, farro, kamut o i loro ceppi ibridati, e prodotti derivati"},
    {2, "Crostacei", "Crostacei", "Crostacei e prodotti a base di crostacei"},
    {3, "Uova", "Uova", "Uova e prodotti a base di uova"},
    {4, "Pesce", "Pesce", "Pesce e prodotti a base di pesce"},
    {5, "Arachidi", "Arachidi", "Arachidi e prodotti a base di arachidi"},
    {6, "Soia", "Soia", "Soia e prodotti a base di soia"},
    {7, "Latte", "Latte", "Latte e prodotti a base di latte (incluso lattosio)"},
    {8, "Frutta a guscio", "Frutta a guscio",
     "Frutta a guscio, vale a dire mandorle, nocciole, noci, noci di acagiù, noci di pecan, noci del Brasile, "
     "pistacchi, noci macadamia o noci del Queensland, e i loro prodotti"},
    {9, "Sedano", "Sedano", "Sedano e prodotti a base di sedano"},
    {10, "Senape", "Senape", "Senape e prodotti a base di senape"},
    {11, "Sesamo", "Semi di sesamo", "Semi di sesamo e prodotti a base di semi di sesamo"},
    {12, "Solfiti", "Anidride solforosa e solfiti",
     "Anidride solforosa e solfiti in concentrazioni superiori a 10 mg/kg o 10 mg/litro in termini di SO2 totale"},
    {13, "Lupini", "Lupini", "Lupini e prodotti a base di lupini"},
    {14, "Molluschi", "Molluschi", "Molluschi e prodotti a base di molluschi"},
}};
// clang-format on

namespace {

// Shared by every entry point, so one range rule decides which numbers count: 0, negatives and 15
// or more are outside it.
bool validNumber(int number)
{
    return number >= 1 && number <= kAllergenCount;
}

// Callers must pass a valid number. In builds where Q_ASSERT is compiled out, at() throws
// std::out_of_range instead, since a bad number turns into an index past the end.
const Allergen &entry(int number)
{
    Q_ASSERT(validNumber(number));
    // The table is zero-based: allergen 1 sits at index 0 and allergen 14 at index 13.
    return kAllergens.at(std::size_t(number - 1));
}

} // namespace

namespace Allergens {

QString shortName(int number)
{
    return QString::fromUtf8(entry(number).shortName);
}

QString name(int number)
{
    return QString::fromUtf8(entry(number).name);
}

QString fullName(int number)
{
    return QString::fromUtf8(entry(number).fullName);
}

// Example: {1, 3, 7, 20} sets bits 0, 2 and 6, giving 1 + 4 + 64 = 69. The 20 is dropped, and a
// repeated number sets the same bit again.
quint16 maskOf(const QList<int> &numbers)
{
    quint16 mask = 0;
    for (int number : numbers) {
        if (validNumber(number))
            mask |= quint16(1u << (number - 1));
    }
    return mask;
}

QList<int> numbersOf(quint16 mask)
{
    QList<int> numbers;
    // Walks bits 0 to 13 in order, so the numbers come out ascending, and bits 14 and 15 of the
    // mask are ignored.
    for (int number = 1; number <= kAllergenCount; ++number) {
        if (mask & (1u << (number - 1)))
            numbers.append(number);
    }
    return numbers;
}

} // namespace Allergens

// Always marks the result declared, even for an empty list or one with only out-of-range numbers,
// which then declares none.
AllergenDeclaration AllergenDeclaration::of(const QList<int> &numbers, const QString &note)
{
    AllergenDeclaration declaration;
    declaration.m_declared = true;
    declaration.m_mask = Allergens::maskOf(numbers);
    declaration.m_note = note;
    return declaration;
}

bool AllergenDeclaration::contains(int number) const
{
    // The range check comes first, so 0 or 15 yields false before any shift by a negative or
    // oversized count.
    return validNumber(number) && (m_mask & (1u << (number - 1)));
}

QList<int> AllergenDeclaration::numbers() const
{
    return Allergens::numbersOf(m_mask);
}

// Does not test m_declared: an undeclared value keeps the default mask 0 and so also yields an
// empty text.
QString AllergenDeclaration::numbersText() const
{
    QStringList texts;
    for (int number : numbers())
        texts << QString::number(number);
    return texts.join(QStringLiteral(", "));
}

// Example: a declared mask of 5 (bits 0 and 2) gives "Allergeni: 1 Glutine, 3 Uova".
QString AllergenDeclaration::summary() const
{
    if (!m_declared)
        return Allergens::kNotDeclared;
    if (m_mask == 0)
        return Allergens::kNoneDeclared;
    QStringList parts;
    for (int number : numbers())
        parts << QString::number(number) + u' ' + Allergens::shortName(number);
    return QStringLiteral("Allergeni: ") + parts.join(QStringLiteral(", "));
}

QString AllergenDeclaration::namesText() const
{
    return joinedNames(&Allergens::name);
}

QString AllergenDeclaration::shortNamesText() const
{
    return joinedNames(&Allergens::shortName);
}

// Serves both namesText and shortNamesText, with nameOf choosing the table column. A declared
// empty mask gives "Nessuno" here, while summary() gives kNoneDeclared.
QString AllergenDeclaration::joinedNames(QString (*nameOf)(int)) const
{
    if (!m_declared)
        return Allergens::kNotDeclared;
    QStringList names;
    for (int number : numbers())
        names << nameOf(number);
    return names.isEmpty() ? QStringLiteral("Nessuno") : names.join(QStringLiteral(", "));
}
