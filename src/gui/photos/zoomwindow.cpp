/*
 * Shows a photo on a maximised dialog over a steel-blue-to-white gradient, scaled to fit. fitPhoto
 * runs on every show and resize: it sizes the container from the screen's free area, bounded by
 * the window itself, and rescales the photo only when the fitted size changes. A left-button
 * release anywhere closes the window as accepted.
 */
#include "gui/photos/zoomwindow.h"

#include "gui/widgets/formhelpers.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QVBoxLayout>

namespace {

const QColor kSteelBlue(0x46, 0x82, 0xB4);
const QSize kScreenMargins(60, 90);
const QSize kWindowMargins(24, 24);

} // namespace

TfrmZoom::TfrmZoom(QWidget *owner, const QImage &photo)
    : QDialog(owner, fixedDialogFlags())
    , m_photo(photo)
{
    setObjectName(QStringLiteral("TfrmZoom"));
    setWindowTitle(QStringLiteral(" Fai clic sulla foto per chiudere questa finestra"));
    setCursor(Qt::PointingHandCursor);

    m_panContainer = new QFrame(this);
    m_panContainer->setObjectName(QStringLiteral("panContainer"));
    m_imgFoto = new QLabel(m_panContainer);
    m_imgFoto->setObjectName(QStringLiteral("imgFoto"));
    m_imgFoto->setAlignment(Qt::AlignCenter);
    auto *inside = new QVBoxLayout(m_panContainer);
    inside->setContentsMargins(0, 0, 0, 0);
    inside->addWidget(m_imgFoto);

    auto *layout = new QGridLayout(this);
    layout->addWidget(m_panContainer, 0, 0, Qt::AlignCenter);
    setWindowState(Qt::WindowMaximized);
}

void TfrmZoom::open(QWidget *owner, const QImage &photo)
{
    runModal(new TfrmZoom(owner, photo));
}

QSize TfrmZoom::photoArea(const QSize &screen)
{
    // A 1920x1040 free area gives 1860x950; a screen smaller than the margins gives 1x1 rather
    // than a negative size.
    return (screen - kScreenMargins).expandedTo(QSize(1, 1));
}

void TfrmZoom::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    fitPhoto();
}

void TfrmZoom::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    fitPhoto();
}

void TfrmZoom::fitPhoto()
{
    const QScreen *where = screen();
    // screen() may be null before the window is placed on one; the window's own size stands in
    // then.
    QSize area = photoArea(where ? where->availableGeometry().size() : size());
    // Never larger than the window itself, whatever its frame and title take from the screen.
    area = area.boundedTo((size() - kWindowMargins).expandedTo(QSize(1, 1)));
    m_panContainer->setFixedSize(area);
    if (m_photo.isNull())
        return;
    // A 4000x3000 photo in a 1860x950 area becomes 1266x950.
    const QSize fitted = m_photo.size().scaled(area, Qt::KeepAspectRatio);
    // Resize events repeat, so the smooth and costly rescale is done only for a new fitted size.
    if (m_imgFoto->pixmap().size() != fitted)
        m_imgFoto->setPixmap(QPixmap::fromImage(m_photo.scaled(fitted, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

void TfrmZoom::mouseReleaseEvent(QMouseEvent *event)
{
    // Other buttons do nothing.
    if (event->button() == Qt::LeftButton)
        accept();
}

void TfrmZoom::paintEvent(QPaintEvent *)
{
    paintTopDownGradient(this, {{0, kSteelBlue}, {1, Qt::white}});
}
