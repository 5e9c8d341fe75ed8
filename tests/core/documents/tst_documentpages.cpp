// Every document written to PDF and read back with poppler: where the key texts stand, in
// millimetres from the paper's corner, against the layout tables (printable area 10 mm in; text
// 2 report units in from the box's left or right edge and 1 unit below its top).
#include "core/customers/customerrecord.h"
#include "core/menus/menurecord.h"
#include "core/quotes/quoterecord.h"
#include "core/recipes/reciperecord.h"
#include "core/documents/carddocuments.h"
#include "core/documents/guidepdf.h"
#include "core/documents/listdocument.h"
#include "core/documents/menudocument.h"
#include "core/documents/pdfoutput.h"
#include "core/documents/quotedocument.h"

#include "pdftext.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Offset of the printable area from the paper's corner in millimetres, added to every layout
// coordinate before comparing.
constexpr qreal kMargin = 10;
// Report units are 1/96 inch. Two of them are 2 × 25.4 / 96 ≈ 0.529 mm of horizontal inset, and
// kGapY is one unit ≈ 0.265 mm down from the box top.
constexpr qreal kGapX = 2 * 25.4 / 96;
constexpr qreal kGapY = 25.4 / 96;
constexpr qreal kTolerance = 0.35; // millimetres; a moved box moves by more

// Picks which text edge is compared with which box edge: the top or the vertical middle, and the
// left, centre or right.
enum class Anchor { TopLeft, TopCentre, TopRight, MiddleLeft, MiddleCentre };

// A text and the box it should stand in, as the layout tables give it.
struct Placement {
    const char *text;
    Anchor anchor;
    // left, top, width and height are in millimetres within the printable area, as the layout
    // tables give them. page counts from 1.
    qreal left;
    qreal top;
    qreal width;
    qreal height;
    int page = 1;
};

// Finds the phrase on its page, moves the layout box by kMargin, then checks one vertical and one
// horizontal coordinate within kTolerance. For example, "Preventivo n. 127" with box left 87 and
// top 4.5 must start at x ≈ 97 + 0.529 = 97.53 mm and y ≈ 14.5 + 0.265 = 14.76 mm.
void expectPlaced(const QList<PdfText::Word> &words, const Placement &placement)
{
    SCOPED_TRACE(placement.text);
    const auto found = PdfText::find(words, QString::fromUtf8(placement.text), placement.page);
    // A failed ASSERT returns only from this helper, so the caller's loop still checks the
    // remaining placements.
    ASSERT_TRUE(found.has_value()) << "text not found on page " << placement.page;
    const QRectF box(placement.left + kMargin, placement.top + kMargin, placement.width, placement.height);
    switch (placement.anchor) {
    case Anchor::TopLeft:
    case Anchor::TopCentre:
    // Top anchors expect the text's top one report unit below the box top.
    case Anchor::TopRight: EXPECT_NEAR(found->top(), box.top() + kGapY, kTolerance) << "top"; break;
    case Anchor::MiddleLeft:
    // Middle anchors compare vertical centres with no inset, as a text centred in its box has
    // none.
    case Anchor::MiddleCentre: EXPECT_NEAR(found->center().y(), box.center().y(), kTolerance) << "middle"; break;
    }
    switch (placement.anchor) {
    case Anchor::TopLeft:
    case Anchor::MiddleLeft: EXPECT_NEAR(found->left(), box.left() + kGapX, kTolerance) << "left"; break;
    case Anchor::TopCentre:
    case Anchor::MiddleCentre: EXPECT_NEAR(found->center().x(), box.center().x(), kTolerance) << "centre"; break;
    // Right-aligned text must end two report units inside the box's right edge.
    case Anchor::TopRight: EXPECT_NEAR(found->right(), box.right() - kGapX, kTolerance) << "right"; break;
    }
}

class DocumentPages : public ::testing::Test
{
protected:
    // Painting PDF pages needs a QGuiApplication. argc and argv are static because Qt requires
    // them to outlive the application object, which is made once, only if none exists, and never
    // deleted.
    static void SetUpTestSuite()
    {
        static int argc = 1;
        static char name[] = "tst_documentpages";
        static char *argv[] = {name, nullptr};
        if (!QCoreApplication::instance())
            new QGuiApplication(argc, argv);
    }

    void SetUp() override
    {
        // Each test is skipped, not failed, when the command-line tools that read the PDF back are
        // missing.
        if (!PdfText::available())
            GTEST_SKIP() << "poppler-utils (pdftotext, pdfinfo) is not installed";
        ASSERT_TRUE(m_folder.isValid());
    }

    // Writes the prepared document into the test's folder and returns its path even on failure.
    // The failure is a non-fatal EXPECT carrying the error text, so the later reading of the file
    // fails as well.
    QString write(const QString &name, const PreparedDocument &document,
                  const PdfOutput::Properties &properties = {QStringLiteral("Prova"), QStringLiteral("Prova")})
    {
        const QString path = m_folder.filePath(name);
        QString error;
        EXPECT_TRUE(PdfOutput::write(path, document, properties, nullptr, &error)) << error.toStdString();
        return path;
    }

