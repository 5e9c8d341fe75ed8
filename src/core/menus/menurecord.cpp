/*
 * Builds the menu record layout once, on first use, and shares it.
 */
#include "core/menus/menurecord.h"

const RecordLayout &menuLayout()
{
    static const RecordLayout layout("TSchedaMenu", TextEncoding::LengthPrefixed, kMenuFields);
    return layout;
}
