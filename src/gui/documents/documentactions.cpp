/*
 * Connects the workspaces' print, preview and PDF commands to the document windows and output.
 * Each action reads the record from the on-screen controls through a RecordBinder, so unsaved
 * edits are included. Quotes, menus and recipe cards get a source that reads the controls again on
 * each call. The customer card is read once and then filled, prepared and printed, previewed or
 * saved as PDF.
 */
#include "gui/documents/documentactions.h"

#include "core/customers/customerrecord.h"
#include "core/documents/carddocuments.h"
#include "core/documents/documentfiles.h"
#include "core/menus/menurecord.h"
#include "core/quotes/quoterecord.h"
#include "core/recipes/reciperecord.h"
#include "gui/documents/documentoutput.h"
#include "gui/documents/menuwindows.h"
#include "gui/documents/quotewindows.h"
#include "gui/documents/recipecardwindow.h"
#include "gui/widgets/formhelpers.h"
#include "gui/workspace/recordbinder.h"

namespace DocumentActions {

namespace {

// The record on screen, saved or not, read through the same binding that storing uses.
Record recordOnScreen(const QWidget *workspace, const RecordLayout &layout)
{
    // The binder wants a non-const widget, so the constness of the caller's pointer is cast away
    // here.
    return RecordBinder(layout, const_cast<QWidget *>(workspace)).recordFromControls();
}

RecordSource onScreen(const QWidget *workspace, const RecordLayout &layout)
{
    // The controls are read again each time the source is called. The layout is held by reference
    // and the workspace by plain pointer, so both must outlive the window that uses the source.
    return [workspace, &layout] { return recordOnScreen(workspace, layout); };
}

PreparedDocument customerCard(const Record &customer)
{
    // One timestamp serves both the filled card and the prepared date, so the two always match.
    const QDateTime now = QDateTime::currentDateTime();
    PageTemplate page = CardDocument::designedTemplate(CardDocument::Card::Customer);
    CardDocument::fill(page, CardDocument::Card::Customer, customer, now);
    return prepare(page, now.date());
}

PreparedDocument customerCard(QWidget *workspace)
{
    return customerCard(recordOnScreen(workspace, customerLayout()));
}

} // namespace

void quotePrint(QWidget *workspace, const QString &programDir)
{
    runModal(new TfrmStampaPrev(programDir, onScreen(workspace, quoteLayout()), workspace));
}

void quotePreview(QWidget *workspace, const QString &programDir)
{
    runModal(new TfrmAnteprimaPrev(programDir, onScreen(workspace, quoteLayout()), workspace));
}

void quotePdf(QWidget *workspace, const QString &programDir)
{
    runModal(new TfrmCrea_PDF_Prev(programDir, onScreen(workspace, quoteLayout()), workspace));
}

void menuPrint(QWidget *workspace, const QList<AllergenDeclaration> &allergens)
{
    runModal(new TfrmStampaMenu(onScreen(workspace, menuLayout()), allergens, workspace));
}

void menuPreview(QWidget *workspace, const QList<AllergenDeclaration> &allergens)
{
    runModal(new TfrmAnteprimaMenu(onScreen(workspace, menuLayout()), allergens, workspace));
}

void recipeCard(QWidget *workspace, const QImage &photo, const AllergenDeclaration &allergens)
{
    runModal(new TfrmStampaRicette(onScreen(workspace, recipeLayout()), photo, workspace, allergens));
}

void customerCardPrint(QWidget *workspace)
{
    DocumentOutput::print(workspace, customerCard(workspace));
}

void customerCardPreview(QWidget *workspace)
{
    DocumentOutput::preview(workspace, customerCard(workspace));
}

void customerCardPdf(QWidget *workspace, const QString &programDir)
{
    // The record is read once and used for both the document and the file name, so the PDF name
    // matches its contents.
    const Record customer = recordOnScreen(workspace, customerLayout());
    DocumentOutput::savePdf(workspace, customerCard(customer), programDir, DocumentFiles::customerCardPdfName(customer),
                            CardDocument::customerPdfProperties());
}

} // namespace DocumentActions
