/*
 * Turns table entries into captions and finds a stored field's entry. captionOf picks the per-use
 * wording or the common caption. captionOfField adds the number of a family member, and labelOf
 * adds the colon. find looks a name up exactly, then by its family.
 */
#include "core/records/fieldmeaning.h"

namespace FieldMeanings {

QString captionOf(const FieldMeaning &meaning, CaptionUse use)
{
    const char *worded = meaning.otherwise[static_cast<std::size_t>(use)];
    // Only Sheet falls back to another use, Grid, which may have its own wording; other uses go
    // straight to the common caption.
    if (!worded && use == CaptionUse::Sheet)
        return captionOf(meaning, CaptionUse::Grid);
    return QString::fromUtf8(worded ? worded : meaning.caption);
}

QString captionOfField(const FieldMeaning &meaning, QStringView field, CaptionUse use)
{
    const QString words = captionOf(meaning, use);
    // The part after the family name is the number: "Nome03" with family "Nome" gives "03", toInt
    // makes 3, and the result is the words then " 3".
    const QStringView number = field.mid(qstrlen(meaning.field));
    return number.isEmpty() ? words : words + QLatin1Char(' ') + QString::number(number.toInt());
}

QString asLabel(const QString &words)
{
    if (words.endsWith(QLatin1Char(':')) || words.endsWith(QLatin1Char('.')))
        return words;
    return words + QLatin1Char(':');
}

QString labelOf(const FieldMeaning &meaning, CaptionUse use)
{
    return asLabel(captionOf(meaning, use));
}

namespace {

// "Nome07" belongs to the family "Nome"; a name without two trailing digits stands for itself.
QStringView familyOf(QStringView field)
{
    const qsizetype size = field.size();
    // More than two characters are needed, so a name such as "12" stays itself.
    if (size > 2 && field[size - 1].isDigit() && field[size - 2].isDigit())
        return field.first(size - 2);
    return field;
}

const FieldMeaning *findExactly(const FieldMeaning *table, std::size_t size, QStringView field)
{
    for (std::size_t i = 0; i < size; ++i) {
        if (QLatin1StringView(table[i].field) == field)
            return &table[i];
    }
    return nullptr;
}

} // namespace

const FieldMeaning &find(const FieldMeaning *table, std::size_t size, QAnyStringView field)
{
    const QString name = field.toString();
    const FieldMeaning *found = findExactly(table, size, name);
    // The exact name is tried first, so an entry whose own name ends in digits wins over its
    // family.
    if (!found)
        found = findExactly(table, size, familyOf(name));
    Q_ASSERT_X(found, "FieldMeanings::find", qPrintable(name));
    return *found;
}

} // namespace FieldMeanings
