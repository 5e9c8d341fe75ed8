// The page model without a PDF: fitting pictures, placeholders, the bands of the list printout
// and clipping, checked on the laid-out pages and on rendered images.
#include "core/documents/bandedreport.h"
#include "core/documents/listdocument.h"
#include "core/documents/pagefonts.h"
#include "core/documents/pagerenderer.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

namespace {

// Creates a QGuiApplication only when no application object exists yet, so every test can call
// this in any order. The object is never deleted. argc and argv are static because Qt keeps
// referring to them for the application's whole lifetime. The rendering and font tests call this
// first.
void ensureGuiApplication()
{
    static int argc = 1;
    static char name[] = "tst_pagemodel";
    static char *argv[] = {name, nullptr};
    if (!QCoreApplication::instance())
        new QGuiApplication(argc, argv);
}

// Absolute tolerance in the rectangles' own units. It absorbs rounding in thirds such as
// 82.3333333 without hiding a misplaced edge.
constexpr qreal kTolerance = 0.001;

// Checks each coordinate on its own, so a failure names the edge or size that is off rather than
// just reporting two unequal rectangles.
void expectRect(const QRectF &actual, const QRectF &expected)
{
    EXPECT_NEAR(actual.left(), expected.left(), kTolerance);
    EXPECT_NEAR(actual.top(), expected.top(), kTolerance);
    EXPECT_NEAR(actual.width(), expected.width(), kTolerance);
    EXPECT_NEAR(actual.height(), expected.height(), kTolerance);
}

} // namespace

