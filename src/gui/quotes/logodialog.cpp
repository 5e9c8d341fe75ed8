/*
 * Lets the user pick the logo printed on quotes. showEvent loads the stored logo file, or the
 * built-in logo when the file cannot be read. The browse, built-in and clear buttons replace the
 * picture in memory through setPicture. btnApplicaClick writes m_picture to the file at
 * LogoFile::path. setPicture is the only place that assigns m_picture and the shown pixmap, so the
 * two stay in step, while the label may show a reduced copy.
 */
#include "gui/quotes/logodialog.h"

#include "core/quotes/logofile.h"
#include "gui/widgets/artwork.h"
#include "gui/widgets/formhelpers.h"
#include "gui/widgets/messages.h"
#include "gui/widgets/picturedialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QImage blankPicture()
{
    // A small white image stands for "no logo", so the clear button still leaves a picture to
    // write.
    QImage blank(2, 2, QImage::Format_RGB32);
    blank.fill(Qt::white);
    return blank;
}

} // namespace

TfrmLogo::TfrmLogo(const QString &programDir, QWidget *parent)
    : ApplyDialog(parent, QStringLiteral("TfrmLogo"), QStringLiteral(" Impostazione logo"))
    , m_programDir(programDir)
    , m_defaultLogo(Artwork::defaultLogo())
    , m_blankLogo(blankPicture())
{
    buildControls();
}

void TfrmLogo::buildControls()
{
    setLook(QStringLiteral("QLabel#imgLogo { background: white; border: 1px solid #9DB7D2; }"));

    m_imgLogo = new QLabel(this);
    m_imgLogo->setObjectName(QStringLiteral("imgLogo"));
    m_imgLogo->setFixedSize(pictureArea() + QSize(2, 2)); // the border around the 297 x 184 area
    m_imgLogo->setAlignment(Qt::AlignCenter);

    auto *imgEuro = makePictureButton(this, QStringLiteral("imgEuro"), QStringLiteral("euro_piccolo"), 22);
    imgEuro->setToolTip(QStringLiteral("Logo predefinito"));
    auto *btnCancLogo = makePictureButton(this, QStringLiteral("btnCancLogo"), QStringLiteral("cancella"), 22);
    btnCancLogo->setToolTip(QStringLiteral("Nessun logo"));
    connect(imgEuro, &QToolButton::clicked, this, &TfrmLogo::imgEuroClick);
    connect(btnCancLogo, &QToolButton::clicked, this, &TfrmLogo::btnCancLogoClick);
    auto *underPicture = new QHBoxLayout;
    underPicture->addWidget(imgEuro);
    underPicture->addStretch();
    underPicture->addWidget(btnCancLogo);

    auto *pictureColumn = new QVBoxLayout;
    pictureColumn->addWidget(m_imgLogo);
    pictureColumn->addLayout(underPicture);

    QPushButton *btnSfoglia = makePushButton(this, QStringLiteral("btnSfoglia"), QStringLiteral("Sfoglia..."));
    connect(btnSfoglia, &QPushButton::clicked, this, &TfrmLogo::btnSfogliaClick);
    makeButtons(ButtonOrder::ApplyFirst);
    auto *buttonColumn = new QVBoxLayout;
    for (QPushButton *button : {btnSfoglia, applyButton(), cancelButton()}) {
        button->setMinimumWidth(130);
        buttonColumn->addWidget(button);
    }
    buttonColumn->addStretch();

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 12);
    layout->setSpacing(16);
    layout->addLayout(pictureColumn);
    layout->addLayout(buttonColumn);
    // The dialog takes the size of its contents and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

QString TfrmLogo::logoPath() const
{
    return LogoFile::path(m_programDir);
}

void TfrmLogo::setPicture(const QImage &picture)
{
    // m_picture keeps the picture at full size and only the shown copy is scaled, so the file is
    // written at the original size. For example, a 594 x 368 picture is shown at 297 x 184, while
    // a 100 x 50 one is shown as it is.
    m_picture = picture;
    QPixmap shown = QPixmap::fromImage(picture);
    // Smaller pictures keep their size; larger ones are reduced into the area, proportions kept.
    if (shown.width() > pictureArea().width() || shown.height() > pictureArea().height())
        shown = shown.scaled(pictureArea(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    m_imgLogo->setPixmap(shown);
}

void TfrmLogo::loadPicture(const QString &path)
{
    const QImage picture = LogoFile::read(path);
    // A null image, from a missing or unreadable file, falls back to the built-in logo.
    setPicture(picture.isNull() ? m_defaultLogo : picture);
}

void TfrmLogo::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Non-spontaneous show events come from the program opening the dialog, so each opening
    // reloads the stored file and drops any unsaved choice. A show that comes from the window
    // system, such as a restore, keeps the current picture.
    if (!event->spontaneous())
        loadPicture(logoPath());
}

void TfrmLogo::btnSfogliaClick()
{
    const QString chosen =
        choosePictureFile(this, QStringLiteral("Selezionare il logo della Ditta in formato Jpeg o Bitmap."));
    // An empty path means the choice was cancelled, and the current picture stays.
    if (!chosen.isEmpty())
        loadPicture(chosen);
}

void TfrmLogo::imgEuroClick()
{
    setPicture(m_defaultLogo);
}

void TfrmLogo::btnCancLogoClick()
{
    setPicture(m_blankLogo);
}

// A logo that cannot be saved is told, and the dialog stays open with the picture chosen.
void TfrmLogo::btnApplicaClick()
{
    QString reason;
    if (!LogoFile::write(m_picture, logoPath(), &reason)) {
        Messages::warning(this,
                          QStringLiteral("Attenzione: non è stato possibile salvare il logo nel file "
                                         "\"Logo.bmp\": %1.")
                              .arg(reason));
        return;
    }
    accept();
}
