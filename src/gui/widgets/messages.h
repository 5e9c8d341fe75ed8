#pragma once

#include <QString>

#include <memory>

class QMessageBox;
class QWidget;

// The five kinds of message box the program shows. Every message to the user goes through here,
// so all of them are modal QMessageBoxes with Italian buttons.
namespace Messages {

// Warning and error boxes offer OK and Annulla; the answer is not used.
void warning(QWidget *parent, const QString &text);
void error(QWidget *parent, const QString &text);
// Only OK: an information box reports what is already done, so there is nothing to cancel.
void information(QWidget *parent, const QString &text);

// Sì / No. Returns false only when the user answers No (closing the box counts as No). Before
// what cannot be undone, No is the button that Enter presses.
enum class Preset { Yes, No };
bool confirm(QWidget *parent, const QString &text, Preset preset = Preset::Yes);

// Sì / No / Annulla, for a choice that can also be called off. Closing the box is Annulla.
enum class Answer { Yes, No, Cancel };
Answer question(QWidget *parent, const QString &text);

// Only OK, no icon.
void plain(QWidget *parent, const QString &text);

enum class Kind { Warning, Error, Information, Plain };
void show(Kind kind, QWidget *parent, const QString &text);

// Shown when an archive cannot be opened, read or written.
QString accessFailureText();

// Shown once when a save cut off earlier (a power cut, a program closed by force) could not be
// completed because the archive was changed or replaced meanwhile.
QString interruptedSaveText(const QString &archiveName, int number);

// From now on the archives' reports of such saves, from any thread, are shown as warnings over the
// active window, one box per report, once the event loop gets to them.
void showInterruptedSaves();

// A warning that stays up while the program waits, with the one button "Annulla": modal, but shown
// without blocking the caller, who asks clickedButton() whether the user gave up. Closes when
// destroyed.
std::unique_ptr<QMessageBox> openWaitNotice(QWidget *parent, const QString &text);

// Shown while waiting for an archive that another workstation holds.
QString archiveInUseText();

} // namespace Messages
