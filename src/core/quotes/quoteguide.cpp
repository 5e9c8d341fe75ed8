/*
 * Supplies the Italian help of the quotes area as plain strings: a title and a body for the quote
 * application, and a title and a body for the chapter on the electronic invoice. Each body is a
 * list of paragraph literals handed to GuideText::join, so the order of the list is the reading
 * order. textWithInvoices puts the two chapters together into the single text of the guide window.
 * Nothing is cached: every call builds its string again.
 */
#include "core/quotes/quoteguide.h"

#include "core/guide/guidetext.h"

#include <QStringList>

namespace QuoteGuide {

// Returned apart from the body: textWithInvoices does not include it, so whoever shows the
// combined text supplies this heading separately.
QString title()
{
    return QStringLiteral("Applicazione Emissione preventivi.");
}

QString text()
{
    // These paragraphs state how the program behaves but are only text, so a change to numbering,
    // rounding, logo size or printed validity needs the matching sentence changed here. The
    // numbering paragraph matches proposedQuoteNumber: with no start set and an empty archive the
    // new quote gets 1, and with a start of 100 and 5 quotes stored it gets 105.
    const QStringList paragraphs = {
        QStringLiteral("Questa applicazione consente di redigere, stampare su carta o in formato PDF e archiviare "
                       "i preventivi per banchetti ed eventi, importando i dati dei clienti dall'archivio anagrafico "
                       "e le pietanze dall'archivio delle ricette, così che il cliente possa conoscere in anticipo "
                       "il costo del menu scelto."),
        QStringLiteral("Per iniziare occorre indicare l'anno solare dei preventivi su cui si desidera lavorare e "
                       "premere il pulsante Apri."),
        QStringLiteral("Il pulsante Nuovo predispone un nuovo preventivo e lo numera contando i preventivi già "
                       "presenti in archivio, partendo da 1 quando l'archivio è vuoto. Con il pulsante Numerazione "
                       "è possibile far partire la numerazione da un numero più alto."),
        QStringLiteral("Per modificare un preventivo già archiviato è sufficiente visualizzarlo, apportare le "
                       "modifiche desiderate e premere il pulsante Salva."),
        QStringLiteral("Oltre ai dati della Ditta emittente, del cliente e delle pietanze, ogni preventivo registra "
                       "il tipo di evento (matrimonio, prima comunione, cresima, anniversario...), la data "
                       "dell'evento, il numero delle persone e dei tavoli prenotati, l'acconto versato e il saldo: "
                       "questi dati si inseriscono con il pulsante Altre informazioni."),
        QStringLiteral("Il logo personalizzato della Ditta, impostato con la voce \"Imposta logo Ditta\" della "
                       "finestra di scelta dell'anno, deve essere un'immagine in formato Jpeg o Bitmap di "
                       "297 x 184 pixel; un'immagine più grande viene ridotta allo spazio disponibile mantenendone "
                       "le proporzioni."),
        QStringLiteral("Il programma calcola il totale e l'IVA all'aliquota indicata. Gli articoli esenti da IVA si "
                       "contrassegnano con l'apposita casella e a ogni articolo può essere applicata una "
                       "percentuale di sconto. Tutti gli importi sono espressi in euro con un massimo di quattro "
                       "decimali, mentre il totale viene arrotondato a due decimali (centesimi)."),
        QStringLiteral("I dati della Ditta emittente vengono salvati automaticamente alla chiusura della schermata "
                       "di lavoro. La freccia verde accanto a ogni riga richiama le pietanze dall'archivio delle "
                       "ricette."),
        QStringLiteral("La casella \"In sospeso\" va spuntata finché il cliente non ha confermato il menu; un "
                       "apposito pulsante visualizza il riepilogo di tutti i preventivi in sospeso."),
        QStringLiteral("La funzione Trova permette di combinare più criteri di ricerca: ad esempio i preventivi "
                       "emessi in un certo giorno, quelli di un cliente o quelli dei clienti residenti in un "
                       "determinato comune."),
        QStringLiteral("Ogni preventivo può essere visualizzato in anteprima, esportato in formato PDF o stampato. "
                       "In calce alla stampa sono indicati una validità di 60 giorni e l'avviso che i dati del "
                       "cliente sono utilizzati esclusivamente per fornire il servizio e non vengono comunicati a "
                       "terzi. Il pulsante Excel esporta l'intero archivio in un foglio di lavoro di Microsoft "
                       "Excel."),
    };
    // Each literal is one paragraph and holds no line break of its own; the breaks between
    // paragraphs come only from GuideText::join.
    return GuideText::join(paragraphs);
}

QString invoiceTitle()
{
    // Sentence case with a full stop, like title(); textWithInvoices upper-cases it to use it as a
    // heading inside the combined text.
    return QStringLiteral("Fattura elettronica.");
}

QString invoiceText()
{
    // Describes the electronic invoice made from the quote on screen: what is recalculated, what
    // is asked, numbering, checks, row mapping, VAT summary and file naming. The sixth paragraph
    // explains the one-cent gap: the invoice computes VAT per rate on the rounded sum of its rows,
    // while the quote's total computes it on unrounded amounts.
    const QStringList paragraphs = {
        QStringLiteral("Dal 2019 la fattura di un banchetto a un cliente italiano si invia come file XML nel "
                       "formato FatturaPA attraverso il Sistema di Interscambio: un PDF non è più una fattura. Il "
                       "pulsante \"Fattura elettronica\" crea questo file dal preventivo sullo schermo, senza "
                       "dover ridigitare nulla."),
        QStringLiteral("Prima di tutto il programma ricalcola gli importi e i totali come fa il pulsante Salva; "
                       "poi chiede soltanto ciò che il preventivo non contiene: il numero e la data della fattura, "
                       "il codice destinatario di sette caratteri del cliente (0000000 se non è noto) oppure il suo "
                       "indirizzo PEC, il regime fiscale della Ditta emittente (RF01, regime ordinario, se non si "
                       "sceglie altro) e la natura delle righe esenti da IVA con il relativo riferimento normativo. "
                       "Regime, natura e riferimento vengono ricordati per la volta successiva, il codice "
                       "destinatario o la PEC per ciascun cliente."),
        QStringLiteral("Le fatture hanno una numerazione propria, distinta da quella dei preventivi, che riparte "
                       "da 1 ogni anno: il programma propone il numero successivo all'ultimo emesso nell'anno e "
                       "la data odierna, e rifiuta un numero già utilizzato, anche quando più postazioni lavorano "
                       "sulla stessa cartella."),
        QStringLiteral("Prima di scrivere il file vengono controllati tutti i dati richiesti dal formato: la "
                       "partita IVA della Ditta emittente, la partita IVA o il codice fiscale del cliente, "
                       "indirizzi con CAP di cinque cifre e provincia di due lettere, la data, almeno un articolo "
                       "con quantità e prezzo, e testi con caratteri e lunghezze ammessi. Se un dato manca o è "
                       "errato, un messaggio lo indica e il cursore si posiziona sul campo da correggere."),
        QStringLiteral("Ogni riga del preventivo diventa una riga della fattura con descrizione (portata e "
                       "descrizione), quantità, prezzo unitario, sconto in percentuale, importo e aliquota IVA; le "
                       "righe esenti riportano aliquota zero e la natura scelta. Una riga esente che contiene la "
                       "parola \"bollo\" è l'imposta di bollo addebitata al cliente: esce con natura N1 e la fattura "
                       "dichiara il bollo virtuale. L'IBAN del preventivo, se presente, diventa il pagamento con "
                       "bonifico."),
        QStringLiteral("Il riepilogo di ciascuna aliquota somma gli importi delle sue righe e calcola l'imposta "
                       "su quella somma arrotondata al centesimo, come verifica il Sistema di Interscambio. Per "
                       "questo il totale della fattura può differire di un centesimo dal totale del preventivo, "
                       "che calcola l'IVA sugli importi non arrotondati."),
        QStringLiteral("Il file si chiama IT seguito dalla partita IVA della Ditta, da un trattino basso e da un "
                       "progressivo di cinque cifre (ad esempio IT01234567890_00001.xml) e viene salvato nella "
                       "cartella Fatture_Elettroniche del programma; al termine il programma propone di aprire la "
                       "cartella. Il file va poi inviato al Sistema di Interscambio con il proprio canale abituale "
                       "(il portale dell'Agenzia delle Entrate o un intermediario)."),
    };
    // Joined the same way as text(), so the invoice chapter has the same paragraph spacing and can
    // follow the quotes help directly.
    return GuideText::join(paragraphs);
}

QString textWithInvoices()
{
    // Three pieces and no title(): the quotes body, the invoice heading and the invoice body,
    // separated by the same join as the paragraphs. toUpper turns "Fattura elettronica." into
    // "FATTURA ELETTRONICA.", and that upper-case line is the only mark of where the second
    // chapter begins.
    return GuideText::join({text(), invoiceTitle().toUpper(), invoiceText()});
}

} // namespace QuoteGuide
