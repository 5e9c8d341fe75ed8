#include "core/documents/listdocument.h"

#include "core/documents/templatetable.h"

namespace ListDocument {

namespace {

using PageColours::kSlateGrey;
using PageColours::kWhite;

constexpr TextLook kTitleLook{"Verdana", 9, true, kWhite, HAlign::Centre};
constexpr TextLook kRowsLook{"Courier New", 8};
constexpr TextLook kFooterLook{"Verdana", 8, true, kWhite, HAlign::Centre, VAlign::Top, true};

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
    TextBox body{QStringLiteral("txtRiepilogo"), QRectF(3, 0, 273, bodyHeight), rows, styleOf(kRowsLook)};
    body.style.linePitch = kLinePitch;
    report.data = Band{bodyHeight + PageUnits::units(10), {body}};
    report.splitBox = body.name;

    TextBox footer{QStringLiteral("txtPagina"),
                   QRectF(3, 2, 272, 5),
                   {QStringLiteral("Stampa eseguita in data [DATE]")},
                   styleOf(kFooterLook, kSlateGrey)};
    report.footer = Band{kBandHeight, {footer}};
    return report;
}

} // namespace ListDocument
