#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>

// The full recipe as an RTF document that any word processor opens, edits and prints: a centred
// title, a rule, then every field as a bold label and its text, in 10-point Verdana.
namespace RecipeRtf {

inline const QString kFileName = QStringLiteral("Scheda_Ricetta.rtf");

// The recipe fields the document shows, in its order (record field names: "Nome", "Portata", ...).
QStringList fieldNames();

// The whole document. `textOf` gives the text of a field as the user typed it.
QByteArray document(const std::function<QString(const QString &fieldName)> &textOf);

// One field's text for the document: trimmed, Windows-1252, with backslashes and braces escaped.
// A line break becomes an RTF line break, a tab an RTF tab; a character outside the code page is
// written as a Unicode escape with '?' for readers that do not know it.
QByteArray fieldText(QStringView text);

} // namespace RecipeRtf
