/*
 * Prints a list by having ListDocument lay out empty pages for the row count. Each page the dialog
 * prints is filled with rows from rowText just before painting, starting at that page's first row
 * from firstRows.
 */
#include "gui/documents/listprintout.h"

#include "core/documents/listdocument.h"
#include "gui/documents/documentoutput.h"

#include <QDate>

namespace ListPrintout {

void print(QWidget *owner, const QString &title, int rowCount, const std::function<QString(int row)> &rowText)
{
    const PreparedDocument pages = ListDocument::emptyPages(title, rowCount, QDate::currentDate());
    const std::vector<int> firstRows = ListDocument::firstRows(pages);
    DocumentOutput::print(owner, pages, [&](Page &page, int index) {
        ListDocument::fillRows(page, firstRows[std::size_t(index)], rowText);
    });
}

} // namespace ListPrintout
