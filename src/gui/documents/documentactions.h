#pragma once

#include "core/recipes/allergens.h"

#include <QImage>
#include <QString>

class QWidget;

// What the workspaces' Stampa, Anteprima and PDF buttons do. Each document is filled from the
// workspace's record on screen, saved or not; windows open modally over the workspace and
// are destroyed when they close.
namespace DocumentActions {

void quotePrint(QWidget *workspace, const QString &programDir);   // TfrmStampaPrev
void quotePreview(QWidget *workspace, const QString &programDir); // TfrmAnteprimaPrev
void quotePdf(QWidget *workspace, const QString &programDir);     // TfrmCrea_PDF_Prev

// The menu with what each dish's recipe declares about allergens, one entry per dish row.
void menuPrint(QWidget *workspace, const QList<AllergenDeclaration> &allergens);   // TfrmStampaMenu
void menuPreview(QWidget *workspace, const QList<AllergenDeclaration> &allergens); // TfrmAnteprimaMenu

// TfrmStampaRicette; a null photo leaves the photo's place on the card empty. `allergens` is what the
// recipe declares.
void recipeCard(QWidget *workspace, const QImage &photo, const AllergenDeclaration &allergens);

// The customer card goes straight to the print dialog, the preview or the PDF save dialog.
void customerCardPrint(QWidget *workspace);
void customerCardPreview(QWidget *workspace);
void customerCardPdf(QWidget *workspace, const QString &programDir);

} // namespace DocumentActions
