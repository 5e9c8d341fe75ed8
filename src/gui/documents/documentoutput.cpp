/*
 * Sends a prepared document to the printer, the preview window or a PDF file, each painted by the
 * same page renderer with the SVG artwork. Printing asks the dialog first, then paints only the
 * chosen range, one page at a time. A caller's completion can fill each page just before it is
 * painted. Saving a PDF runs choosePdfPath and then exportPdf, which reports a write failure in an
 * error box and otherwise offers to open the file.
 */
#include "gui/documents/documentoutput.h"

#include "core/documents/documentfiles.h"
#include "core/documents/pagerenderer.h"
#include "core/shell/misc.h"
#include "gui/documents/documentartwork.h"
#include "gui/documents/previewwindow.h"
#include "gui/widgets/formhelpers.h"
#include "gui/widgets/messages.h"
#include "gui/widgets/picturedialog.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

namespace DocumentOutput {

namespace {

// The pages the dialog's page range asks for (all of them when no range was chosen), as the indexes
// from 0 of the first and the last.
std::pair<int, int> chosenPages(const QPrinter &printer, const PreparedDocument &document)
{
    // Any range other than an explicit page range, or a from-page below 1, means every page.
    // Example with 5 pages: range 2 to 9 gives {1, 4}. Range 3 to 0 gives {2, 2}, since a to-page
    // before the from-page counts as the from-page. With no pages the result {0, -1} makes the
    // print loop run zero times.
    const int count = int(document.pages.size());
    if (printer.printRange() != QPrinter::PageRange || printer.fromPage() < 1)
        return {0, count - 1};
    const int first = printer.fromPage();
    const int last = qMin(printer.toPage() < first ? first : printer.toPage(), count);
    return {first - 1, last - 1};
}

} // namespace

bool print(QWidget *owner, const PreparedDocument &document, const PageCompletion &complete)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(PageRenderer::pageLayout(document.orientation));
    // The dialog's range is limited to the document's pages, counted from 1, and starts as all of
    // them.
    printer.setFromTo(1, int(document.pages.size()));
    QPrintDialog dialog(&printer, owner);
    dialog.setMinMax(1, int(document.pages.size()));
    if (dialog.exec() != QDialog::Accepted)
        return false;

    const auto [first, last] = chosenPages(printer, document);
    const DocumentArtwork artwork;
    QPainter painter;
    // A printer that cannot be opened gives false even though the dialog was accepted.
    if (!painter.begin(&printer))
        return false;
    // One page at a time: a page finished here exists only while it is painted.
    for (int index = first; index <= last; ++index) {
        if (index > first)
            printer.newPage();
        // The page is copied into a one-page document, so the completion changes only the copy and
        // never the caller's document; the renderer then paints just that page.
        PreparedDocument page{document.orientation, {document.pages[std::size_t(index)]}};
        if (complete)
            complete(page.pages.front(), index);
        PageRenderer::paintPages(painter, printer, page, &artwork);
    }
    // Whether the pages were sent is read from painter.end().
    return painter.end();
}

void preview(QWidget *owner, const PreparedDocument &document)
{
    runModal(new PreviewWindow(document, owner));
}

QString pdfFailureText(const QString &path, const QString &reason)
{
    // Only the file's name, not its folder, appears in the message; a non-empty reason is added as
    // details.
    QString text = QStringLiteral("Non è stato possibile creare il file \"") + QFileInfo(path).fileName()
        + QStringLiteral("\".\r\n\r\nControllare che la cartella scelta non sia protetta da scrittura "
                         "e che il disco non sia pieno, poi riprovare. Il file precedente non è stato "
                         "modificato.");
    if (!reason.isEmpty())
        text += QStringLiteral("\r\n\r\nDettagli: ") + reason;
    return text;
}

QString openQuestionText()
{
    return QStringLiteral(
        "L'esportazione della scheda in PDF è terminata con successo.\r\n\r\nSi vuole aprire il file?");
}

QString saveDialogTitle()
{
    return QStringLiteral("Selezionare la cartella e il nome del file PDF da salvare.");
}

QString choosePdfPath(QWidget *owner, const QString &programDir, const QString &proposedName)
{
    const DocumentFiles::LastFolder lastFolder(programDir);
    QFileDialog dialog(owner, saveDialogTitle(), lastFolder.folder());
    dialog.setObjectName(QStringLiteral("dlgSalvaPDF"));
    // Qt's own dialog asks before replacing a file.
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(QStringLiteral("PDF (*.pdf)"));
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    dialog.selectFile(proposedName);
    // An empty path from chosenFile counts as a cancel and leaves the remembered folder unchanged.
    const QString path = chosenFile(dialog);
    if (path.isEmpty())
        return {};
    lastFolder.remember(QFileInfo(path).absolutePath());
    return path;
}

PdfOutcome savePdf(QWidget *owner, const PreparedDocument &document, const QString &programDir,
                   const QString &proposedName, const PdfOutput::Properties &properties)
{
    const QString path = choosePdfPath(owner, programDir, proposedName);
    if (path.isEmpty())
        return PdfOutcome::Cancelled;
    return exportPdf(owner, document, path, properties);
}

PdfOutcome exportPdf(QWidget *owner, const PreparedDocument &document, const QString &path,
                     const PdfOutput::Properties &properties)
{
    const DocumentArtwork artwork;
    QString reason;
    // When the write fails, PdfOutput::write fills reason, which becomes the error box's details.
    if (!PdfOutput::write(path, document, properties, &artwork, &reason)) {
        Messages::error(owner, pdfFailureText(path, reason));
        return PdfOutcome::Failed;
    }
    if (!Messages::confirm(owner, openQuestionText()))
        return PdfOutcome::Kept;
    // The path reaches TMisc::Open wrapped in double quotes.
    TMisc::Open(QLatin1Char('"') + path + QLatin1Char('"'));
    return PdfOutcome::Opened;
}

} // namespace DocumentOutput