    // The record on screen of a workspace whose controls show these texts: each control is its
    // field's prefix ("txt", "mem", "chk") and the field's name.
    static Record from(const RecordLayout &layout, const QHash<QString, QString> &controls)
    {
        Record record(layout);
        for (auto control = controls.cbegin(); control != controls.cend(); ++control) {
            // Drops the three-letter prefix: "txtNumFatt" becomes "NumFatt" and "chkRicontatta"
            // becomes "Ricontatta".
            const QString field = control.key().mid(3);
            // Controls naming no field of this layout are ignored. This is why one hash can hold
            // both the recipe's txtNome and the customer's txtDitta.
            if (layout.indexOf(field) >= 0)
                record.setText(field, control.value());
        }
        return record;
    }

    // Per-test folder for the written PDFs, removed with the fixture.
    QTemporaryDir m_folder;
};

// Controls of a filled-in quote. Only item rows 01 and 30 are set, the first and the last. The
// placements below show memVeicolo printed as "Tipo evento" and memTarga as "Totale tavoli".
QHash<QString, QString> quoteOnScreen()
{
    return {
        {QStringLiteral("txtNumFatt"), QStringLiteral("127")},
        {QStringLiteral("txtData"), QStringLiteral("12/03/2024")},
        {QStringLiteral("txtDitta"), QStringLiteral("Trattoria Girasole")},
        {QStringLiteral("txtViaDitta"), QStringLiteral("Via Roma 12")},
        {QStringLiteral("txtCapDitta"), QStringLiteral("50100")},
        {QStringLiteral("txtCittaDitta"), QStringLiteral("Firenze")},
        {QStringLiteral("txtProvDitta"), QStringLiteral("FI")},
        {QStringLiteral("txtIvaDitta"), QStringLiteral("01234567890")},
        {QStringLiteral("txtCodFiscDitta"), QStringLiteral("GRSTRT70A01D612K")},
        {QStringLiteral("txtLibero02"), QStringLiteral("www.girasole.example")},
        {QStringLiteral("txtCliente"), QStringLiteral("Bianchi Elena")},
        {QStringLiteral("txtCapCliente"), QStringLiteral("50019")},
        {QStringLiteral("txtCittaCliente"), QStringLiteral("Sesto")},
        {QStringLiteral("txtProvCliente"), QStringLiteral("FI")},
        {QStringLiteral("txtIvaCliente"), QStringLiteral("09876543210")},
        {QStringLiteral("txtCodFiscCliente"), QStringLiteral("BNCLNE80A41D612Z")},
        {QStringLiteral("txtRiferimenti"), QStringLiteral("Nozze Bianchi")},
        {QStringLiteral("txtPagamento"), QStringLiteral("Bonifico")},
        {QStringLiteral("txtIban"), QStringLiteral("IT60X0542811101000000123456")},
        {QStringLiteral("txtNote"), QStringLiteral("Bevande escluse")},
        {QStringLiteral("txtQuant01"), QStringLiteral("80")},
        {QStringLiteral("txtDesc01"), QStringLiteral("Risotto")},
        {QStringLiteral("txtCodice30"), QStringLiteral("Dessert")},
        {QStringLiteral("txtDesc30"), QStringLiteral("Torta nuziale")},
        {QStringLiteral("txtPrezzo30"), QStringLiteral("4,50")},
        {QStringLiteral("txtPercSconto30"), QStringLiteral("15")},
        {QStringLiteral("txtImporto30"), QStringLiteral("306,00")},
        {QStringLiteral("txtTotImponibile"), QStringLiteral("5.400,00")},
        {QStringLiteral("txtPercIva"), QStringLiteral("22")},
        {QStringLiteral("txtTotFattura"), QStringLiteral("6.588,00")},
        {QStringLiteral("memVeicolo"), QStringLiteral("Matrimonio")},
        {QStringLiteral("memTarga"), QStringLiteral("12")},
    };
}

} // namespace

