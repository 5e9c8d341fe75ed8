/*
 * Builds the quote layout once on first use, and reads the two-digit row out of an article field
 * name such as Desc07, giving 0 otherwise.
 */
#include "core/quotes/quoterecord.h"

#include <QRegularExpression>

const RecordLayout &quoteLayout()
{
    static const RecordLayout layout("TSchedaPreventivo", TextEncoding::LengthPrefixed, kQuoteFields);
    return layout;
}

int articleRowOf(const QString &field)
{
    static const QRegularExpression row(QStringLiteral("^(Quant|Codice|Desc|Prezzo|PercSconto|Importo|Es)([0-9]{2})$"));
    const QRegularExpressionMatch match = row.match(field);
    return match.hasMatch() ? match.captured(2).toInt() : 0;
}
