#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

#include <array>

// The fourteen allergens that a restaurant must name to its guests, numbered in the order of the
// regulation's annex, as printed menus number them.
struct Allergen {
    int number;
    const char *shortName; // for lines and legends that must stay short: "Glutine"
    const char *name;      // as menus name it: "Cereali contenenti glutine"
    const char *fullName;  // as the regulation lists it, with its examples
};

inline constexpr int kAllergenCount = 14;
extern const std::array<Allergen, kAllergenCount> kAllergens;

namespace Allergens {

QString shortName(int number);
QString name(int number);
QString fullName(int number);

} // namespace Allergens

// What a recipe declares about the fourteen: nothing at all (not declared, which is never "free of
// allergens"), or the allergens it contains, none being a declaration too, with a free note.
class AllergenDeclaration final
{
public:
    static AllergenDeclaration notDeclared() { return {}; }
    static AllergenDeclaration of(const QList<int> &numbers, const QString &note = {});

    bool declared() const { return m_declared; }
    bool contains(int number) const;
    QList<int> numbers() const; // ascending
    const QString &note() const { return m_note; }
    // The allergens as bits, bit n - 1 for allergen n.
    quint16 mask() const { return m_mask; }

    // True only for a declared recipe that contains none of the allergens in `mask`.
    bool declaredFreeOf(quint16 mask) const { return m_declared && (m_mask & mask) == 0; }

    // "1, 3, 7"; empty when none or not declared.
    QString numbersText() const;
    // The line of the recipe workspace: "Allergeni: 1 Glutine, 3 Uova", "Nessun allergene
    // dichiarato" or "Allergeni non indicati".
    QString summary() const;
    // Names joined by commas, for a card: "Cereali contenenti glutine, Uova"; "Nessuno" when none
    // is declared, "Allergeni non indicati" when nothing is.
    QString namesText() const;
    QString shortNamesText() const; // the same with the short names

    friend bool operator==(const AllergenDeclaration &a, const AllergenDeclaration &b)
    {
        return a.m_declared == b.m_declared && a.m_mask == b.m_mask && a.m_note == b.m_note;
    }
    friend bool operator!=(const AllergenDeclaration &a, const AllergenDeclaration &b) { return !(a == b); }

private:
    QString joinedNames(QString (*nameOf)(int)) const;

    bool m_declared = false;
    quint16 m_mask = 0;
    QString m_note;
};

namespace Allergens {

inline const QString kNotDeclared = QStringLiteral("Allergeni non indicati");
inline const QString kNoneDeclared = QStringLiteral("Nessun allergene dichiarato");

// The mask of the given allergen numbers; numbers outside 1..14 are left out.
quint16 maskOf(const QList<int> &numbers);
QList<int> numbersOf(quint16 mask);

} // namespace Allergens
