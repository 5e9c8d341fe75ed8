/*
 * Turns a caption entry into the string each place needs: the record field, the window control
 * name, and the labels for the screen, the RTF card and the printed card. The label used falls
 * back from onCard to printed to caption.
 */
#include "core/recipes/recipecaptions.h"

#include <QByteArrayView>

#include <algorithm>
#include <iterator>

namespace RecipeCaptions {

namespace {

const QLatin1Char kColon(':');

} // namespace

QString fieldName(const Entry &entry)
{
    return QString::fromLatin1(entry.field);
}

QString controlName(const Entry &entry)
{
    return QStringLiteral("txt") + fieldName(entry);
}

QString onScreen(const Entry &entry)
{
    return QString::fromUtf8(entry.caption) + kColon;
}

QString printed(const Entry &entry)
{
    return QString::fromUtf8(entry.printed ? entry.printed : entry.caption);
}

QString onCard(const Entry &entry)
{
    // Descrizione has onCard set, so it reads "Descrizione in menu:". Prezzo has only printed set,
    // so it reads "Prezzo:".
    return (entry.onCard ? QString::fromUtf8(entry.onCard) : printed(entry)) + kColon;
}

const Entry &of(const char *field)
{
    const auto *found = std::find_if(std::begin(kEntries), std::end(kEntries), [&](const Entry &entry) {
        return QByteArrayView(entry.field) == QByteArrayView(field);
    });
    // Fields are compared by their bytes, so the lookup needs the exact record name, such as
    // "Nazionalita" without an accent.
    Q_ASSERT_X(found != std::end(kEntries), "RecipeCaptions::of", field);
    return *found;
}

} // namespace RecipeCaptions
