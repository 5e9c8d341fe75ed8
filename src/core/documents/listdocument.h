#pragma once

#include "core/documents/bandedreport.h"

#include <QStringList>

// The printout of a list window: landscape pages, a title bar once at the top of the first page,
// the rows in fixed-pitch type, and a footer bar with the date of printing once after the last row.
namespace ListDocument {

// Rows stand 12.822 report units apart: about 56 to a landscape page.
constexpr qreal kLinePitch = PageUnits::units(12.822);

BandedReport report(const QString &title, const QStringList &rows);

} // namespace ListDocument
