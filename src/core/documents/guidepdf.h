#pragma once

#include "core/shell/launcherguide.h"

#include <QString>

// Lays the guide texts out as the A4 PDF document delivered beside the program.
bool writeGuidePdf(const QString &path, const QList<GuideChapter> &chapters);
