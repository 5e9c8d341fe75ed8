#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <optional>

// Every stored character is one Windows-1252 byte; this converts both ways without depending on
// which codecs the Qt build happens to carry.
namespace Cp1252 {

// A character the code page cannot represent becomes '?'.
QByteArray fromUnicode(QStringView text);
QString toUnicode(QByteArrayView bytes);

char fromUnicode(QChar c);
QChar toUnicode(char byte);

// The character's byte; nothing when the code page has not the character (where fromUnicode
// answers '?', which is also the byte of a real question mark).
std::optional<char> byteOf(QChar c);

} // namespace Cp1252
