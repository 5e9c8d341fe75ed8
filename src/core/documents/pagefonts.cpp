/*
 * Registers fallback families for the four design fonts in Qt's font substitution table, and
 * reports the family Qt really matches for a requested one. resolvedFamily installs the
 * substitutes itself first, so it needs no earlier setup.
 */
#include "core/documents/pagefonts.h"

#include <QFont>
#include <QFontInfo>
#include <QStringList>

namespace PageFonts {

void installSubstitutes()
{
    struct Substitute {
        const char *family;
        const char *first;
        const char *second;
    };
    static const Substitute kSubstitutes[] = {
        {"Arial", "Liberation Sans", "DejaVu Sans"},
        {"Times New Roman", "Liberation Serif", "DejaVu Serif"},
        {"Courier New", "Liberation Mono", "DejaVu Sans Mono"},
        {"Verdana", "DejaVu Sans", "Liberation Sans"},
    };
    // The static flag makes every later call return at once, so the substitutions are inserted
    // only on the first call.
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    for (const Substitute &substitute : kSubstitutes) {
        QFont::insertSubstitutions(QString::fromLatin1(substitute.family),
                                   {QString::fromLatin1(substitute.first), QString::fromLatin1(substitute.second)});
    }
}

QString resolvedFamily(const QString &family)
{
    installSubstitutes();
    return QFontInfo(QFont(family)).family();
}

} // namespace PageFonts
