#pragma once

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>

// The program's built-in pictures, drawn as SVG and compiled in as ":/art/<name>.svg".
// Names are the file names without the extension ("salva", "tile_ricette", ...).
namespace Artwork {

// Path of the resource, e.g. ":/art/salva.svg".
QString resourcePath(const QString &name);

QIcon icon(const QString &name);

// Rendered at exactly `size` (the drawing is stretched to it), transparent where the drawing is.
QPixmap pixmap(const QString &name, const QSize &size);
QImage image(const QString &name, const QSize &size);

// The photograph shown for every recipe without a photo of its own, 366 x 274, opaque.
QImage placeholderDish();

// The issuer logo printed on quotes until one is chosen, 297 x 184 on white, opaque.
QImage defaultLogo();

} // namespace Artwork
