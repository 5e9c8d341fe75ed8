#pragma once

#include <QString>

// The help text of the recipe workspace: ten paragraphs separated by an empty line. The printed
// guide carries the same text, so it lives here rather than in the window.
inline const QString kRecipeGuideTitle = QStringLiteral("Applicazione Archivio ricette.");
QString recipeGuideText();
