#include "gui/widgets/artwork.h"

#include <QCoreApplication>
#include <QHash>
#include <QPainter>
#include <QSvgRenderer>

namespace Artwork {

namespace {

const QSize placeholderDishSize(366, 274);
const QSize defaultLogoSize(297, 184);

QImage render(const QString &name, const QSize &size, QImage::Format format, const QColor &background)
{
    QImage result(size, format);
    result.fill(background);
    QSvgRenderer renderer(resourcePath(name));
    if (!renderer.isValid())
        return result;
    QPainter painter(&result);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return result;
}

} // namespace

QString resourcePath(const QString &name)
{
    return QStringLiteral(":/art/") + name + QStringLiteral(".svg");
}

QIcon icon(const QString &name)
{
    // QIcon's SVG engine renders each requested size afresh, so icons stay sharp at any size. One
    // icon per name is shared by every window, so a tool bar drawn once is ready for the next
    // workspace that shows the same buttons.
    static QHash<QString, QIcon> shared;
    if (shared.isEmpty()) // the pictures go with the application, before the statics of the process
        qAddPostRoutine([] { shared.clear(); });
    auto found = shared.constFind(name);
    if (found == shared.constEnd())
        found = shared.insert(name, QIcon(resourcePath(name)));
    return *found;
}

QImage image(const QString &name, const QSize &size)
{
    return render(name, size, QImage::Format_ARGB32_Premultiplied, Qt::transparent);
}

QPixmap pixmap(const QString &name, const QSize &size)
{
    return QPixmap::fromImage(image(name, size));
}

QImage placeholderDish()
{
    return render(QStringLiteral("placeholder_dish"), placeholderDishSize, QImage::Format_RGB32, Qt::white);
}

QImage defaultLogo()
{
    return render(QStringLiteral("euro_logo"), defaultLogoSize, QImage::Format_RGB32, Qt::white);
}

} // namespace Artwork
