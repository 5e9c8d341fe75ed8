#pragma once

#include "modalwatcher.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QMetaObject>

// The answers to the dialog's own question before replacing a file (Qt marks their shortcut keys).
inline const QString kReplaceFile = QStringLiteral("&S\u00EC");
inline const QString kKeepFile = QStringLiteral("&No");

// What a file-save dialog showed when it opened, and how often it came up.
struct SaveDialogSeen {
    QString objectName;
    QString title;
    QString folder;
    QString proposedName;
    QStringList filters;
    bool qtOwnDialog = false;
    int shown = 0;
};

// Answers the next file-save dialog through `watcher`: types `typed` (a name, or a whole path) and
// saves; an empty `typed` presses Annulla. The save goes through the dialog's own event loop, so that
// its question before replacing a file reaches the watcher as a box; when the dialog comes back (that
// question was answered No) it is cancelled.
inline void answerSaveDialog(ModalWatcher &watcher, SaveDialogSeen &seen, const QString &typed)
{
    seen = SaveDialogSeen();
    watcher.onDialog = [&seen, typed](QDialog *dialog) {
        auto *files = qobject_cast<QFileDialog *>(dialog);
        if (!files)
            return;
        if (++seen.shown > 1) {
            files->reject();
            return;
        }
        auto *name = files->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        seen.objectName = files->objectName();
        seen.title = files->windowTitle();
        seen.folder = files->directory().absolutePath();
        seen.proposedName = name ? name->text() : QString();
        seen.filters = files->nameFilters();
        seen.qtOwnDialog = files->testOption(QFileDialog::DontUseNativeDialog);
        if (typed.isEmpty() || !name) {
            files->reject();
            return;
        }
        name->setText(typed);
        QMetaObject::invokeMethod(files, &QDialog::accept, Qt::QueuedConnection);
    };
}
