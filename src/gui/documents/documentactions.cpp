#include "gui/documents/documentactions.h"

#include "core/documents/carddocuments.h"
#include "gui/documents/controltexts.h"
#include "gui/documents/documentoutput.h"
#include "gui/documents/menuwindows.h"
#include "gui/documents/quotewindows.h"
#include "gui/documents/recipecardwindow.h"
#include "gui/widgets/formhelpers.h"

#include <QDir>

namespace DocumentActions {

namespace {

PreparedDocument customerCard(QWidget *workspace)
{
    const QDateTime now = QDateTime::currentDateTime();
    PageTemplate page = CardDocument::designedTemplate(CardDocument::Card::Customer);
    CardDocument::fill(page, CardDocument::Card::Customer, controlTexts(workspace), now);
    return prepare(page, now.date());
}

} // namespace

void quotePrint(QWidget *workspace, const QString &programDir)
{
    runModal(new TfrmStampaPrev(programDir, controlTexts(workspace), workspace));
}

void quotePreview(QWidget *workspace, const QString &programDir)
{
    runModal(new TfrmAnteprimaPrev(programDir, controlTexts(workspace), workspace));
}

void quotePdf(QWidget *workspace, const QString &programDir)
{
    runModal(new TfrmCrea_PDF_Prev(programDir, controlTexts(workspace), workspace));
}

void menuPrint(QWidget *workspace, const QList<AllergenDeclaration> &allergens)
{
    runModal(new TfrmStampaMenu(controlTexts(workspace), allergens, workspace));
}

void menuPreview(QWidget *workspace, const QList<AllergenDeclaration> &allergens)
{
    runModal(new TfrmAnteprimaMenu(controlTexts(workspace), allergens, workspace));
}

void recipeCard(QWidget *workspace, const QImage &photo, const AllergenDeclaration &allergens)
{
    runModal(new TfrmStampaRicette(controlTexts(workspace), photo, workspace, allergens));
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
    DocumentOutput::exportPdf(workspace, customerCard(workspace),
                              QDir(programDir).filePath(CardDocument::customerPdfFileName()),
                              CardDocument::customerPdfProperties());
}

} // namespace DocumentActions