// Fills the designed quote template with no logo image and checks each key text against its layout
// box.
TEST_F(DocumentPages, QuoteTextsStandWhereTheLayoutPutsThem)
{
    PageTemplate page = QuoteDocument::designedTemplate();
    QuoteDocument::fill(page, from(quoteLayout(), quoteOnScreen()), QImage());
    const auto words = PdfText::words(write(QStringLiteral("quote.pdf"), prepare(page, QDate(2024, 3, 12))));

    // Item rows 01 and 30 stand at tops 88 and 233, 145 mm apart: 5 mm for each of the 29 steps
    // between them.
    const Placement placements[] = {
        {"Preventivo n. 127", Anchor::TopLeft, 87, 4.5, 97, 4},
        {"Data emissione: 12/03/2024", Anchor::TopLeft, 87, 9.5, 97, 4},
        {"Spettabile", Anchor::TopLeft, 84, 17, 77, 5},
        {"Bianchi Elena", Anchor::TopLeft, 84, 23, 103, 5},
        {"50019 Sesto FI", Anchor::TopLeft, 84, 32, 103, 5},
        {"P.IVA: 09876543210", Anchor::TopLeft, 84, 38, 103, 5},
        {"C.F. BNCLNE80A41D612Z", Anchor::TopLeft, 84, 42.5, 103, 5},
        {"Riferimenti:", Anchor::TopLeft, 84, 48, 100, 5},
        {"Nozze Bianchi", Anchor::TopLeft, 84, 52.5, 103, 5},
        {"Pagamento: Bonifico", Anchor::TopLeft, 86, 60, 98, 5},
        {"Banca d'appoggio:", Anchor::TopLeft, 86, 65, 98, 5},
        {"IBAN: IT60X0542811101000000123456", Anchor::TopLeft, 86, 70, 98, 5},
        {"Trattoria Girasole", Anchor::TopLeft, 3, 46, 77, 5},
        {"Via Roma 12", Anchor::TopLeft, 3, 50.5, 77, 5},
        {"50100 Firenze FI", Anchor::TopLeft, 3, 55, 77, 5},
        {"P.IVA: 01234567890 C.F. GRSTRT70A01D612K", Anchor::TopLeft, 3, 59.5, 77, 5},
        {"www.girasole.example", Anchor::TopLeft, 3, 69.5, 77, 4},
        {"Note: Bevande escluse", Anchor::MiddleLeft, 3, 76, 184, 4},
        {"Quant.", Anchor::TopCentre, 4, 82.5, 13, 4},
        {"Descrizione", Anchor::TopCentre, 60, 82.5, 75, 4},
        {"Imp. tot.", Anchor::TopCentre, 169, 82.5, 17.2, 4},
        {"80", Anchor::TopCentre, 4, 88, 13, 4.5},
        {"Risotto", Anchor::TopLeft, 60, 88, 75, 4.5},
        {"Dessert", Anchor::TopLeft, 19, 233, 39, 4.5},
        {"Torta nuziale", Anchor::TopLeft, 60, 233, 75, 4.5},
        {"4,50", Anchor::TopRight, 137, 233, 17, 4.5},
        {"15", Anchor::TopCentre, 156, 233, 11, 4.5},
        {"306,00", Anchor::TopRight, 169, 233, 17.2, 4.5},
        {"TOT. IMPONIBILE", Anchor::TopCentre, 3, 240.1, 31.8, 4.4},
        {"TOT. PREVENTIVO", Anchor::TopCentre, 155, 240.1, 32, 4.4},
        {"5.400,00", Anchor::TopRight, 4, 245.4, 29.6, 3.8},
        {"22", Anchor::TopCentre, 35.8, 245, 20.5, 3.8},
        {"6.588,00", Anchor::TopRight, 156, 245.4, 29.6, 3.8},
        {"Tipo evento: Matrimonio", Anchor::TopLeft, 4, 252, 117.4, 4},
        {"Data evento:", Anchor::TopLeft, 123.8, 252, 62.2, 4},
        {"Acconto:", Anchor::TopLeft, 4, 258, 139, 4},
        {"Totale persone:", Anchor::TopLeft, 145, 258, 41, 4},
        {"Saldo:", Anchor::TopLeft, 4, 263.4, 139, 4},
        {"Totale tavoli: 12", Anchor::TopLeft, 145, 263.4, 41, 4},
        {"I dati personali del Cliente", Anchor::TopLeft, 3, 269, 194, 3.5},
        {"Il presente preventivo ha validità 60 giorni", Anchor::TopLeft, 3, 272.5, 193, 3.2},
    };
    for (const Placement &placement : placements)
        expectPlaced(words, placement);
}

