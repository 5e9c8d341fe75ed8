#pragma once

#include "core/records/recordlayout.h"

#include <QString>

// Where the documents that the user saves go: a name that says what each file is, and the folder
// chosen last, so that every quote keeps its own file instead of replacing the one before.
namespace DocumentFiles {

// `text` made fit to be a file name on Windows and on Linux: the characters neither accepts
// (/ \ : * ? " < > | and control characters) become "-", blanks around it and leading dots go.
QString safeFileName(const QString &text);

// "Preventivo <number>-<year> <customer>.pdf" for the quote as it stands on screen; the year comes
// from the quote's date and is not repeated when the number already ends with it. Parts that are
// empty are left out ("Preventivo 15-2026.pdf", "Preventivo.pdf").
QString quotePdfName(const Record &quote);

// "Scheda <surname and name>.pdf" for a customer card, "Scheda.pdf" for a card without a name.
QString customerCardPdfName(const Record &customer);

// The folder in which the last document was saved, remembered in the program's settings file. A
// folder inside the program folder is kept relative to it, so that it follows the program when its
// folder is copied elsewhere.
class LastFolder final
{
public:
    explicit LastFolder(const QString &programDir);

    // The remembered folder while it exists; the program folder the first time and when the
    // remembered one is gone.
    QString folder() const;

    // Remembers `folder` for the next save. False when the settings file could not be written: the
    // document is saved all the same, and the next save starts in the previous folder.
    bool remember(const QString &folder) const;

private:
    QString m_programDir;
};

} // namespace DocumentFiles
