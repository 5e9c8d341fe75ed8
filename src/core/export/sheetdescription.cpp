/*
 * Builds, once per run, the fixed description of each of the four archive exports: window caption,
 * guide, file and worksheet names, record layout and columns. Column tables of ColumnEntry give
 * width, field name or names, alignment and cell type. column() turns each entry into a
 * SheetColumn by taking the field's captions from the archive's meaning table and its index from
 * the layout. The menu columns are built in code because its dishes are numbered fields. kSheets
 * holds one SheetEntry per SheetKind in enum order, and sheetDescription() describes them all on
 * its first call and hands out references into a static list.
 */
#include "core/export/sheetdescription.h"

#include "core/customers/customermeanings.h"
#include "core/menus/menumeanings.h"
#include "core/quotes/quotemeanings.h"
#include "core/recipes/recipemeanings.h"
#include "core/guide/guidetext.h"

#include <QStringList>

namespace {

// One line of a column table; its headers are the captions of its (first) field.
struct ColumnEntry {
    int width;
    const char *field;
    // The defaults let a table line give only width and field, which makes a one-field,
    // left-aligned text column.
    const char *secondField = nullptr;
    CellAlignment alignment = CellAlignment::Left;
    CellType type = CellType::Text;
};

constexpr CellAlignment kRight = CellAlignment::Right;

QString utf8(const char *text)
{
    return QString::fromUtf8(text);
}

// Looks a field up by name in the record layout; a name the layout lacks stops a debug build, with
// the name in the message.
int fieldIndex(const RecordLayout &layout, const QString &name)
{
    const int index = layout.indexOf(name);
    Q_ASSERT_X(index >= 0, "sheetDescription", qPrintable(name));
    return index;
}

// Headers come from the field's meaning, separately for the grid and for the sheet. A second field
// adds its index to the same column, so the row reader joins both values into one cell.
template <std::size_t N>
SheetColumn column(const RecordLayout &layout, const FieldMeaning (&meanings)[N], const ColumnEntry &entry)
{
    const QString field = utf8(entry.field);
    const FieldMeaning &meaning = FieldMeanings::of(meanings, field);
    SheetColumn column;
    column.gridHeader = FieldMeanings::captionOfField(meaning, field, CaptionUse::Grid);
    column.sheetHeader = FieldMeanings::captionOfField(meaning, field, CaptionUse::Sheet);
    column.width = entry.width;
    column.fields.append(fieldIndex(layout, field));
    if (entry.secondField)
        column.fields.append(fieldIndex(layout, utf8(entry.secondField)));
    column.alignment = entry.alignment;
    column.type = entry.type;
    return column;
}

// Columns come out in table order; any range of ColumnEntry will do, so a fixed array is passed as
// it stands.
template <std::size_t N, typename Entries>
QList<SheetColumn> columns(const RecordLayout &layout, const FieldMeaning (&meanings)[N], const Entries &entries)
{
    QList<SheetColumn> result;
    for (const ColumnEntry &entry : entries)
        result.append(column(layout, meanings, entry));
    return result;
}

} // namespace

// The first paragraph takes `exportedData` in place of %1; all the paragraphs are joined with the
// guide's paragraph break.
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
    {300, "Nome"},
    {250, "Portata"},
    {250, "Nazionalita"},
    {250, "Difficolta"},
    {250, "Vino"},
    {200, "Tempo"},
    {200, "Calorie"},
    {350, "Descrizione"},
    {200, "Prezzo", nullptr, CellAlignment::Left, CellType::Amount},
    {250, "Fonte"},
    {350, "Servizio"},
    {350, "Note"},
    {150, "Segnalata"},
};

// The menu sheet is these leading columns, then a name and a price column for each dish, then the
// trailing ones, as assembled by menuColumns().
const ColumnEntry kMenuLeadingColumns[] = {
    {250, "Titolo"},
    {250, "Stagione"},
    {300, "Avvertenze"},
};
const ColumnEntry kMenuTrailingColumns[] = {
    {300, "Allergeni"},
    {300, "Note"},
};

