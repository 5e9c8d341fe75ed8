#pragma once

#include <QString>

// The pages are designed in Arial, Times New Roman, Courier New and Verdana. Where those are not
// installed, metric-compatible fonts stand in for them, so that every text keeps its designed width.
namespace PageFonts {

// Idempotent; the renderer calls it before it draws, the program once at start.
void installSubstitutes();

// The family that will really draw `family` on this machine.
QString resolvedFamily(const QString &family);

} // namespace PageFonts
