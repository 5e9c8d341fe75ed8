#pragma once

#include <QImage>
#include <QString>

// The photo of recipe n is the file "<n>.jpg" in the program folder.
namespace RecipePhotos {

// A picture larger than this (in pixels) is read scaled down to fit a square of kLargestSide, and
// one beyond what Qt's image readers agree to allocate is read smaller still, so that a camera's
// full-size photo shows instead of being refused for its size.
inline constexpr int kLargestSide = 4096;

QString photoPath(const QString &programDir, int recipeNumber);

// A null image when the file is missing, unreadable, a folder or not a picture. The file is only
// read.
QImage read(const QString &path);

// Writes `photo` as JPEG whatever the file name says, replacing the file whole or not at all.
// False, with the reason, when the file could not be written; the old file then stays.
bool write(const QImage &photo, const QString &path, QString *error = nullptr);

} // namespace RecipePhotos
