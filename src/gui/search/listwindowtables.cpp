/*
 * Describes each search window, the dish picker and each flagged list as data. Each entry is built
 * once, on the first call, and returned by reference for the rest of the run. Filter labels come
 * from each archive's field meanings, so a label follows the field's caption. Caller tags say, for
 * each window that may open a search, whether a pick loads the whole record or writes chosen
 * fields into named controls. The dish picker is a copy of the recipe search with a new name,
 * caption and tags, so its layout, filters and row format stay those of the recipe search.
 */
#include "gui/search/listwindowtables.h"

#include "core/customers/customermeanings.h"
#include "core/menus/menumeanings.h"
#include "core/quotes/quotemeanings.h"
#include "core/recipes/recipemeanings.h"
#include "core/search/rowformats.h"

namespace {

// A filter on a field, under the field's caption; a field of a numbered family adds its number
// ("Nome pietanza 1:").
template <std::size_t N>
QList<FilterEntry> filters(const FieldMeaning (&meanings)[N], std::initializer_list<const char *> fields)
{
    QList<FilterEntry> entries;
    for (const char *field : fields) {
        const QString name = QString::fromLatin1(field);
        // The raw name is looked up in the archive's meaning table, and the caption is then asked
        // for in its filter form.
        const FieldMeaning &meaning = FieldMeanings::of(meanings, name);
        // The entry keeps the raw field name as the field to match, and the caption only as the
        // label.
        entries.append(
            {name, FieldMeanings::asLabel(FieldMeanings::captionOfField(meaning, name, CaptionUse::Filter))});
    }
    return entries;
}

// The value of one field, or of several joined by literal texts, as a pick writes it.
FieldWrite write(const char *control, std::initializer_list<RowPiece> pieces)
{
    // All the pieces make a single RowColumn. picking.cpp later builds it against the record and
    // trims the result.
    return {QString::fromLatin1(control), {QList<RowPiece>(pieces)}};
}

FieldWrite write(const char *control, const char *field)
{
    // A single field is the one-piece case: write("txtDesc", "Nome") writes the Nome value and
    // nothing else.
    return write(control, {RowPiece::value(field)});
}

CallerTag wholeRecord(Caller::Window window)
{
    // Family 0 is served only when the caller's row is 0. wholeRecord hands the whole record to
    // the workspace, so no writes or number control are needed.
    return {window, 0, true, {}, {}};
}

// The search windows show the summary wording, except the quote search, which uses the list
// wording.
const QString kSummaryCount = QStringLiteral("Il presente riepilogo contiene %1 schede.");
const QString kListCount = QStringLiteral("Il presente elenco contiene %1 schede.");

const QList<FilterEntry> &recipeFilters()
{
    // Built once and shared by recipeSearch, and through it by the dish picker's copy.
    static const QList<FilterEntry> entries = filters(kRecipeMeanings,
                                                      {"Nome", "Portata", "Nazionalita", "Difficolta", "Vino",
                                                       "Ingredienti", "Descrizione", "Fonte", "Servizio", "Note"});
    return entries;
}

} // namespace

