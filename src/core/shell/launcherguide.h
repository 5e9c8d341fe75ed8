#pragma once

#include <QString>
#include <QStringList>

// The help shown by the launcher: an overview of the whole program.
namespace LauncherGuide {

QString title();
QString text(); // paragraphs separated by CR LF CR LF

} // namespace LauncherGuide

// Every guide of the program, in the order the PDF guide prints them.
struct GuideChapter {
    QString title;
    QString text;
};
QList<GuideChapter> allGuideChapters();
