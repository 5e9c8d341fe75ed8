#pragma once

#include "core/documents/bandedreport.h"

#include <QStringList>

#include <functional>
#include <vector>

// The printout of a list window: landscape pages, a title bar once at the top of the first page,
// the rows in fixed-pitch type, and a footer bar with the date of printing once after the last row.
namespace ListDocument {

// Rows stand 12.822 report units apart: about 56 to a landscape page.
constexpr qreal kLinePitch = PageUnits::units(12.822);

BandedReport report(const QString &title, const QStringList &rows);

// A long list is printed a page at a time, each page's rows made as it is printed, so that the
// texts of a list of millions of rows never all exist at once. These are its pages laid out as
// report() lays them out, the rows' lines left empty.
PreparedDocument emptyPages(const QString &title, int rowCount, const QDate &today);
// The row (from 0) each page of emptyPages() starts with.
std::vector<int> firstRows(const PreparedDocument &pages);
// Puts the texts of the rows of `page` in, asking `rowText` for them in order from row `firstRow` on.
void fillRows(Page &page, int firstRow, const std::function<QString(int row)> &rowText);

} // namespace ListDocument