TEST(FitPicture, KeepsProportionsAndAnchors)
{
    struct Case {
        const char *what;
        QSizeF natural;
        QRectF box;
        bool centred;
        QRectF expected;
    };
    const Case cases[] = {
        {"wide picture: scaled to the width, not stretched", {400, 100}, {10, 20, 50, 50}, false, {10, 20, 50, 12.5}},
        {"wide picture, centred", {400, 100}, {10, 20, 50, 50}, true, {10, 38.75, 50, 12.5}},
        {"portrait photo in the recipe card's box",
         {300, 900},
         {4, 21, 183, 79},
         true,
         {82.3333333, 21, 26.3333333, 79}},
        {"small picture grows to the box", {10, 10}, {0, 0, 40, 20}, false, {0, 0, 20, 20}},
        {"empty picture places nothing", {0, 0}, {0, 0, 40, 20}, false, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        expectRect(fitPicture(c.natural, c.box, c.centred), c.expected);
    }
}

// Lookups are typed: asking for a text box by a picture's name, or a picture by a text box's name,
// gives null just like an unknown name. setText splits on newlines, and an empty string leaves no
// lines at all, not one empty line.
TEST(PageTemplate, FindsObjectsByNameAndKind)
{
    PageTemplate page;
    page.add(TextBox{QStringLiteral("txtNome"), QRectF(0, 0, 10, 5), {QStringLiteral("designed")}, {}});
    page.add(Picture{QStringLiteral("imgFoto"), QRectF(0, 0, 10, 5), {}, {}, false});

    ASSERT_NE(page.textBox(QStringLiteral("txtNome")), nullptr);
    EXPECT_EQ(page.textBox(QStringLiteral("imgFoto")), nullptr);
    EXPECT_EQ(page.picture(QStringLiteral("txtNome")), nullptr);
    EXPECT_EQ(page.textBox(QStringLiteral("txtAltro")), nullptr);

    page.setText(QStringLiteral("txtNome"), QStringLiteral("prima\nseconda"));
    EXPECT_EQ(page.textBox(QStringLiteral("txtNome"))->lines,
              QStringList({QStringLiteral("prima"), QStringLiteral("seconda")}));
    page.setText(QStringLiteral("txtNome"), QString());
    EXPECT_TRUE(page.textBox(QStringLiteral("txtNome"))->lines.isEmpty());
}

// Expansion is per box, through TextStyle::expand. Every [DATE] occurrence is replaced with the
// prepare() date written day/month/year, so 5 March 2024 becomes 05/03/2024. Boxes without
// expansion keep the marker literally.
TEST(Placeholders, OnlyBoxesWithExpansionOnReplaceTheDate)
{
    struct Case {
        bool expand;
        const char *text;
        const char *expected;
    };
    const Case cases[] = {
        {true, "Stampa eseguita in data [DATE]", "Stampa eseguita in data 05/03/2024"},
        {true, "[DATE] e [DATE]", "05/03/2024 e 05/03/2024"},
        {false, "Cliente [DATE]", "Cliente [DATE]"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        PageTemplate page;
        TextStyle style;
        style.expand = c.expand;
        page.add(TextBox{QStringLiteral("txt"), QRectF(0, 0, 100, 5), {QString::fromUtf8(c.text)}, style});
        const PreparedDocument document = prepare(page, QDate(2024, 3, 5));
        ASSERT_EQ(document.pages.size(), 1u);
        EXPECT_EQ(std::get<TextBox>(document.pages[0].objects[0]).lines.value(0), QString::fromUtf8(c.expected));
    }
}

namespace {

// Summary of one laid-out list printout. rowsPerPage holds the row texts found on each page in
// order. titlePages and footerPages hold the 1-based numbers of the pages carrying those boxes.
// lowestBottom is the largest box bottom over all pages, used to check the printable height.
struct ListPages {
    QList<QStringList> rowsPerPage;
    QList<int> titlePages;
    QList<int> footerPages;
    qreal lastRowBottom = 0; // on the footer's page, when the footer shares the page with rows
    qreal footerTop = 0;
    qreal lowestBottom = 0;
};

// Prepares a list report of rowCount rows named "riga 1", "riga 2"… and sorts each page's boxes by
// name: txtTitolo is the title, txtPagina is the footer, and any other box holds rows. std::get
// throws std::bad_variant_access if a page holds anything but text boxes, which fails the test.
ListPages layOut(int rowCount)
{
    QStringList rows;
    for (int row = 1; row <= rowCount; ++row)
        rows.append(QStringLiteral("riga %1").arg(row));
    const PreparedDocument document = prepare(ListDocument::report(QStringLiteral("Elenco"), rows), QDate(2024, 3, 5));
    EXPECT_EQ(document.orientation, QPageLayout::Landscape);

    ListPages pages;
    for (std::size_t index = 0; index < document.pages.size(); ++index) {
        const int page = int(index) + 1;
        QStringList onPage;
        for (const PageObject &object : document.pages[index].objects) {
            const auto &box = std::get<TextBox>(object);
            pages.lowestBottom = qMax(pages.lowestBottom, box.box.bottom());
            if (box.name == QLatin1String("txtTitolo")) {
                pages.titlePages.append(page);
            } else if (box.name == QLatin1String("txtPagina")) {
                pages.footerPages.append(page);
                pages.footerTop = box.box.top();
                EXPECT_EQ(box.lines.value(0), QStringLiteral("Stampa eseguita in data 05/03/2024"));
            } else {
                onPage += box.lines;
                // The last row's bottom is estimated from its line count times the line pitch, not
                // from the box height. This checks where the text actually ends. It is overwritten
                // by every row box, so it holds the last one laid out.
                pages.lastRowBottom = box.box.top() + box.lines.size() * ListDocument::kLinePitch;
            }
        }
        pages.rowsPerPage.append(onPage);
    }
    return pages;
}

} // namespace

// Landscape printable height 190 mm, title band 8 mm, rows 3.3925 mm apart after a 0.26 mm gap:
// 53 rows fit under the title, 55 on a page of their own.
TEST(ListPrintoutBands, RowsRunOverPagesWithTitleOnceAndFooterAfterTheLastRow)
{
    struct Case {
        int rows;
        QList<int> rowsPerPage;
        int footerPage;
    };
    // Counts follow the 53/55 capacities: 110 = 53 + 55 + 2, and 200 = 53 + 55 + 55 + 37. A
    // trailing 0 is a page carrying only the footer.
    const Case cases[] = {
        {0, {0}, 1},           {10, {10}, 1},
        {53, {53, 0}, 2},      // the rows fill page 1; the footer needs a page of its own
        {108, {53, 55, 0}, 3}, // exactly two full pages of rows
        {110, {53, 55, 2}, 3}, {200, {53, 55, 55, 37}, 4},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.rows);
        const ListPages pages = layOut(c.rows);
        QList<int> counts;
        QStringList all;
        for (const QStringList &rows : pages.rowsPerPage) {
            counts.append(rows.size());
            all += rows;
        }
        EXPECT_EQ(counts, c.rowsPerPage);
        EXPECT_EQ(pages.titlePages, QList<int>{1});
        EXPECT_EQ(pages.footerPages, QList<int>{c.footerPage});
        ASSERT_EQ(all.size(), c.rows);
        for (int row = 0; row < c.rows; ++row)
            ASSERT_EQ(all.at(row), QStringLiteral("riga %1").arg(row + 1));
        // The footer's clearance is checked only when the last page has rows. Otherwise
        // lastRowBottom belongs to an earlier page and comparing it would mean nothing.
        if (counts.constLast() > 0) {
            EXPECT_GE(pages.footerTop, pages.lastRowBottom);
        }
        // 190 is the landscape printable height in millimetres. No box may reach below it on any
        // page.
        EXPECT_LE(pages.lowestBottom, 190.0);
    }
}

// Builds the same printout in two ways. One is prepared whole from all texts. The other uses
// emptyPages for the page skeletons, then fillRows one page at a time from firstRows' starting
// index. The pages must match box for box, and the callback must be asked only for the rows on
// that page.
TEST(ListPrintoutBands, PagesFilledOneAtATimeAreThePagesOfAllTheTexts)
{
    for (int count : {0, 53, 200}) {
        SCOPED_TRACE(count);
        QStringList texts;
        for (int row = 1; row <= count; ++row)
            texts.append(QStringLiteral("riga %1").arg(row));
        const QDate day(2024, 3, 5);
        const PreparedDocument whole = prepare(ListDocument::report(QStringLiteral("Elenco"), texts), day);
        const PreparedDocument empty = ListDocument::emptyPages(QStringLiteral("Elenco"), count, day);
        ASSERT_EQ(empty.pages.size(), whole.pages.size());
        const std::vector<int> firstRows = ListDocument::firstRows(empty);
        for (std::size_t index = 0; index < empty.pages.size(); ++index) {
            // A copy, because the prepared document is const and fillRows changes the page it is
            // given.
            Page page = empty.pages[index];
            QList<int> asked;
            ListDocument::fillRows(page, firstRows[index], [&](int row) {
                asked.append(row);
                return texts.at(row);
            });
            const Page &expected = whole.pages[index];
            ASSERT_EQ(page.objects.size(), expected.objects.size());
            int rowsOnPage = 0;
            for (std::size_t k = 0; k < page.objects.size(); ++k) {
                const auto &box = std::get<TextBox>(page.objects[k]);
                const auto &expectedBox = std::get<TextBox>(expected.objects[k]);
                EXPECT_EQ(box.lines, expectedBox.lines);
                EXPECT_EQ(box.box, expectedBox.box);
                // In this layout txtRiepilogo is the box carrying the rows, so its line count is
                // the number of rows the page should have asked for.
                if (box.name == QLatin1String("txtRiepilogo"))
                    rowsOnPage = int(box.lines.size());
            }
            // Only the page's own rows are made, each once, in order.
            QList<int> own;
            for (int row = 0; row < rowsOnPage; ++row)
                own.append(firstRows[index] + row);
            EXPECT_EQ(asked, own);
        }
    }
}

namespace {

// Ink in a column band of the image: any pixel clearly darker than the paper.
bool hasInk(const QImage &image, int fromX, int toX, int fromY, int toY)
{
    // Half-open ranges: the toX column and the toY row are not examined. A gray level under 200 of
    // 255 counts as ink.
    for (int y = fromY; y < toY; ++y) {
        for (int x = fromX; x < toX; ++x) {
            if (qGray(image.pixel(x, y)) < 200)
                return true;
        }
    }
    return false;
}

} // namespace

// At 254 dpi there are 10 dots per millimetre, so for example dots(60) = (60 + 10) × 10 = 700. 120
// 'M's at 8 pt with wrapping off overflow the 75 mm box by far. For each alignment, ink must
// appear inside the box and nowhere beyond a small margin on either side. Right-aligned and
// centred text would otherwise spill left.
TEST(Renderer, TextLongerThanItsBoxIsCutAtTheBoxEdge)
{
    ensureGuiApplication();
    // 10 dots per millimetre; the page's printable area starts 10 mm in.
    constexpr qreal kDpi = 254;
    const auto dots = [](qreal millimetres) { return int(std::lround((millimetres + 10) * 10)); };

    struct Case {
        const char *what;
        HAlign alignment;
    };
    for (const Case &c :
         {Case{"left-aligned", HAlign::Left}, Case{"right-aligned", HAlign::Right}, Case{"centred", HAlign::Centre}}) {
        SCOPED_TRACE(c.what);
        PageTemplate page;
        TextStyle style;
        style.family = QStringLiteral("Arial");
        style.points = 8;
        style.wrap = false;
        style.horizontal = c.alignment;
        page.add(
            TextBox{QStringLiteral("txtDesc01"), QRectF(60, 20, 75, 4.5), {QString(120, QLatin1Char('M'))}, style});
        // Renders page index 0 of the prepared document into an image at the given resolution.
        const QImage image = PageRenderer::pageImage(prepare(page, QDate(2024, 1, 1)), 0, kDpi);

        EXPECT_TRUE(hasInk(image, dots(61), dots(134), dots(20), dots(24.5)));
        EXPECT_FALSE(hasInk(image, dots(135.2), dots(180), dots(19), dots(26))) << "ink right of the box";
        EXPECT_FALSE(hasInk(image, dots(0), dots(59.8), dots(19), dots(26))) << "ink left of the box";
    }
}

// The frame spans x 3 to 187 (3 + 184) and the vertical rule stands at x 18, both from y 81.5 over
// 157 mm. Each edge is probed at y 150 in a window a few dots wide. For example, dots(2.9) to
// dots(3.1) + 1 is columns 129 to 131. The frame's invalid QColor is expected to leave the inside
// unfilled; this is checked between 5 and 17 mm, clear of both lines.
TEST(Renderer, OutlinesAndLinesStandWhereTheLayoutPutsThem)
{
    ensureGuiApplication();
    constexpr qreal kDpi = 254;
    const auto dots = [](qreal millimetres) { return int(std::lround((millimetres + 10) * 10)); };
    PageTemplate page;
    page.add(Frame{QStringLiteral("shpArticoli"), QRectF(3, 81.5, 184, 157), QColor()});
    page.add(Rule{QStringLiteral("linSepara06"), QPointF(18, 81.5), 157, Qt::Vertical});
    const QImage image = PageRenderer::pageImage(prepare(page, QDate(2024, 1, 1)), 0, kDpi);

    EXPECT_TRUE(hasInk(image, dots(2.9), dots(3.1) + 1, dots(150), dots(150) + 1)) << "left edge at 3 mm";
    EXPECT_TRUE(hasInk(image, dots(186.9), dots(187.1) + 1, dots(150), dots(150) + 1)) << "right edge at 187 mm";
    EXPECT_TRUE(hasInk(image, dots(17.9), dots(18.1) + 1, dots(150), dots(150) + 1)) << "column line at 18 mm";
    EXPECT_FALSE(hasInk(image, dots(5), dots(17), dots(100), dots(200))) << "no fill inside an outline";
}

// resolvedFamily names the family that will actually be drawn. Either the designed family or its
// listed twin passes, so the test holds with or without the original fonts installed.
TEST(PageFonts, TheFourDesignedFontsResolveToThemselvesOrTheirMetricTwins)
{
    ensureGuiApplication();
    struct Case {
        const char *family;
        const char *twin;
    };
    const Case cases[] = {
        {"Arial", "Liberation Sans"},
        {"Times New Roman", "Liberation Serif"},
        {"Courier New", "Liberation Mono"},
        {"Verdana", "DejaVu Sans"},
    };
    for (const Case &c : cases) {
        const QString resolved = PageFonts::resolvedFamily(QString::fromLatin1(c.family));
        EXPECT_TRUE(resolved == QLatin1String(c.family) || resolved == QLatin1String(c.twin))
            << c.family << " is drawn with " << resolved.toStdString();
    }
}
