/*
 * Builds every message box the program shows: each is a QMessageBox with the same title and object
 * name, application-modal, with Italian buttons added by hand and roles that decide what Escape or
 * closing means. Blocking boxes run with exec() on the stack; openWaitNotice instead returns a
 * shown box the caller owns and polls. It also supplies the texts for access failures, interrupted
 * saves and archives in use, and turns the archive's interrupted-save reports into queued
 * warnings.
 */
#include "gui/widgets/messages.h"

#include "core/records/archive.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

namespace {

const QString kCaption = QStringLiteral("Tavolenza");

// What every box of the program is: named msgBox and modal over all the windows.
void setUpBox(QMessageBox &box)
{
    box.setObjectName(QStringLiteral("msgBox"));
    // Application modality blocks input to every other window while the box is up, not only to its
    // parent.
    box.setWindowModality(Qt::ApplicationModal);
}

int run(QWidget *parent, QMessageBox::Icon icon, const QString &text, bool withCancel)
{
    QMessageBox box(icon, kCaption, text, QMessageBox::NoButton, parent);
    setUpBox(box);
    box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    // A RejectRole button is what Escape and closing the box choose.
    if (withCancel)
        box.addButton(QStringLiteral("Annulla"), QMessageBox::RejectRole);
    return box.exec();
}

} // namespace

namespace Messages {

void warning(QWidget *parent, const QString &text)
{
    run(parent, QMessageBox::Warning, text, true);
}

void error(QWidget *parent, const QString &text)
{
    run(parent, QMessageBox::Critical, text, true);
}

void information(QWidget *parent, const QString &text)
{
    run(parent, QMessageBox::Information, text, false);
}

void plain(QWidget *parent, const QString &text)
{
    run(parent, QMessageBox::NoIcon, text, false);
}

bool confirm(QWidget *parent, const QString &text, Preset preset)
{
    QMessageBox box(QMessageBox::Question, kCaption, text, QMessageBox::NoButton, parent);
    setUpBox(box);
    QPushButton *yes = box.addButton(QStringLiteral("Sì"), QMessageBox::YesRole);
    QPushButton *no = box.addButton(QStringLiteral("No"), QMessageBox::NoRole);
    box.setDefaultButton(preset == Preset::Yes ? yes : no);
    box.setEscapeButton(no);
    box.exec();
    // Escape and closing the box both report the escape button, No, so false covers every way of
    // declining.
    return box.clickedButton() != no;
}

Answer question(QWidget *parent, const QString &text)
{
    QMessageBox box(QMessageBox::Question, kCaption, text, QMessageBox::NoButton, parent);
    setUpBox(box);
    QPushButton *yes = box.addButton(QStringLiteral("Sì"), QMessageBox::YesRole);
    QPushButton *no = box.addButton(QStringLiteral("No"), QMessageBox::NoRole);
    QPushButton *cancel = box.addButton(QStringLiteral("Annulla"), QMessageBox::RejectRole);
    box.setDefaultButton(yes);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == yes)
        return Answer::Yes;
    // Closing the box reports the escape button, so anything but Sì or No ends as Cancel.
    return box.clickedButton() == no ? Answer::No : Answer::Cancel;
}

void show(Kind kind, QWidget *parent, const QString &text)
{
    switch (kind) {
    case Kind::Warning: warning(parent, text); break;
    case Kind::Error: error(parent, text); break;
    case Kind::Information: information(parent, text); break;
    case Kind::Plain: plain(parent, text); break;
    }
}

QString accessFailureText()
{
    return QStringLiteral(
        "Attenzione: il sistema non permette di accedere all'archivio.\n\r\n\r"
        "Accertarsi di possedere i privilegi di scrittura nella cartella di installazione del programma.");
}

QString interruptedSaveText(const QString &archiveName, int number)
{
    return QStringLiteral("Attenzione: il salvataggio della scheda n. %1 dell'archivio \"%2\" era stato interrotto e "
                          "non è stato possibile completarlo, perché nel frattempo l'archivio è stato modificato o "
                          "sostituito.\n\r\n\rControllare la scheda e, se necessario, salvarla di nuovo.")
        .arg(number)
        .arg(archiveName);
}

void showInterruptedSaves()
{
    // The report may come from any thread: the text is built there, and the box is queued onto
    // qApp's thread to be shown when its event loop runs.
    TArchivio::setInterruptedSaveReport([](const QString &archivePath, int number) {
        const QString text = interruptedSaveText(QFileInfo(archivePath).fileName(), number);
        QMetaObject::invokeMethod(
            qApp, [text] { warning(QApplication::activeWindow(), text); }, Qt::QueuedConnection);
    });
}

std::unique_ptr<QMessageBox> openWaitNotice(QWidget *parent, const QString &text)
{
    auto box = std::make_unique<QMessageBox>(QMessageBox::Warning, kCaption, text, QMessageBox::NoButton, parent);
    box->setObjectName(QStringLiteral("msgAttesa"));
    box->setWindowModality(Qt::ApplicationModal);
    box->addButton(QStringLiteral("Annulla"), QMessageBox::RejectRole);
    // show() rather than exec(), so the call returns at once; modality is set before showing so it
    // takes effect.
    box->show();
    return box;
}

QString archiveInUseText()
{
    return QStringLiteral("L'archivio è in uso da un'altra postazione di lavoro: attendere che si liberi.\n\r\n\r"
                          "Premere Annulla per rinunciare all'operazione.");
}

} // namespace Messages
