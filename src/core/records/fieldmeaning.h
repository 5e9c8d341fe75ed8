#pragma once

#include "core/records/recordlayout.h"

#include <QAnyStringView>
#include <QString>

#include <array>
#include <cstddef>

// What a stored field holds, in plain words, and the Italian words each reader shows it under.
// Every archive has one table of these beside its layout table (the layout keeps the offsets and
// capacities; the meanings keep the words), and every window, list, export and printed page takes
// its captions from it, so that a caption is typed once.

enum class ValueKind { Text, Amount, Flag, Date, Memo };

// The readers that show a caption. A meaning gives one caption; a use words the field otherwise
// only where the entry says so (the workbook's header follows the grid's unless it says so too).
enum class CaptionUse {
    Window,  // the caption beside the field on its workspace
    Filter,  // the caption of the field's filter on the search window
    Row,     // the short word that introduces the value in a row of a list
    Grid,    // the column header of the export window's grid
    Sheet,   // the column header of the workbook
    Printed, // the label on a printed card or page
    Rtf,     // the label in the RTF card
    Column,  // the heading of the field's column in the header line above a list's rows
};
inline constexpr std::size_t kCaptionUses = 8;

struct FieldMeaning {
    const char *field;   // the stored name, as in the layout table (a numbered family by its family name)
    ValueKind kind;      // how the value reads
    const char *meaning; // what it holds, in plain English, where the stored name says otherwise
    const char *caption; // UTF-8, without a colon; null when no reader shows the field under a caption
    std::array<const char *, kCaptionUses> otherwise{}; // per use, where the words differ on purpose

    // The same meaning with `use` worded as `words`.
    constexpr FieldMeaning on(CaptionUse use, const char *words) const
    {
        FieldMeaning worded = *this;
        worded.otherwise[static_cast<std::size_t>(use)] = words;
        return worded;
    }
};

namespace FieldMeanings {

// The words of `meaning` for `use`, without a colon (empty when the field has no caption).
QString captionOf(const FieldMeaning &meaning, CaptionUse use);

// The words for one stored field of the meaning: a field of a numbered family adds its number
// ("Nome03" gives "Nome pietanza 3").
QString captionOfField(const FieldMeaning &meaning, QStringView field, CaptionUse use);

// The caption as a label before its value: with a colon, unless the words already end in one or
// in a full stop ("Prov.", "Carta di credito n.").
QString labelOf(const FieldMeaning &meaning, CaptionUse use);
QString asLabel(const QString &words);

// The entry of a stored field in a table: "Nome" or, for a numbered family, "Nome01" finds the
// family's entry. The field must have one.
const FieldMeaning &find(const FieldMeaning *table, std::size_t size, QAnyStringView field);

template <std::size_t N>
const FieldMeaning &of(const FieldMeaning (&table)[N], QAnyStringView field)
{
    return find(table, N, field);
}

// Checks for a table against its layout, for static_assert beside each table.
template <std::size_t N, std::size_t M>
constexpr bool namesOnlyLayoutFields(const FieldMeaning (&table)[N], const std::array<FieldGroup, M> &layout)
{
    for (const FieldMeaning &meaning : table) {
        bool found = false;
        for (const FieldGroup &group : layout) {
            if (!LayoutMath::sameName(group.name, meaning.field))
                continue;
            // A flag is stored as one; nothing else is.
            if ((group.kind == FieldKind::Flag) != (meaning.kind == ValueKind::Flag))
                return false;
            found = true;
        }
        if (!found)
            return false;
    }
    return true;
}

template <std::size_t N, std::size_t M>
constexpr bool meansEveryLayoutField(const FieldMeaning (&table)[N], const std::array<FieldGroup, M> &layout)
{
    for (const FieldGroup &group : layout) {
        int entries = 0;
        for (const FieldMeaning &meaning : table)
            entries += LayoutMath::sameName(group.name, meaning.field) ? 1 : 0;
        if (entries != 1)
            return false;
    }
    return true;
}

} // namespace FieldMeanings
