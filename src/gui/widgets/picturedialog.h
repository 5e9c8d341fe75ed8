#pragma once

#include <QString>

class QWidget;

// Asks for a JPEG or bitmap picture to open, in Qt's own file dialog, listing the pictures in both
// letter cases (cameras and Windows often name them .JPG). `folder` is where the dialog starts
// (empty: the current folder). Answers the chosen file's path, empty when the user cancelled.
QString choosePictureFile(QWidget *parent, const QString &title, const QString &folder = {},
                          const QString &objectName = {});
