// Build step: writes Guida.pdf from the program's own guide texts.
#include "core/documents/guidepdf.h"

#include <QGuiApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_guide_pdf <output.pdf>\n");
        return 2;
    }
    return writeGuidePdf(QString::fromLocal8Bit(argv[1]), allGuideChapters()) ? 0 : 1;
}
