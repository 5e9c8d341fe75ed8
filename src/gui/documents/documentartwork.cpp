/*
 * Loads the program's SVG drawings from the Qt resources and paints them as vectors for the page
 * renderer. Each name gets one renderer, built on first use and cached in m_renderers for the
 * object's life. A drawing that fails to load has an empty natural size and paints nothing.
 */
#include "gui/documents/documentartwork.h"

#include <QPainter>
#include <QSvgRenderer>

DocumentArtwork::DocumentArtwork() = default;
DocumentArtwork::~DocumentArtwork() = default;

QString DocumentArtwork::resourcePath(const QString &name)
{
    return QStringLiteral(":/documentart/") + name + QStringLiteral(".svg");
}

QIcon DocumentArtwork::icon(const QString &name)
{
    return QIcon(resourcePath(name));
}

QSvgRenderer *DocumentArtwork::renderer(const QString &name) const
{
    auto found = m_renderers.find(name);
    if (found == m_renderers.end())
        found = m_renderers.insert(name, std::make_shared<QSvgRenderer>(resourcePath(name)));
    return found->get();
}

QSizeF DocumentArtwork::naturalSize(const QString &name) const
{
    const QSvgRenderer *svg = renderer(name);
    return svg->isValid() ? svg->viewBoxF().size() : QSizeF();
}

void DocumentArtwork::paint(QPainter &painter, const QString &name, const QRectF &target) const
{
    QSvgRenderer *svg = renderer(name);
    if (svg->isValid() && !target.isEmpty())
        svg->render(&painter, target);
}
