/*
 * Builds the launcher window: a scrolling page with a title picture, a subtitle picture, a row of
 * four clickable tiles, a row of small icons and a footer band. A click on a tile's picture or its
 * label emits that tile's request signal, which the window's owner connects to; the small icons
 * open the information, guide and credits windows or emit the exit request. Keyboard handling is
 * set up only after every control exists, because it looks controls up by name and by type.
 * Closing the window is reported as an exit request.
 */
#include "gui/shell/launcher.h"

#include "gui/shell/aboutwindows.h"
#include "gui/widgets/formhelpers.h"
#include "gui/widgets/guidewindow.h"
#include "core/shell/launcherguide.h"
#include "core/shell/misc.h"
#include "gui/widgets/artwork.h"
#include "gui/widgets/eventhook.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// The label strip under each picture has the same width, so each tile forms one column 220 pixels
// wide.
constexpr QSize kTileSize(220, 220);
constexpr QSize kTileLabelSize(220, 44);

// The label gets a fixed size equal to the size the artwork is scaled to, so the layouts can
// neither stretch nor squeeze the pictures.
ClickableLabel *picture(QWidget *parent, const QString &objectName, const QString &artwork, const QSize &size)
{
    auto *label = new ClickableLabel(parent);
    label->setObjectName(objectName);
    label->setPixmap(Artwork::pixmap(artwork, size));
    label->setFixedSize(size);
    return label;
}

} // namespace

TfrmAvvio::TfrmAvvio(const QString &programDir, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_programDir(programDir)
{
    setObjectName(QStringLiteral("TfrmAvvio"));
    setWindowTitle(QStringLiteral(" Tavolenza"));
    setAutoFillBackground(true);
    setStyleSheet(QStringLiteral("TfrmAvvio { background: qlineargradient(x1:0, y1:0, x2:0, y2:1,"
                                 " stop:0 #fbf5e6, stop:1 #f1e3c4); }"));

    auto *title = picture(this, QStringLiteral("imgTitolo"), QStringLiteral("launcher_title"), QSize(1000, 117));
    auto *subtitle =
        picture(this, QStringLiteral("imgSottotitolo"), QStringLiteral("launcher_subtitle"), QSize(1000, 50));

    auto *tiles = new QHBoxLayout;
    tiles->setSpacing(36);
    tiles->addStretch();
    // Each number becomes part of the object names "imgApp" and "btnApp" plus the number;
    // showEvent looks up "imgApp01", so the first entry must keep the number "01".
    const struct {
        const char *number;
        const char *picture;
        const char *label;
        const char *name; // what the picture of the label says
        void (TfrmAvvio::*signal)();
    } kTiles[] = {
        {"01", "tile_clienti", "label_clienti", "Clienti abituali", &TfrmAvvio::clientiRequested},
        {"02", "tile_ricette", "label_ricette", "Archivio ricette", &TfrmAvvio::ricetteRequested},
        {"03", "tile_menu", "label_menu", "Stampa menu", &TfrmAvvio::menuRequested},
        {"04", "tile_preventivi", "label_preventivi", "Emissione preventivi", &TfrmAvvio::preventiviRequested},
    };
    for (const auto &tile : kTiles)
        tiles->addWidget(makeTile(QString::fromLatin1(tile.number), QString::fromLatin1(tile.picture),
                                  QString::fromLatin1(tile.label), QString::fromUtf8(tile.name), tile.signal));
    tiles->addStretch();

    auto *footer = picture(this, QStringLiteral("icoSito"), QStringLiteral("launcher_footer"), QSize(1000, 42));
    footer->setCursor(Qt::PointingHandCursor);
    footer->setFocusPolicy(Qt::StrongFocus);
    footer->setAccessibleName(kMakerSite);
    // The footer has a strong focus policy, so walkWithArrows also hooks it; clicking it passes
    // kMakerSite to TMisc::Open.
    connect(footer, &ClickableLabel::clicked, this, [] { TMisc::Open(kMakerSite); });

    // On a screen too small for the pictures the launcher scrolls rather than cutting them.
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("panPagina"));
    // This layout has no margins, so the scroll area reaches the window's edges; the page's own
    // layout supplies the margins.
    auto *window = new QVBoxLayout(this);
    window->setContentsMargins(0, 0, 0, 0);
    window->addWidget(scrolled(page));
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(12, 24, 12, 16);
    layout->addWidget(title, 0, Qt::AlignHCenter);
    layout->addWidget(subtitle, 0, Qt::AlignHCenter);
    // The stretches of 2 and 3 split the spare height: with 100 spare pixels, 40 go above the
    // tiles and 60 below them.
    layout->addStretch(2);
    layout->addLayout(tiles);
    layout->addStretch(3);
    layout->addWidget(makeSmallIcons(), 0, Qt::AlignRight);
    layout->addWidget(footer, 0, Qt::AlignHCenter);
    // The keyboard walks the tiles, the icons and then the footer, as they stand on screen.
    setTabOrder(findChild<QWidget *>(QStringLiteral("imgEsci")), footer);
    // Must stay the last step: it hooks only the ClickableLabels that exist and can take focus at
    // this moment, so a control added after this call gets no arrow keys.
    walkWithArrows();
}

