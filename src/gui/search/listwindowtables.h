#pragma once

#include "core/records/recordlayout.h"
#include "core/search/rowformat.h"
#include "gui/search/picking.h"

#include <QList>
#include <QString>

// Each search window, the dish picker and each list, described as data: one window design serves
// every archive.

// A filter edit: txt + the name of the record field it is matched against, with its label.
struct FilterEntry {
    QString field;
    QString label;
};

struct SearchWindowEntry {
    QString name; // class and object name
    QString caption;
    const RecordLayout &(*layout)() = nullptr;
    QList<FilterEntry> filters; // in tab order
    const RowFormat &(*row)() = nullptr;
    QString countText; // %1: the number of rows
    QString printTitle;
    QList<CallerTag> tags;
    // The recipe windows name the filters' highlights effCampo01 ... effCampo10; the others eff +
    // the field name.
    bool numberedHighlights = false;
};

struct ListWindowEntry {
    QString name;
    QString caption;
    const RecordLayout &(*layout)() = nullptr;
    QString flag; // the records listed hold "Sì" in it
    const RowFormat &(*row)() = nullptr;
    bool sorted = true; // otherwise in file order
    QString printTitle;
    QString icon; // the artwork of the workspace button that opens the list
};

namespace ListWindowTables {

const SearchWindowEntry &recipeSearch();
const SearchWindowEntry &dishPicker();
const SearchWindowEntry &menuSearch();
const SearchWindowEntry &customerSearch();
const SearchWindowEntry &quoteSearch();

const ListWindowEntry &flaggedRecipes();
const ListWindowEntry &flaggedMenus();
const ListWindowEntry &customersToRecontact();
const ListWindowEntry &pendingQuotes();

} // namespace ListWindowTables
