#include "core/quotes/quoteguide.h"

#include "core/shell/guidetext.h"

#include <QStringList>

namespace QuoteGuide {

QString title()
{
    return QStringLiteral("Applicazione Emissione preventivi.");
}

QString text()
{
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
    return GuideText::join(paragraphs);
}

} // namespace QuoteGuide