// Only dishes 01, 06 and 10 are filled. Dish 10 has no price, and txtStagione is set only to prove
// that it is not printed.
TEST_F(DocumentPages, MenuTextsStandWhereTheLayoutPutsThem)
{
    QHash<QString, QString> menu = {
        {QStringLiteral("txtTitolo"), QStringLiteral("Menu di Primavera")},
        {QStringLiteral("txtCoperto"), QStringLiteral("2,50")},
        {QStringLiteral("txtAllergeni"), QStringLiteral("Chiedere al personale")},
        {QStringLiteral("txtNote"), QStringLiteral("Buon appetito")},
        {QStringLiteral("txtStagione"), QStringLiteral("Stagione-non-stampata")},
        {QStringLiteral("txtNome01"), QStringLiteral("Crostini toscani")},
        {QStringLiteral("txtDescrizione01"), QStringLiteral("Fegatini e pane casereccio")},
        {QStringLiteral("txtPrezzo01"), QStringLiteral("7,00")},
        {QStringLiteral("txtNome06"), QStringLiteral("Peposo")},
        {QStringLiteral("txtDescrizione06"), QStringLiteral("Manzo al pepe nero")},
        {QStringLiteral("txtPrezzo06"), QStringLiteral("16,00")},
        {QStringLiteral("txtNome10"), QStringLiteral("Cantucci")},
        {QStringLiteral("txtDescrizione10"), QStringLiteral("Con vin santo")},
    };
    PageTemplate page = MenuDocument::designedTemplate();
    MenuDocument::fill(page, from(menuLayout(), menu));
    const auto words = PdfText::words(write(QStringLiteral("menu.pdf"), prepare(page, QDate(2024, 3, 12))));

    // A price is printed with a trailing blank: its digits end one 14-point Times blank (1.23 mm)
    // before the text's right edge.
    constexpr qreal kBlank = 1.23;
    // A price box's width is cut by kBlank, so the TopRight check lands where the digits end
    // rather than where the trailing blank ends. Dish 06 stands 1 mm further right than dishes 01
    // and 10, as its layout box does.
    const Placement placements[] = {
        {"Menu di Primavera", Anchor::TopCentre, 12, 17, 165.8, 10.2},
        {"Crostini toscani", Anchor::TopLeft, 16, 39, 122.8, 6.2},
        {"Fegatini e pane casereccio", Anchor::TopLeft, 16, 45, 156.8, 4.2},
        {"€ 7,00", Anchor::TopRight, 140, 39, 32.8 - kBlank, 6.2},
        {"Peposo", Anchor::TopLeft, 17, 140, 122.8, 6.2},
        {"Manzo al pepe nero", Anchor::TopLeft, 17, 146, 156.8, 4.2},
        {"€ 16,00", Anchor::TopRight, 141, 140, 32.8 - kBlank, 6.2},
        {"Cantucci", Anchor::TopLeft, 16, 220, 122.8, 6.2},
        {"Con vin santo", Anchor::TopLeft, 16, 226, 156.8, 5.2},
        {"Coperto: € 2,50", Anchor::TopCentre, 62, 244, 64.6, 5.2},
        {"Chiedere al personale", Anchor::TopCentre, 12, 252, 164, 4.2},
        {"Buon appetito", Anchor::TopCentre, 12, 256.4, 164, 4.2},
    };
    for (const Placement &placement : placements)
        expectPlaced(words, placement);
    // No page is given here, so the season text must be absent from the whole document.
    EXPECT_FALSE(PdfText::find(words, QStringLiteral("Stagione-non-stampata"))) << "the season is not printed";
    // One entry per occurrence, not per page. All three euro signs are on page 1 and give a size
    // of 3; dish 10 without a price adds none.
    EXPECT_EQ(PdfText::pagesOf(words, QStringLiteral("€")).size(), 3)
        << "two prices and the cover charge; an empty price prints no euro sign";
}

