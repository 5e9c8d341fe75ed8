#pragma once

#include "core/documents/pdfoutput.h"
#include "core/documents/templatetable.h"
#include "core/recipes/allergens.h"
#include "core/records/recordlayout.h"

#include <QDateTime>
#include <QImage>

// The recipe card (with or without the recipe's photo) and the customer card: a folder icon and an
// orange title bar, label and value rows, and an orange footer bar with the time of printing.
namespace CardDocument {

enum class Card { RecipeWithPhoto, RecipeWithoutPhoto, Customer };

PageTemplate designedTemplate(Card card);

// Prints the fields of `record`, a recipe or a customer as it stands on screen, saved or not;
// `photo` is printed on the recipe card with photo.
void fill(PageTemplate &page, Card card, const Record &record, const QDateTime &printedAt,
          const QImage &photo = QImage());

// The recipe cards: the allergens the recipe declares, by name, and the note on allergens.
void fillAllergens(PageTemplate &page, const AllergenDeclaration &declaration);

// "Stampa eseguita in data dd/MM/yyyy alle ore hh:mm:ss"
QString footerText(const QDateTime &printedAt);

PdfOutput::Properties customerPdfProperties(); // title and subject "Scheda informativa"

} // namespace CardDocument
