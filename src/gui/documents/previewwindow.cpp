/*
 * Shows prepared pages in a maximised modal dialog around a QPrintPreviewWidget bound to a
 * high-resolution printer laid out like the document. The widget asks for pages through
 * paintPages, which hands the stored copy of the document to the page renderer. Zoom moves through
 * a combo box of fixed steps and through zoom-in and zoom-out buttons, and showZoom keeps the box
 * in step with the widget. Printing reuses DocumentOutput::print and closes the preview once pages
 * were sent.
 */
#include "gui/documents/previewwindow.h"

#include "core/documents/pagerenderer.h"
#include "gui/documents/documentoutput.h"
#include "gui/widgets/artwork.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

struct ZoomStep {
    const char *caption;
    // zoomChosen tests factor > 0 first, then factor == 0, so any other non-positive value means
    // fit to width.
    qreal factor; // 0: fit the whole page, -1: fit the width
};

const ZoomStep kZoomSteps[] = {
    {"50%", 0.5},   {"75%", 0.75},          {"100%", 1.0},
    {"125%", 1.25}, {"150%", 1.5},          {"200%", 2.0},
    {"300%", 3.0},  {"Pagina intera", 0.0}, {"Larghezza pagina", -1.0},
};
// Index of the "100%" step in kZoomSteps, selected at opening to match the initial zoom factor; it
// must follow that table's order.
constexpr int kActualSize = 2;

// Each button shows its action's icon and text and never takes the keyboard focus.
QToolButton *barButton(QWidget *bar, QAction *action)
{
    auto *button = new QToolButton(bar);
    button->setDefaultAction(action);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setAutoRaise(true);
    button->setIconSize(QSize(24, 24));
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

PreviewWindow::PreviewWindow(const PreparedDocument &document, QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint)
    , m_document(document)
    , m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    setObjectName(QStringLiteral("PreviewWindow"));
    setWindowTitle(QStringLiteral(" Anteprima di stampa"));
    // The printer gets the document's layout before the preview widget is built on it, so the
    // previewed pages have the document's size and orientation.
    m_printer->setPageLayout(PageRenderer::pageLayout(document.orientation));

    auto *bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("barAnteprima"));
    bar->setStyleSheet(QStringLiteral("#barAnteprima { background: qlineargradient(x1:0, y1:0, x2:0, y2:1,"
                                      " stop:0 #FFFFFF, stop:1 #DCEBFA); border-bottom: 1px solid #B8C7D9; }"
                                      "QToolButton { color: #1F4E79; padding: 3px 8px; }"));
    buildToolBar(bar);

    m_preview = new QPrintPreviewWidget(m_printer.get(), this);
    m_preview->setObjectName(QStringLiteral("pagAnteprima"));
    // previewChanged follows each repaint and lets showZoom update the zoom box.
    connect(m_preview, &QPrintPreviewWidget::paintRequested, this, &PreviewWindow::paintPages);
    connect(m_preview, &QPrintPreviewWidget::previewChanged, this, &PreviewWindow::showZoom);
    m_preview->setZoomMode(QPrintPreviewWidget::CustomZoom);
    m_preview->setZoomFactor(1.0);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(m_preview, 1);

    // Opens maximised, also where no window manager honours the request.
    if (QScreen *where = owner ? owner->screen() : screen())
        resize(where->availableGeometry().size());
    setWindowState(windowState() | Qt::WindowMaximized);
}

PreviewWindow::~PreviewWindow() = default;

