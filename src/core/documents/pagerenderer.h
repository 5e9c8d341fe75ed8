#pragma once

#include "core/documents/pagemodel.h"

#include <QPageLayout>

class QPagedPaintDevice;
class QPainter;

// Draws the program's designed pictures (ornaments, icons), which only the windows library can
// decode. A picture naming an artwork is drawn through it; without one it is left out.
class ArtworkPainter
{
public:
    virtual ~ArtworkPainter() = default;
    virtual QSizeF naturalSize(const QString &name) const = 0;
    virtual void paint(QPainter &painter, const QString &name, const QRectF &target) const = 0;
};

// The one renderer of the program: print, preview, PDF and images all paint through it.
namespace PageRenderer {

// Whether the text of a box, wrapped at its width when its style wraps, stands whole inside it.
bool textFits(const TextBox &text);

// A4, 10 mm margins on every side.
QPageLayout pageLayout(QPageLayout::Orientation orientation);

// Paints one page. The painter's origin is the top-left corner of the printable area, and
// `pixelsPerMillimetre` the scale of its device; fonts take their size from the device.
void paintPage(QPainter &painter, const Page &page, qreal pixelsPerMillimetre, const ArtworkPainter *artwork = nullptr);

// Paints every page on a device whose layout is already the document's (a printer from a dialog,
// a preview): a new sheet before each page after the first.
void paintPages(QPainter &painter, QPagedPaintDevice &device, const PreparedDocument &document,
                const ArtworkPainter *artwork = nullptr);

// Sets the device's page layout, then paints every page. False when painting could not start.
bool render(QPagedPaintDevice &device, const PreparedDocument &document, const ArtworkPainter *artwork = nullptr);

// One whole sheet, paper edge included, as an opaque image at `dotsPerInch`.
QImage pageImage(const PreparedDocument &document, int pageIndex, qreal dotsPerInch,
                 const ArtworkPainter *artwork = nullptr);

} // namespace PageRenderer
