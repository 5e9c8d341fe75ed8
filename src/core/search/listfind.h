#pragma once

#include <QString>

#include <functional>

// Trova in a result list: the next row containing a word, round and round the list.
namespace ListFind {

// The first row holding `wanted` (lower-cased) among the rows tested in the order `start` to the last,
// then the first to `start` - 1; -1 when none does.
using FirstHolding = std::function<int(int start, const QString &wanted)>;

// Returns the row to make current among `count` rows. With no current row (-1) the first row
// becomes current. A text other than the last one searched is looked for from the first row, the
// first row included; the same text again continues after the current row, wraps round, and tests
// the current row last. Nothing found leaves the current row as it was. `lastSearched` becomes the
// lower-cased text. An empty text never matches.
int next(int count, const FirstHolding &firstHolding, int current, const QString &typed, QString &lastSearched);

// The text of row `row` of the list, made when it is asked for.
using RowText = std::function<QString(int row)>;

// Tests the rows of a list of `count` one at a time in their order, none past the one found.
FirstHolding oneByOne(int count, const RowText &rowText);

} // namespace ListFind
