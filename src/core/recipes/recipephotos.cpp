#include "core/recipes/recipephotos.h"

#include "core/records/atomicfile.h"
#include "core/records/plainfile.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>

namespace RecipePhotos {

namespace {

// Good enough to look like the dish, small enough to copy the folder onto a pen drive.
constexpr int kJpegQuality = 90;

// What to ask the reader for: a JPEG is decoded at a power-of-two fraction of its size, so the
// fraction is chosen to keep the decoded picture within what the readers agree to allocate (four
// bytes a pixel); the result then fits within kLargestSide.
QSize fittingSize(const QSize &size)
{
    const qint64 budget = qint64(QImageReader::allocationLimit()) * 1024 * 1024 / 4;
    int fraction = 1;
    while (budget > 0 && qint64(size.width() / fraction) * (size.height() / fraction) > budget)
        fraction *= 2;
    const QSize decoded(qMax(1, size.width() / fraction), qMax(1, size.height() / fraction));
    if (decoded.width() > kLargestSide || decoded.height() > kLargestSide)
        return decoded.scaled(kLargestSide, kLargestSide, Qt::KeepAspectRatio);
    return decoded;
}

} // namespace

QString photoPath(const QString &programDir, int recipeNumber)
{
    return QDir(programDir).filePath(QString::number(recipeNumber) + QStringLiteral(".jpg"));
}

QImage read(const QString &path)
{
    QFile file;
    if (!PlainFile::openForReading(file, path))
        return QImage();
    // The content decides the format: a bitmap saved under a .jpg name still shows.
    QImageReader reader(&file);
    reader.setDecideFormatFromContent(true);
    const QSize size = reader.size();
    if (size.isValid())
        reader.setScaledSize(fittingSize(size));
    return reader.read();
}

bool write(const QImage &photo, const QString &path, QString *error)
{
    if (photo.isNull()) {
        if (error)
            *error = QStringLiteral("la foto è vuota");
        return false;
    }
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpg");
    writer.setQuality(kJpegQuality);
    if (!writer.write(photo)) {
        if (error)
            *error = QStringLiteral("la foto non si può convertire in formato JPEG");
        return false;
    }
    return AtomicFile::replace(path, jpeg, error);
}

} // namespace RecipePhotos
