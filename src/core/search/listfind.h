#pragma once

#include <QString>

#include <functional>

// Trova in a result list: the next row containing a word, round and round the list.
namespace ListFind {

// The text of row `row` of the list, made when it is asked for.
using RowText = std::function<QString(int row)>;

// Returns the row to make current among `count` rows. With no current row (-1) the first row
// becomes current. A text other than the last one searched is looked for from the first row, the
// first row included; the same text again continues after the current row, wraps round, and tests
// the current row last. Nothing found leaves the current row as it was. `lastSearched` becomes the
// lower-cased text. An empty text never matches. Rows are asked for one at a time, in the order
// they are tested, and no further than the row found.
int next(int count, const RowText &rowText, int current, const QString &typed, QString &lastSearched);

} // namespace ListFind
