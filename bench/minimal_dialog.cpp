// The yardstick of the start-up benchmark: the smallest Qt Widgets program that shows a dialog,
// timed by the same probe as the program.

#include "gui/shell/openingprobe.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    OpeningProbe probe(OpeningProbe::stepsIn(app.arguments()));
    QDialog dialog;
    dialog.setObjectName(QStringLiteral("MinimalDialog"));
    auto *layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(QStringLiteral("Buongiorno"), &dialog));
    layout->addWidget(new QDialogButtonBox(QDialogButtonBox::Ok, &dialog));
    dialog.show();
    return app.exec();
}
