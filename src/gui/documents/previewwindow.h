#pragma once

#include "core/documents/pagemodel.h"
#include "gui/documents/documentartwork.h"

#include <QDialog>

#include <memory>

class QAction;
class QComboBox;
class QPrintPreviewWidget;
class QPrinter;

// The print preview: the prepared pages at 100 %, with print, zoom, full screen and close and
// nothing that would change the document.
class PreviewWindow final : public QDialog
{
    Q_OBJECT

public:
    PreviewWindow(const PreparedDocument &document, QWidget *owner);
    ~PreviewWindow() override;

    QPrintPreviewWidget *pages() const { return m_preview; }
    qreal zoomFactor() const;

public slots:
    void printClick();
    void zoomInClick();
    void zoomOutClick();
    void fullScreenClick(bool on);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void buildToolBar(QWidget *bar);
    void paintPages(QPrinter *printer);
    void showZoom();
    void zoomChosen(int index);

    PreparedDocument m_document;
    DocumentArtwork m_artwork;
    std::unique_ptr<QPrinter> m_printer;
    QPrintPreviewWidget *m_preview = nullptr;
    QComboBox *m_zoom = nullptr;
    QAction *m_fullScreen = nullptr;
};