// The longest case: ten dishes and all fourteen allergens on one page. Each dish's allergens stand
// in its own box under the description, the legend names every allergen between the last dish and
// the cover charge, and the elements of the layout stay where they were.
TEST_F(DocumentPages, MenuAllergensStandAfterEachDishWithTheirLegendAboveTheNote)
{
    QHash<QString, QString> menu = {
        {QStringLiteral("txtTitolo"), QStringLiteral("Menu degustazione")},
        {QStringLiteral("txtCoperto"), QStringLiteral("3,00")},
        {QStringLiteral("txtAllergeni"), QStringLiteral("Chiedere al personale")},
        {QStringLiteral("txtNote"), QStringLiteral("Buon appetito")},
    };
    // Lists for slots 1–9. Slot 7's empty list is a declaration of no allergens ("Nessun
    // allergene"). Slot 10 is beyond the list and gets notDeclared ("Allergeni non indicati").
    const QList<QList<int>> allergens = {{1, 3, 7}, {2, 14}, {4}, {5, 8}, {6, 9, 10}, {11, 12, 13}, {}, {1}, {7, 8}};
    QList<AllergenDeclaration> declarations;
    // Slots are formatted with two digits, so arg(slot, 2, 10, '0') turns 1 into "01", matching
    // names such as txtNome01.
    for (int slot = 1; slot <= 10; ++slot) {
        menu.insert(QStringLiteral("txtNome%1").arg(slot, 2, 10, QLatin1Char('0')),
                    QStringLiteral("Piatto%1").arg(slot));
        menu.insert(QStringLiteral("txtDescrizione%1").arg(slot, 2, 10, QLatin1Char('0')),
                    QStringLiteral("Descrizione del piatto numero %1").arg(slot));
        declarations.append(slot <= allergens.size() ? AllergenDeclaration::of(allergens[slot - 1])
                                                     : AllergenDeclaration::notDeclared());
    }
    PageTemplate page = MenuDocument::designedTemplate();
    MenuDocument::fill(page, from(menuLayout(), menu));
    MenuDocument::fillAllergens(page, declarations);
    const QString path = write(QStringLiteral("menu.pdf"), prepare(page, QDate(2024, 3, 12)));
    const auto words = PdfText::words(path);

    // Each allergen line starts at the bottom of its dish's description box: slot 1's description
    // at 45 with height 4.2 ends at 49.2, and slot 10's at 226 with height 5.2 ends at 231.2.
    const Placement placements[] = {
        {"Allergeni: 1, 3, 7", Anchor::TopLeft, 16, 49.2, 156.8, 2.8},
        {"Allergeni: 2, 14", Anchor::TopLeft, 16, 70.2, 156.8, 2.8},
        {"Allergeni: 11, 12, 13", Anchor::TopLeft, 17, 150.2, 156.8, 2.8},
        {"Nessun allergene", Anchor::TopLeft, 16, 170.2, 156.8, 2.8},
        {"Allergeni non indicati", Anchor::TopLeft, 16, 231.2, 156.8, 2.8},
        {"Piatto10", Anchor::TopLeft, 16, 220, 122.8, 6.2},
        {"Descrizione del piatto numero 10", Anchor::TopLeft, 16, 226, 156.8, 5.2},
        {"Coperto: € 3,00", Anchor::TopCentre, 62, 244, 64.6, 5.2},
        {"Chiedere al personale", Anchor::TopCentre, 12, 252, 164, 4.2},
        {"Buon appetito", Anchor::TopCentre, 12, 256.4, 164, 4.2},
    };
    for (const Placement &placement : placements)
        expectPlaced(words, placement);

    // The legend: every allergen with its number, whole inside its box above the cover charge.
    const QString text = PdfText::run(QStringLiteral("pdftotext"), {path, QStringLiteral("-")}).simplified();
    // The first legend entry may use either short name for allergen 1, so both are accepted before
    // asserting the legend's place.
    auto legendStart = PdfText::find(words, QStringLiteral("Allergeni: 1 Cereali"));
    if (!legendStart)
        legendStart = PdfText::find(words, QStringLiteral("Allergeni: 1 Glutine"));
    ASSERT_TRUE(legendStart.has_value());
    // The legend box's top is 234.2 in the layout, so its text must start at about 234.2 + 10 +
    // 0.265 = 244.47 mm.
    EXPECT_NEAR(legendStart->top(), 234.2 + kMargin + kGapY, kTolerance);
    // Every allergen must appear as its number followed by either its short or its full name.
    for (const Allergen &allergen : kAllergens) {
        const QString shortEntry = QString::number(allergen.number) + u' ' + QString::fromUtf8(allergen.shortName);
        EXPECT_TRUE(text.contains(shortEntry)
                    || text.contains(QString::number(allergen.number) + u' ' + QString::fromUtf8(allergen.name)))
            << allergen.number;
    }
    // Any word starting between the legend's top and the cover charge's top (254 mm on paper) must
    // also end above the cover charge.
    for (const PdfText::Word &word : words) {
        if (word.box.top() > 234.2 + kMargin && word.box.top() < 244 + kMargin) {
            EXPECT_LT(word.box.bottom(), 244 + kMargin) << word.text.toStdString() << " runs into the cover charge";
        }
    }
}

// Dishes stand only in slots 1, 3 and 5. Slot 2 declares allergen 2 but has no dish, slot 4 gets a
// default declaration, and slot 5 leaves its allergens undeclared.
TEST_F(DocumentPages, AMenuLegendNamesOnlyTheAllergensOfItsDishes)
{
    QHash<QString, QString> menu = {
        {QStringLiteral("txtNome01"), QStringLiteral("Lasagne")},
        {QStringLiteral("txtNome03"), QStringLiteral("Orata")},
        {QStringLiteral("txtNome05"), QStringLiteral("Frittata")},
    };
    PageTemplate page = MenuDocument::designedTemplate();
    MenuDocument::fill(page, from(menuLayout(), menu));
    MenuDocument::fillAllergens(page,
                                {AllergenDeclaration::of({1, 3, 7}),
                                 AllergenDeclaration::of({2}),
                                 AllergenDeclaration::of({4}),
                                 {},
                                 AllergenDeclaration::notDeclared()});
    const QString text = PdfText::run(QStringLiteral("pdftotext"),
                                      {write(QStringLiteral("menu.pdf"), prepare(page, QDate())), QStringLiteral("-")})
                             .simplified();
    // The legend is the sorted union of the dishes' allergens: {1, 3, 7} from slot 1 and {4} from
    // slot 3 give 1, 3, 4, 7.
    EXPECT_TRUE(text.contains(QStringLiteral("Allergeni: 1 Cereali contenenti glutine; 3 Uova; 4 Pesce; 7 Latte")))
        << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Allergeni: 2"))) << "slot 2 has no dish";
    EXPECT_FALSE(text.contains(QStringLiteral("Crostacei")));
    // Only slot 5's dish prints this phrase, since slot 4 has no dish.
    EXPECT_EQ(text.count(QStringLiteral("Allergeni non indicati")), 1);
}

