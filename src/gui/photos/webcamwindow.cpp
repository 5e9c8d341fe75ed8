/*
 * Runs the photo window: a live frame on the left, a still on the right, two rows of buttons under
 * them and a cancel button. Pictures from the frame source land in the live frame through
 * showFrame. Cattura copies the live frame's picture into the still; the still is then either
 * written as a JPEG chosen by the user or copied into the opener's photo frame named "imgFoto"
 * before the window closes. The source belongs to the window, and it is stopped on every close, on
 * import and in the destructor.
 */
#include "gui/photos/webcamwindow.h"

#include "core/recipes/recipephotos.h"
#include "gui/photos/camerasource.h"
#include "gui/widgets/artwork.h"
#include "gui/widgets/eventhook.h"
#include "gui/widgets/formhelpers.h"
#include "gui/widgets/messages.h"
#include "gui/widgets/photoframe.h"
#include "gui/widgets/picturedialog.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Size of both frames and of the drawings they show before any picture arrives.
const QSize kPictureSize(366, 274);

struct ButtonEntry {
    const char *name;
    const char *text;
    // The window's slot that the button's clicked signal is connected to.
    void (TfrmWebCam::*click)();
};

QPushButton *makeButton(QWidget *parent, const ButtonEntry &entry)
{
    QPushButton *button = makePushButton(parent, QString::fromLatin1(entry.name), QString::fromUtf8(entry.text));
    button->setMinimumHeight(30);
    return button;
}

PhotoFrame *makePicture(QWidget *parent, const QString &name, const QImage &drawing)
{
    auto *picture = new PhotoFrame(parent);
    picture->setObjectName(name);
    picture->setFixedSize(kPictureSize);
    picture->setStyleSheet(QStringLiteral("PhotoFrame { border: 1px solid #87CEEB; }"));
    picture->setImage(drawing);
    return picture;
}

} // namespace

TfrmWebCam::TfrmWebCam(QWidget *owner, const QString &programDir, FrameSource *source)
    : QDialog(owner, fixedDialogFlags())
    , m_programDir(programDir)
    , m_source(source ? source : new CameraFrameSource)
{
    setObjectName(QStringLiteral("TfrmWebCam"));
    setWindowTitle(QStringLiteral(" Cattura foto con webcam"));
    ignoreEscape(this);
    // Whether passed in or made here, the source becomes the window's child, so Qt deletes it with
    // the window.
    m_source->setParent(this);
    connect(m_source, &FrameSource::frameArrived, this, &TfrmWebCam::showFrame);
    connect(m_source, &FrameSource::lost, this, &TfrmWebCam::cameraLost);

    // The live frame shows this drawing until the first camera picture arrives.
    const QImage webcamDrawing = Artwork::image(QStringLiteral("webcam_vista"), kPictureSize);
    m_imgCamera = makePicture(this, QStringLiteral("imgCamera"), webcamDrawing);
    m_imgTarget =
        makePicture(this, QStringLiteral("imgTarget"), Artwork::image(QStringLiteral("fotocamera"), kPictureSize));
    auto *imgBianco = new QLabel(this);
    imgBianco->setObjectName(QStringLiteral("imgBianco"));
    imgBianco->setPixmap(QPixmap::fromImage(webcamDrawing));
    imgBianco->hide();

    // clang-format off
    const ButtonEntry cameraButtons[] = {
        {"btnAccendi", "Accendi webcam", &TfrmWebCam::btnAccendiClick},
        {"btnSpegni", "Spegni webcam", &TfrmWebCam::btnSpegniClick},
    };
    const ButtonEntry stillButtons[] = {
        {"btnCattura", "Cattura foto", &TfrmWebCam::btnCatturaClick},
        {"btnSalvaFotogramma", "Salva foto su disco", &TfrmWebCam::btnSalvaFotogrammaClick},
        {"btnImportaFoto", "Importa foto in scheda", &TfrmWebCam::btnImportaFotoClick},
    };
    // clang-format on
    const auto row = [this](const auto &entries) {
        auto *buttons = new QHBoxLayout;
        buttons->setSpacing(6);
        for (const ButtonEntry &entry : entries) {
            QPushButton *button = makeButton(this, entry);
            connect(button, &QPushButton::clicked, this, entry.click);
            buttons->addWidget(button);
        }
        return buttons;
    };

    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(24);
    grid->setVerticalSpacing(8);
    grid->addWidget(m_imgCamera, 0, 0);
    grid->addWidget(m_imgTarget, 0, 1);
    grid->addLayout(row(cameraButtons), 1, 0);
    grid->addLayout(row(stillButtons), 1, 1);

    QPushButton *btnClose = makePushButton(this, QStringLiteral("btnClose"), QStringLiteral("Annulla"));
    btnClose->setMinimumSize(120, 30);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(btnClose);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 16, 24, 14);
    layout->setSpacing(12);
    layout->addLayout(grid);
    layout->addStretch(1);
    layout->addLayout(bottom);
    setStyleSheet(QStringLiteral("TfrmWebCam { background: #E4EBF3; }"));
    setFixedSize(807, 405);
    centreOnScreen(this);
}

