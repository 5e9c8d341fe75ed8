#pragma once

#include "core/search/rowformat.h"

// The one-line rows that the search windows, the lists and the dish picker show for each archive.
namespace RowFormats {

const RowFormat &recipes();
const RowFormat &menus();
const RowFormat &customers();
// The list of customers to recontact ends with their pending issues instead of the notes.
const RowFormat &customersToRecontact();
const RowFormat &quotes();

} // namespace RowFormats