// Checks the title, the first and last rows and the printing footer of the two recipe cards and
// the customer card. The same 400×300 photo is handed to each card.
TEST_F(DocumentPages, CardRowsStandWhereEachCardPutsThem)
{
    struct Case {
        CardDocument::Card card;
        const char *title;
        const char *firstLabel;
        const char *lastLabel;
        const char *lastValue;
        // firstRowTop, lastRowTop and footerTop are the tops of those 6 mm rows in the card's
        // layout, in millimetres within the printable area.
        qreal firstRowTop;
        qreal lastRowTop;
        qreal footerTop;
    };
    const Case cases[] = {
        {CardDocument::Card::RecipeWithoutPhoto, "SCHEDA RICETTA DI CUCINA",
         "Nome pietanza:", "Note:", "Servire tiepido", 24, 134, 177},
        {CardDocument::Card::RecipeWithPhoto, "SCHEDA RICETTA DI CUCINA", "Nome pietanza:", "Note:", "Servire tiepido",
         104, 203, 243},
        {CardDocument::Card::Customer, "SCHEDA ANAGRAFICA CLIENTE", "Cognome e nome:", "Note:", "Cliente storico", 24,
         254, 269},
    };
    const QHash<QString, QString> workspace = {
        {QStringLiteral("txtNome"), QStringLiteral("Ribollita")},
        {QStringLiteral("txtDitta"), QStringLiteral("Ribollita")},
        {QStringLiteral("txtNote"), QStringLiteral("Servire tiepido")},
    };
    // A fixed printing time makes the footer text exact: "12/03/2024 alle ore 18:05:09".
    const QDateTime printedAt(QDate(2024, 3, 12), QTime(18, 5, 9));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title);
        QHash<QString, QString> controls = workspace;
        // The customer card gets its own note, so its Note row proves it shows the customer's
        // field.
        if (c.card == CardDocument::Card::Customer)
            controls[QStringLiteral("txtNote")] = QStringLiteral("Cliente storico");
        PageTemplate page = CardDocument::designedTemplate(c.card);
        QImage photo(400, 300, QImage::Format_RGB32);
        photo.fill(Qt::darkGreen);
        CardDocument::fill(page, c.card,
                           from(c.card == CardDocument::Card::Customer ? customerLayout() : recipeLayout(), controls),
                           printedAt, photo);
        const auto words = PdfText::words(write(QStringLiteral("card.pdf"), prepare(page, printedAt.date())));

        // Labels stand in the column from 3 to 55 mm, values in the column from 60 to 188 mm, and
        // the title is centred in a 165 mm box.
        const Placement placements[] = {
            {c.title, Anchor::MiddleCentre, 23, 3, 165, 9},
            {c.firstLabel, Anchor::MiddleLeft, 3, c.firstRowTop, 52, 6},
            {"Ribollita", Anchor::MiddleLeft, 60, c.firstRowTop, 128, 6},
            {c.lastLabel, Anchor::MiddleLeft, 3, c.lastRowTop, 52, 6},
            {c.lastValue, Anchor::MiddleLeft, 60, c.lastRowTop, 128, 6},
            {"Stampa eseguita in data 12/03/2024 alle ore 18:05:09", Anchor::MiddleCentre, 3, c.footerTop, 185, 6},
        };
        for (const Placement &placement : placements)
            expectPlaced(words, placement);
    }
}

// The recipe cards end with the allergens by name, wrapping onto a second line, and their note.
TEST_F(DocumentPages, RecipeCardsNameTheAllergensAndTheirNote)
{
    struct Case {
        CardDocument::Card card;
        qreal top;
    };
    // The photo card (allergens at 212) puts its note row 18 mm below the allergen row, the other
    // card 20 mm below. c.top > 200 tells the two cases apart.
    for (const Case &c :
         {Case{CardDocument::Card::RecipeWithoutPhoto, 144}, Case{CardDocument::Card::RecipeWithPhoto, 212}}) {
        PageTemplate page = CardDocument::designedTemplate(c.card);
        CardDocument::fill(page, c.card,
                           from(recipeLayout(), {{QStringLiteral("txtNome"), QStringLiteral("Ribollita")}}),
                           QDateTime(), QImage());
        CardDocument::fillAllergens(page,
                                    AllergenDeclaration::of({1, 8, 9, 12, 14}, QStringLiteral("Tracce di sesamo")));
        const auto words = PdfText::words(write(QStringLiteral("card.pdf"), prepare(page, QDate())));
        const Placement placements[] = {
            {"Allergeni:", Anchor::MiddleLeft, 3, c.top, 52, 6},
            {"Cereali contenenti glutine, Frutta a guscio,", Anchor::TopLeft, 60, c.top, 128, 6},
            {"Nota sugli allergeni:", Anchor::MiddleLeft, 3, c.top + (c.top > 200 ? 18 : 20), 52, 6},
            {"Tracce di sesamo", Anchor::MiddleLeft, 60, c.top + (c.top > 200 ? 18 : 20), 128, 6},
        };
        for (const Placement &placement : placements)
            expectPlaced(words, placement);
        // Rereads the file just written under the same name, because write() returned its path
        // only into PdfText::words.
        const QString text = PdfText::run(QStringLiteral("pdftotext"),
                                          {m_folder.filePath(QStringLiteral("card.pdf")), QStringLiteral("-")})
                                 .simplified();
        EXPECT_TRUE(text.contains(QStringLiteral("Sedano, Anidride solforosa e solfiti, Molluschi")))
            << text.toStdString();
    }
}

