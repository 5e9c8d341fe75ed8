#pragma once

#include "core/search/archivesearch.h"

// Trova in a result list: the next row containing a word, round and round the list.
namespace ListFind {

// Returns the row to make current. With no current row (-1) the first row becomes current. A text
// other than the last one searched is looked for from the first row, the first row included; the
// same text again continues after the current row, wraps round, and tests the current row last.
// Nothing found leaves the current row as it was. `lastSearched` becomes the lower-cased text.
// An empty text never matches.
int next(const ResultRows &rows, int current, const QString &typed, QString &lastSearched);

} // namespace ListFind
