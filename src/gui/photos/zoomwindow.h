#pragma once

#include <QDialog>
#include <QImage>

class QFrame;
class QLabel;

// The recipe's photo as large as the screen allows, on a maximised window; a click closes it.
class TfrmZoom final : public QDialog
{
    Q_OBJECT

public:
    TfrmZoom(QWidget *owner, const QImage &photo);

    // Creates the window over `owner`, shows it modally and destroys it when it is clicked.
    static void open(QWidget *owner, const QImage &photo);

    // The area the photo may fill on a screen of the given size.
    static QSize photoArea(const QSize &screen);

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void fitPhoto();

    QImage m_photo;
    QFrame *m_panContainer = nullptr;
    QLabel *m_imgFoto = nullptr;
};
