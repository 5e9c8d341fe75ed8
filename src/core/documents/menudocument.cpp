/*
 * Builds and fills the single portrait menu page: a frame of corner and strip pictures, kSlotCount
 * dish slots, a title, a footer with the cover charge and notes, and a wrapping allergen legend.
 * designedTemplate must make the page first. fill then copies each box's text from the record
 * field the box is named after. fillAllergens must come after fill, because it reads the dish
 * names that fill has set to decide which slots get an allergen line. The legend lists only the
 * allergens of the dishes printed, in short names when the long ones do not fit.
 */
#include "core/documents/menudocument.h"

#include "core/documents/pagerenderer.h"
#include "core/menus/menumeanings.h"
#include "core/records/recordlayout.h"
#include "core/records/textfields.h"

namespace MenuDocument {

namespace {

using K = ObjectKind;

constexpr TextLook kTimes6{"Times New Roman", 6};
constexpr TextLook kTimes7{"Times New Roman", 7};
constexpr TextLook kTimes8Centre{"Times New Roman", 8, false, PageColours::kBlack, HAlign::Centre};
constexpr TextLook kTimes10{"Times New Roman", 10};
constexpr TextLook kTimes10Centre{"Times New Roman", 10, false, PageColours::kBlack, HAlign::Centre};
constexpr TextLook kTimes14{"Times New Roman", 14};
constexpr TextLook kTimes14Right{"Times New Roman", 14, false, PageColours::kBlack, HAlign::Right};
constexpr TextLook kTimes20Centre{"Times New Roman", 20, false, PageColours::kBlack, HAlign::Centre};

// The frame: four corners, then the strips of the top, bottom, left and right sides.
const ObjectRow kFrame[] = {
    {K::Picture, "imgAngolo01", 0, 0, 30, 55, nullptr, kNoFill, "menu_angolo_alto_sx"},
    {K::Picture, "Picture1", 160, 0, 30, 55, nullptr, kNoFill, "menu_angolo_alto_dx"},
    {K::Picture, "Picture2", 0, 219, 30, 55, nullptr, kNoFill, "menu_angolo_basso_sx"},
    {K::Picture, "Picture3", 160, 219, 30, 55, nullptr, kNoFill, "menu_angolo_basso_dx"},
    {K::Picture, "Picture4", 30, 0, 55, 12, nullptr, kNoFill, "menu_fregio_alto"},
    {K::Picture, "Picture5", 85, 0, 55, 12, nullptr, kNoFill, "menu_fregio_alto"},
    {K::Picture, "Picture6", 124, 0, 55, 12, nullptr, kNoFill, "menu_fregio_alto"},
    {K::Picture, "Picture7", 29, 262, 55, 12, nullptr, kNoFill, "menu_fregio_basso"},
    {K::Picture, "Picture8", 84, 262, 55, 12, nullptr, kNoFill, "menu_fregio_basso"},
    {K::Picture, "Picture9", 125, 262, 55, 12, nullptr, kNoFill, "menu_fregio_basso"},
    {K::Picture, "Picture10", 0, 55, 12, 55, nullptr, kNoFill, "menu_fregio_sx"},
    {K::Picture, "Picture11", 0, 110, 12, 55, nullptr, kNoFill, "menu_fregio_sx"},
    {K::Picture, "Picture12", 0, 165, 12, 55, nullptr, kNoFill, "menu_fregio_sx"},
    {K::Picture, "Picture13", 178, 55, 12, 55, nullptr, kNoFill, "menu_fregio_dx"},
    {K::Picture, "Picture14", 178, 110, 12, 55, nullptr, kNoFill, "menu_fregio_dx"},
    {K::Picture, "Picture15", 178, 165, 12, 55, nullptr, kNoFill, "menu_fregio_dx"},
};

// One dish: its name with the price to the right, the description under it, a divider below.
struct Slot {
    qreal nameLeft;
    qreal nameTop;
    qreal descriptionTop;
    qreal descriptionHeight;
    qreal priceLeft;
    qreal dividerTop; // 0: none after the last slot
};

// Slot 06 stands 1 mm further right, and slot 01 starts 21 mm above slot 02: as designed.
const Slot kSlots[kSlotCount] = {
    {16, 39, 45, 4.2, 140, 52},    {16, 60, 66, 4.2, 140, 73},    {16, 80, 86, 4.2, 140, 93},
    {16, 100, 106, 4.2, 140, 113}, {16, 120, 126, 4.2, 140, 133}, {17, 140, 146, 4.2, 141, 153},
    {16, 160, 166, 4.2, 140, 173}, {16, 180, 186, 4.2, 140, 193}, {16, 200, 206, 4.2, 140, 213},
    {16, 220, 226, 5.2, 140, 0},
};

constexpr qreal kNameWidth = 122.8;
constexpr qreal kDescriptionWidth = 156.8;
constexpr qreal kPriceWidth = 32.8;
constexpr qreal kLineHeight = 6.2;
// The allergens of a dish stand in the gap between its description and the divider; the legend
// between the last dish and the cover charge.
constexpr qreal kAllergenLineHeight = 2.8;
// The legend box starts at 234.2, exactly where the last slot's allergen line ends: 226 + 5.2 +
// 2.8.
const QRectF kLegendBox(16, 234.2, 158, 9.6);
constexpr qreal kDividerLeft = 76.4;
constexpr QSizeF kDividerSize(37, 6);

// The title over its ornamental rule, and the footer: cover charge over the upper half of the
// footer rule, then the allergen note and the footer note.
const ObjectRow kTitleAndFooter[] = {
    {K::Picture, "Picture25", 30, 24, 129, 8, nullptr, kNoFill, "menu_filetto_titolo"},
    {K::Text, "txtTitolo", 12, 17, 165.8, 10.2, &kTimes20Centre},
    {K::Picture, "Picture26", 30, 245, 129, 8, nullptr, kNoFill, "menu_filetto_piede"},
    {K::Text, "txtCoperto", 62, 244, 64.6, 5.2, &kTimes10Centre},
    {K::Text, "txtAllergeni", 12, 252, 164, 4.2, &kTimes8Centre},
    {K::Text, "txtNote", 12, 256.4, 164, 4.2, &kTimes8Centre},
};

void addDishes(PageTemplate &page)
{
    for (int index = 0; index < kSlotCount; ++index) {
        const Slot &slot = kSlots[index];
        // Every box of a slot carries the slot's number, which fill and fillAllergens rebuild with
        // numberedName to find it.
        const int number = index + 1;
        page.add(TextBox{numberedName(u"txtNome", number),
                         QRectF(slot.nameLeft, slot.nameTop, kNameWidth, kLineHeight),
                         {},
                         styleOf(kTimes14)});
        page.add(TextBox{numberedName(u"txtDescrizione", number),
                         QRectF(slot.nameLeft, slot.descriptionTop, kDescriptionWidth, slot.descriptionHeight),
                         {},
                         styleOf(kTimes10)});
        page.add(TextBox{numberedName(u"txtPrezzo", number),
                         QRectF(slot.priceLeft, slot.nameTop, kPriceWidth, kLineHeight),
                         {},
                         styleOf(kTimes14Right)});
        // The allergen line fills the gap down to the divider: slot 1's line starts at 45 + 4.2 =
        // 49.2 and, being 2.8 tall, ends at 52, the top of its divider.
        page.add(TextBox{
            numberedName(u"txtAllergeni", number),
            QRectF(slot.nameLeft, slot.descriptionTop + slot.descriptionHeight, kDescriptionWidth, kAllergenLineHeight),
            {},
            styleOf(kTimes6)});
        // Only slots with a divider top above 0 get a divider. Dividers are named from Picture16
        // upward by slot index, so for the listed slots they run to Picture24, clear of the
        // frame's Picture1 to Picture15 and of Picture25 and Picture26.
        if (slot.dividerTop > 0) {
            page.add(Picture{QStringLiteral("Picture%1").arg(16 + index),
                             QRectF(QPointF(kDividerLeft, slot.dividerTop), kDividerSize), QImage(),
                             QStringLiteral("menu_divisore"), false});
        }
    }
}

} // namespace

PageTemplate designedTemplate()
{
    PageTemplate page(QPageLayout::Portrait);
    addRows(page, kFrame);
    addDishes(page);
    addRows(page, kTitleAndFooter);
    TextStyle legend = styleOf(kTimes7);
    legend.wrap = true;
    // The legend wraps, so several entries share its 9.6 mm height; fillAllergens checks
    // afterwards whether they fit.
    page.add(TextBox{QStringLiteral("txtLegendaAllergeni"), kLegendBox, {}, legend});
    return page;
}

void fill(PageTemplate &page, const Record &menu)
{
    // Each box shows the field it is named after ("txtNome03": Nome03).
    const auto value = [&menu](const QString &box) { return TextFields::trimmed(menu.text(box.mid(3))); };
    // The euro sign and blanks are the page's; the amounts are printed as typed.
    const auto withEuro = [](const QString &prefix, const QString &amount, const QString &suffix) -> QString {
        // An empty amount gives an empty text, so no lone caption or euro sign is printed.
        return amount.isEmpty() ? QString() : prefix + amount + suffix;
    };

    page.setOrientation(QPageLayout::Portrait);
    page.setText(QStringLiteral("txtTitolo"), value(QStringLiteral("txtTitolo")));
    // The cover charge reads as its printed caption, a colon, two blanks and the euro sign before
    // the amount, or nothing when the amount is blank.
    page.setText(
        QStringLiteral("txtCoperto"),
        withEuro(FieldMeanings::captionOf(menuMeaning(u"Coperto"), CaptionUse::Printed) + QStringLiteral(":  € "),
                 value(QStringLiteral("txtCoperto")), QString()));
    page.setText(QStringLiteral("txtAllergeni"), value(QStringLiteral("txtAllergeni")));
    page.setText(QStringLiteral("txtNote"), value(QStringLiteral("txtNote")));
    // Names and descriptions follow the same box-to-field rule in every slot; the text placed in
    // each name box is what fillAllergens tests later.
    for (const QString &family : {QStringLiteral("txtNome"), QStringLiteral("txtDescrizione")}) {
        for (int slot = 1; slot <= kSlotCount; ++slot)
            page.setText(numberedName(family, slot), value(numberedName(family, slot)));
    }
    for (int slot = 1; slot <= kSlotCount; ++slot) {
        const QString name = numberedName(u"txtPrezzo", slot);
        // The trailing blank is printed too, so in the right-aligned box the amount stands one
        // blank in from the right edge.
        page.setText(name, withEuro(QStringLiteral("€ "), value(name), QStringLiteral(" ")));
    }
}

// Entries follow the order Allergens::numbersOf returns, each giving the number and then the name,
// joined by semicolons. If numbersOf gives 1 and 7, the text is "Allergeni: 1 <name>; 7 <name>".
// An empty mask gives an empty text, without the prefix.
QString legendText(quint16 mask, bool shortNames)
{
    QStringList entries;
    for (int number : Allergens::numbersOf(mask))
        entries << QString::number(number) + u' '
                + (shortNames ? Allergens::shortName(number) : Allergens::name(number));
    return entries.isEmpty() ? QString() : QStringLiteral("Allergeni: ") + entries.join(QStringLiteral("; "));
}

namespace {

// The cases are checked in order: nothing declared, declared with no allergens, and declared with
// some, which numbersText lists.
QString dishLine(const AllergenDeclaration &declaration)
{
    if (!declaration.declared())
        return Allergens::kNotDeclared;
    if (declaration.numbers().isEmpty())
        return QStringLiteral("Nessun allergene");
    return QStringLiteral("Allergeni: ") + declaration.numbersText();
}

} // namespace

void fillAllergens(PageTemplate &page, const QList<AllergenDeclaration> &declarations)
{
    quint16 named = 0;
    for (int slot = 1; slot <= kSlotCount; ++slot) {
        const QString box = numberedName(u"txtAllergeni", slot);
        const TextBox *dish = page.textBox(numberedName(u"txtNome", slot));
        // A slot counts as holding a dish only when its name box has non-empty text once its lines
        // are joined; a slot past the end of declarations is also cleared.
        const bool hasDish = dish && !dish->lines.isEmpty() && !dish->lines.join(QString()).isEmpty();
        if (!hasDish || slot > declarations.size()) {
            page.setText(box, {});
            continue;
        }
        const AllergenDeclaration &declaration = declarations.at(slot - 1);
        page.setText(box, dishLine(declaration));
        if (declaration.declared())
            named |= declaration.mask();
    }
    const QString legendName = QStringLiteral("txtLegendaAllergeni");
    page.setText(legendName, legendText(named, false));
    // This expects the legend box that designedTemplate adds. The long names are tried first and
    // replaced by short ones only when textFits says they overflow.
    if (!PageRenderer::textFits(*page.textBox(legendName)))
        page.setText(legendName, legendText(named, true));
}

} // namespace MenuDocument
