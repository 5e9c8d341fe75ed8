#include "gui/widgets/picturedialog.h"

#include <QFileDialog>

QString choosePictureFile(QWidget *parent, const QString &title, const QString &folder, const QString &objectName)
{
    QFileDialog dialog(parent, title, folder);
    dialog.setObjectName(objectName);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // The captions are shown as written; the patterns in the last brackets do the filtering (Qt's
    // dialog would take "*.jpg;" for a pattern).
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setNameFilters({
        QStringLiteral("Immagine JPEG (*.jpg; *.jpeg) (*.jpg *.jpeg *.JPG *.JPEG)"),
        QStringLiteral("Immagine Bitmap (*.bmp) (*.bmp *.BMP)"),
    });
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

QString chooseJpegSaveFile(QWidget *parent, const QString &folder, const QString &objectName)
{
    QFileDialog dialog(parent, QStringLiteral("Selezionare la cartella in cui si desidera salvare il file Jpeg."),
                       folder);
    dialog.setObjectName(objectName);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(QStringLiteral("File Jpeg (*.jpg)"));
    dialog.setDefaultSuffix(QStringLiteral("jpg"));
    dialog.selectFile(QStringLiteral("Foto.jpg"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}
