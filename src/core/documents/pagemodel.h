#pragma once

#include <QColor>
#include <QDate>
#include <QHash>
#include <QImage>
#include <QPageLayout>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <variant>
#include <vector>

// The page model every printed document is made of: text boxes, rectangles, lines and pictures at
// fixed places on an A4 page. Positions are millimetres from the top-left corner of the printable
// area (paper edge plus a 10 mm margin), x to the right, y downwards, exactly as the layouts give them.
namespace PageUnits {

// Heights worked out at run time, gaps and line widths are in report units of 1/96 inch.
constexpr qreal kMillimetresPerUnit = 25.4 / 96.0;
constexpr qreal units(qreal count)
{
    return count * kMillimetresPerUnit;
}
constexpr qreal kMillimetresPerPoint = 25.4 / 72.0;
constexpr qreal kMarginMillimetres = 10.0;

// Inside a text box the text keeps this far from the box's edges, and lines this far apart.
constexpr qreal kTextGapX = units(2);
constexpr qreal kTextGapY = units(1);
constexpr qreal kLineExtra = units(2);
constexpr qreal kLineWidth = units(1);

} // namespace PageUnits

// The colours the templates are drawn with, by name.
namespace PageColours {

constexpr QRgb kWhite = 0xFFFFFF;
constexpr QRgb kBlack = 0x000000;
constexpr QRgb kLavender = 0xE6E6FA;
constexpr QRgb kOrange = 0xFFA500;
constexpr QRgb kDarkOrange = 0xFF8C00;
constexpr QRgb kTeal = 0x008080;
constexpr QRgb kSlateGrey = 0x708090;

} // namespace PageColours

enum class HAlign { Left, Centre, Right };
enum class VAlign { Top, Middle };

struct TextStyle {
    QString family = QStringLiteral("Arial");
    qreal points = 10;
    bool bold = false;
    QColor colour = Qt::black;
    QColor fill; // invalid: no fill
    HAlign horizontal = HAlign::Left;
    VAlign vertical = VAlign::Top;
    bool wrap = true;
    bool expand = true;  // replace "[DATE]" when the pages are prepared
    qreal linePitch = 0; // millimetres from one line to the next; 0: the font's own spacing plus kLineExtra
};

// A box of text, clipped to the box. Each entry of `lines` starts a new line.
struct TextBox {
    QString name;
    QRectF box;
    QStringList lines;
    TextStyle style;
};

// A rectangle: black outline one unit wide, filled when `fill` is valid.
struct Frame {
    QString name;
    QRectF box;
    QColor fill;
};

// A horizontal or vertical line, black, one unit wide.
struct Rule {
    QString name;
    QPointF start;
    qreal length = 0;
    Qt::Orientation orientation = Qt::Horizontal;
};

// A bitmap set by the program, or one of the program's designed drawings (`artwork`), scaled to
// fit the box with its proportions kept, at the top-left corner of the box or in its middle.
struct Picture {
    QString name;
    QRectF box;
    QImage image;
    QString artwork;
    bool centred = false;
};

using PageObject = std::variant<TextBox, Frame, Rule, Picture>;

// Objects are drawn in their order: a later one covers an earlier one.
struct Page {
    std::vector<PageObject> objects;
};

// One page template, its objects found by name and filled by the document windows.
class PageTemplate final
{
public:
    explicit PageTemplate(QPageLayout::Orientation orientation = QPageLayout::Portrait);

    QPageLayout::Orientation orientation() const { return m_orientation; }
    void setOrientation(QPageLayout::Orientation orientation) { m_orientation = orientation; }

    void add(PageObject object);
    const std::vector<PageObject> &objects() const { return m_page.objects; }

    // Null when the template has no object of that name and kind.
    TextBox *textBox(const QString &name);
    const TextBox *textBox(const QString &name) const;
    Picture *picture(const QString &name);

    // Replaces all the lines of a text box; an empty text leaves it empty.
    void setText(const QString &name, const QString &text);
    void setImage(const QString &name, const QImage &image);

private:
    template <typename Kind>
    Kind *find(const QString &name);

    QPageLayout::Orientation m_orientation;
    Page m_page;
    QHash<QString, std::size_t> m_index;
};

// Pages laid out and ready to paint.
struct PreparedDocument {
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    std::vector<Page> pages;
};

// The template as one page, its placeholders expanded ("[DATE]" becomes `today`).
PreparedDocument prepare(const PageTemplate &page, const QDate &today);

// Replaces "[DATE]" in a text box whose expansion is on; other objects stay as they are.
void expandPlaceholders(PageObject &object, const QDate &today);

// Where a picture lands in its box: as large as the box allows with the proportions of `natural`.
QRectF fitPicture(const QSizeF &natural, const QRectF &box, bool centred);
