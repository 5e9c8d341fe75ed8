#include "app/application.h"
#include "app/formats.h"

#include <QCoreApplication>

int main(int argc, char *argv[])
{
    // Draw in software: the program must start at once on any graphics card.
    QCoreApplication::setAttribute(Qt::AA_UseSoftwareOpenGL);
    GuardedApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Tavolenza"));
    app.setQuitOnLastWindowClosed(false); // the flow between windows decides when the run ends

    const QString programDir = QCoreApplication::applicationDirPath();
    Formats::applyProcessWide();
    installItalianTranslations(app, programDir);
    installFontSubstitutes();

    WindowFlow flow(programDir);
    flow.start();
    return app.exec();
}