TEST_F(DocumentPages, CustomerCardSaysWhetherToRecontact)
{
    // The check box's text goes through unchanged: "Sì" prints "Sì" and "No" prints "No". The
    // current date is used because the footer is not checked here.
    for (const auto &[checked, expected] : {std::pair{"Sì", "Sì"}, std::pair{"No", "No"}}) {
        PageTemplate page = CardDocument::designedTemplate(CardDocument::Card::Customer);
        CardDocument::fill(page, CardDocument::Card::Customer,
                           from(customerLayout(), {{QStringLiteral("chkRicontatta"), QString::fromUtf8(checked)}}),
                           QDateTime::currentDateTime());
        const auto words = PdfText::words(write(QStringLiteral("card.pdf"), prepare(page, QDate::currentDate())));
        expectPlaced(words, {"Da ricontattare:", Anchor::MiddleLeft, 3, 244, 52, 6});
        expectPlaced(words, {expected, Anchor::MiddleLeft, 60, 244, 128, 6});
    }
}

// 200 rows must run onto landscape A4 pages (842 × 595 points), with the title only on page 1 and
// the footer only on the last page.
TEST_F(DocumentPages, ListOfTwoHundredRowsRunsOverLandscapePages)
{
    QStringList rows;
    for (int row = 1; row <= 200; ++row)
        rows.append(QStringLiteral("Riga%1 Bianchi Elena Firenze").arg(row, 3, 10, QLatin1Char('0')));
    const QString path =
        write(QStringLiteral("list.pdf"),
              prepare(ListDocument::report(QStringLiteral("Elenco clienti"), rows), QDate(2024, 3, 12)));
    const auto words = PdfText::words(path);

    EXPECT_EQ(PdfText::info(path, QStringLiteral("Pages")), QStringLiteral("4"));
    EXPECT_TRUE(PdfText::info(path, QStringLiteral("Page size")).startsWith(QLatin1String("842 x 595")))
        << PdfText::info(path, QStringLiteral("Page size")).toStdString();
    EXPECT_EQ(PdfText::pagesOf(words, QStringLiteral("Elenco clienti")), QList<int>{1});
    EXPECT_EQ(PdfText::pagesOf(words, QStringLiteral("Stampa eseguita in data 12/03/2024")), QList<int>{4});

    // Page 1 holds rows 001–053 under the title. Pages 2 and 3 hold 55 rows each (054–108 and
    // 109–163), each starting at the printable area's top, and page 4 holds the last 37 rows from
    // 164.
    const Placement placements[] = {
        {"Elenco clienti", Anchor::TopCentre, 2, 1, 273, 5, 1},
        {"Riga001", Anchor::TopLeft, 3, 8, 273, 4, 1},
        {"Riga054", Anchor::TopLeft, 3, 0, 273, 4, 2},
        {"Riga164", Anchor::TopLeft, 3, 0, 273, 4, 4},
    };
    for (const Placement &placement : placements)
        expectPlaced(words, placement);

    const auto lastRow = PdfText::find(words, QStringLiteral("Riga200"), 4);
    const auto footer = PdfText::find(words, QStringLiteral("Stampa eseguita"), 4);
    ASSERT_TRUE(lastRow && footer);
    // The footer's top must lie below the last row's bottom on page 4, so the two do not overlap.
    EXPECT_GT(footer->top(), lastRow->bottom()) << "the footer follows the last row";
}

