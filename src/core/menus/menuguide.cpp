/*
 * Supplies the title and Italian body of the menu workspace's help. text() lists the paragraphs in
 * reading order and leaves the separator between them to GuideText::join, as the header describes.
 * The paragraphs cover creating and editing a menu, the season, notices and flag fields,
 * duplication, deletion, search, preview and printing, and export. The limit of ten dishes per
 * page stated here matches kMenuDishCount in menulinks.h. The deletion paragraph describes what
 * the erase path does to a menu: its slot is blanked and the other menus keep their numbers.
 */
#include "core/menus/menuguide.h"

#include "core/guide/guidetext.h"

#include <QStringList>

namespace MenuGuide {

QString title()
{
    // Returned as a fresh QString on each call. The trailing full stop is part of the title.
    return QStringLiteral("Applicazione Stampa menu.");
}

QString text()
{
    // Each QStringLiteral is one paragraph. Long paragraphs are split only by adjacent-literal
    // concatenation, which adds no spaces, so each piece that continues a sentence ends in its own
    // space.
    const QStringList paragraphs = {
        QStringLiteral("Questa applicazione permette di creare e stampare menu gastronomici attingendo alle pietanze "
                       "registrate nell'archivio delle ricette. Il titolo del menu compare a caratteri grandi in cima "
                       "alla pagina; le pietanze, fino a un massimo di dieci per pagina, possono essere importate "
                       "dall'archivio delle ricette con i pulsanti a forma di freccia verde oppure digitate "
                       "direttamente nei campi."),
        QStringLiteral("Per creare un nuovo menu premere Nuovo, indicare il titolo (ad esempio Antipasti o Primi "
                       "piatti), inserire le pietanze con la relativa descrizione e il prezzo, le indicazioni sugli "
                       "allergeni, il costo del coperto e le note a piè pagina, quindi premere Salva. Per modificare "
                       "un menu già archiviato, ritrovarlo con le frecce di scorrimento o con la funzione Trova, "
                       "apportare le modifiche desiderate e premere Salva."),
        QStringLiteral("Il campo Stagione indica il periodo dell'anno in cui il menu viene proposto, mentre il campo "
                       "Avvertenze accoglie eventuali comunicazioni per la clientela. Spuntando la casella Segnalato "
                       "il menu viene inserito in un elenco speciale, ad esempio dei menu ancora da completare o da "
                       "stampare per una particolare occasione, che si visualizza premendo il pulsante con il "
                       "triangolo giallo di avvertimento."),
        QStringLiteral("Il pulsante Duplica consente di velocizzare la registrazione di un menu che ha molte pietanze "
                       "in comune con uno già presente in archivio: richiamato il menu da copiare, premere Duplica, "
                       "apportare le modifiche e premere Salva per inserire la nuova scheda."),
        QStringLiteral(
            "Il pulsante Elimina cancella definitivamente il menu visualizzato: dopo la conferma la scheda viene "
            "svuotata. "
            "Le altre schede conservano il proprio numero; la scheda vuota resta raggiungibile con i pulsanti a "
            "forma di freccia, ma non compare più nelle ricerche, negli elenchi e nelle esportazioni. "
            "L'operazione non può essere annullata."),
        QStringLiteral("La funzione Trova permette di ricercare i menu in archivio combinando più filtri "
                       "contemporaneamente (stagione, pietanze, indicazioni sugli allergeni); l'elenco dei menu "
                       "trovati può essere anche stampato."),
        QStringLiteral("Il pulsante Anteprima mostra l'anteprima di stampa del menu con i dati presenti nei campi in "
                       "quel momento, mentre il pulsante Stampa invia subito il menu alla stampante: ogni menu occupa "
                       "un solo foglio A4, con un massimo di dieci pietanze e una cornice decorativa."),
        QStringLiteral("L'intero archivio dei menu può infine essere esportato in un file di Microsoft Excel, per "
                       "consultarlo o elaborarlo con i più diffusi programmi per ufficio."),
    };
    // Joining is left to GuideText so that every guide uses the same separator as the window and
    // the PDF.
    return GuideText::join(paragraphs);
}

} // namespace MenuGuide
