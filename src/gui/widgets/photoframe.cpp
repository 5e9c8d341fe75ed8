/*
 * A boxed frame that draws an image scaled to fit and centred on white, asking the layout for a
 * height that keeps the 366×274 proportion of its width.
 */
#include "gui/widgets/photoframe.h"

#include <QPainter>

PhotoFrame::PhotoFrame(QWidget *parent)
    : QFrame(parent)
{
    setFrameShape(QFrame::Box);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void PhotoFrame::setImage(const QImage &image)
{
    m_image = image;
    update();
}

namespace {

const QSize kPhotoShape(366, 274);

} // namespace

QSize PhotoFrame::sizeHint() const
{
    // The size of the placeholder photograph, so a new record shows it unscaled.
    return kPhotoShape + QSize(2 * frameWidth(), 2 * frameWidth());
}

int PhotoFrame::heightForWidth(int width) const
{
    const int border = 2 * frameWidth();
    // With a 1-pixel frame, width 368 gives 366 × 274 / 366 + 2 = 276; integer division drops any
    // fraction.
    return (width - border) * kPhotoShape.height() / kPhotoShape.width() + border;
}

void PhotoFrame::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const QRect area = contentsRect();
    painter.fillRect(area, Qt::white);
    if (!m_image.isNull() && !area.isEmpty()) {
        // A 400×600 portrait in a 366×274 area scales to 182×274 and is centred with white bands
        // at the sides.
        const QSize fitted = m_image.size().scaled(area.size(), Qt::KeepAspectRatio);
        QRect target(QPoint(0, 0), fitted);
        target.moveCenter(area.center());
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(target, m_image);
    }
    // The painter is closed before QFrame paints its border, which opens its own painter on the
    // same widget.
    painter.end();
    QFrame::paintEvent(event);
}