// As many dish columns as the menu record has dishes.
constexpr int kMenuDishes = LayoutMath::groupCount(kMenuFields, "Nome");
// Names and prices come in equal numbers, ten of each, so dish n's name and price pair up; a menu
// layout with other counts fails the build here.
static_assert(kMenuDishes == LayoutMath::groupCount(kMenuFields, "Prezzo") && kMenuDishes == 10);

// ComuneRes and ProvRes share one column, shown as the town, a blank and the province.
const ColumnEntry kCustomerColumns[] = {
    {250, "Ditta"},
    {250, "Titolare"},
    {250, "Recapito"},
    {300, "IndirizzoRes"},
    {250, "ComuneRes", "ProvRes"},
    {150, "CapRes"},
    {250, "Pagamento"},
    {250, "TelCasa"},
    {250, "TelUff"},
    {250, "TelCel"},
    {250, "Fax"},
    {250, "Email"},
    {250, "CodFisc"},
    {250, "PartitaIva"},
    {300, "Carta"},
    {150, "ScadeCarta"},
    {300, "Iban"},
    {300, "Articoli"},
    {300, "Offerte"},
    {300, "Ordine"},
    {300, "Questioni"},
    {300, "Note"},
};

// The totals and the VAT rate are right-aligned amounts, and the date becomes a real date cell
// when it parses.
const ColumnEntry kQuoteColumns[] = {
    {160, "NumFatt"},
    {120, "Data", nullptr, CellAlignment::Left, CellType::Date},
    {250, "Ditta"},
    {250, "CittaDitta"},
    {150, "IvaDitta"},
    {150, "CodFiscDitta"},
    {250, "Cliente"},
    {250, "ViaCliente"},
    {70, "CapCliente"},
    {250, "CittaCliente"},
    {50, "ProvCliente"},
    {150, "IvaCliente"},
    {150, "CodFiscCliente"},
    {250, "Riferimenti"},
    {250, "Pagamento"},
    {250, "Banca"},
    {250, "Iban"},
    {150, "TotImponibile", nullptr, kRight, CellType::Amount},
    {100, "PercIva", nullptr, kRight, CellType::Amount},
    {150, "TotImposta", nullptr, kRight, CellType::Amount},
    {150, "TotIva", nullptr, kRight, CellType::Amount},
    {150, "TotEsente", nullptr, kRight, CellType::Amount},
    {150, "TotFattura", nullptr, kRight, CellType::Amount},
    {350, "Note"},
    {100, "Saldata"},
};
// clang-format on

QList<SheetColumn> menuColumns(const RecordLayout &layout)
{
    QList<SheetColumn> result = columns(layout, kMenuMeanings, kMenuLeadingColumns);
    // Taken once from the unnumbered "Prezzo" meaning, to head every price column.
    const QString priceHeader = FieldMeanings::captionOf(menuMeaning(u"Prezzo"), CaptionUse::Grid);
    for (int dish = 1; dish <= kMenuDishes; ++dish) {
        // These byte arrays stay alive while column() reads them; ColumnEntry only holds their
        // pointers, and column() copies the names into a QString at once.
        const QByteArray name = numberedName(u"Nome", dish).toLatin1();
        const QByteArray price = numberedName(u"Prezzo", dish).toLatin1();
        result.append(column(layout, kMenuMeanings, {250, name.constData()}));
        // The dish's name column carries its number; every price column is headed alike.
        SheetColumn priceColumn =
            column(layout, kMenuMeanings, {200, price.constData(), nullptr, CellAlignment::Left, CellType::Amount});
        // Both headings are replaced, so the grid and the sheet show the same plain price heading
        // for every dish.
        priceColumn.gridHeader = priceHeader;
        priceColumn.sheetHeader = priceHeader;
        result.append(priceColumn);
    }
    // The trailing columns go after the tenth dish's price column.
    result.append(columns(layout, kMenuMeanings, kMenuTrailingColumns));
    return result;
}

