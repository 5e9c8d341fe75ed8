/*
 * Turns the rows of a layout table into page objects and text styles. kNoFill becomes an invalid
 * QColor, meaning no fill, and a null content pointer becomes an empty string.
 */
#include "core/documents/templatetable.h"

namespace {

QColor colourOf(QRgb rgb)
{
    return rgb == kNoFill ? QColor() : QColor(rgb);
}

QString textOf(const char *text)
{
    return text ? QString::fromUtf8(text) : QString();
}

} // namespace

TextStyle styleOf(const TextLook &look, QRgb fill)
{
    TextStyle style;
    style.family = QString::fromLatin1(look.family);
    style.points = look.points;
    style.bold = look.bold;
    style.colour = QColor(look.colour);
    style.fill = colourOf(fill);
    style.horizontal = look.horizontal;
    style.vertical = look.vertical;
    // Wrap is always off, whatever the look says.
    style.wrap = false;
    style.expand = look.expand;
    return style;
}

PageObject makeObject(const ObjectRow &row)
{
    const QString name = QString::fromLatin1(row.name);
    const QRectF box(row.left, row.top, row.width, row.height);
    switch (row.kind) {
    case ObjectKind::Text: {
        // Only checked in debug builds; a text row without a look is dereferenced just below.
        Q_ASSERT(row.look);
        const QString text = textOf(row.content);
        // Designed text is split at each newline into lines; empty content gives no lines at all.
        return TextBox{name, box, text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n')),
                       styleOf(*row.look, row.fill)};
    }
    case ObjectKind::Frame: return Frame{name, box, colourOf(row.fill)};
    // A rule starts at the row's top-left corner and takes its length from width when horizontal
    // and from height when vertical.
    case ObjectKind::HorizontalLine: return Rule{name, box.topLeft(), row.width, Qt::Horizontal};
    case ObjectKind::VerticalLine: return Rule{name, box.topLeft(), row.height, Qt::Vertical};
    case ObjectKind::Picture:
    case ObjectKind::CentredPicture: break;
    }
    // Pictures start without an image; the content pointer is kept as text, and CentredPicture
    // sets the last argument.
    return Picture{name, box, QImage(), textOf(row.content), row.kind == ObjectKind::CentredPicture};
}
