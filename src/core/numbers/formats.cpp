/*
 * Fixes an Italian number locale for the whole process and writes and reads dates as
 * day/month/four-digit-year text.
 */
#include "core/numbers/formats.h"

#include <QLocale>

namespace Formats {

void applyProcessWide()
{
    QLocale italian(QLocale::Italian, QLocale::Italy);
    italian.setNumberOptions(QLocale::OmitGroupSeparator);
    QLocale::setDefault(italian);
}

QString dateText(const QDate &date)
{
    return date.toString(QStringLiteral("dd/MM/yyyy"));
}

QDate parseDate(const QString &text)
{
    const QString trimmed = text.trimmed();
    // The single-letter pattern accepts one-digit days and months; the padded pattern is tried
    // next, and failing both gives a null date.
    for (const char *pattern : {"d/M/yyyy", "dd/MM/yyyy"}) {
        const QDate date = QDate::fromString(trimmed, QString::fromLatin1(pattern));
        if (date.isValid())
            return date;
    }
    return {};
}

} // namespace Formats
