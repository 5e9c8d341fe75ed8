#include "core/export/sheetdescription.h"

#include "core/customers/customerrecord.h"
#include "core/menus/menurecord.h"
#include "core/quotes/quoterecord.h"
#include "core/recipes/reciperecord.h"
#include "core/shell/guidetext.h"

#include <QStringList>

namespace {

// One line of a column table. A null sheet header repeats the grid header.
struct ColumnEntry {
    const char *gridHeader;
    const char *sheetHeader;
    int width;
    const char *field;
    const char *secondField = nullptr;
    CellAlignment alignment = CellAlignment::Left;
    CellType type = CellType::Text;
};

constexpr CellAlignment kRight = CellAlignment::Right;

QString utf8(const char *text)
{
    return QString::fromUtf8(text);
}

int fieldIndex(const RecordLayout &layout, const QString &name)
{
    const int index = layout.indexOf(name);
    Q_ASSERT_X(index >= 0, "sheetDescription", qPrintable(name));
    return index;
}

SheetColumn column(const RecordLayout &layout, const ColumnEntry &entry)
{
    SheetColumn column;
    column.gridHeader = utf8(entry.gridHeader);
    column.sheetHeader = entry.sheetHeader ? utf8(entry.sheetHeader) : column.gridHeader;
    column.width = entry.width;
    column.fields.append(fieldIndex(layout, utf8(entry.field)));
    if (entry.secondField)
        column.fields.append(fieldIndex(layout, utf8(entry.secondField)));
    column.alignment = entry.alignment;
    column.type = entry.type;
    return column;
}

template <typename Entries>
QList<SheetColumn> columns(const RecordLayout &layout, const Entries &entries)
{
    QList<SheetColumn> result;
    for (const ColumnEntry &entry : entries)
        result.append(column(layout, entry));
    return result;
}

} // namespace

QString exportGuideText(const QString &exportedData)
{
    const QStringList paragraphs = {
        QStringLiteral("Il pulsante Esporta archivio consente di esportare %1 in un foglio di lavoro di Microsoft "
                       "Excel, che potrà essere aperto con qualsiasi software in grado di gestire i file in formato "
                       "XLS (ad esempio, con Open Office, Libre Office o Microsoft Office).")
            .arg(exportedData),
        QStringLiteral("Dopo aver aperto la finestra contenente la griglia dei dati, bisogna fare clic sull'icona di "
                       "Excel. Questa operazione crea in tempo reale un file in formato XLS contenente le schede in "
                       "archivio, che potrà essere aperto immediatamente rispondendo affermativamente al messaggio "
                       "di domanda che appare."),
        QStringLiteral("A questo punto è sufficiente salvare il file sul proprio disco fisso assegnandogli un nome "
                       "qualsiasi."),
        QStringLiteral("Il pulsante Excel (.xlsx) crea invece una cartella di lavoro nel formato attuale di Excel, "
                       "nella quale prezzi, importi e date sono numeri e date veri e propri: si possono sommare, "
                       "ordinare e filtrare senza ulteriori conversioni."),
    };
    return GuideText::join(paragraphs);
}

