#pragma once

#include "core/documents/pdfoutput.h"
#include "core/documents/templatetable.h"
#include "core/records/recordlayout.h"

#include <QImage>

// The quote as a one-page A4 document: the issuer's logo and data, the customer, thirty article
// rows, the totals and the event details, filled from the quote on screen, saved or not.
namespace QuoteDocument {

PageTemplate designedTemplate();

// Puts the logo and the fields of `quote`, as it stands on screen, saved or not, into the template.
void fill(PageTemplate &page, const Record &quote, const QImage &logo);

PdfOutput::Properties pdfProperties(); // title and subject "Fattura"

} // namespace QuoteDocument
