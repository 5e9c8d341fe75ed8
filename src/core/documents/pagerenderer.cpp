/*
 * Paints page objects on any QPainter at a given pixels-per-millimetre scale. ObjectPainter is a
 * variant visitor whose four overloads turn millimetre geometry into device coordinates; text
 * boxes are wrapped, pitched and aligned by the same rules that textFits measures with. paintPage
 * installs the font substitutes and visits the objects in order, so later ones cover earlier ones.
 * paintPages and render drive it over a paged device, and pageImage paints one sheet into an
 * image, shifting the origin by the margin so that the printable area lines up.
 */
#include "core/documents/pagerenderer.h"

#include "core/documents/pagefonts.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextLayout>

namespace {

using namespace PageUnits;

QFont fontOf(const TextStyle &style)
{
    QFont font(style.family);
    font.setPointSizeF(style.points);
    font.setBold(style.bold);
    // Widths as designed, not snapped to the pixels of whatever device draws them.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

// The lines of a box with word wrap on: each paragraph broken at the box width.
QStringList wrappedLines(const QStringList &paragraphs, const QFont &font, QPaintDevice *device, qreal width)
{
    QStringList lines;
    QTextOption option;
    // Breaks between words, and inside a word only when a single word is wider than the box.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    for (const QString &paragraph : paragraphs) {
        QTextLayout layout(paragraph, font, device);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // Each line is offered the full inner width; the layout decides how much of the
            // paragraph fits, and textStart and textLength tell which part it took.
            line.setLineWidth(width);
            QString text = paragraph.mid(line.textStart(), line.textLength());
            // Spaces left at a break are dropped, so centred and right-aligned lines are placed by
            // their visible text only.
            while (!text.isEmpty() && text.back().isSpace())
                text.chop(1);
            lines.append(text);
        }
        layout.endLayout();
        // An empty paragraph adds an empty entry, so a blank line of the box still takes up one
        // pitch of height.
        if (paragraph.isEmpty())
            lines.append(QString());
    }
    return lines;
}

// Draws each kind of page object; one visitor, so every device gets the same page.
class ObjectPainter final
{
public:
    ObjectPainter(QPainter &painter, qreal scale, const ArtworkPainter *artwork)
        : m_painter(painter)
        , m_scale(scale)
        , m_artwork(artwork)
    {
    }

    void operator()(const Frame &frame) const
    {
        // The fill comes before the outline, so the border stays on top; the brush is cleared so
        // that drawRect only strokes.
        const QRectF box = toDevice(frame.box);
        if (frame.fill.isValid())
            m_painter.fillRect(box, frame.fill);
        m_painter.setPen(linePen());
        m_painter.setBrush(Qt::NoBrush);
        m_painter.drawRect(box);
    }

    void operator()(const Rule &rule) const
    {
        const QPointF start = rule.start * m_scale;
        const QPointF step = rule.orientation == Qt::Horizontal ? QPointF(rule.length, 0) : QPointF(0, rule.length);
        m_painter.setPen(linePen());
        m_painter.drawLine(start, start + step * m_scale);
    }

    void operator()(const Picture &picture) const
    {
        const QRectF box = toDevice(picture.box);
        // A named artwork wins over any bitmap: without an ArtworkPainter nothing is drawn, and
        // the image is not used in its place.
        if (!picture.artwork.isEmpty()) {
            if (m_artwork)
                m_artwork->paint(m_painter, picture.artwork,
                                 fitPicture(m_artwork->naturalSize(picture.artwork), box, picture.centred));
            return;
        }
        if (!picture.image.isNull())
            m_painter.drawImage(fitPicture(picture.image.size(), box, picture.centred), picture.image);
    }

    void operator()(const TextBox &text) const
    {
        const QRectF box = toDevice(text.box);
        // The fill is painted before the empty check, so a coloured box without text still shows.
        if (text.style.fill.isValid())
            m_painter.fillRect(box, text.style.fill);
        if (text.lines.isEmpty())
            return;

        // save and restore enclose the clip, font and pen so that they do not carry over to later
        // objects; IntersectClip keeps any clip the caller had already set.
        m_painter.save();
        m_painter.setClipRect(box, Qt::IntersectClip);
        const QFont font = fontOf(text.style);
        m_painter.setFont(font);
        m_painter.setPen(text.style.colour);
        const QFontMetricsF metrics(font, m_painter.device());

        // The text keeps kTextGapX from the sides and kTextGapY from the top and bottom, both
        // converted to device units.
        const QRectF inner =
            box.adjusted(kTextGapX * m_scale, kTextGapY * m_scale, -kTextGapX * m_scale, -kTextGapY * m_scale);
        const QStringList lines =
            text.style.wrap ? wrappedLines(text.lines, font, m_painter.device(), inner.width()) : text.lines;
        // Pitch is the distance from one line top to the next. The block height counts one pitch
        // for every line but the last, plus one font height; for example 3 lines, pitch 50 and
        // height 40 give 140.
        const qreal pitch =
            text.style.linePitch > 0 ? text.style.linePitch * m_scale : metrics.height() + kLineExtra * m_scale;
        const qreal textHeight = (lines.size() - 1) * pitch + metrics.height();
        qreal top = inner.top();
        // Middle centres the block in the inner area; when the text is taller than that, top moves
        // above the inner top and the clip cuts off both ends.
        if (text.style.vertical == VAlign::Middle)
            top += (inner.height() - textHeight) / 2;

        for (int index = 0; index < lines.size(); ++index) {
            const qreal lineTop = top + index * pitch;
            // A line that would start below the box would be clipped away entirely, so the loop
            // stops there.
            if (lineTop > box.bottom())
                break;
            const QString &line = lines.at(index);
            // drawText at a point places the baseline there, so the ascent is added to the line
            // top.
            m_painter.drawText(QPointF(lineLeft(text.style.horizontal, inner, metrics.horizontalAdvance(line)),
                                       lineTop + metrics.ascent()),
                               line);
        }
        m_painter.restore();
    }

private:
    QRectF toDevice(const QRectF &millimetres) const
    {
        return QRectF(millimetres.topLeft() * m_scale, millimetres.size() * m_scale);
    }

