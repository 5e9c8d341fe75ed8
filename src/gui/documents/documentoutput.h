#pragma once

#include "core/documents/pagemodel.h"
#include "core/documents/pdfoutput.h"

#include <functional>

class QWidget;

// The three ends of every document: the print dialog, the preview window and the PDF file. All of
// them paint through the one page renderer, so the preview shows what the printer and the PDF get.
namespace DocumentOutput {

// Finishes a page just before it is painted, given its index from 0.
using PageCompletion = std::function<void(Page &page, int index)>;

// The Italian print dialog (printer, copies, page range); on OK the pages go to the chosen printer,
// each finished by `complete`, when given, just before it is painted. Cancel prints nothing and says
// nothing. True when the pages were sent.
bool print(QWidget *owner, const PreparedDocument &document, const PageCompletion &complete = {});

// The modal preview at 100 %, with print, zoom, full screen and close; returns when it closes.
void preview(QWidget *owner, const PreparedDocument &document);

enum class PdfOutcome { Cancelled, Failed, Kept, Opened };

// Writes the file whole or not at all, without asking. A failure is explained in an error box and
// the old file stays as it was; after success the user is asked whether to open the file.
PdfOutcome exportPdf(QWidget *owner, const PreparedDocument &document, const QString &path,
                     const PdfOutput::Properties &properties);

// Asks where to save a PDF in Qt's own Italian save dialog, proposing `proposedName` in the folder
// chosen last (the program folder the first time). The dialog asks before replacing a file and adds
// ".pdf" to a name typed without it; the folder chosen is remembered for the next save. Empty when
// the user cancelled.
QString choosePdfPath(QWidget *owner, const QString &programDir, const QString &proposedName);

// The save dialog, then the export to the chosen file. Cancelling writes nothing and says nothing.
PdfOutcome savePdf(QWidget *owner, const PreparedDocument &document, const QString &programDir,
                   const QString &proposedName, const PdfOutput::Properties &properties);

// The save dialog's title.
QString saveDialogTitle();

// The error box's text for a PDF that could not be written.
QString pdfFailureText(const QString &path, const QString &reason);

// The question after a successful export.
QString openQuestionText();

} // namespace DocumentOutput
