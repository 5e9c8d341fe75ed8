#include "core/search/listfind.h"

namespace ListFind {

int next(int count, const RowText &rowText, int current, const QString &typed, QString &lastSearched)
{
    if (count == 0)
        return -1;
    if (current < 0 || current >= count)
        current = 0;
    const QString wanted = typed.toLower();
    const bool again = wanted == lastSearched;
    lastSearched = wanted;
    if (wanted.isEmpty())
        return current;
    const int start = again ? current + 1 : 0;
    for (int step = 0; step < count; ++step) {
        const int row = (start + step) % count;
        if (rowText(row).contains(wanted, Qt::CaseInsensitive))
            return row;
    }
    return current;
}

} // namespace ListFind