namespace {

// clang-format off
const ColumnEntry kRecipeColumns[] = {
    {"Nome pietanza", nullptr, 300, "Nome"},
    {"Portata", nullptr, 250, "Portata"},
    {"Nazionalità", nullptr, 250, "Nazionalita"},
    {"Difficoltà", nullptr, 250, "Difficolta"},
    {"Vino o bevanda abbinata", nullptr, 250, "Vino"},
    {"Tempo occorrente", nullptr, 200, "Tempo"},
    {"Calorie", nullptr, 200, "Calorie"},
    {"Descrizione per menu", nullptr, 350, "Descrizione"},
    {"Prezzo", "Prezzo porzione", 200, "Prezzo", nullptr, CellAlignment::Left, CellType::Amount},
    {"Fonte ricetta", nullptr, 250, "Fonte"},
    {"Servizio in tavola", nullptr, 350, "Servizio"},
    {"Note", nullptr, 350, "Note"},
    {"Segnalata", nullptr, 150, "Segnalata"},
};

const ColumnEntry kMenuLeadingColumns[] = {
    {"Titolo menu", nullptr, 250, "Titolo"},
    {"Stagione", nullptr, 250, "Stagione"},
    {"Avvertenze", nullptr, 300, "Avvertenze"},
};
const ColumnEntry kMenuTrailingColumns[] = {
    {"Indicazioni su allergeni", nullptr, 300, "Allergeni"},
    {"Note a piè pagina", nullptr, 300, "Note"},
};

// As many dish columns as the menu record has dishes.
constexpr int kMenuDishes = LayoutMath::groupCount(kMenuFields, "Nome");
static_assert(kMenuDishes == LayoutMath::groupCount(kMenuFields, "Prezzo") && kMenuDishes == 10);

const ColumnEntry kCustomerColumns[] = {
    {"Cognome e nome", nullptr, 250, "Ditta"},
    {"Denominazione Ditta", nullptr, 250, "Titolare"},
    {"Recapito preferenziale", nullptr, 250, "Recapito"},
    {"Indirizzo", nullptr, 300, "IndirizzoRes"},
    {"Città", nullptr, 250, "ComuneRes", "ProvRes"},
    {"CAP", nullptr, 150, "CapRes"},
    {"Modalità di pagamento", nullptr, 250, "Pagamento"},
    {"Tel. casa", nullptr, 250, "TelCasa"},
    {"Tel. ufficio", nullptr, 250, "TelUff"},
    {"Tel. cellulare", nullptr, 250, "TelCel"},
    {"PEC", nullptr, 250, "Fax"},
    {"E-mail", nullptr, 250, "Email"},
    {"Codice fiscale", nullptr, 250, "CodFisc"},
    {"Partita IVA", nullptr, 250, "PartitaIva"},
    {"Carta di credito n.", nullptr, 300, "Carta"},
    {"Scadenza", nullptr, 150, "ScadeCarta"},
    {"IBAN", nullptr, 300, "Iban"},
    {"Segnalazioni del cliente", nullptr, 300, "Articoli"},
    {"Intolleranze alimentari", nullptr, 300, "Offerte"},
    {"Preferenze", nullptr, 300, "Ordine"},
    {"Questioni in sospeso", nullptr, 300, "Questioni"},
    {"Note", nullptr, 300, "Note"},
};

const ColumnEntry kQuoteColumns[] = {
    {"Preventivo n.", nullptr, 160, "NumFatt"},
    {"Data emissione", nullptr, 120, "Data", nullptr, CellAlignment::Left, CellType::Date},
    {"Ditta emittente", nullptr, 250, "Ditta"},
    {"Città", nullptr, 250, "CittaDitta"},
    {"Partita IVA", nullptr, 150, "IvaDitta"},
    {"Codice fiscale", nullptr, 150, "CodFiscDitta"},
    {"Cognome e nome o ragione sociale Cliente", "Cognome e nome Cliente", 250, "Cliente"},
    {"Via e numero civico", nullptr, 250, "ViaCliente"},
    {"CAP", nullptr, 70, "CapCliente"},
    {"Città", nullptr, 250, "CittaCliente"},
    {"Prov.", nullptr, 50, "ProvCliente"},
    {"Partita IVA Cliente", nullptr, 150, "IvaCliente"},
    {"Codice fiscale Cliente", nullptr, 150, "CodFiscCliente"},
    {"Riferimenti", nullptr, 250, "Riferimenti"},
    {"Pagamento", nullptr, 250, "Pagamento"},
    {"Banca d'appoggio", nullptr, 250, "Banca"},
    {"IBAN", nullptr, 250, "Iban"},
    {"Totale imponibile", nullptr, 150, "TotImponibile", nullptr, kRight, CellType::Amount},
    {"% IVA", nullptr, 100, "PercIva", nullptr, kRight, CellType::Amount},
    {"Totale imposta", nullptr, 150, "TotImposta", nullptr, kRight, CellType::Amount},
    {"Totale IVA inclusa", nullptr, 150, "TotIva", nullptr, kRight, CellType::Amount},
    {"Totale esente", nullptr, 150, "TotEsente", nullptr, kRight, CellType::Amount},
    {"TOTALE PREVENTIVO", nullptr, 150, "TotFattura", nullptr, kRight, CellType::Amount},
    {"Note", nullptr, 350, "Note"},
    {"In sospeso", nullptr, 100, "Saldata"},
};
// clang-format on

QList<SheetColumn> menuColumns(const RecordLayout &layout)
{
    QList<SheetColumn> result = columns(layout, kMenuLeadingColumns);
    for (int dish = 1; dish <= kMenuDishes; ++dish) {
        const QByteArray name = numberedName(u"Nome", dish).toLatin1();
        const QByteArray price = numberedName(u"Prezzo", dish).toLatin1();
        const QByteArray header = QStringLiteral("Nome pietanza %1").arg(dish).toUtf8();
        result.append(column(layout, {header.constData(), nullptr, 250, name.constData()}));
        result.append(column(
            layout, {"Prezzo", nullptr, 200, price.constData(), nullptr, CellAlignment::Left, CellType::Amount}));
    }
    result.append(columns(layout, kMenuTrailingColumns));
    return result;
}

// What tells the four exports apart besides their columns. The window's caption, the guide's
// title and its first paragraph name the archive in the same words.
struct SheetEntry {
    SheetKind kind;
    const char *windowName;
    const char *archiveWords;   // "ricette": " Esporta archivio ricette in Microsoft Excel"
    const QString *archiveName; // null for the quotes
    const char *fileBaseName;
    const char *worksheetName;
    const char *exportedData; // what the guide says the button exports
    const RecordLayout &(*layout)();
    QList<SheetColumn> (*columns)(const RecordLayout &layout);
};

// clang-format off
const SheetEntry kSheets[] = {
    {SheetKind::Recipes, "TfrmExpRicette", "ricette", &kRecipeArchiveName, "Ricettario", "Archivio Ricette",
     "l'archivio delle ricette", recipeLayout,
     [](const RecordLayout &layout) { return columns(layout, kRecipeColumns); }},
    {SheetKind::Menus, "TfrmExpMenu", "menu", &kMenuArchiveName, "Menu", "Riepilogo Menu",
     "i dati di tutti i menu", menuLayout, menuColumns},
    {SheetKind::Customers, "TfrmExpFornitori", "clienti abituali", &kCustomerArchiveName, "Clienti",
     "Riepilogo Clienti", "i dati anagrafici di tutti i Clienti abituali", customerLayout,
     [](const RecordLayout &layout) { return columns(layout, kCustomerColumns); }},
    {SheetKind::Quotes, "TfrmExpPreventivi", "preventivi", nullptr, "Preventivi", "Riepilogo annuale preventivi",
     "tutti i preventivi emessi in un anno solare", quoteLayout,
     [](const RecordLayout &layout) { return columns(layout, kQuoteColumns); }},
};
// clang-format on

SheetDescription describe(const SheetEntry &entry)
{
    const QString archiveWords = utf8(entry.archiveWords);
    SheetDescription sheet;
    sheet.kind = entry.kind;
    sheet.windowName = utf8(entry.windowName);
    sheet.caption = QStringLiteral(" Esporta archivio %1 in Microsoft Excel").arg(archiveWords);
    sheet.archiveName = entry.archiveName ? *entry.archiveName : QString();
    sheet.fileBaseName = utf8(entry.fileBaseName);
    sheet.worksheetName = utf8(entry.worksheetName);
    sheet.guideTitle = QStringLiteral("Esportazione archivio %1 in Microsoft Excel.").arg(archiveWords);
    sheet.guideText = exportGuideText(utf8(entry.exportedData));
    sheet.layout = &entry.layout();
    sheet.columns = entry.columns(entry.layout());
    return sheet;
}

} // namespace

const SheetDescription &sheetDescription(SheetKind kind)
{
    static const QList<SheetDescription> sheets = [] {
        QList<SheetDescription> described;
        for (const SheetEntry &entry : kSheets) {
            Q_ASSERT(static_cast<int>(entry.kind) == described.size());
            described.append(describe(entry));
        }
        return described;
    }();
    return sheets[static_cast<int>(kind)];
}
