#include "core/quotes/quoterecord.h"

const RecordLayout &quoteLayout()
{
    static const RecordLayout layout("TSchedaPreventivo", TextEncoding::LengthPrefixed, kQuoteFields);
    return layout;
}
