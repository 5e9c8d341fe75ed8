#pragma once

#include "gui/widgets/applydialog.h"

#include <QImage>

class QLabel;

// Chooses the issuer's logo printed on quotes and keeps it as "Logo.bmp" in the program folder.
// Nothing is written before "Applica e chiudi".
class TfrmLogo final : public ApplyDialog
{
    Q_OBJECT

public:
    explicit TfrmLogo(const QString &programDir, QWidget *parent = nullptr);

    static QSize pictureArea() { return {297, 184}; }

    // The picture "Applica e chiudi" would store.
    const QImage &picture() const { return m_picture; }
    // Shows the picture in `path`, or the built-in logo when it cannot be read.
    void loadPicture(const QString &path);

public slots:
    void btnSfogliaClick();
    void imgEuroClick();
    void btnCancLogoClick();
    void btnApplicaClick() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildControls();
    void setPicture(const QImage &picture);
    QString logoPath() const;

    QString m_programDir;
    QImage m_picture;
    QImage m_defaultLogo;
    QImage m_blankLogo;
    QLabel *m_imgLogo = nullptr;
};
