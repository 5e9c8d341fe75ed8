/*
 * Builds the help text of the customer workspace from fixed Italian paragraphs joined by
 * GuideText::join. The paragraphs cover what the workspace is for, the fields of a card, the New,
 * Duplicate, Delete, Attach and check buttons, the search, the e-mail button, and printing and
 * export. The list is built again on each call and nothing is cached.
 */
#include "core/customers/customerguide.h"

#include "core/guide/guidetext.h"

#include <QStringList>

QString customerGuideText()
{
    // The captions quoted here (Segnalazioni del cliente, Intolleranze alimentari, Preferenze,
    // Questioni in sospeso, Da ricontattare, Note) are the ones kCustomerMeanings gives these
    // fields, so renaming a caption there calls for the same change here. The field list in the
    // second paragraph names fields by their meaning, not by their stored names: the PEC address,
    // for one, is kept in the field named Fax.
    const QStringList paragraphs = {
        QStringLiteral(
            "L'applicazione Clienti abituali aiuta a preparare i preventivi per menu personalizzati ed è anche una "
            "completa rubrica elettronica: dalla scheda di ogni cliente è possibile inviargli una e-mail e "
            "controllare la correttezza del codice fiscale, della partita IVA, del numero della carta di credito "
            "e dell'IBAN."),
        QStringLiteral(
            "Ogni scheda raccoglie il cognome e il nome del cliente, la denominazione della ditta per cui lavora, "
            "il recapito preferenziale, l'indirizzo con città, provincia e CAP, la modalità di pagamento, i "
            "numeri di telefono di casa, dell'ufficio e del cellulare, gli indirizzi PEC ed e-mail, il codice "
            "fiscale, il numero e la scadenza della carta di credito, la partita IVA e l'IBAN."),
        QStringLiteral(
            "Il campo Segnalazioni del cliente serve ad annotare le sue richieste particolari, ad esempio il tipo "
            "di ricevuta desiderato o il tavolo da riservare. Accanto a esso si trovano i campi Intolleranze "
            "alimentari e Preferenze e, in fondo alla scheda, il campo Note per ogni altra annotazione."),
        QStringLiteral(
            "Per inserire una nuova scheda premere il pulsante Nuovo, compilare i campi e premere Salva. Per "
            "modificare una scheda esistente visualizzarla con i pulsanti a forma di freccia oppure con la "
            "funzione di ricerca, apportare le modifiche desiderate e premere Salva."),
        QStringLiteral(
            "Nel campo Questioni in sospeso si annotano le faccende ancora aperte con il cliente, ad esempio una "
            "prenotazione in attesa di conferma o un conto non ancora saldato. Spuntando la casella Da "
            "ricontattare il cliente viene inserito nell'elenco che si visualizza premendo il pulsante con lo "
            "stesso nome."),
        QStringLiteral(
            "Il pulsante Duplica agevola la registrazione di un cliente che ha molti dati in comune con uno già "
            "presente in archivio, ad esempio un familiare: visualizzare la scheda esistente, premere Duplica, "
            "apportare le modifiche e premere Salva. La copia viene inserita in archivio come nuova scheda, "
            "mentre la scheda di partenza resta invariata."),
        QStringLiteral(
            "Il pulsante Elimina cancella definitivamente la scheda visualizzata, ad esempio quando un cliente "
            "chiede di essere rimosso dall'archivio: dopo la conferma la scheda viene svuotata e i suoi file "
            "allegati vengono cancellati. "
            "Le altre schede conservano il proprio numero; la scheda vuota resta raggiungibile con i pulsanti a "
            "forma di freccia, ma non compare più nelle ricerche, negli elenchi e nelle esportazioni. "
            "L'operazione non può essere annullata."),
        QStringLiteral("La funzione di ricerca permette di combinare più filtri contemporaneamente, ad esempio le "
                       "segnalazioni del cliente, le intolleranze alimentari o una parola contenuta nelle note."),
        QStringLiteral(
            "Con il pulsante Allega file è possibile allegare a ogni scheda fino a tre file di qualsiasi tipo, "
            "ad esempio la scansione di un documento di identità o un documento con l'elenco delle pietanze "
            "preferite dal cliente. Ogni file può essere accompagnato da una descrizione e aperto in qualsiasi "
            "momento con il pulsante Apri."),
        QStringLiteral(
            "I pulsanti di controllo posti accanto ai campi verificano il codice fiscale, il numero della carta "
            "di credito, l'IBAN e la partita IVA; per una partita IVA corretta viene indicato anche l'ufficio "
            "provinciale che l'ha rilasciata."),
        QStringLiteral(
            "Il pulsante posto accanto al campo E-mail avvia il programma di posta elettronica con l'indirizzo "
            "del destinatario già compilato."),
        QStringLiteral(
            "Ogni scheda può essere stampata o salvata in formato PDF, mentre l'intero archivio dei clienti può "
            "essere esportato in un file di Microsoft Excel."),
    };
    // The paragraph on the check buttons promises the provincial office for a valid partita IVA,
    // which Validators::checkPartitaIva appends through ufficioIva. The limit of three attached
    // files matches the three File and three Desc slots of the customer record layout.
    return GuideText::join(paragraphs);
}
