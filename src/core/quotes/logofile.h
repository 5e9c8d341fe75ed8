#pragma once

#include <QImage>
#include <QString>

// The issuer's logo "Logo.bmp" in the program folder, printed on every quote.
namespace LogoFile {

QString path(const QString &programDir);

// A null image when the file is missing, unreadable or not a picture.
QImage read(const QString &path);

// Writes the picture as a Windows bitmap, its see-through parts on white (a bitmap keeps no
// transparency, and they would print black), replacing the file whole or not at all. False, with
// the reason, when it could not be written; the old file then stays.
bool write(const QImage &picture, const QString &path, QString *error = nullptr);

} // namespace LogoFile
