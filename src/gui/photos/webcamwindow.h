#pragma once

#include <QDialog>
#include <QImage>

class FrameSource;
class PhotoFrame;

// Takes the recipe's photo with the computer's camera: a live view, a still picture, saving it as
// a JPEG file, and importing it into the photo frame of the recipe workspace that opened the
// window (the photo file itself is written when the recipe is stored). The camera is off when the
// window opens and is always switched off when it closes.
class TfrmWebCam final : public QDialog
{
    Q_OBJECT

public:
    // Without a source, the window uses the computer's default camera; it owns the source.
    TfrmWebCam(QWidget *owner, const QString &programDir, FrameSource *source = nullptr);
    ~TfrmWebCam() override;

    // Creates the window over `owner` with the default camera, shows it modally and destroys it after.
    static void open(QWidget *owner, const QString &programDir);

    static QString noCameraText();
    static QString cameraLostText();
    static QString unsavedStillText(const QString &fileName, const QString &reason);

public slots:
    void btnAccendiClick();
    void btnSpegniClick();
    void btnCatturaClick();
    void btnSalvaFotogrammaClick();
    void btnImportaFotoClick();

protected:
    void done(int result) override;

private:
    void showFrame(const QImage &frame);
    void cameraLost();

    QString m_programDir;
    FrameSource *m_source = nullptr;
    PhotoFrame *m_imgCamera = nullptr;
    PhotoFrame *m_imgTarget = nullptr;
};
