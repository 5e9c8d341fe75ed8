/*
 * Finds the next list row containing a typed text, wrapping round, with the rows tested through a
 * supplied search so that a list can make row texts only on demand.
 */
#include "core/search/listfind.h"

namespace ListFind {

int next(int count, const FirstHolding &firstHolding, int current, const QString &typed, QString &lastSearched)
{
    if (count == 0)
        return -1;
    if (current < 0 || current >= count)
        current = 0;
    const QString wanted = typed.toLower();
    // lastSearched changes even for an empty text, so the same text typed after clearing starts
    // again from the first row.
    const bool again = wanted == lastSearched;
    lastSearched = wanted;
    if (wanted.isEmpty())
        return current;
    // Repeating with 5 rows and current row 4 starts at row 0, leaving row 4 for last.
    const int found = firstHolding(again ? (current + 1) % count : 0, wanted);
    return found < 0 ? current : found;
}

FirstHolding oneByOne(int count, const RowText &rowText)
{
    return [count, rowText](int start, const QString &wanted) {
        for (int step = 0; step < count; ++step) {
            const int row = (start + step) % count;
            if (rowText(row).contains(wanted, Qt::CaseInsensitive))
                return row;
        }
        return -1;
    };
}

} // namespace ListFind
