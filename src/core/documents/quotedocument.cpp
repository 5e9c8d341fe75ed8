/*
 * Lays out the quote's printed page from static tables and fills it from a record.
 * designedTemplate adds objects in drawing order: the header rows, the article grid with its
 * column titles and thirty numbered rows per column, the totals, then the footer. fill sets the
 * logo and the data boxes by name. A box's text is the trimmed record field named by the box name
 * without its first three characters, sometimes after the field's printed caption and a separator.
 * The two functions share only box names, so a box renamed in a layout table must also be renamed
 * wherever fill names it.
 */
#include "core/documents/quotedocument.h"

#include "core/quotes/quotemeanings.h"
#include "core/records/recordlayout.h"
#include "core/records/textfields.h"

#include <initializer_list>
#include <utility>

namespace QuoteDocument {

namespace {

using K = ObjectKind;
using PageColours::kLavender;
using PageColours::kOrange;

// Fonts shared by the tables below; a look that leaves out a field keeps the TextLook default for
// it: not bold, black, left, top, no expansion.
constexpr TextLook kArial6{"Arial", 6};
constexpr TextLook kArial8{"Arial", 8};
constexpr TextLook kArial8Middle{"Arial", 8, false, PageColours::kBlack, HAlign::Left, VAlign::Middle};
constexpr TextLook kArial8Centre{"Arial", 8, false, PageColours::kBlack, HAlign::Centre};
constexpr TextLook kArial8Right{"Arial", 8, false, PageColours::kBlack, HAlign::Right};
constexpr TextLook kArial8BoldCentre{"Arial", 8, true, PageColours::kBlack, HAlign::Centre};
constexpr TextLook kArial8BoldRight{"Arial", 8, true, PageColours::kBlack, HAlign::Right};
constexpr TextLook kArial9{"Arial", 9};
constexpr TextLook kArial9Bold{"Arial", 9, true};

// Frame and header: the issuer on the left under the logo, number, date and customer on the right.
const ObjectRow kHeader[] = {
    {K::Frame, "shpGabbia", 1, 1, 188, 275},
    {K::Picture, "imgLogo", 3, 4, 77, 38},
    {K::Frame, "shpNumFatt", 84, 3, 103, 12, nullptr, kLavender},
    {K::Text, "txtNumFatt", 87, 4.5, 97, 4, &kArial9Bold},
    {K::Text, "txtData", 87, 9.5, 97, 4, &kArial9},
    {K::Text, "titSpettabile", 84, 17, 77, 5, &kArial8, kNoFill, "Spettabile"},
    {K::Text, "txtCliente", 84, 23, 103, 5, &kArial9Bold},
    {K::Text, "txtViaCliente", 84, 27.5, 103, 5, &kArial9Bold},
    {K::Text, "txtCittaCliente", 84, 32, 103, 5, &kArial9Bold},
    {K::Text, "txtIvaCliente", 84, 38, 103, 5, &kArial8},
    {K::Text, "txtCodFiscCliente", 84, 42.5, 103, 5, &kArial8},
    {K::Text, "titRiferimenti", 84, 48, 100, 5, &kArial8}, // the field's printed label
    {K::Text, "txtRiferimenti", 84, 52.5, 103, 5, &kArial8},
    {K::Frame, "shpBanca", 84, 58, 103, 17, nullptr, kLavender},
    {K::Text, "txtPagamento", 86, 60, 98, 5, &kArial8},
    {K::Text, "txtBanca", 86, 65, 98, 5, &kArial8},
    {K::Text, "txtIban", 86, 70, 98, 5, &kArial8},
    {K::Text, "txtDitta", 3, 46, 77, 5, &kArial9Bold},
    {K::Text, "txtViaDitta", 3, 50.5, 77, 5, &kArial9Bold},
    {K::Text, "txtCittaDitta", 3, 55, 77, 5, &kArial9Bold},
    {K::Text, "txtIvaDitta", 3, 59.5, 77, 5, &kArial8},
    {K::Text, "txtLibero01", 3, 65, 77, 4, &kArial8},
    {K::Text, "txtLibero02", 3, 69.5, 77, 4, &kArial8},
    {K::HorizontalLine, "linNote", 3, 75, 81, 0},
    {K::Text, "txtNote", 3, 76, 184, 4, &kArial8Middle},
};

// A table's outline, the rule under its header row and its column lines, which run from the top
// of the outline down by their own length.
struct Grid {
    // Name of the Frame drawn around the whole box.
    const char *outline;
    QRectF box;
    const char *rule;
    // Page position of the rule, not an offset from the box top.
    qreal ruleTop;
    // Column lines start at the box top and run this far down, whatever the box height is.
    qreal lineLength;
    std::initializer_list<std::pair<const char *, qreal>> lines; // name and left
};

// Adds the outline, then the full-width rule, then the column lines in list order; later objects
// draw over earlier ones.
void addGrid(PageTemplate &page, const Grid &grid)
{
    const QRectF &box = grid.box;
    // No fill is passed, so the frame row keeps kNoFill and the outline stays empty inside.
    page.add(makeObject({K::Frame, grid.outline, box.left(), box.top(), box.width(), box.height()}));
    page.add(makeObject({K::HorizontalLine, grid.rule, box.left(), grid.ruleTop, box.width(), 0}));
    // Each line stands at its own left and has zero width, like the vertical rows in the layout
    // tables.
    for (const auto &[name, left] : grid.lines)
        page.add(makeObject({K::VerticalLine, name, left, box.top(), 0, grid.lineLength}));
}

// clang-format off
const Grid kArticleGrid{"shpArticoli", QRectF(3, 81.5, 184, 157), "linSepara01", 87, 157,
    {{"linSepara06", 18}, {"linSepara05", 59}, {"linSepara07", 136}, {"linSepara09", 155}, {"linSepara08", 168}}};
// clang-format on

// A column headed by its field's printed caption.
struct Column {
    // Name of the header box; its caption comes from rowPrefix, not from this name.
    const char *title;
    // Passed to numberedName with the row number to name each row box, and to printedCaption for
    // the header text.
    const char *rowPrefix; // of the row boxes, each named after the field it prints
    // One unit right of the grid line before it: Codice at 19 follows linSepara06 at 18, and Quant
    // ends at 4 + 13 = 17, before that line.
    qreal left;
    qreal width;
    const TextLook *look;
};

const Column kColumns[] = {
    {"titQuant", "txtQuant", 4, 13, &kArial8Centre},
    {"titCodice", "txtCodice", 19, 39, &kArial8},
    {"titDesc", "txtDesc", 60, 75, &kArial8},
    {"titPrezzo", "txtPrezzo", 137, 17, &kArial8Right},
    {"titPercSconto", "txtPercSconto", 156, 11, &kArial8Centre},
    {"titImporto", "txtImporto", 169, 17.2, &kArial8Right},
};

// Must match the loop in fill, which visits the same thirty rows per column.
constexpr int kRowCount = 30;
// The header titles, 4 high, end at 86.5, above the rule at 87.
constexpr qreal kHeaderRowTop = 82.5;
// Row r starts at 88 + 5 × (r − 1): row 30 starts at 233 and ends at 237.5, inside the article
// outline that ends at 81.5 + 157 = 238.5.
constexpr qreal kFirstRowTop = 88;
constexpr qreal kRowPitch = 5;
constexpr qreal kRowHeight = 4.5;

// clang-format off
const Grid kTotalsGrid{"shpRiepilogo", QRectF(3, 240, 184, 9.5), "linSepara02", 244.5, 9.6,
    {{"linSepara10", 35}, {"linSepara11", 57.2}, {"linSepara12", 89.6}, {"linSepara13", 122.6}, {"linSepara14", 155}}};
// clang-format on

// One total: its title cell on a coloured ground, with the field's printed caption, and its value
// under it.
struct Total {
    // Name of the title cell; its caption is looked up through `value`, not through this name.
    const char *title;
    // Fill colour of the title cell, or kNoFill for none.
    QRgb ground;
    qreal left;
    qreal width;
    const char *value;
    qreal valueLeft;
    qreal valueWidth;
    const TextLook *valueLook;
    // Title cells end at 240.1 + 4.4 = 244.5, on the totals rule, and a value at 245.4 with height
    // 3.8 ends at 249.2, inside the outline that ends at 249.5.
    qreal valueTop = 245.4;
};

constexpr qreal kTotalTitleTop = 240.1;
constexpr qreal kTotalTitleHeight = 4.4;
constexpr qreal kTotalValueHeight = 3.8;

// The VAT rate stands a little higher than the amounts.
const Total kTotals[] = {
    {"titTotImponibile", kLavender, 3, 31.8, "txtTotImponibile", 4, 29.6, &kArial8Right},
    {"titPercIva", kLavender, 35, 22, "txtPercIva", 35.8, 20.5, &kArial8Centre, 245},
    {"titTotImposta", kLavender, 57.2, 32.4, "txtTotImposta", 58.2, 29.6, &kArial8Right},
    {"titTotIva", kLavender, 89.6, 32.8, "txtTotIva", 91, 29.6, &kArial8Right},
    {"titTotEsente", kLavender, 122.6, 32.2, "txtTotEsente", 123.8, 29.6, &kArial8Right},
    {"titTotFattura", kOrange, 155, 32, "txtTotFattura", 156, 29.6, &kArial8BoldRight},
};

// A box is named after the record field it prints, behind the printed layout's three-letter
// prefix: "txtPercIva" prints PercIva.
QString fieldOf(QLatin1StringView box)
{
    // Drops the first three characters without checking what they are. This overload serves the
    // names in the tables.
    return QString(box.mid(3));
}

QString fieldOf(const QString &box)
{
    // Serves numbered row names built at run time.
    return box.mid(3);
}

QString printedCaption(const char *box)
{
    // Goes from box name to field, from field to its meaning through quoteMeaning, then to the
    // caption used for printing. Example: "txtPercIva" looks up PercIva.
    return FieldMeanings::captionOf(quoteMeaning(fieldOf(QLatin1StringView(box))), CaptionUse::Printed);
}

// Adds all title cells, then all values, then the grid. Titles take their caption from the
// matching value box's field.
void addTotals(PageTemplate &page)
{
    for (const Total &total : kTotals) {
        page.add(makeObject({K::Text, total.title, total.left, kTotalTitleTop, total.width, kTotalTitleHeight,
                             &kArial8BoldCentre, total.ground}));
        // The caption is set once here; fill leaves the title cells alone and writes only the
        // values.
        page.setText(QString::fromLatin1(total.title), printedCaption(total.value));
    }
    for (const Total &total : kTotals) {
        page.add(makeObject({K::Text, total.value, total.valueLeft, total.valueTop, total.valueWidth, kTotalValueHeight,
                             total.valueLook}));
    }
    // The grid goes over the coloured title cells, so their dividing lines stay visible.
    addGrid(page, kTotalsGrid);
}

// Event details and the two fixed footer lines, which reach into the right margin.
const ObjectRow kFooter[] = {
    {K::Frame, "shpDatiVeicolo", 3, 251, 184, 17},
    {K::HorizontalLine, "linSepara03", 3, 257, 184, 0},
    {K::HorizontalLine, "linSepara04", 3, 262.5, 184, 0},
    {K::VerticalLine, "Line1", 122.6, 251, 0, 6},
    {K::VerticalLine, "Line2", 144, 257, 0, 11},
    {K::Text, "txtVeicolo", 4, 252, 117.4, 4, &kArial8},
    {K::Text, "txtMarca", 123.8, 252, 62.2, 4, &kArial8},
    {K::Text, "txtColore", 4, 258, 139, 4, &kArial8},
    {K::Text, "txtImmatricolazione", 145, 258, 41, 4, &kArial8},
    {K::Text, "txtAlimentazione", 4, 263.4, 139, 4, &kArial8},
    {K::Text, "txtTarga", 145, 263.4, 41, 4, &kArial8},
    {K::Text, "titPrivacy", 3, 269, 194, 3.5, &kArial6, kNoFill,
     "I dati personali del Cliente saranno trattati nel rispetto della normativa sulla privacy esclusivamente "
     "per l'erogazione del servizio e non saranno forniti a terzi."},
    {K::Text, "titConai", 3, 272.5, 193, 3.2, &kArial6, kNoFill,
     "Il presente preventivo ha validità 60 giorni dalla data di emissione, decorsi i quali il Cliente è tenuto "
     "a chiedere conferma scritta dell'estensione della sua validità."},
};

// Text boxes filled as their field's printed caption, the separator and the field's text (no
// separator: the text alone); the totals are filled from their own table.
struct Filling {
    // Box name; without its three-letter prefix it also names the record field and the caption.
    const char *box;
    const char *separator;
};

// fill prints each box in this table with its caption, even when the field is empty, unless the
// separator is null.
const Filling kIssuerAndCustomer[] = {
    {"txtNumFatt", " "},
    {"txtData", ":  "},
    {"txtDitta", nullptr},
    {"txtViaDitta", nullptr},
    {"txtLibero01", nullptr},
    {"txtLibero02", nullptr},
    {"txtCliente", nullptr},
    {"txtViaCliente", nullptr},
    {"txtRiferimenti", nullptr},
    {"txtPagamento", ": "},
    {"txtBanca", ": "},
    {"txtIban", ": "},
    {"txtNote", ": "},
    {"txtVeicolo", ":  "},
    {"txtMarca", ":  "},
    {"txtColore", ":  "},
    {"txtImmatricolazione", ":  "},
    {"txtAlimentazione", ":  "},
    {"txtTarga", ":  "},
};

// Labelled only when there is something to label.
const Filling kOptionalLines[] = {
    {"txtCodFiscCliente", " "},
    {"txtIvaCliente", ": "},
};

// With {"txtPagamento", ": "} and text "X", the result is the Pagamento caption, then ": ", then
// "X". With a null separator the text comes back unchanged, even when empty.
QString labelled(const Filling &filling, const QString &text)
{
    if (!filling.separator)
        return text;
    return printedCaption(filling.box) + QString::fromUtf8(filling.separator) + text;
}

// Grid first, then bold centred header titles four units high, then kRowCount boxes per column,
// each in its column's own look. Row boxes start with no text.
void addArticleTable(PageTemplate &page)
{
    addGrid(page, kArticleGrid);
    for (const Column &column : kColumns) {
        page.add(TextBox{QString::fromLatin1(column.title),
                         QRectF(column.left, kHeaderRowTop, column.width, 4),
                         {printedCaption(column.rowPrefix)},
                         styleOf(kArial8BoldCentre)});
    }
    // Rows are numbered from 1, as in fill, so both build the same numberedName for the same box.
    for (int row = 1; row <= kRowCount; ++row) {
        const qreal top = kFirstRowTop + kRowPitch * (row - 1);
        for (const Column &column : kColumns) {
            page.add(TextBox{numberedName(QString::fromLatin1(column.rowPrefix), row),
                             QRectF(column.left, top, column.width, kRowHeight),
                             {},
                             styleOf(*column.look)});
        }
    }
}

} // namespace

// The order of the calls is the drawing order: footer rows come last and draw over anything
// beneath them.
PageTemplate designedTemplate()
{
    PageTemplate page(QPageLayout::Portrait);
    addRows(page, kHeader);
    // The titRiferimenti row has no content of its own, so its label is set here, after the header
    // rows have added the box.
    page.setText(QStringLiteral("titRiferimenti"),
                 FieldMeanings::labelOf(quoteMeaning(u"Riferimenti"), CaptionUse::Printed));
    addArticleTable(page);
    addTotals(page);
    addRows(page, kFooter);
    return page;
}

// Needs a template that has the boxes and imgLogo that designedTemplate adds; every value is
// looked up in `quote` by field name.
void fill(PageTemplate &page, const Record &quote, const QImage &logo)
{
    // Each field's text goes through TextFields::trimmed before it is printed or labelled.
    const auto value = [&quote](const QString &field) { return TextFields::trimmed(quote.text(field)); };
    const auto valueOf = [&value](const char *box) { return value(fieldOf(QLatin1StringView(box))); };
    // Joins the Cap, Citta and Prov fields of "Ditta" or "Cliente" with single spaces; the joined
    // line is not trimmed again.
    const auto townLine = [&value](const QString &party) -> QString {
        return value(u"Cap" + party) + QLatin1Char(' ') + value(u"Citta" + party) + QLatin1Char(' ')
            + value(u"Prov" + party);
    };

    // Portrait is set again here, so fill does not depend on the orientation the page holds when
    // it is passed in.
    page.setOrientation(QPageLayout::Portrait);
    page.setImage(QStringLiteral("imgLogo"), logo);
    for (const Filling &filling : kIssuerAndCustomer)
        page.setText(QString::fromLatin1(filling.box), labelled(filling, valueOf(filling.box)));
    page.setText(QStringLiteral("txtCittaDitta"), townLine(QStringLiteral("Ditta")));
    // Two labelled parts share one line, two spaces apart. txtCodFiscDitta has no box of its own;
    // its name is used only to reach its field and caption.
    page.setText(QStringLiteral("txtIvaDitta"),
                 labelled({"txtIvaDitta", ": "}, valueOf("txtIvaDitta")) + QStringLiteral("  ")
                     + labelled({"txtCodFiscDitta", " "}, valueOf("txtCodFiscDitta")));
    page.setText(QStringLiteral("txtCittaCliente"), townLine(QStringLiteral("Cliente")));
    // Totals print the bare value; their captions are already in the title cells.
    for (const Total &total : kTotals)
        page.setText(QString::fromLatin1(total.value), valueOf(total.value));
    // An empty value clears the box instead of printing a caption with nothing after it.
    for (const Filling &filling : kOptionalLines) {
        const QString text = valueOf(filling.box);
        page.setText(QString::fromLatin1(filling.box), text.isEmpty() ? QString() : labelled(filling, text));
    }
    // Each row box reads the field named by its own name without the prefix, so every article row
    // has its own record fields.
    for (int row = 1; row <= kRowCount; ++row) {
        for (const Column &column : kColumns) {
            const QString name = numberedName(QString::fromLatin1(column.rowPrefix), row);
            page.setText(name, value(fieldOf(name)));
        }
    }
}

PdfOutput::Properties pdfProperties()
{
    return {QStringLiteral("Fattura"), QStringLiteral("Fattura")};
}

} // namespace QuoteDocument
