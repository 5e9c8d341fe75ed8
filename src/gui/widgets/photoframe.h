#pragma once

#include <QFrame>
#include <QImage>

// A picture scaled to fit its frame with its proportions kept, centred, on a white ground.
class PhotoFrame final : public QFrame
{
    Q_OBJECT

public:
    explicit PhotoFrame(QWidget *parent = nullptr);

    const QImage &image() const { return m_image; }
    void setImage(const QImage &image);

    QSize sizeHint() const override;
    // The frame keeps the shape of the placeholder photograph, 4:3 landscape.
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_image;
};