// The picture and the label both connect clicked straight to the given signal, so a click on
// either one emits the same request.
QWidget *TfrmAvvio::makeTile(const QString &number, const QString &pictureName, const QString &labelName,
                             const QString &name, void (TfrmAvvio::*signal)())
{
    auto *tile = new QWidget(this);
    // With number "02", for example, the names are "imgApp02" and "btnApp02".
    auto *image = picture(tile, QStringLiteral("imgApp") + number, pictureName, kTileSize);
    auto *label = picture(tile, QStringLiteral("btnApp") + number, labelName, kTileLabelSize);
    for (ClickableLabel *part : {image, label}) {
        part->setCursor(Qt::PointingHandCursor);
        part->setAccessibleName(name);
        connect(part, &ClickableLabel::clicked, this, signal);
    }
    // The keyboard stops once on each tile: on its picture.
    image->setFocusPolicy(Qt::StrongFocus);
    auto *layout = new QVBoxLayout(tile);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addWidget(image);
    layout->addWidget(label);
    return tile;
}

// Builds one row of 32 by 32 icons, each with a tooltip and accessible name taken from the same
// hint. The exit icon is connected straight to the exitRequested signal. Its object name "imgEsci"
// is what the constructor uses to put the footer after it in the tab order.
QWidget *TfrmAvvio::makeSmallIcons()
{
    auto *row = new QWidget(this);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(14);
    const struct {
        const char *name;
        const char *artwork;
        const char *hint;
        void (TfrmAvvio::*action)();
    } icons[] = {
        {"imgInfo", "info", "Informazioni sul programma", &TfrmAvvio::showInfo},
        {"imgGuida", "guida", "Guida all'utilizzo del software", &TfrmAvvio::showGuide},
        {"imgCopyright", "copyright", "Riconoscimenti", &TfrmAvvio::showCredits},
        {"imgEsci", "esci", "Esci dal programma", &TfrmAvvio::exitRequested},
    };
    for (const auto &icon : icons) {
        auto *label = picture(row, QString::fromLatin1(icon.name), QString::fromLatin1(icon.artwork), QSize(32, 32));
        label->setToolTip(QString::fromUtf8(icon.hint));
        label->setAccessibleName(QString::fromUtf8(icon.hint));
        label->setFocusPolicy(Qt::StrongFocus);
        label->setCursor(Qt::PointingHandCursor);
        connect(label, &ClickableLabel::clicked, this, icon.action);
        layout->addWidget(label);
    }
    return row;
}

void TfrmAvvio::showInfo()
{
    runModal(new TfrmInfo(this));
}

void TfrmAvvio::showCredits()
{
    runModal(new TfrmSplash(this));
}

void TfrmAvvio::showGuide()
{
    // The guide gets the program folder together with the launcher's title and text from
    // LauncherGuide.
    TfrmGuida::open(this, m_programDir, LauncherGuide::title(), LauncherGuide::text());
}

// The arrow keys walk the tiles and the icons as Tab does (the scroll area around them would take
// the arrows for itself).
void TfrmAvvio::walkWithArrows()
{
    // Only labels whose focus policy is something other than NoFocus are hooked: here the tile
    // pictures, the small icons and the footer. focusNextPrevChild follows the tab order, and its
    // result decides whether the key is consumed. Any other key returns false and goes on to the
    // label.
    for (QWidget *stop : findChildren<ClickableLabel *>()) {
        if (stop->focusPolicy() == Qt::NoFocus)
            continue;
        hookEvents(stop, this, [this](QEvent *event) {
            if (event->type() != QEvent::KeyPress)
                return false;
            switch (static_cast<QKeyEvent *>(event)->key()) {
            case Qt::Key_Right:
            case Qt::Key_Down: return focusNextPrevChild(true);
            case Qt::Key_Left:
            case Qt::Key_Up: return focusNextPrevChild(false);
            default: return false;
            }
        });
    }
}

void TfrmAvvio::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // focusWidget() still names the last control that had focus, even after the window has been
    // hidden. The first tile picture therefore gets focus only on the first show, and a later show
    // keeps the control the user was on.
    if (!focusWidget())
        findChild<QWidget *>(QStringLiteral("imgApp01"))->setFocus(Qt::OtherFocusReason);
}

void TfrmAvvio::closeEvent(QCloseEvent *event)
{
    // The close is accepted and reported as exitRequested; what exiting means is left to whoever
    // is connected to the signal.
    event->accept();
    emit exitRequested();
}
