/*
 * Builds the page templates of the two recipe cards and the customer card, then fills them.
 * designedTemplate lays out the icon, title bar, numbered label and value boxes, optional photo,
 * separator and footer from one Layout per card. fill writes texts into those same numbered boxes
 * from the Layout's rows, so both calls need the same Card and a page made by designedTemplate.
 * fillAllergens fills the allergen boxes that only the recipe templates hold.
 */
#include "core/documents/carddocuments.h"

#include "core/customers/customermeanings.h"
#include "core/documents/pagerenderer.h"
#include "core/recipes/allergenmeanings.h"
#include "core/numbers/formats.h"
#include "core/recipes/recipemeanings.h"
#include "core/records/recordlayout.h"
#include "core/records/textfields.h"

namespace CardDocument {

namespace {

using K = ObjectKind;
using PageColours::kDarkOrange;
using PageColours::kTeal;
using PageColours::kWhite;

constexpr TextLook kTitleLook{"Arial", 16, false, kWhite, HAlign::Centre, VAlign::Middle};
constexpr TextLook kLabelLook{"Arial", 9, false, kWhite, HAlign::Left, VAlign::Middle};
constexpr TextLook kValueLook{"Arial", 10, false, PageColours::kBlack, HAlign::Left, VAlign::Middle};
constexpr TextLook kFooterLook{"Arial", 10, false, kWhite, HAlign::Centre, VAlign::Middle};

// The customer card's rows, in the card's order, each under its field's printed label.
const char *const kCustomerRows[] = {
    "Ditta",      "Titolare", "Recapito", "IndirizzoRes", "ComuneRes", "ProvRes",   "CapRes",     "Pagamento",
    "TelCasa",    "TelUff",   "TelCel",   "Fax",          "Email",     "CodFisc",   "PartitaIva", "Carta",
    "ScadeCarta", "Iban",     "Articoli", "Offerte",      "Ordine",    "Questioni", "Ricontatta", "Note",
};

// One printed row: its label and the record field whose text it shows.
struct CardRow {
    QString label;
    QString field;
};

// The recipe card shows the one-line fields, each with its card label.
QList<CardRow> recipeRows()
{
    QList<CardRow> rows;
    for (const FieldMeaning &meaning : kRecipeMeanings) {
        // Meanings without a caption are left out along with flags and memos; the rest keep the
        // order of kRecipeMeanings, which sets each row's number.
        if (meaning.caption && meaning.kind != ValueKind::Flag && meaning.kind != ValueKind::Memo)
            rows.append({FieldMeanings::labelOf(meaning, CaptionUse::Printed), QString::fromLatin1(meaning.field)});
    }
    return rows;
}

QList<CardRow> customerRows()
{
    QList<CardRow> rows;
    // Each of the 24 names is looked up among the customer meanings for its printed label; the
    // card shows them in kCustomerRows order.
    for (const char *row : kCustomerRows) {
        const QString field = QString::fromLatin1(row);
        rows.append({FieldMeanings::labelOf(customerMeaning(field), CaptionUse::Printed), field});
    }
    return rows;
}

// Where each card puts its rows and its footer; the title bar is the same on all three.
struct Layout {
    const char *icon;
    const char *title;
    QList<CardRow> rows;
    // Row n starts at firstRowTop + rowPitch × (n − 1); separatorTop and footerTop are the places
    // before the recipe cards' allergen rows push them down.
    qreal firstRowTop;
    qreal rowPitch;
    qreal separatorTop;
    qreal footerTop;
};

const Layout &layoutOf(Card card)
{
    // These are built once, on the first call. The photo card's rows start at 104, below the photo
    // box that ends at 21 + 79 = 100. The customer card's 24 rows at pitch 10 end at 254 + 6 =
    // 260, above its separator at 265.
    static const Layout kWithPhoto{"frxPictureView1", "SCHEDA RICETTA DI CUCINA", recipeRows(), 104, 9, 212, 216};
    static const Layout kWithoutPhoto{"frxPictureView1", "SCHEDA RICETTA DI CUCINA", recipeRows(), 24, 10, 143, 147};
    static const Layout kCustomer{"imgLogo", "SCHEDA ANAGRAFICA CLIENTE", customerRows(), 24, 10, 265, 269};
    switch (card) {
    case Card::RecipeWithPhoto: return kWithPhoto;
    case Card::RecipeWithoutPhoto: break;
    case Card::Customer: return kCustomer;
    }
    // Card::RecipeWithoutPhoto, and any value outside the three listed, gets the layout without
    // photo.
    return kWithoutPhoto;
}

constexpr qreal kRowHeight = 6;

// A flag prints "Sì" when set and "No" otherwise, damaged or not.
QString valueOf(const Record &record, const QString &field)
{
    const QString text = TextFields::trimmed(record.text(field));
    // The layout's field kind decides, not the text: any flag text other than kYes, blank
    // included, prints as kNo.
    if (record.layout().field(field).kind == FieldKind::Flag)
        return text == TextFields::kYes ? TextFields::kYes : TextFields::kNo;
    return text;
}

// Below the last row: the allergens over two row pitches, then their note. Answers how far the
// separator and the footer move down.
qreal addAllergenRows(PageTemplate &page, const Layout &layout)
{
    // With ten rows on the card without photo, the allergen label starts at 24 + 100 = 124, and
    // its names box is 6 + 10 = 16 tall and wraps from the top. The note then starts at 144, and
    // the separator moves from 143 to 173.
    const qreal top = layout.firstRowTop + layout.rowPitch * layout.rows.size();
    TextStyle names = styleOf(kValueLook);
    names.wrap = true;
    names.vertical = VAlign::Top;
    page.add(TextBox{QStringLiteral("titAllergeni"), QRectF(3, top, 52, kRowHeight), {}, styleOf(kLabelLook, kTeal)});
    page.add(TextBox{QStringLiteral("txtAllergeni"), QRectF(60, top, 128, kRowHeight + layout.rowPitch), {}, names});
    const qreal noteTop = top + 2 * layout.rowPitch;
    page.add(TextBox{
        QStringLiteral("titNotaAllergeni"), QRectF(3, noteTop, 52, kRowHeight), {}, styleOf(kLabelLook, kTeal)});
    page.add(
        TextBox{QStringLiteral("txtNotaAllergeni"), QRectF(60, noteTop, 128, kRowHeight), {}, styleOf(kValueLook)});
    return 3 * layout.rowPitch;
}

} // namespace

// The names are set in full before the check, since textFits measures the text already in the box;
// the short names go in only when the full ones overflow. Without a names box the check is
// skipped.
void fillAllergens(PageTemplate &page, const AllergenDeclaration &declaration)
{
    page.setText(QStringLiteral("titAllergeni"),
                 FieldMeanings::labelOf(allergenMeaning("Allergene"), CaptionUse::Printed));
    page.setText(QStringLiteral("titNotaAllergeni"),
                 FieldMeanings::labelOf(allergenMeaning("Nota"), CaptionUse::Printed));
    page.setText(QStringLiteral("txtNotaAllergeni"), declaration.note());
    page.setText(QStringLiteral("txtAllergeni"), declaration.namesText());
    if (TextBox *names = page.textBox(QStringLiteral("txtAllergeni")); names && !PageRenderer::textFits(*names))
        page.setText(QStringLiteral("txtAllergeni"), declaration.shortNamesText());
}

PageTemplate designedTemplate(Card card)
{
    const Layout &layout = layoutOf(card);
    PageTemplate page(QPageLayout::Portrait);
    page.add(makeObject({K::Picture, layout.icon, 3, 3, 17, 13, nullptr, kNoFill, "cartella"}));
    page.add(makeObject({K::Text, "txtTitolo", 23, 3, 165, 9, &kTitleLook, kDarkOrange}));
    page.add(makeObject({K::HorizontalLine, "linSepara01", 23, 16, 165, 0}));
    if (card == Card::RecipeWithPhoto)
        page.add(makeObject({K::CentredPicture, "imgFoto", 4, 21, 183, 79}));
    // Row numbers start at 1, the same numbering fill uses to find each row's label and value
    // boxes.
    for (int row = 1; row <= layout.rows.size(); ++row) {
        const qreal top = layout.firstRowTop + layout.rowPitch * (row - 1);
        page.add(
            TextBox{numberedName(u"titCampo", row), QRectF(3, top, 52, kRowHeight), {}, styleOf(kLabelLook, kTeal)});
        page.add(TextBox{numberedName(u"txtCampo", row), QRectF(60, top, 128, kRowHeight), {}, styleOf(kValueLook)});
    }
    // The recipe cards end with the allergens, on two lines, and their note.
    const qreal extra = card == Card::Customer ? 0 : addAllergenRows(page, layout);
    // The separator and the footer keep the layout's places, pushed down by the three pitches that
    // the recipe cards add.
    page.add(makeObject({K::HorizontalLine, "linSepara02", 3, layout.separatorTop + extra, 185, 0}));
    page.add(
        makeObject({K::Text, "txtCalce", 3, layout.footerTop + extra, 185, kRowHeight, &kFooterLook, kDarkOrange}));
    return page;
}

QString footerText(const QDateTime &printedAt)
{
    // The time is printed on a 24-hour clock with seconds; the form of the date comes from
    // Formats::dateText.
    return QStringLiteral("Stampa eseguita in data ") + Formats::dateText(printedAt.date())
        + QStringLiteral(" alle ore ") + printedAt.time().toString(QStringLiteral("HH:mm:ss"));
}

void fill(PageTemplate &page, Card card, const Record &record, const QDateTime &printedAt, const QImage &photo)
{
    const Layout &layout = layoutOf(card);
    page.setOrientation(QPageLayout::Portrait);
    if (card == Card::RecipeWithPhoto)
        page.setImage(QStringLiteral("imgFoto"), photo);
    page.setText(QStringLiteral("txtTitolo"), QString::fromUtf8(layout.title));
    // Row n takes the nth CardRow of the same Layout that designedTemplate numbered its boxes
    // from.
    for (int row = 1; row <= layout.rows.size(); ++row) {
        const CardRow &fields = layout.rows[row - 1];
        page.setText(numberedName(u"titCampo", row), fields.label);
        page.setText(numberedName(u"txtCampo", row), valueOf(record, fields.field));
    }
    page.setText(QStringLiteral("txtCalce"), footerText(printedAt));
}

PdfOutput::Properties customerPdfProperties()
{
    return {QStringLiteral("Scheda informativa"), QStringLiteral("Scheda informativa")};
}

} // namespace CardDocument
