#pragma once

#include <QString>

class QWidget;

// Asks for a JPEG or bitmap picture to open, in Qt's own file dialog, listing the pictures in both
// letter cases (cameras and Windows often name them .JPG). `folder` is where the dialog starts
// (empty: the current folder). Answers the chosen file's path, empty when the user cancelled.
QString choosePictureFile(QWidget *parent, const QString &title, const QString &folder = {},
                          const QString &objectName = {});

// Asks where to save a photo as a JPEG file, proposing "Foto.jpg" in `folder`; Qt's own dialog
// confirms before replacing a file. Answers the path, empty when the user cancelled.
QString chooseJpegSaveFile(QWidget *parent, const QString &folder, const QString &objectName = {});
