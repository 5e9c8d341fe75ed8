#include "gui/documents/listprintout.h"

namespace ListPrintout {

// Placeholder until the page model lands: prints nothing.
void print(QWidget *owner, const QString &title, const QStringList &rows)
{
    Q_UNUSED(owner);
    Q_UNUSED(title);
    Q_UNUSED(rows);
}

} // namespace ListPrintout
