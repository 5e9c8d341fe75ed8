#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// Every stored character is one Windows-1252 byte; this converts both ways without depending on
// which codecs the Qt build happens to carry.
namespace Cp1252 {

// A character the code page cannot represent becomes '?'.
QByteArray fromUnicode(QStringView text);
QString toUnicode(QByteArrayView bytes);

char fromUnicode(QChar c);
QChar toUnicode(char byte);

} // namespace Cp1252
