#include "core/documents/quotedocument.h"

#include "core/records/textfields.h"

namespace QuoteDocument {

namespace {

using K = ObjectKind;
using PageColours::kLavender;
using PageColours::kOrange;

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
    {K::Text, "titRiferimenti", 84, 48, 100, 5, &kArial8, kNoFill, "Riferimenti:"},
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

// The article table: an outline, a rule under the header row and the column lines.
const ObjectRow kArticleGrid[] = {
    {K::Frame, "shpArticoli", 3, 81.5, 184, 157},        {K::HorizontalLine, "linSepara01", 3, 87, 184, 0},
    {K::VerticalLine, "linSepara06", 18, 81.5, 0, 157},  {K::VerticalLine, "linSepara05", 59, 81.5, 0, 157},
    {K::VerticalLine, "linSepara07", 136, 81.5, 0, 157}, {K::VerticalLine, "linSepara09", 155, 81.5, 0, 157},
    {K::VerticalLine, "linSepara08", 168, 81.5, 0, 157},
};

struct Column {
    const char *title;
    const char *caption;
    const char *rowPrefix; // the row boxes and the workspace controls share these names
    qreal left;
    qreal width;
    const TextLook *look;
};

const Column kColumns[] = {
    {"titQuant", "Quant.", "txtQuant", 4, 13, &kArial8Centre},
    {"titCodice", "Portata", "txtCodice", 19, 39, &kArial8},
    {"titDesc", "Descrizione", "txtDesc", 60, 75, &kArial8},
    {"titPrezzo", "Prezzo", "txtPrezzo", 137, 17, &kArial8Right},
    {"titPercSconto", "% Sc.", "txtPercSconto", 156, 11, &kArial8Centre},
    {"titImporto", "Imp. tot.", "txtImporto", 169, 17.2, &kArial8Right},
};

constexpr int kRowCount = 30;
constexpr qreal kHeaderRowTop = 82.5;
constexpr qreal kFirstRowTop = 88;
constexpr qreal kRowPitch = 5;
constexpr qreal kRowHeight = 4.5;

const ObjectRow kTotalsGrid[] = {
    {K::Frame, "shpRiepilogo", 3, 240, 184, 9.5},        {K::HorizontalLine, "linSepara02", 3, 244.5, 184, 0},
    {K::VerticalLine, "linSepara10", 35, 240, 0, 9.6},   {K::VerticalLine, "linSepara11", 57.2, 240, 0, 9.6},
    {K::VerticalLine, "linSepara12", 89.6, 240, 0, 9.6}, {K::VerticalLine, "linSepara13", 122.6, 240, 0, 9.6},
    {K::VerticalLine, "linSepara14", 155, 240, 0, 9.6},
};

// Title cells on a coloured ground above the values; the VAT rate stands a little higher.
const ObjectRow kTotals[] = {
    {K::Text, "titTotImponibile", 3, 240.1, 31.8, 4.4, &kArial8BoldCentre, kLavender, "TOT. IMPONIBILE"},
    {K::Text, "titPercIva", 35, 240.1, 22, 4.4, &kArial8BoldCentre, kLavender, "% IVA"},
    {K::Text, "titTotImposta", 57.2, 240.1, 32.4, 4.4, &kArial8BoldCentre, kLavender, "TOT. IMPOSTA"},
    {K::Text, "titTotIva", 89.6, 240.1, 32.8, 4.4, &kArial8BoldCentre, kLavender, "TOT. IVA INCLUSA"},
    {K::Text, "titTotEsente", 122.6, 240.1, 32.2, 4.4, &kArial8BoldCentre, kLavender, "TOT. ESENTE"},
    {K::Text, "titTotFattura", 155, 240.1, 32, 4.4, &kArial8BoldCentre, kOrange, "TOT. PREVENTIVO"},
    {K::Text, "txtTotImponibile", 4, 245.4, 29.6, 3.8, &kArial8Right},
    {K::Text, "txtPercIva", 35.8, 245, 20.5, 3.8, &kArial8Centre},
    {K::Text, "txtTotImposta", 58.2, 245.4, 29.6, 3.8, &kArial8Right},
    {K::Text, "txtTotIva", 91, 245.4, 29.6, 3.8, &kArial8Right},
    {K::Text, "txtTotEsente", 123.8, 245.4, 29.6, 3.8, &kArial8Right},
    {K::Text, "txtTotFattura", 156, 245.4, 29.6, 3.8, &kArial8BoldRight},
};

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

// Text boxes filled as prefix + the workspace control's text (prefix empty: the text alone).
struct Filling {
    const char *box;
    const char *prefix;
    const char *control;
};

const Filling kIssuerAndCustomer[] = {
    {"txtNumFatt", "Preventivo n. ", "txtNumFatt"},
    {"txtData", "Data emissione:  ", "txtData"},
    {"txtDitta", "", "txtDitta"},
    {"txtViaDitta", "", "txtViaDitta"},
    {"txtLibero01", "", "txtLibero01"},
    {"txtLibero02", "", "txtLibero02"},
    {"txtCliente", "", "txtCliente"},
    {"txtViaCliente", "", "txtViaCliente"},
    {"txtRiferimenti", "", "txtRiferimenti"},
    {"txtPagamento", "Pagamento: ", "txtPagamento"},
    {"txtBanca", "Banca d'appoggio: ", "txtBanca"},
    {"txtIban", "IBAN: ", "txtIban"},
    {"txtNote", "Note: ", "txtNote"},
    {"txtTotImponibile", "", "txtTotImponibile"},
    {"txtPercIva", "", "txtPercIva"},
    {"txtTotImposta", "", "txtTotImposta"},
    {"txtTotIva", "", "txtTotIva"},
    {"txtTotEsente", "", "txtTotEsente"},
    {"txtTotFattura", "", "txtTotFattura"},
    {"txtVeicolo", "Tipo evento:  ", "memVeicolo"},
    {"txtMarca", "Data evento:  ", "memMarca"},
    {"txtColore", "Acconto:  ", "memColore"},
    {"txtImmatricolazione", "Totale persone:  ", "memImmatricolazione"},
    {"txtAlimentazione", "Saldo:  ", "memAlimentazione"},
    {"txtTarga", "Totale tavoli:  ", "memTarga"},
};

// Labelled only when there is something to label.
const Filling kOptionalLines[] = {
    {"txtCodFiscCliente", "C.F. ", "txtCodFiscCliente"},
    {"txtIvaCliente", "P.IVA: ", "txtIvaCliente"},
};

void addArticleTable(PageTemplate &page)
{
    addRows(page, kArticleGrid);
    for (const Column &column : kColumns) {
        page.add(TextBox{QString::fromLatin1(column.title),
                         QRectF(column.left, kHeaderRowTop, column.width, 4),
                         {QString::fromUtf8(column.caption)},
                         styleOf(kArial8BoldCentre)});
    }
    for (int row = 1; row <= kRowCount; ++row) {
        const qreal top = kFirstRowTop + kRowPitch * (row - 1);
        for (const Column &column : kColumns) {
            page.add(TextBox{QString::fromLatin1(column.rowPrefix) + twoDigits(row),
                             QRectF(column.left, top, column.width, kRowHeight),
                             {},
                             styleOf(*column.look)});
        }
    }
}

} // namespace

PageTemplate designedTemplate()
{
    PageTemplate page(QPageLayout::Portrait);
    addRows(page, kHeader);
    addArticleTable(page);
    // The grid goes over the coloured title cells, so their dividing lines stay visible.
    addRows(page, kTotals);
    addRows(page, kTotalsGrid);
    addRows(page, kFooter);
    return page;
}

void fill(PageTemplate &page, const ControlText &workspace, const QImage &logo)
{
    const auto value = [&workspace](const char *control) {
        return TextFields::trimmed(workspace(QString::fromLatin1(control)));
    };
    const auto townLine = [&value](const char *cap, const char *town, const char *province) -> QString {
        return value(cap) + QLatin1Char(' ') + value(town) + QLatin1Char(' ') + value(province);
    };

    page.setOrientation(QPageLayout::Portrait);
    page.setImage(QStringLiteral("imgLogo"), logo);
    for (const Filling &filling : kIssuerAndCustomer)
        page.setText(QString::fromLatin1(filling.box), QString::fromUtf8(filling.prefix) + value(filling.control));
    page.setText(QStringLiteral("txtCittaDitta"), townLine("txtCapDitta", "txtCittaDitta", "txtProvDitta"));
    page.setText(QStringLiteral("txtIvaDitta"),
                 QStringLiteral("P.IVA: ") + value("txtIvaDitta") + QStringLiteral("  C.F. ")
                     + value("txtCodFiscDitta"));
    page.setText(QStringLiteral("txtCittaCliente"), townLine("txtCapCliente", "txtCittaCliente", "txtProvCliente"));
    for (const Filling &filling : kOptionalLines) {
        const QString text = value(filling.control);
        page.setText(QString::fromLatin1(filling.box),
                     text.isEmpty() ? QString() : QString::fromUtf8(filling.prefix) + text);
    }
    for (int row = 1; row <= kRowCount; ++row) {
        for (const Column &column : kColumns) {
            const QString name = QString::fromLatin1(column.rowPrefix) + twoDigits(row);
            page.setText(name, TextFields::trimmed(workspace(name)));
        }
    }
}

PdfOutput::Properties pdfProperties()
{
    return {QStringLiteral("Fattura"), QStringLiteral("Fattura")};
}

QString pdfFileName()
{
    return QStringLiteral("Preventivo.pdf");
}

} // namespace QuoteDocument
