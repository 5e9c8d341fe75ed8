/*
 * Builds Qt's own file dialogs, not the system's, for picking a picture to open or a path to save
 * a JPEG, and runs them all through one routine. choosePictureFile and chooseJpegSaveFile set up a
 * QFileDialog's mode, filters and proposed name. They then hand it to chosenFile, which turns off
 * the native dialog, sizes it to the screen, widens the detail view's columns and runs it modally.
 * The caller gets back the first selected path, or an empty string.
 */
#include "gui/widgets/picturedialog.h"

#include "gui/widgets/formhelpers.h"

#include <QFileDialog>
#include <QHeaderView>
#include <QTreeView>

namespace {

// Qt's detail view starts with columns too narrow for a size or a date; the name takes what is left.
void widenDetailColumns(QHeaderView *header)
{
    const QFontMetrics metrics = header->fontMetrics();
    // Three average characters of slack on each column, so the widest sample text is not cut at
    // the column's edge.
    const int padding = 3 * metrics.averageCharWidth();
    // One sample for each of columns 1 to 3 (size, type, date), in that order; the loop below
    // gives column N the width of sample N-1 plus the padding.
    const QStringList widest = {QStringLiteral("999,99 KiB"), QStringLiteral("Documento JPEG"),
                                QStringLiteral("31/12/2026 23:59:59")};
    // With the last section stretching, the date column would ignore its set width; here only
    // column 0, the name, takes the space that is left.
    header->setStretchLastSection(false);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int column = 1; column <= widest.size(); ++column)
        header->resizeSection(column, metrics.horizontalAdvance(widest.at(column - 1)) + padding);
}

} // namespace

QString chosenFile(QFileDialog &dialog)
{
    // This must come before findChild below: the tree view exists only in Qt's widget dialog, and
    // a native dialog would also ignore the size.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.resize(fittedToScreen(&dialog, QSize(860, 540)));
    // When no child has this name the columns keep Qt's widths and the dialog still runs.
    if (auto *files = dialog.findChild<QTreeView *>(QStringLiteral("treeView")))
        widenDetailColumns(files->header());
    // A cancelled dialog and an accepted one with nothing selected both give the empty answer the
    // callers treat as "no file".
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

QString choosePictureFile(QWidget *parent, const QString &title, const QString &folder, const QString &objectName)
{
    QFileDialog dialog(parent, title, folder);
    dialog.setObjectName(objectName);
    // The captions are shown as written; the patterns in the last brackets do the filtering (Qt's
    // dialog would take "*.jpg;" for a pattern).
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setNameFilters({
        QStringLiteral("Immagine JPEG (*.jpg; *.jpeg) (*.jpg *.jpeg *.JPG *.JPEG)"),
        QStringLiteral("Immagine Bitmap (*.bmp) (*.bmp *.BMP)"),
    });
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // ExistingFile accepts exactly one file that is already on disk, so the path answered can be
    // opened.
    dialog.setFileMode(QFileDialog::ExistingFile);
    return chosenFile(dialog);
}

QString chooseJpegSaveFile(QWidget *parent, const QString &folder, const QString &objectName)
{
    QFileDialog dialog(parent, QStringLiteral("Selezionare la cartella in cui si desidera salvare il file Jpeg."),
                       folder);
    dialog.setObjectName(objectName);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // AnyFile lets a new name be typed; with the default suffix, a typed "Torta" comes back as
    // "Torta.jpg".
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(QStringLiteral("File Jpeg (*.jpg)"));
    dialog.setDefaultSuffix(QStringLiteral("jpg"));
    dialog.selectFile(QStringLiteral("Foto.jpg"));
    return chosenFile(dialog);
}
