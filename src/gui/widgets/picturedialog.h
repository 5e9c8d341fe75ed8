#pragma once

#include <QString>

class QFileDialog;
class QWidget;

// Shows one of Qt's own file dialogs (the same Italian dialog on every system), large enough and with
// columns wide enough to read the folder's names, sizes and dates. Answers the chosen file's path,
// empty when the user cancelled.
QString chosenFile(QFileDialog &dialog);

// Asks for a JPEG or bitmap picture to open, in Qt's own file dialog, listing the pictures in both
// letter cases (cameras and Windows often name them .JPG). `folder` is where the dialog starts
// (empty: the current folder). Answers the chosen file's path, empty when the user cancelled.
QString choosePictureFile(QWidget *parent, const QString &title, const QString &folder = {},
                          const QString &objectName = {});

// Asks where to save a photo as a JPEG file, proposing "Foto.jpg" in `folder`; Qt's own dialog
// confirms before replacing a file. Answers the path, empty when the user cancelled.
QString chooseJpegSaveFile(QWidget *parent, const QString &folder, const QString &objectName = {});
