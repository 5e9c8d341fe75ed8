#pragma once

#include "core/documents/pagemodel.h"

// A report of three bands stacked down the pages: a title band once at the top of the first page,
// a data band printed once whose one text box may split across pages a line at a time, and a footer
// band once, right after the data band. Band objects are placed relative to the top of their band.
struct Band {
    qreal height = 0; // millimetres
    std::vector<PageObject> objects;
};

struct BandedReport {
    QPageLayout::Orientation orientation = QPageLayout::Landscape;
    qreal pageHeight = 0; // printable height, millimetres
    Band title;
    Band data;
    QString splitBox; // the text box of the data band that continues on the next page
    Band footer;
};

// Lays the bands out on as many pages as they need. Takes time in proportion to the lines.
PreparedDocument prepare(const BandedReport &report, const QDate &today);
