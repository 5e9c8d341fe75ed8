#include "gui/shell/launcher.h"

#include "gui/shell/aboutwindows.h"
#include "gui/widgets/formhelpers.h"
#include "gui/widgets/guidewindow.h"
#include "core/shell/launcherguide.h"
#include "core/shell/misc.h"
#include "gui/widgets/artwork.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

constexpr QSize kTileSize(220, 220);
constexpr QSize kTileLabelSize(220, 44);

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
    tiles->addWidget(makeTile(QStringLiteral("01"), QStringLiteral("tile_clienti"), QStringLiteral("label_clienti"),
                              &TfrmAvvio::clientiRequested));
    tiles->addWidget(makeTile(QStringLiteral("02"), QStringLiteral("tile_ricette"), QStringLiteral("label_ricette"),
                              &TfrmAvvio::ricetteRequested));
    tiles->addWidget(makeTile(QStringLiteral("03"), QStringLiteral("tile_menu"), QStringLiteral("label_menu"),
                              &TfrmAvvio::menuRequested));
    tiles->addWidget(makeTile(QStringLiteral("04"), QStringLiteral("tile_preventivi"),
                              QStringLiteral("label_preventivi"), &TfrmAvvio::preventiviRequested));
    tiles->addStretch();

    auto *footer = picture(this, QStringLiteral("icoSito"), QStringLiteral("launcher_footer"), QSize(1000, 42));
    footer->setCursor(Qt::PointingHandCursor);
    connect(footer, &ClickableLabel::clicked, this, [] { TMisc::Open(kMakerSite); });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 16);
    layout->addWidget(title, 0, Qt::AlignHCenter);
    layout->addWidget(subtitle, 0, Qt::AlignHCenter);
    layout->addStretch(2);
    layout->addLayout(tiles);
    layout->addStretch(3);
    layout->addWidget(makeSmallIcons(), 0, Qt::AlignRight);
    layout->addWidget(footer, 0, Qt::AlignHCenter);
}

QWidget *TfrmAvvio::makeTile(const QString &number, const QString &pictureName, const QString &labelName,
                             void (TfrmAvvio::*signal)())
{
    auto *tile = new QWidget(this);
    auto *image = picture(tile, QStringLiteral("imgApp") + number, pictureName, kTileSize);
    auto *label = picture(tile, QStringLiteral("btnApp") + number, labelName, kTileLabelSize);
    for (ClickableLabel *part : {image, label}) {
        part->setCursor(Qt::PointingHandCursor);
        connect(part, &ClickableLabel::clicked, this, signal);
    }
    auto *layout = new QVBoxLayout(tile);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addWidget(image);
    layout->addWidget(label);
    return tile;
}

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
    TfrmGuida::open(this, m_programDir, LauncherGuide::title(), LauncherGuide::text());
}

void TfrmAvvio::closeEvent(QCloseEvent *event)
{
    event->accept();
    emit exitRequested();
}