// Both cases write the same quote template, so the title, subject, author and creator come from
// the properties alone, and the author and creator are the program's name whatever the document.
TEST_F(DocumentPages, PdfFilesCarryTitleSubjectAndTheProgramAsAuthor)
{
    struct Case {
        const char *document;
        PdfOutput::Properties properties;
        const char *title;
    };
    const Case cases[] = {
        {"quote", QuoteDocument::pdfProperties(), "Fattura"},
        {"customer card", CardDocument::customerPdfProperties(), "Scheda informativa"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.document);
        const QString path =
            write(QStringLiteral("info.pdf"), prepare(QuoteDocument::designedTemplate(), QDate()), c.properties);
        EXPECT_EQ(PdfText::info(path, QStringLiteral("Title")), QString::fromUtf8(c.title));
        EXPECT_EQ(PdfText::info(path, QStringLiteral("Subject")), QString::fromUtf8(c.title));
        EXPECT_EQ(PdfText::info(path, QStringLiteral("Author")), QStringLiteral("Tavolenza"));
        EXPECT_EQ(PdfText::info(path, QStringLiteral("Creator")), QStringLiteral("Tavolenza"));
        // Viewers are asked to print at the page's own size: the catalogue the last trailer names.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray pdf = file.readAll();
        // Finds "/Root " after the last "trailer" keyword; +6 skips those six characters to the
        // catalogue's object number.
        const qsizetype root = pdf.indexOf("/Root ", pdf.lastIndexOf("trailer")) + 6;
        const QByteArray number = pdf.mid(root, pdf.indexOf(' ', root) - root);
        // The last definition of "<number> 0 obj" that starts on a new line is taken as the
        // catalogue, and the text up to its "endobj" is searched for the print-scaling preference.
        const qsizetype catalogue = pdf.lastIndexOf(QByteArray("\n" + number + " 0 obj"));
        ASSERT_GE(catalogue, 0);
        const QByteArray dictionary = pdf.mid(catalogue, pdf.indexOf("endobj", catalogue) - catalogue);
        EXPECT_TRUE(dictionary.contains("/Type /Catalog")) << dictionary.constData();
        EXPECT_TRUE(dictionary.contains("/ViewerPreferences << /PrintScaling /None >>")) << dictionary.constData();
    }
}

// Writing to the same path twice must leave only the second quote's text and no other file in the
// folder, such as a temporary or a backup copy.
TEST_F(DocumentPages, ASecondExportReplacesTheFileAndLeavesNothingBeside)
{
    const QString path = m_folder.filePath(QStringLiteral("Preventivo.pdf"));
    for (const char *number : {"101", "102"}) {
        PageTemplate page = QuoteDocument::designedTemplate();
        QuoteDocument::fill(page, from(quoteLayout(), {{QStringLiteral("txtNumFatt"), QString::fromLatin1(number)}}),
                            QImage());
        QString error;
        ASSERT_TRUE(PdfOutput::write(path, prepare(page, QDate()), QuoteDocument::pdfProperties(), nullptr, &error))
            << error.toStdString();
    }
    const auto words = PdfText::words(path);
    EXPECT_TRUE(PdfText::find(words, QStringLiteral("Preventivo n. 102")));
    EXPECT_FALSE(PdfText::find(words, QStringLiteral("Preventivo n. 101")));
    EXPECT_EQ(QDir(m_folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("Preventivo.pdf")});
}

TEST_F(DocumentPages, AnUnwritableFolderKeepsNoHalfFileAndSaysWhy)
{
    // The "missing" folder does not exist, so the write must fail, report an error text, and leave
    // no file at the target path.
    const QString path = m_folder.filePath(QStringLiteral("missing/Preventivo.pdf"));
    QString error;
    EXPECT_FALSE(PdfOutput::write(path, prepare(QuoteDocument::designedTemplate(), QDate()),
                                  QuoteDocument::pdfProperties(), nullptr, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(DocumentPages, TheGuideDocumentTellsEveryGuideOfTheProgram)
{
    const QString path = m_folder.filePath(QStringLiteral("Guida.pdf"));
    // Writes every guide chapter into one PDF and reads it back as plain text.
    ASSERT_TRUE(writeGuidePdf(path, allGuideChapters()));
    const QString text = PdfText::run(QStringLiteral("pdftotext"), {path, QStringLiteral("-")}).simplified();
    const QList<GuideChapter> chapters = allGuideChapters();
    // The chapter count is pinned, so adding or dropping a chapter fails here until the expected
    // count is changed.
    ASSERT_EQ(chapters.size(), 7) << "the launcher, the four archives, the electronic invoice and the exports";
    for (const GuideChapter &chapter : chapters) {
        SCOPED_TRACE(chapter.title.toStdString());
        EXPECT_TRUE(text.contains(chapter.title.simplified()));
        // The first and the last words of the chapter, so that a chapter cut short shows.
        const QStringList words = chapter.text.simplified().split(QLatin1Char(' '));
        // The first four and the last three words of each chapter are searched for, so a chapter
        // cut short or missing its opening fails.
        EXPECT_TRUE(text.contains(words.mid(0, 4).join(QLatin1Char(' '))));
        EXPECT_TRUE(text.contains(words.mid(words.size() - 3).join(QLatin1Char(' '))));
    }
    // One sentence is checked word for word, apart from the chapter checks above.
    EXPECT_TRUE(text.contains(QStringLiteral("Il pulsante Excel (.xlsx) crea invece una cartella di lavoro")));
}
