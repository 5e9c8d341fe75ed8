#include "core/recipes/recipephotos.h"

#include <QDir>
#include <QImageReader>
#include <QImageWriter>

namespace RecipePhotos {

namespace {

// Good enough to look like the dish, small enough to copy the folder onto a pen drive.
constexpr int kJpegQuality = 90;

} // namespace

QString photoPath(const QString &programDir, int recipeNumber)
{
    return QDir(programDir).filePath(QString::number(recipeNumber) + QStringLiteral(".jpg"));
}

QImage read(const QString &path)
{
    // The content decides the format: a bitmap saved under a .jpg name still shows.
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    return reader.read();
}

bool write(const QImage &photo, const QString &path)
{
    if (photo.isNull())
        return false;
    QImageWriter writer(path, "jpg");
    writer.setQuality(kJpegQuality);
    return writer.write(photo);
}

} // namespace RecipePhotos
