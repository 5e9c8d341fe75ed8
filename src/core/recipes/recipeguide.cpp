/*
 * Builds the help text of the recipe workspace from a fixed list of Italian paragraphs, kept in
 * the order a reader meets them. The paragraphs are handed to GuideText::join to become one text.
 * Nothing is read from the archive or the settings, so each call gives the same text.
 */
#include "core/recipes/recipeguide.h"

#include "core/guide/guidetext.h"

#include <QStringList>

// The list is built again on each call from compiled-in literals, with no translation step.
QString recipeGuideText()
{
    // The paragraphs name window buttons (Nuovo, Salva, Duplica, Elimina, Allega file, Allergeni)
    // and promise limits the code elsewhere keeps. The three attached files match the three-field
    // File and Desc groups of kRecipeFields, and the Jpeg photo matches RecipePhotos::write.
    // Elimina leaving other cards their number matches TArchivio addressing record n at offset (n
    // - 1) times the record size. Renaming a button or changing one of these limits means changing
    // the words here too.
    const QStringList paragraphs = {
        QStringLiteral(
            "L'archivio delle ricette raccoglie le schede delle pietanze del ristorante. Per ogni ricetta, oltre "
            "al nome e alla portata, è possibile registrare la nazionalità della cucina, il vino o la bevanda da "
            "abbinare, il costo di una porzione, gli ingredienti, il procedimento di preparazione, il grado di "
            "difficoltà, il tempo occorrente, le calorie, la fonte della ricetta (ad esempio un libro, una rivista "
            "o un sito Internet), le modalità del servizio in tavola, una breve descrizione da utilizzare nei menu "
            "stampati, dove compare insieme alla portata e al prezzo della porzione, e alcune note. Dall'archivio "
            "delle ricette i preventivi importano il nome della pietanza, la portata e il prezzo della porzione."),
        QStringLiteral(
            "Per inserire una nuova scheda premere il pulsante Nuovo, compilare i campi, caricare se lo si "
            "desidera la foto della pietanza e premere Salva. Per modificare una scheda esistente visualizzarla "
            "con i pulsanti a forma di freccia oppure con la funzione di ricerca, apportare le modifiche "
            "desiderate e premere Salva."),
        QStringLiteral(
            "A ogni ricetta può essere associata una foto in formato Jpeg. La foto può essere acquisita con una "
            "WebCam premendo il pulsante Acquisisci foto: nella finestra che si apre premere Accendi webcam, "
            "quindi Cattura foto e infine Importa foto in scheda. Premere poi Salva per memorizzare la scheda "
            "insieme alla sua foto."),
        QStringLiteral(
            "La foto viene ridimensionata in modo da essere contenuta nel riquadro di anteprima; l'icona a forma "
            "di lente la visualizza nelle sue dimensioni reali. La foto può essere salvata su disco, ritoccata con "
            "un programma di grafica e ricaricata con il pulsante Carica foto; allo stesso modo è possibile "
            "scattare la foto con una fotocamera digitale e caricarla in formato Jpeg."),
        QStringLiteral(
            "Oltre alla foto, con il pulsante Allega file è possibile allegare a ogni ricetta fino a tre file "
            "esterni di qualsiasi tipo, ciascuno accompagnato da una descrizione. I file allegati possono essere "
            "aperti in qualsiasi momento con il pulsante Apri."),
        QStringLiteral(
            "Per inserire una nuova ricetta simile a una già presente in archivio, visualizzare quest'ultima, "
            "premere il pulsante Duplica, apportare le modifiche e premere Salva: la copia viene inserita in "
            "archivio come nuova scheda, mentre la scheda di partenza resta invariata."),
        QStringLiteral(
            "Il pulsante Elimina cancella definitivamente la ricetta visualizzata: dopo la conferma la scheda "
            "viene svuotata e la sua foto, i file allegati e gli allergeni indicati vengono cancellati. "
            "Le altre schede conservano il proprio numero; la scheda vuota resta raggiungibile con i pulsanti a "
            "forma di freccia, ma non compare più nelle ricerche, negli elenchi e nelle esportazioni. "
            "L'operazione non può essere annullata."),
        QStringLiteral(
            "La funzione di ricerca permette di trovare le ricette indicando chiavi parziali, cioè una o più "
            "parole consecutive contenute in uno o più campi della scheda. L'elenco delle ricette trovate può "
            "essere stampato."),
        QStringLiteral(
            "Spuntando la casella Segnalata la ricetta viene inserita in un elenco speciale, che si visualizza "
            "premendo il pulsante con il triangolo giallo e il punto esclamativo."),
        QStringLiteral(
            "La scheda riassuntiva della ricetta può essere stampata con o senza la foto; il testo completo della "
            "ricetta può invece essere esportato in un documento in formato RTF e aperto con un programma di "
            "videoscrittura."),
        QStringLiteral(
            "Il pulsante Allergeni apre l'elenco dei quattordici allergeni che il ristorante deve indicare ai "
            "clienti: spuntare quelli contenuti nella ricetta, oppure la casella Nessun allergene se non ne "
            "contiene nessuno, aggiungere se occorre una nota (ad esempio \"può contenere tracce di...\") e premere "
            "OK, quindi Salva. Sotto i campi della scheda compaiono gli allergeni dichiarati; la scritta in rosso "
            "Allergeni non indicati ricorda le ricette ancora da completare, che non vengono mai presentate come "
            "prive di allergeni. Duplica copia anche gli allergeni. I menu stampati riportano dopo ogni pietanza "
            "i numeri dei suoi allergeni e in fondo alla pagina la legenda; nella ricerca la riga Senza trova le "
            "ricette dichiarate prive degli allergeni spuntati, e il foglio Excel (.xlsx) ha una colonna per "
            "ciascun allergene."),
        QStringLiteral("L'intero ricettario può essere esportato in un foglio di Microsoft Excel."),
    };
    // The allergen paragraph quotes the red line "Allergeni non indicati", the same words as
    // Allergens::kNotDeclared. It also promises that an undeclared recipe is never shown as
    // allergen-free, which declaredFreeOf and summary() keep by testing the declared flag first. A
    // change on either side needs the other to follow.
    return GuideText::join(paragraphs);
}
