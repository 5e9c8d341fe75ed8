#pragma once

#include <QString>

// The help of the menu workspace, shown in the guide window and printed in the PDF guide.
namespace MenuGuide {

QString title();
// Paragraphs separated by an empty line (CR LF CR LF).
QString text();

} // namespace MenuGuide
