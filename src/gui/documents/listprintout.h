#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// The printout of a list window's rows: landscape A4 pages, the title once at the top of the first
// page, the rows in the order given, and the date of printing once after the last row. Goes through
// the print dialog; Cancel, or no printer, prints nothing and says nothing.
namespace ListPrintout {

void print(QWidget *owner, const QString &title, const QStringList &rows);

} // namespace ListPrintout
