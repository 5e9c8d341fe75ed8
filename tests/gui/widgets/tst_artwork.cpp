/*
 * Checks the SVG pictures in the :/art resource folder and the Artwork functions that render them.
 * The pictures table pairs each name with its canvas size; it drives one data row per picture and
 * also the check that the folder holds exactly those names with the .svg suffix. Further tests
 * render through Artwork::image, pixmap and icon at chosen sizes and inspect format, transparency
 * and pixel variety, while the fixed-size placeholder dish and default logo are checked for size,
 * opacity and colour.
 */
#include "gui/widgets/artwork.h"

#include <QDir>
#include <QRegularExpression>
#include <QSet>
#include <QSvgRenderer>
#include <QTest>

namespace {

// One file of the resource folder: its name without .svg and the canvas its viewBox and default
// size must both equal.
struct Picture {
    const char *name;
    QSize size; // the drawing's own canvas, which layouts size their frames from
};

// clang-format off
const Picture pictures[] = {
    {"launcher_title", {1200, 140}},   {"launcher_subtitle", {1200, 60}},
    {"launcher_footer", {1200, 50}},   {"tile_clienti", {220, 220}},
    {"tile_ricette", {220, 220}},      {"tile_menu", {220, 220}},
    {"tile_preventivi", {220, 220}},   {"label_clienti", {220, 44}},
    {"label_ricette", {220, 44}},      {"label_menu", {220, 44}},
    {"label_preventivi", {220, 44}},   {"info", {32, 32}},
    {"guida", {32, 32}},               {"copyright", {32, 32}},
    {"esci", {32, 32}},                {"nuovo", {48, 48}},
    {"duplica", {48, 48}},             {"salva", {48, 48}},
    {"trova", {48, 48}},               {"allega", {48, 48}},
    {"stampa", {48, 48}},              {"anteprima", {48, 48}},
    {"pdf", {48, 48}},                 {"word", {48, 48}},
    {"primo", {48, 48}},               {"indietro", {48, 48}},
    {"avanti", {48, 48}},              {"ultimo", {48, 48}},
    {"esporta", {48, 48}},             {"segnalate", {48, 48}},
    {"ricontatta", {48, 48}},          {"sospesi", {48, 48}},
    {"numerazione", {48, 48}},         {"calcola", {48, 48}},
    {"guida_tb", {48, 48}},            {"esci_tb", {48, 48}},
    {"email", {48, 48}},               {"controlla", {48, 48}},
    {"importa", {24, 24}},             {"oggi", {24, 24}},
    {"cliente", {24, 24}},             {"cancella", {24, 24}},
    {"cancella_x", {24, 24}},          {"zoom", {24, 24}},
    {"webcam", {24, 24}},              {"mano", {32, 32}},
    {"globo", {32, 32}},               {"euro_piccolo", {24, 24}},
    {"logo_tb", {24, 24}},             {"eventi", {24, 24}},
    {"lucchetto", {64, 64}},           {"info_header", {360, 64}},
    {"maker", {320, 200}},             {"portata_istruzioni", {360, 50}},
    {"col_pietanza", {300, 28}},       {"col_descrizione", {300, 28}},
    {"col_prezzo", {300, 28}},         {"placeholder_dish", {366, 274}},
    {"euro_logo", {297, 184}},         {"tavolenza", {128, 128}},
    {"foglio_xls", {48, 48}},          {"foglio_xlsx", {48, 48}},
    {"webcam_vista", {366, 274}},      {"fotocamera", {366, 274}},
    {"fattura", {48, 48}},
};
// clang-format on

bool isUniform(const QImage &image)
{
    // Compares every pixel with the top-left one and stops at the first difference; true means the
    // picture came out one flat colour, e.g. blank. The image must not be empty, since pixel (0,0)
    // is read first.
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != first)
                return false;
    return true;
}

} // namespace

class TestArtwork final : public QObject
{
    Q_OBJECT

private slots:
    void everyPictureLoads_data();
    void everyPictureLoads();
    void resourceFolderHoldsOnlyTheListedPictures();
    void imageHasRequestedSizeAndKeepsTransparency_data();
    void imageHasRequestedSizeAndKeepsTransparency();
    void unknownNameGivesEmptyTransparentImage();
    void iconRendersAtToolbarSize();
    void placeholderDishIsOpaqueAtItsFixedSize();
    void defaultLogoIsBlueEuroOnWhite();
};

void TestArtwork::everyPictureLoads_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("canvas");
    // Each entry becomes a row named after its picture, so a failure names the file.
    for (const Picture &picture : pictures)
        QTest::newRow(picture.name) << QString::fromLatin1(picture.name) << picture.size;
}

