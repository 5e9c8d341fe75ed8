/*
 * Builds the menu's print and preview windows on the shared DocumentWindow, both making the same
 * page from MenuDocument's designed template. The record is read through RecordSource only when
 * the action button is pressed, so the page shows the workspace as it is at that moment. The
 * allergen list is the one given at construction.
 */
#include "gui/documents/menuwindows.h"

#include "core/documents/menudocument.h"
#include "gui/documents/documentoutput.h"

#include <QDate>

namespace {

const DocumentWindow::Look kPrintLook{
    "TfrmStampaMenu",
    " Stampa scheda menu",
    "stampa",
    "Stampa del menu",
    "Il menu della schermata di lavoro viene stampato su un foglio A4 con la cornice decorata, pronto per i "
    "tavoli. Premere «Stampa» per scegliere la stampante.",
    "Stampa"};
const DocumentWindow::Look kPreviewLook{
    "TfrmAnteprimaMenu",
    " Anteprima di stampa",
    "anteprima",
    "Anteprima del menu",
    "Mostra sullo schermo la pagina del menu esattamente come verrà stampata. Dall'anteprima si può anche "
    "stampare.",
    "Mostra anteprima"};

} // namespace

MenuDocumentWindow::MenuDocumentWindow(const Look &look, RecordSource record, QList<AllergenDeclaration> allergens,
                                       QWidget *owner)
    : DocumentWindow(look, owner)
    , m_record(std::move(record))
    , m_allergens(std::move(allergens))
{
}

PreparedDocument MenuDocumentWindow::document() const
{
    // Fill order: the record's fields, then the allergen declarations, then preparing with the
    // date read at this press.
    PageTemplate page = MenuDocument::designedTemplate();
    MenuDocument::fill(page, m_record());
    MenuDocument::fillAllergens(page, m_allergens);
    return prepare(page, QDate::currentDate());
}

TfrmStampaMenu::TfrmStampaMenu(RecordSource record, QList<AllergenDeclaration> allergens, QWidget *owner)
    : MenuDocumentWindow(kPrintLook, std::move(record), std::move(allergens), owner)
{
}

void TfrmStampaMenu::produce()
{
    DocumentOutput::print(this, document());
    // The window closes after the print dialog whether the user printed or cancelled.
    accept();
}

TfrmAnteprimaMenu::TfrmAnteprimaMenu(RecordSource record, QList<AllergenDeclaration> allergens, QWidget *owner)
    : MenuDocumentWindow(kPreviewLook, std::move(record), std::move(allergens), owner)
{
}

void TfrmAnteprimaMenu::produce()
{
    DocumentOutput::preview(this, document());
    // Closes once the modal preview has closed.
    accept();
}
