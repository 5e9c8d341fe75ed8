/*
 * Finds, reads and writes the logo bitmap: reading picks the decoder from the file's content,
 * while writing flattens transparency onto white, encodes a bitmap in memory and only then
 * replaces the file atomically.
 */
#include "core/quotes/logofile.h"

#include "core/records/atomicfile.h"
#include "core/records/plainfile.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>

namespace LogoFile {

namespace {

QImage onWhite(const QImage &picture)
{
    if (!picture.hasAlphaChannel())
        return picture;
    // The flat copy keeps the source's resolution, so the logo keeps its physical size.
    QImage flat(picture.size(), QImage::Format_RGB32);
    flat.setDotsPerMeterX(picture.dotsPerMeterX());
    flat.setDotsPerMeterY(picture.dotsPerMeterY());
    flat.fill(Qt::white);
    QPainter painter(&flat);
    painter.drawImage(0, 0, picture);
    return flat;
}

} // namespace

QString path(const QString &programDir)
{
    return QDir(programDir).filePath(QStringLiteral("Logo.bmp"));
}

QImage read(const QString &path)
{
    QFile file;
    if (!PlainFile::openForReading(file, path))
        return QImage();
    QImageReader reader(&file);
    // Content decides the format, so a picture of another type saved under the bitmap name still
    // loads.
    reader.setDecideFormatFromContent(true);
    return reader.read();
}

bool write(const QImage &picture, const QString &path, QString *error)
{
    QByteArray bitmap;
    QBuffer buffer(&bitmap);
    buffer.open(QIODevice::WriteOnly);
    if (picture.isNull() || !QImageWriter(&buffer, "bmp").write(onWhite(picture))) {
        if (error)
            *error = QStringLiteral("il logo non si può convertire in formato bitmap");
        return false;
    }
    // Encoding is finished before this call, so a failed conversion never touches the old file.
    return AtomicFile::replace(path, bitmap, error);
}

} // namespace LogoFile
