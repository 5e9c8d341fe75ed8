#pragma once

#include <QString>

// The help of the quotes area, shown by the year window and by the quote workspace alike (and
// printed into the PDF guide).
namespace QuoteGuide {

QString title();
QString text(); // paragraphs separated by CR LF CR LF

} // namespace QuoteGuide
