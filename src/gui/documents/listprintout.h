#pragma once

#include <QString>

#include <functional>

class QWidget;

// The printout of a list window's rows: landscape A4 pages, the title once at the top of the first
// page, the rows in their order, and the date of printing once after the last row. Goes through
// the print dialog; Cancel, or no printer, prints nothing and says nothing.
namespace ListPrintout {

// `rowCount` rows whose texts `rowText` makes a page's rows at a time, as the page is printed: only
// the pages chosen in the dialog ask for theirs, and the texts never all exist at once.
void print(QWidget *owner, const QString &title, int rowCount, const std::function<QString(int row)> &rowText);

} // namespace ListPrintout