    QPen linePen() const
    {
        // Square caps and mitre joins let rule ends and frame corners reach the full line width,
        // so lines that meet do not leave notches.
        QPen pen(Qt::black, kLineWidth * m_scale);
        pen.setCapStyle(Qt::SquareCap);
        pen.setJoinStyle(Qt::MiterJoin);
        return pen;
    }

    static qreal lineLeft(HAlign alignment, const QRectF &inner, qreal advance)
    {
        // Left breaks out to the final return, which also covers any value outside the enum.
        switch (alignment) {
        case HAlign::Left: break;
        case HAlign::Centre: return inner.center().x() - advance / 2;
        case HAlign::Right: return inner.right() - advance;
        }
        return inner.left();
    }

    QPainter &m_painter;
    qreal m_scale;
    const ArtworkPainter *m_artwork;
};

qreal pixelsPerMillimetre(const QPaintDevice &device)
{
    // The logical DPI of the x axis serves both axes.
    return device.logicalDpiX() / 25.4;
}

} // namespace

namespace PageRenderer {

// Measured as a PDF lays it out: fine enough that no pixel rounding decides.
bool textFits(const TextBox &text)
{
    // Measures on a 1×1 image whose dots per metre claim 1200 dpi; it is used only for metrics and
    // layout, and nothing is drawn on it. The gaps, wrapping and pitch match the TextBox painter,
    // so the answer holds for the drawn box.
    PageFonts::installSubstitutes();
    constexpr int kDotsPerInch = 1200;
    QImage device(1, 1, QImage::Format_ARGB32);
    device.setDotsPerMeterX(qRound(kDotsPerInch / 0.0254));
    device.setDotsPerMeterY(qRound(kDotsPerInch / 0.0254));
    const qreal scale = kDotsPerInch / 25.4;
    const QFont font = fontOf(text.style);
    const QFontMetricsF metrics(font, &device);
    const qreal innerWidth = (text.box.width() - 2 * kTextGapX) * scale;
    const qreal innerHeight = (text.box.height() - 2 * kTextGapY) * scale;
    const QStringList lines = text.style.wrap ? wrappedLines(text.lines, font, &device, innerWidth) : text.lines;
    const qreal pitch = text.style.linePitch > 0 ? text.style.linePitch * scale : metrics.height() + kLineExtra * scale;
    qreal widest = 0;
    for (const QString &line : lines)
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest <= innerWidth && (lines.size() - 1) * pitch + metrics.height() <= innerHeight;
}

QPageLayout pageLayout(QPageLayout::Orientation orientation)
{
    // The margins match kMarginMillimetres, the origin that every template position is measured
    // from.
    return QPageLayout(QPageSize(QPageSize::A4), orientation,
                       QMarginsF(kMarginMillimetres, kMarginMillimetres, kMarginMillimetres, kMarginMillimetres),
                       QPageLayout::Millimeter);
}

void paintPage(QPainter &painter, const Page &page, qreal pixelsPerMillimetre, const ArtworkPainter *artwork)
{
    PageFonts::installSubstitutes();
    painter.save();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    const ObjectPainter draw(painter, pixelsPerMillimetre, artwork);
    for (const PageObject &object : page.objects)
        std::visit(draw, object);
    painter.restore();
}

void paintPages(QPainter &painter, QPagedPaintDevice &device, const PreparedDocument &document,
                const ArtworkPainter *artwork)
{
    // The scale is read once from the device and used for every page.
    const qreal scale = pixelsPerMillimetre(device);
    for (std::size_t index = 0; index < document.pages.size(); ++index) {
        // newPage is called only between pages, so n pages give n sheets with no blank one at the
        // end.
        if (index > 0)
            device.newPage();
        paintPage(painter, document.pages[index], scale, artwork);
    }
}

bool render(QPagedPaintDevice &device, const PreparedDocument &document, const ArtworkPainter *artwork)
{
    // The layout is set before begin, so the first sheet already has the document's orientation.
    device.setPageLayout(pageLayout(document.orientation));
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    paintPages(painter, device, document, artwork);
    // The result of end is returned, so a failure while finishing the output also gives false.
    return painter.end();
}

QImage pageImage(const PreparedDocument &document, int pageIndex, qreal dotsPerInch, const ArtworkPainter *artwork)
{
    const qreal scale = dotsPerInch / 25.4;
    // fullRect includes the margins, so the image covers the whole sheet; at 96 dpi an A4 portrait
    // sheet of 210×297 mm becomes about 794×1123 pixels.
    const QSizeF paper = pageLayout(document.orientation).fullRect(QPageLayout::Millimeter).size();
    QImage image((paper * scale).toSize(), QImage::Format_RGB32);
    const int dotsPerMetre = qRound(dotsPerInch / 0.0254);
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    // The image is filled white before the index check, so a page index out of range gives a blank
    // sheet rather than a null image.
    image.fill(Qt::white);
    if (pageIndex < 0 || pageIndex >= int(document.pages.size()))
        return image;
    QPainter painter(&image);
    // The origin moves past the margin, because paintPage expects the top-left corner of the
    // printable area.
    painter.translate(kMarginMillimetres * scale, kMarginMillimetres * scale);
    paintPage(painter, document.pages[pageIndex], scale, artwork);
    return image;
}

} // namespace PageRenderer
