#pragma once

#include <QString>

// The help of the quotes area, shown by the year window and by the quote workspace alike (and
// printed into the PDF guide).
namespace QuoteGuide {

QString title();
QString text(); // paragraphs separated by CR LF CR LF

// The chapter on the electronic invoice made from a quote, in the same form.
QString invoiceTitle();
QString invoiceText();

// What the guide window of the quotes area shows: the help, then the invoice chapter under its title.
QString textWithInvoices();

} // namespace QuoteGuide
