#pragma once

#include "core/documents/pagerenderer.h"

#include <QHash>
#include <QIcon>

#include <memory>

class QSvgRenderer;

// The program's SVG drawings for the page renderer: drawn as vectors, so ornaments and icons stay
// sharp in print, in the PDF and at any zoom of the preview.
class DocumentArtwork final : public ArtworkPainter
{
public:
    DocumentArtwork();
    ~DocumentArtwork() override;

    // ":/documentart/<name>.svg"
    static QString resourcePath(const QString &name);
    static QIcon icon(const QString &name);

    QSizeF naturalSize(const QString &name) const override;
    void paint(QPainter &painter, const QString &name, const QRectF &target) const override;

private:
    QSvgRenderer *renderer(const QString &name) const;

    mutable QHash<QString, std::shared_ptr<QSvgRenderer>> m_renderers;
};