TfrmWebCam::~TfrmWebCam()
{
    // The body runs before Qt deletes the child source, so the camera is off before its object
    // goes away, even when the window is destroyed without closing through done.
    m_source->stop();
}

void TfrmWebCam::open(QWidget *owner, const QString &programDir)
{
    runModal(new TfrmWebCam(owner, programDir));
}

QString TfrmWebCam::noCameraText()
{
    return QStringLiteral("Attenzione: al computer non è collegata nessuna webcam.\r\n\r\n"
                          "Collegare una webcam e premere di nuovo Accendi webcam.");
}

QString TfrmWebCam::unsavedStillText(const QString &fileName, const QString &reason)
{
    return QStringLiteral("Attenzione: non è stato possibile salvare la foto nel file \"%1\": %2.\n\r\n\r"
                          "La foto catturata è ancora visibile: si può salvarla in un'altra cartella o "
                          "importarla nella scheda.")
        .arg(fileName, reason);
}

QString TfrmWebCam::cameraLostText()
{
    return QStringLiteral("Attenzione: la webcam è stata scollegata o ha smesso di funzionare.\r\n\r\n"
                          "L'ultima immagine ricevuta resta nel riquadro e può ancora essere catturata.");
}

void TfrmWebCam::btnAccendiClick()
{
    // start fails only when no default input exists; since it looks the device up anew on each
    // call, plugging one in and pressing again works.
    if (!m_source->start())
        Messages::warning(this, noCameraText());
}

void TfrmWebCam::btnSpegniClick()
{
    m_source->stop();
}

void TfrmWebCam::showFrame(const QImage &frame)
{
    m_imgCamera->setImage(frame);
}

void TfrmWebCam::cameraLost()
{
    // The source has already stopped itself; nothing clears the live frame, so its last picture
    // remains for Cattura.
    Messages::warning(this, cameraLostText());
}

void TfrmWebCam::btnCatturaClick()
{
    // Copies the live frame's current picture, so a still can be taken even after the camera is
    // off or lost.
    m_imgTarget->setImage(m_imgCamera->image());
}

void TfrmWebCam::btnSalvaFotogrammaClick()
{
    const QString chosen = chooseJpegSaveFile(this, m_programDir, QStringLiteral("dlgSalvaFotogramma"));
    // Empty when the user cancels the file dialog.
    if (chosen.isEmpty())
        return;
    // The still stays, so that it can be saved elsewhere or imported all the same.
    QString reason;
    // On failure write fills reason, which is shown with just the file's name, not its folder.
    if (!RecipePhotos::write(m_imgTarget->image(), chosen, &reason))
        Messages::warning(this, unsavedStillText(QFileInfo(chosen).fileName(), reason));
}

void TfrmWebCam::btnImportaFotoClick()
{
    m_source->stop();
    // The photo frame is searched by name among the opener's descendants; without an opener or
    // such a frame nothing is imported, yet the window still closes as accepted.
    if (auto *imgFoto = parentWidget() ? parentWidget()->findChild<PhotoFrame *>(QStringLiteral("imgFoto")) : nullptr)
        imgFoto->setImage(m_imgTarget->image());
    accept();
}

void TfrmWebCam::done(int result)
{
    // Every way out switches the camera off first.
    m_source->stop();
    QDialog::done(result);
}
