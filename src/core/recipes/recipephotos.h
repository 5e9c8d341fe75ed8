#pragma once

#include <QImage>
#include <QString>

// The photo of recipe n is the file "<n>.jpg" in the program folder, rewritten at every store.
namespace RecipePhotos {

QString photoPath(const QString &programDir, int recipeNumber);

// A null image when the file is missing, unreadable or not a picture.
QImage read(const QString &path);

// Writes `photo` as JPEG whatever the file name says; false when the file could not be written.
bool write(const QImage &photo, const QString &path);

} // namespace RecipePhotos