void TestArtwork::everyPictureLoads()
{
    QFETCH(QString, name);
    QFETCH(QSize, canvas);
    // A dangling gradient reference only costs a warning in QtSvg, and the shape is then drawn without its fill.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    QSvgRenderer renderer(Artwork::resourcePath(name));
    QVERIFY2(renderer.isValid(), qPrintable(Artwork::resourcePath(name)));
    // viewBox and default size must both equal the canvas, so a file whose width and height
    // disagree with its viewBox fails.
    QCOMPARE(renderer.viewBox().size(), canvas);
    QCOMPARE(renderer.defaultSize(), canvas);
    // Rendered at its own canvas size, the picture must not come out one flat colour.
    QVERIFY(!isUniform(Artwork::image(name, canvas)));
}

void TestArtwork::resourceFolderHoldsOnlyTheListedPictures()
{
    QSet<QString> expected;
    for (const Picture &picture : pictures)
        expected.insert(QString::fromLatin1(picture.name) + QStringLiteral(".svg"));
    const QStringList present = QDir(QStringLiteral(":/art")).entryList(QDir::Files);
    // Compared as sets, order does not matter, while an extra file and a missing one both fail.
    QCOMPARE(QSet<QString>(present.begin(), present.end()), expected);
}

void TestArtwork::imageHasRequestedSizeAndKeepsTransparency_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    // The rows shrink, enlarge and stretch out of proportion, e.g. importa's 24x24 canvas drawn
    // into 40x20.
    QTest::newRow("toolbar icon, smaller") << QStringLiteral("salva") << QSize(32, 32);
    QTest::newRow("toolbar icon, larger") << QStringLiteral("trova") << QSize(96, 96);
    QTest::newRow("small icon, stretched") << QStringLiteral("importa") << QSize(40, 20);
    QTest::newRow("label band") << QStringLiteral("label_ricette") << QSize(220, 44);
}

void TestArtwork::imageHasRequestedSizeAndKeepsTransparency()
{
    QFETCH(QString, name);
    QFETCH(QSize, size);
    const QImage image = Artwork::image(name, size);
    QCOMPARE(image.size(), size);
    QCOMPARE(image.format(), QImage::Format_ARGB32_Premultiplied);
    // The corner pixel must stay fully transparent, so the render leaves the background unfilled.
    QCOMPARE(qAlpha(image.pixel(0, 0)), 0);

    const QPixmap pixmap = Artwork::pixmap(name, size);
    QCOMPARE(pixmap.size(), size);
    QVERIFY(pixmap.hasAlphaChannel());
}

void TestArtwork::unknownNameGivesEmptyTransparentImage()
{
    // The warning must name the unknown picture; ignoreMessage also fails the test if that warning
    // never comes.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("no_such_picture")));
    const QImage image = Artwork::image(QStringLiteral("no_such_picture"), QSize(16, 16));
    QCOMPARE(image.size(), QSize(16, 16));
    QVERIFY(isUniform(image));
    QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
}

void TestArtwork::iconRendersAtToolbarSize()
{
    const QIcon icon = Artwork::icon(QStringLiteral("stampa"));
    QVERIFY(!icon.isNull());
    const QPixmap pixmap = icon.pixmap(QSize(32, 32));
    QCOMPARE(pixmap.size(), QSize(32, 32));
    QVERIFY(!isUniform(pixmap.toImage()));
}

void TestArtwork::placeholderDishIsOpaqueAtItsFixedSize()
{
    const QImage dish = Artwork::placeholderDish();
    QCOMPARE(dish.size(), QSize(366, 274));
    // Opaque RGB32 at the same 366x274 the table gives placeholder_dish.
    QCOMPARE(dish.format(), QImage::Format_RGB32);
    QVERIFY(!dish.hasAlphaChannel());
    QVERIFY(!isUniform(dish));
}

void TestArtwork::defaultLogoIsBlueEuroOnWhite()
{
    const QImage logo = Artwork::defaultLogo();
    QCOMPARE(logo.size(), QSize(297, 184));
    QCOMPARE(logo.format(), QImage::Format_RGB32);
    // Both opposite corners, (0,0) and (296,183), must be white.
    QCOMPARE(logo.pixelColor(0, 0), QColor(Qt::white));
    QCOMPARE(logo.pixelColor(296, 183), QColor(Qt::white));

    int bluePixels = 0;
    for (int y = 0; y < logo.height(); ++y)
        for (int x = 0; x < logo.width(); ++x)
            if (logo.pixel(x, y) == qRgb(0x1f, 0x4e, 0x9c))
                ++bluePixels;
    // The exact blue must cover more than a twentieth of the logo: 297 times 184 is 54648, and
    // integer division by 20 gives 2732 pixels.
    QVERIFY2(bluePixels > logo.width() * logo.height() / 20, "the euro sign should be solid #1f4e9c");
}

QTEST_MAIN(TestArtwork)
#include "tst_artwork.moc"
