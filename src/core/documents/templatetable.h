#pragma once

#include "core/documents/pagemodel.h"

#include <QString>

#include <functional>

// Templates are declared as tables of these rows, in drawing order; numbered families are added
// in loops from the same rows.

// The look of a text box: font, colour, alignment. Word wrap and placeholder expansion are off,
// as in every box that prints record data; `expand` turns expansion on for designed footers.
struct TextLook {
    const char *family;
    qreal points;
    bool bold = false;
    QRgb colour = PageColours::kBlack;
    HAlign horizontal = HAlign::Left;
    VAlign vertical = VAlign::Top;
    bool expand = false;
};

enum class ObjectKind { Text, Frame, HorizontalLine, VerticalLine, Picture, CentredPicture };

constexpr QRgb kNoFill = 0xFFFFFFFFu; // the colours are 0xRRGGBB, so this one can mean "none"

struct ObjectRow {
    ObjectKind kind;
    const char *name;
    qreal left;
    qreal top;
    qreal width;                    // the length of a horizontal line
    qreal height;                   // the length of a vertical line
    const TextLook *look = nullptr; // text boxes
    QRgb fill = kNoFill;            // text boxes and frames
    const char *content = nullptr;  // designed text of a text box, artwork of a picture
};

PageObject makeObject(const ObjectRow &row);
TextStyle styleOf(const TextLook &look, QRgb fill = kNoFill);

template <std::size_t N>
void addRows(PageTemplate &page, const ObjectRow (&rows)[N])
{
    for (const ObjectRow &row : rows)
        page.add(makeObject(row));
}
