/*
 * Assembles the launcher's help text, an overview of the whole program, from fixed Italian
 * paragraphs. text() lays them out in a set order: the opening, the customer paragraphs, the
 * recipe guide's own paragraphs, then menus, quotes and the closing remarks. It then hands the
 * whole list to GuideText::join. Each string in the arrays becomes exactly one paragraph, so
 * splitting or merging strings changes the layout of the help.
 */
#include "core/shell/launcherguide.h"

#include "core/recipes/recipeguide.h"
#include "core/guide/guidetext.h"

namespace {

// The only paragraph not kept in an array; text() puts it first.
const char *const kOpening =
    "Tavolenza è il programma pensato per ristoranti, trattorie, pizzerie, fast food e mense che preparano "
    "preventivi per i menu concordati con i clienti in occasione di matrimoni, battesimi, comunioni, cresime e "
    "banchetti. I clienti abituali e tutte le pietanze vengono registrati in archivio, così i preventivi si "
    "compilano importando i dati da questi archivi; dalle ricette si ricavano in pochi secondi menu pronti da "
    "stampare su fogli A4.";

// Each entry is one paragraph. The recipe paragraphs follow these and have no array of their own
// in this file.
const char *const kCustomers[] = {
    "L'applicazione Clienti abituali è una vera e propria rubrica elettronica: oltre a conservare i dati dei "
    "clienti, permette di inviare loro un messaggio di posta elettronica e di controllare la correttezza del "
    "codice fiscale, della partita IVA, del numero di carta di credito e dell'IBAN.",
    "Per ogni cliente si registrano cognome e nome, la ditta per cui lavora, il recapito preferenziale, "
    "l'indirizzo completo, la modalità di pagamento, i numeri di telefono di casa, dell'ufficio e del cellulare, "
    "l'indirizzo PEC e quello di posta elettronica, codice fiscale, carta di credito con la sua scadenza, "
    "partita IVA e IBAN, le segnalazioni del cliente, le intolleranze alimentari, le preferenze, le questioni in "
    "sospeso e le note.",
    "Per inserire una nuova scheda si preme Nuovo, si compilano i campi e si preme Salva. Per modificarne una "
    "la si visualizza con le frecce di scorrimento o con la ricerca, si apportano le modifiche e si preme di "
    "nuovo Salva. Il pulsante Duplica crea una nuova scheda partendo dai dati di quella visualizzata, utile ad "
    "esempio per registrare un familiare.",
    "Spuntando la casella Da ricontattare il cliente entra nell'elenco dei clienti con questioni in sospeso, "
    "come una prenotazione da confermare o un conto da saldare; l'elenco si apre con il pulsante dallo stesso "
    "nome.",
    "La ricerca permette di combinare più filtri contemporaneamente, ad esempio le segnalazioni del cliente, le "
    "intolleranze alimentari o una parola contenuta nelle note.",
    "A ogni cliente si possono allegare fino a tre file di qualsiasi tipo, come la scansione di un documento di "
    "identità o un documento con le pietanze preferite, ciascuno con la sua descrizione; il pulsante Apri li "
    "visualizza con il programma associato.",
    "I pulsanti di controllo verificano codice fiscale, partita IVA, numero di carta di credito e IBAN; per una "
    "partita IVA corretta viene indicato anche l'Ufficio IVA provinciale che l'ha rilasciata.",
    "Il pulsante accanto al campo E-mail avvia il programma di posta elettronica con il destinatario già "
    "indicato.",
    "Ogni scheda può essere stampata o salvata in formato PDF.",
    "L'intero archivio dei clienti abituali può essere esportato in un foglio di Microsoft Excel.",
};

// These menu paragraphs come right after the recipe guide's paragraphs.
const char *const kMenus[] = {
    "L'applicazione Stampa menu crea menu gastronomici attingendo all'archivio delle ricette. Il titolo del "
    "menu compare in grandi caratteri in cima alla pagina.",
    "Ogni menu contiene fino a dieci pietanze, importate dall'archivio delle ricette con la freccia verde "
    "accanto a ciascuna riga oppure digitate direttamente, con la descrizione e il prezzo.",
    "Sotto le pietanze si inseriscono le indicazioni sugli allergeni, il costo del coperto e le note a piè "
    "pagina; la stagione e le avvertenze completano la scheda.",
    "Spuntando la casella Segnalato il menu entra in un elenco speciale, ad esempio dei menu da completare o da "
    "stampare per una ricorrenza, che si apre con il pulsante con il triangolo giallo.",
    "Il pulsante Duplica crea un nuovo menu partendo da quello visualizzato, così un menu che ha molte pietanze "
    "in comune con uno già registrato si prepara in un attimo.",
    "La ricerca combina più filtri, come la stagione, le pietanze o le note sugli allergeni. L'anteprima e la "
    "stampa producono un unico foglio A4 con una cornice decorativa.",
    "L'archivio dei menu può essere esportato in un foglio di Microsoft Excel.",
};

// Each entry is one paragraph, placed after the menus and before the closing remarks. The figures
// in them, such as the 60-day validity and the logo size, are wording only and are read nowhere
// else in this file.
const char *const kQuotes[] = {
    "Per emettere i preventivi si sceglie l'anno solare e si preme Apri: ogni anno ha il suo archivio.",
    "Nell'archivio vuoto la numerazione parte da 1; con il pulsante Numerazione si può stabilire un numero "
    "iniziale più alto.",
    "Con il pulsante Altre informazioni si registrano i dati dell'evento: il tipo di ricorrenza, la data, il "
    "numero di persone e di tavoli, l'acconto versato e il saldo.",
    "Sul preventivo stampato compare il logo della Ditta, un'immagine JPEG o Bitmap di 297x184 pixel; le "
    "immagini più grandi vengono ridotte mantenendo le proporzioni.",
    "Il programma calcola l'IVA all'aliquota indicata e permette di indicare uno sconto percentuale su ogni "
    "riga e gli articoli esenti da IVA.",
    "Gli importi sono espressi in euro con un massimo di quattro decimali, mentre il totale è arrotondato a due "
    "decimali.",
    "I dati della Ditta emittente vengono salvati automaticamente alla chiusura della schermata di lavoro.",
    "Le frecce verdi accanto a ogni riga importano le pietanze dall'archivio delle ricette.",
    "La casella In sospeso segnala i preventivi non ancora confermati dal cliente; un pulsante ne mostra "
    "l'elenco completo.",
    "La ricerca trova i preventivi combinando più criteri, come la data, il cliente o la città.",
    "Ogni preventivo si può visualizzare in anteprima, esportare in PDF o stampare: la stampa indica una "
    "validità di 60 giorni e una nota sul trattamento dei dati personali. L'intero archivio dell'anno si può "
    "esportare in Microsoft Excel.",
};

// The password paragraph agrees with PasswordStore. 255 is its kMaximumLength. Typing the
// first-access password in lower case, as this paragraph spells it, opens the program, because
// normalized turns a to z into capitals and the result equals kInitialPassword.
const char *const kClosing[] = {
    "Ogni applicazione esporta il proprio archivio nel formato dei fogli di calcolo, che Microsoft Excel e i "
    "programmi per ufficio simili aprono direttamente.",
    "L'accesso al programma è protetto da una password, che l'utente autorizzato può cambiare a piacere: "
    "qualsiasi testo fino a 255 caratteri, senza distinzione tra lettere maiuscole e minuscole. Al primo accesso "
    "dopo ogni installazione la password è chiaveiniziale.",
    "Gli archivi possono essere condivisi tra più postazioni di una rete locale.",
    "Il programma può essere eseguito da una chiavetta USB: copiare la cartella del programma su un'unità "
    "rimovibile è anche il modo più rapido per fare una copia di sicurezza di tutti gli archivi.",
    "Tavolenza è stato pensato per essere semplice: bastano pochi minuti per prenderne confidenza e "
    "cominciare a lavorare.",
};

// Appends each string of a fixed array as one paragraph. N is deduced from the array itself, so
// adding a paragraph needs no count to be changed.
template <std::size_t N>
void append(QStringList &paragraphs, const char *const (&texts)[N])
{
    // The literals hold accented letters such as è as UTF-8, so they are decoded with fromUtf8
    // rather than read as Latin-1.
    for (const char *text : texts)
        paragraphs.append(QString::fromUtf8(text));
}

} // namespace

namespace LauncherGuide {

// Used as the chapter title in the launcher and, through allGuideChapters, as the first chapter of
// the printed guide.
QString title()
{
    return QStringLiteral("Uno sguardo a Tavolenza.");
}

QString text()
{
    QStringList paragraphs{QString::fromUtf8(kOpening)};
    append(paragraphs, kCustomers);
    // The recipe section is the recipe guide's own text, split into its paragraphs and appended
    // one by one, so it changes whenever that guide does.
    paragraphs.append(GuideText::paragraphs(recipeGuideText()));
    append(paragraphs, kMenus);
    append(paragraphs, kQuotes);
    append(paragraphs, kClosing);
    // The list is rebuilt on every call with nothing cached, so an edit to any array or to the
    // recipe guide shows up here with no other change.
    return GuideText::join(paragraphs);
}

} // namespace LauncherGuide
