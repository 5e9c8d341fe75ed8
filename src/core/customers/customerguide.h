#pragma once

#include <QString>

// The help text of the customer workspace: eleven paragraphs separated by an empty line. The printed
// guide carries the same text, so it lives here rather than in the window.
inline const QString kCustomerGuideTitle = QStringLiteral("Applicazione Clienti abituali.");
QString customerGuideText();