void PreviewWindow::buildToolBar(QWidget *bar)
{
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(8, 4, 8, 4);

    auto *print = new QAction(Artwork::icon(QStringLiteral("stampa")), QStringLiteral("Stampa"), this);
    print->setObjectName(QStringLiteral("actStampa"));
    print->setShortcut(QKeySequence::Print);
    connect(print, &QAction::triggered, this, &PreviewWindow::printClick);

    auto *zoomOut = new QAction(DocumentArtwork::icon(QStringLiteral("zoom_riduci")), QStringLiteral("Riduci"), this);
    zoomOut->setObjectName(QStringLiteral("actRiduci"));
    zoomOut->setShortcut(QKeySequence::ZoomOut);
    connect(zoomOut, &QAction::triggered, this, &PreviewWindow::zoomOutClick);

    auto *zoomIn = new QAction(Artwork::icon(QStringLiteral("zoom")), QStringLiteral("Ingrandisci"), this);
    zoomIn->setObjectName(QStringLiteral("actIngrandisci"));
    zoomIn->setShortcut(QKeySequence::ZoomIn);
    connect(zoomIn, &QAction::triggered, this, &PreviewWindow::zoomInClick);

    m_zoom = new QComboBox(bar);
    m_zoom->setObjectName(QStringLiteral("cboZoom"));
    m_zoom->setFocusPolicy(Qt::NoFocus);
    for (const ZoomStep &step : kZoomSteps)
        m_zoom->addItem(QString::fromUtf8(step.caption), step.factor);
    m_zoom->setCurrentIndex(kActualSize);
    // activated fires only on the user's choice, not on setCurrentIndex, so showZoom's updates
    // never feed back into zoomChosen.
    connect(m_zoom, qOverload<int>(&QComboBox::activated), this, &PreviewWindow::zoomChosen);

    m_fullScreen =
        new QAction(DocumentArtwork::icon(QStringLiteral("schermo_intero")), QStringLiteral("Schermo intero"), this);
    m_fullScreen->setObjectName(QStringLiteral("actSchermoIntero"));
    m_fullScreen->setCheckable(true);
    m_fullScreen->setShortcut(Qt::Key_F11);
    connect(m_fullScreen, &QAction::toggled, this, &PreviewWindow::fullScreenClick);

    auto *close = new QAction(Artwork::icon(QStringLiteral("esci_tb")), QStringLiteral("Chiudi"), this);
    close->setObjectName(QStringLiteral("actChiudi"));
    connect(close, &QAction::triggered, this, &QDialog::accept);

    row->addWidget(barButton(bar, print));
    row->addSpacing(16);
    row->addWidget(barButton(bar, zoomOut));
    row->addWidget(m_zoom);
    row->addWidget(barButton(bar, zoomIn));
    row->addSpacing(16);
    row->addWidget(barButton(bar, m_fullScreen));
    row->addStretch();
    row->addWidget(barButton(bar, close));
    // Added to the dialog as well, so their shortcuts work anywhere in the window.
    for (QAction *action : {print, zoomOut, zoomIn, m_fullScreen, close})
        addAction(action);
}

qreal PreviewWindow::zoomFactor() const
{
    return m_preview->zoomFactor();
}

void PreviewWindow::paintPages(QPrinter *printer)
{
    QPainter painter(printer);
    PageRenderer::paintPages(painter, *printer, m_document, &m_artwork);
}

void PreviewWindow::showZoom()
{
    // In a fit mode the box stays on the fit entry the user chose.
    if (m_preview->zoomMode() != QPrintPreviewWidget::CustomZoom)
        return;
    // Example: from 100 %, one zoom-in gives 1.25, and "125%" is found. A second gives 1.5625,
    // which rounds to 156. That is not a step, so the box shows no selection with "156%" as its
    // placeholder.
    const int percent = qRound(m_preview->zoomFactor() * 100);
    const int known = m_zoom->findText(QString::number(percent) + QLatin1Char('%'));
    if (known >= 0) {
        m_zoom->setCurrentIndex(known);
    } else {
        m_zoom->setEditable(false);
        // Index -1 with a placeholder shows an off-step percentage without adding an item to the
        // list.
        m_zoom->setCurrentIndex(-1);
        m_zoom->setPlaceholderText(QString::number(percent) + QLatin1Char('%'));
    }
}

void PreviewWindow::zoomChosen(int index)
{
    const qreal factor = m_zoom->itemData(index).toReal();
    // Example: "Pagina intera" carries 0 and picks FitInView; "Larghezza pagina" carries -1 and
    // picks FitToWidth.
    if (factor > 0) {
        m_preview->setZoomMode(QPrintPreviewWidget::CustomZoom);
        m_preview->setZoomFactor(factor);
    } else {
        m_preview->setZoomMode(factor == 0 ? QPrintPreviewWidget::FitInView : QPrintPreviewWidget::FitToWidth);
    }
}

void PreviewWindow::zoomInClick()
{
    // Switching to custom zoom first lets the factor step by 1.25 even from a fit mode, and lets
    // showZoom, which ignores fit modes, update the box.
    m_preview->setZoomMode(QPrintPreviewWidget::CustomZoom);
    m_preview->zoomIn(1.25);
    showZoom();
}

void PreviewWindow::zoomOutClick()
{
    m_preview->setZoomMode(QPrintPreviewWidget::CustomZoom);
    m_preview->zoomOut(1.25);
    showZoom();
}

void PreviewWindow::fullScreenClick(bool on)
{
    // Leaving full screen returns to the maximised state.
    if (on)
        showFullScreen();
    else
        showMaximized();
}

void PreviewWindow::printClick()
{
    // A cancelled print dialog leaves the preview open.
    if (DocumentOutput::print(this, m_document))
        accept();
}

void PreviewWindow::keyPressEvent(QKeyEvent *event)
{
    // Esc first leaves full screen, then closes.
    if (event->key() == Qt::Key_Escape && m_fullScreen->isChecked()) {
        // Unchecking emits toggled, which calls fullScreenClick(false); the key is not passed on,
        // so the dialog is not rejected.
        m_fullScreen->setChecked(false);
        return;
    }
    // Otherwise QDialog handles the key, and Esc rejects the dialog.
    QDialog::keyPressEvent(event);
}