// What tells the four exports apart besides their columns. The window's caption, the guide's
// title and its first paragraph name the archive in the same words.
struct SheetEntry {
    SheetKind kind;
    const char *archiveWords;   // "ricette": " Esporta archivio ricette in Microsoft Excel"
    // Turned into an empty archiveName by describe().
    const QString *archiveName; // null for the quotes
    const char *fileBaseName;
    const char *worksheetName;
    const char *exportedData; // what the guide says the button exports
    // describe() keeps a pointer to what this returns, so it must return a layout that outlives
    // the static description list.
    const RecordLayout &(*layout)();
    // The recipes, customers and quotes pass lambdas over their column tables; the menus pass
    // menuColumns().
    QList<SheetColumn> (*columns)(const RecordLayout &layout);
};

// clang-format off
const SheetEntry kSheets[] = {
    {SheetKind::Recipes, "ricette", &kRecipeArchiveName, "Ricettario", "Archivio Ricette",
     "l'archivio delle ricette", recipeLayout,
     [](const RecordLayout &layout) { return columns(layout, kRecipeMeanings, kRecipeColumns); }},
    {SheetKind::Menus, "menu", &kMenuArchiveName, "Menu", "Riepilogo Menu",
     "i dati di tutti i menu", menuLayout, menuColumns},
    {SheetKind::Customers, "clienti abituali", &kCustomerArchiveName, "Clienti",
     "Riepilogo Clienti", "i dati anagrafici di tutti i Clienti abituali", customerLayout,
     [](const RecordLayout &layout) { return columns(layout, kCustomerMeanings, kCustomerColumns); }},
    {SheetKind::Quotes, "preventivi", nullptr, "Preventivi", "Riepilogo annuale preventivi",
     "tutti i preventivi emessi in un anno solare", quoteLayout,
     [](const RecordLayout &layout) { return columns(layout, kQuoteMeanings, kQuoteColumns); }},
};
// clang-format on

SheetDescription describe(const SheetEntry &entry)
{
    const QString archiveWords = utf8(entry.archiveWords);
    SheetDescription sheet;
    sheet.kind = entry.kind;
    // For "ricette" the caption is " Esporta archivio ricette in Microsoft Excel", leading blank
    // included, and the guide title is "Esportazione archivio ricette in Microsoft Excel.".
    sheet.caption = QStringLiteral(" Esporta archivio %1 in Microsoft Excel").arg(archiveWords);
    sheet.archiveName = entry.archiveName ? *entry.archiveName : QString();
    sheet.fileBaseName = utf8(entry.fileBaseName);
    sheet.worksheetName = utf8(entry.worksheetName);
    sheet.guideTitle = QStringLiteral("Esportazione archivio %1 in Microsoft Excel.").arg(archiveWords);
    sheet.guideText = exportGuideText(utf8(entry.exportedData));
    // The layout function is called twice, once for the stored pointer and once for building the
    // columns.
    sheet.layout = &entry.layout();
    sheet.columns = entry.columns(entry.layout());
    return sheet;
}

} // namespace

const SheetDescription &sheetDescription(SheetKind kind)
{
    // Built on the first call and kept for the whole run, so every returned reference stays valid.
    static const QList<SheetDescription> sheets = [] {
        QList<SheetDescription> described;
        for (const SheetEntry &entry : kSheets) {
            // Checks that kSheets lists the kinds in enum order, so a kind cast to int, from
            // Recipes as 0 to Quotes as 3, indexes its own description.
            Q_ASSERT(static_cast<int>(entry.kind) == described.size());
            described.append(describe(entry));
        }
        return described;
    }();
    return sheets[static_cast<int>(kind)];
}
