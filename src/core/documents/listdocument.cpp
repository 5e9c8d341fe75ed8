/*
 * Describes a list printout as a banded report and supports printing it a page at a time. report()
 * builds the title, data and footer bands for prepare(), with the rows box as the box that splits.
 * emptyPages lays out the same report with blank rows. firstRows turns the pages' line counts into
 * each page's first row, and fillRows writes the real texts into one page's rows box.
 */
#include "core/documents/listdocument.h"

#include "core/documents/templatetable.h"

namespace ListDocument {

namespace {

using PageColours::kSlateGrey;
using PageColours::kWhite;

constexpr TextLook kTitleLook{"Verdana", 9, true, kWhite, HAlign::Centre};
constexpr TextLook kRowsLook{"Courier New", 8};
constexpr TextLook kFooterLook{"Verdana", 8, true, kWhite, HAlign::Centre, VAlign::Top, true};

const QString kRowsBox = QStringLiteral("txtRiepilogo");

constexpr qreal kBandHeight = 8;
constexpr qreal kPrintableHeight = 190;

} // namespace

BandedReport report(const QString &title, const QStringList &rows)
{
    BandedReport report;
    report.orientation = QPageLayout::Landscape;
    report.pageHeight = kPrintableHeight;

    TextBox heading{QStringLiteral("txtTitolo"), QRectF(2, 1, 273, 5), {title}, styleOf(kTitleLook, kSlateGrey)};
    report.title = Band{kBandHeight, {heading}};

    const qreal bodyHeight = kLinePitch * rows.size();
    TextBox body{kRowsBox, QRectF(3, 0, 273, bodyHeight), rows, styleOf(kRowsLook)};
    body.style.linePitch = kLinePitch;
    report.data = Band{bodyHeight + PageUnits::units(10), {body}};
    // The body is the split box, so prepare breaks it by line count and fixed pitch alone; blank
    // rows therefore give the same page breaks as the real ones.
    report.splitBox = body.name;

    // The [DATE] text is left for the page filler, which expands placeholders with the date given
    // to prepare.
    TextBox footer{QStringLiteral("txtPagina"),
                   QRectF(3, 2, 272, 5),
                   {QStringLiteral("Stampa eseguita in data [DATE]")},
                   styleOf(kFooterLook, kSlateGrey)};
    report.footer = Band{kBandHeight, {footer}};
    return report;
}

PreparedDocument emptyPages(const QString &title, int rowCount, const QDate &today)
{
    // Empty lines share one empty text: they cost their place in the list, not a text each.
    return prepare(report(title, QStringList(rowCount)), today);
}

namespace {

// The box of the page that holds rows, or null on a page without rows.
template <typename AnyPage>
auto *rowsBox(AnyPage &page)
{
    for (auto &object : page.objects) {
        auto *box = std::get_if<TextBox>(&object);
        if (box && box->name == kRowsBox)
            return box;
    }
    // decltype does not evaluate its operand, so front() is never called; it only supplies the
    // pointer type, const or not to match the page.
    return static_cast<decltype(std::get_if<TextBox>(&page.objects.front()))>(nullptr);
}

} // namespace

std::vector<int> firstRows(const PreparedDocument &pages)
{
    std::vector<int> firsts;
    int next = 0;
    for (const Page &page : pages.pages) {
        firsts.push_back(next);
        // A page without the rows box, such as one holding only the footer, repeats the running
        // count. With 50 lines on the first page and 56 on the second, the result begins 0, 50,
        // 106.
        if (const TextBox *box = rowsBox(page))
            next += static_cast<int>(box->lines.size());
    }
    return firsts;
}

void fillRows(Page &page, int firstRow, const std::function<QString(int row)> &rowText)
{
    TextBox *box = rowsBox(page);
    if (!box)
        return;
    // The number of lines is kept as laid out; only their texts change, each asked for by its
    // absolute row.
    for (qsizetype line = 0; line < box->lines.size(); ++line)
        box->lines[line] = rowText(firstRow + static_cast<int>(line));
}

} // namespace ListDocument