namespace ListWindowTables {

const SearchWindowEntry &recipeSearch()
{
    // The values follow SearchWindowEntry's field order. The last true sets numberedHighlights,
    // which every other search leaves false.
    static const SearchWindowEntry entry = {
        QStringLiteral("TfrmTrovaRicette"),
        QStringLiteral(" Trova ricette in archivio"),
        recipeLayout,
        recipeFilters(),
        RowFormats::recipes,
        kSummaryCount,
        QStringLiteral("Riepilogo ricette in archivio"),
        {
            wholeRecord(Caller::Window::Ricette),
            // A dish of the menu workspace, row 01 to 10.
            {Caller::Window::MenuDish,
             10,
             false,
             {write("txtNome", "Nome"), write("txtDescrizione", "Descrizione"), write("txtPrezzo", "Prezzo")},
             // The recipe the dish comes from, for its allergens.
             QStringLiteral("lblRicetta")},
        },
        true,
    };
    return entry;
}

const SearchWindowEntry &dishPicker()
{
    // The lambda runs once, when the static is first initialised, so the copy of the recipe search
    // is made a single time.
    static const SearchWindowEntry entry = [] {
        // This copies the recipe entry, including its filter list; only the three fields set below
        // differ.
        SearchWindowEntry picker = recipeSearch();
        picker.name = QStringLiteral("TfrmImportaMagazzino");
        picker.caption = QStringLiteral(" Importa pietanze da archivio ricette");
        // An article row of the quote workspace, row 01 to 30.
        picker.tags = {{Caller::Window::QuoteArticle,
                        30,
                        false,
                        {write("txtCodice", "Portata"), write("txtDesc", "Nome"), write("txtPrezzo", "Prezzo")},
                        {}}};
        return picker;
    }();
    return entry;
}

const SearchWindowEntry &menuSearch()
{
    // The numbered fields Nome01 to Descrizione03 get their number added to the caption, as
    // filters() does for a numbered family.
    static const SearchWindowEntry entry = {
        QStringLiteral("TfrmTrovaMenu"),
        QStringLiteral(" Trova menu in archivio"),
        menuLayout,
        filters(kMenuMeanings,
                {"Titolo", "Stagione", "Nome01", "Descrizione01", "Nome02", "Descrizione02", "Nome03", "Descrizione03",
                 "Avvertenze", "Allergeni"}),
        RowFormats::menus,
        kSummaryCount,
        QStringLiteral("Riepilogo menu in archivio"),
        {wholeRecord(Caller::Window::Menu)},
    };
    return entry;
}

const SearchWindowEntry &customerSearch()
{
    // In the quote workspace's tag, txtCliente joins Ditta, a space and Titolare. Ditta A with
    // Titolare B gives "A B", and an empty Titolare leaves "A ", which the trim turns into "A".
    static const SearchWindowEntry entry = {
        QStringLiteral("TfrmTrovaFornitori"),
        QStringLiteral(" Trova clienti abituali in archivio"),
        customerLayout,
        filters(kCustomerMeanings,
                {"Ditta", "Titolare", "PartitaIva", "CodFisc", "IndirizzoRes", "ComuneRes", "Articoli", "Offerte",
                 "Questioni", "Note"}),
        RowFormats::customers,
        kSummaryCount,
        QStringLiteral("Riepilogo clienti abituali"),
        {
            wholeRecord(Caller::Window::Fornitori),
            // The customer block of the quote workspace.
            {Caller::Window::Preventivi,
             0,
             false,
             {
                 write("txtCliente", {RowPiece::value("Ditta"), RowPiece::text(" "), RowPiece::value("Titolare")}),
                 write("txtViaCliente", "IndirizzoRes"),
                 write("txtCapCliente", "CapRes"),
                 write("txtCittaCliente", "ComuneRes"),
                 write("txtProvCliente", "ProvRes"),
                 write("txtIvaCliente", "PartitaIva"),
                 write("txtCodFiscCliente", "CodFisc"),
             },
             {}},
        },
    };
    return entry;
}

const SearchWindowEntry &quoteSearch()
{
    // Both the customer search and this one have a tag for the Preventivi window at row 0. They
    // never meet, because each window resolves only its own tag list.
    static const SearchWindowEntry entry = {
        QStringLiteral("TfrmTrovaPreventivi"),
        QStringLiteral(" Trova preventivi in archivio"),
        quoteLayout,
        filters(kQuoteMeanings,
                {"NumFatt", "Data", "Cliente", "ViaCliente", "CittaCliente", "Pagamento", "IvaCliente",
                 "CodFiscCliente", "Riferimenti", "Note"}),
        RowFormats::quotes,
        kListCount,
        QStringLiteral("Riepilogo preventivi emessi"),
        {wholeRecord(Caller::Window::Preventivi)},
    };
    return entry;
}

const ListWindowEntry &flaggedRecipes()
{
    // The values follow ListWindowEntry's order: name, caption, layout, flag field, row format,
    // sorted, print title and icon.
    static const ListWindowEntry entry = {
        QStringLiteral("TfrmRicetteSegnalate"),
        QStringLiteral(" Riepilogo ricette segnalate"),
        recipeLayout,
        QStringLiteral("Segnalata"),
        RowFormats::recipes,
        true,
        QStringLiteral("Riepilogo ricette segnalate"),
        QStringLiteral("segnalate"),
    };
    return entry;
}

const ListWindowEntry &flaggedMenus()
{
    static const ListWindowEntry entry = {
        QStringLiteral("TfrmMenuSegnalati"),
        QStringLiteral(" Riepilogo menu segnalati"),
        menuLayout,
        QStringLiteral("Segnalato"),
        RowFormats::menus,
        true,
        QStringLiteral("Riepilogo menu segnalati"),
        QStringLiteral("segnalate"),
    };
    return entry;
}

const ListWindowEntry &customersToRecontact()
{
    // This list has its own row format, RowFormats::customersToRecontact, rather than the customer
    // search's format.
    static const ListWindowEntry entry = {
        QStringLiteral("TfrmRicontattaFor"),
        QStringLiteral(" Riepilogo clienti da ricontattare"),
        customerLayout,
        QStringLiteral("Ricontatta"),
        RowFormats::customersToRecontact,
        true,
        QStringLiteral("Riepilogo clienti da ricontattare"),
        QStringLiteral("ricontatta"),
    };
    return entry;
}

const ListWindowEntry &pendingQuotes()
{
    // sorted is false here alone, so these records stay in file order; the other three lists are
    // sorted.
    static const ListWindowEntry entry = {
        QStringLiteral("TfrmSospesi"),
        QStringLiteral(" Riepilogo preventivi in sospeso"),
        quoteLayout,
        QStringLiteral("Saldata"),
        RowFormats::quotes,
        false,
        QStringLiteral("Riepilogo preventivi in sospeso"),
        QStringLiteral("sospesi"),
    };
    return entry;
}

} // namespace ListWindowTables
