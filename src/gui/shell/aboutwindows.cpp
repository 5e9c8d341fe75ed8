/*
 * Builds the two fixed information dialogs. Each stacks a picture, centred text, a clickable
 * picture link and a close button through layOutInformation, which also turns Escape off and fixes
 * the size. The information dialog's link hands supportMailCommand's quoted text to TMisc::Open.
 * The credits link opens kMakerSite through the same call.
 */
#include "gui/shell/aboutwindows.h"

#include "gui/widgets/eventhook.h"
#include "gui/widgets/formhelpers.h"
#include "core/shell/misc.h"
#include "gui/widgets/artwork.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The column of an information window: its picture, the text under it, a link with its picture,
// and "Chiudi", the only way out (Escape does nothing). The window is fixed at least `least` large.
void layOutInformation(QDialog *window, QWidget *picture, QWidget *text, const PictureLink &link, QSize least)
{
    ignoreEscape(window);
    auto *linkRow = new QHBoxLayout;
    linkRow->addStretch();
    linkRow->addWidget(link.picture);
    linkRow->addWidget(link.link);
    linkRow->addStretch();
    auto *closeRow = new QHBoxLayout;
    closeRow->addStretch();
    closeRow->addWidget(makeCloseButton(window));

    auto *layout = new QVBoxLayout(window);
    layout->setContentsMargins(20, 16, 20, 16);
    layout->setSpacing(12);
    // Only the picture is centred; the text takes the full width and centres its own lines.
    layout->addWidget(picture, 0, Qt::AlignCenter);
    layout->addWidget(text);
    layout->addLayout(linkRow);
    layout->addLayout(closeRow);
    // expandedTo takes the larger size in each dimension. A hint of 380×260 with a least size of
    // 420×300 gives 420×300, and a hint of 450×280 gives 450×300.
    window->setFixedSize(window->sizeHint().expandedTo(least));
}

} // namespace

TfrmInfo::TfrmInfo(QWidget *parent)
    : QDialog(parent, fixedDialogFlags())
{
    setObjectName(QStringLiteral("TfrmInfo"));
    setWindowTitle(QStringLiteral(" Informazioni su Tavolenza"));
    setStyleSheet(QStringLiteral("TfrmInfo { background: white; }"));

    auto *header = new QLabel(this);
    header->setObjectName(QStringLiteral("imgHeader"));
    // The header is 360 wide, which fits the 420 minimum less the 20 margin on each side, leaving
    // 380.
    header->setPixmap(Artwork::pixmap(QStringLiteral("info_header"), QSize(360, 64)));

    // The build's version macro fills %1 on the first line.
    auto *text = new QLabel(QStringLiteral("Tavolenza %1\nArchivio ricette, clienti abituali, menu e preventivi per la "
                                           "ristorazione.\n\nPer informazioni e assistenza scrivere a:")
                                .arg(QStringLiteral(TAVOLENZA_VERSION)),
                            this);
    text->setAlignment(Qt::AlignCenter);

    // The lambda runs only on a click on the link.
    const PictureLink mail =
        makePictureLink(this, QStringLiteral("imgEmail"), QStringLiteral("email"), QStringLiteral("lnkWeb"),
                        kSupportAddress, [] { TMisc::Open(supportMailCommand()); });

    layOutInformation(this, header, text, mail, QSize(420, 300));
}

QString TfrmInfo::supportMailCommand()
{
    // The whole string sits between double quotes. Subject and body follow as query parameters, in
    // that order.
    return QLatin1Char('"') + QStringLiteral("mailto:") + kSupportAddress + QStringLiteral("?subject=")
        + QStringLiteral("Software Tavolenza") + QStringLiteral("&body=")
        + QStringLiteral("Salve, desidererei avere le seguenti informazioni sul software in oggetto:")
        + QLatin1Char('"');
}

TfrmSplash::TfrmSplash(QWidget *parent)
    : QDialog(parent, fixedDialogFlags())
{
    setObjectName(QStringLiteral("TfrmSplash"));
    // The title joins the program's name with kMakerName.
    setWindowTitle(QStringLiteral("Tavolenza ") + kMakerName);
    setStyleSheet(QStringLiteral("TfrmSplash { background: white; }"));

    auto *picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("imgMaker"));
    picture->setPixmap(Artwork::pixmap(QStringLiteral("maker"), QSize(320, 200)));

    auto *credits = new QLabel(
        QStringLiteral("Progetto, sviluppo e grafica: %1.\nTutti i diritti riservati.").arg(kMakerName), this);
    credits->setAlignment(Qt::AlignCenter);

    const PictureLink site =
        makePictureLink(this, QStringLiteral("imgWeb"), QStringLiteral("globo"), QStringLiteral("lnkWeb"),
                        QStringLiteral("www.example.com"), [] { TMisc::Open(kMakerSite); });

    // The credits window is fixed at no less than 400×380.
    layOutInformation(this, picture, credits, site, QSize(400, 380));
}
