#include "gui/documents/listprintout.h"

#include "core/documents/listdocument.h"
#include "gui/documents/documentoutput.h"

#include <QDate>

namespace ListPrintout {

void print(QWidget *owner, const QString &title, const QStringList &rows)
{
    DocumentOutput::print(owner, prepare(ListDocument::report(title, rows), QDate::currentDate()));
}

} // namespace ListPrintout
