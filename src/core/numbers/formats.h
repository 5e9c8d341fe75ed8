#pragma once

#include <QDate>
#include <QString>

// Dates and numbers everywhere in the program follow one convention, whatever the system locale
// says: day/month/four-digit year, and a comma before the decimals.
namespace Formats {

void applyProcessWide();

QString dateText(const QDate &date);  // "dd/MM/yyyy"
QDate parseDate(const QString &text); // invalid when the text is no real date
inline QString today()
{
    return dateText(QDate::currentDate());
}

} // namespace Formats
