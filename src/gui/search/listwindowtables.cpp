#include "gui/search/listwindowtables.h"

#include "core/customers/customerrecord.h"
#include "core/menus/menurecord.h"
#include "core/quotes/quoterecord.h"
#include "core/recipes/reciperecord.h"
#include "core/search/rowformats.h"

namespace {

FilterEntry filter(const char *field, const char *label)
{
    return {QString::fromLatin1(field), QString::fromUtf8(label)};
}

// The value of one field, or of several joined by literal texts, as a pick writes it.
FieldWrite write(const char *control, std::initializer_list<RowPiece> pieces)
{
    return {QString::fromLatin1(control), {QList<RowPiece>(pieces)}};
}

FieldWrite write(const char *control, const char *field)
{
    return write(control, {RowPiece::value(field)});
}

CallerTag wholeRecord(const char *tag)
{
    return {QString::fromLatin1(tag), 0, true, {}, {}};
}

const QString kSummaryCount = QStringLiteral("Il presente riepilogo contiene %1 schede.");
const QString kListCount = QStringLiteral("Il presente elenco contiene %1 schede.");

const QList<FilterEntry> &recipeFilters()
{
    static const QList<FilterEntry> filters = {
        filter("Nome", "Nome pietanza:"),
        filter("Portata", "Portata:"),
        filter("Nazionalita", "Nazionalità:"),
        filter("Difficolta", "Difficoltà:"),
        filter("Vino", "Vino o bevanda abbinata:"),
        filter("Ingredienti", "Ingredienti:"),
        filter("Descrizione", "Descrizione per menu:"),
        filter("Fonte", "Fonte ricetta:"),
        filter("Servizio", "Servizio in tavola:"),
        filter("Note", "Note:"),
    };
    return filters;
}

} // namespace

namespace ListWindowTables {

const SearchWindowEntry &recipeSearch()
{
    static const SearchWindowEntry entry = {
        QStringLiteral("TfrmTrovaRicette"),
        QStringLiteral(" Trova ricette in archivio"),
        recipeLayout,
        recipeFilters(),
        RowFormats::recipes,
        kSummaryCount,
        QStringLiteral("Riepilogo ricette in archivio"),
        {
            wholeRecord("ricette"),
            // A dish of the menu workspace, row 01 to 10.
            {QStringLiteral("menu_"),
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
    static const SearchWindowEntry entry = [] {
        SearchWindowEntry picker = recipeSearch();
        picker.name = QStringLiteral("TfrmImportaMagazzino");
        picker.caption = QStringLiteral(" Importa pietanze da archivio ricette");
        // An article row of the quote workspace, row 01 to 30.
        picker.tags = {{QStringLiteral("pre_art_"),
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
    static const SearchWindowEntry entry = {
        QStringLiteral("TfrmTrovaMenu"),
        QStringLiteral(" Trova menu in archivio"),
        menuLayout,
        {
            filter("Titolo", "Titolo menu:"),
            filter("Stagione", "Stagione:"),
            filter("Nome01", "Nome pietanza 1:"),
            filter("Descrizione01", "Descrizione pietanza 1:"),
            filter("Nome02", "Nome pietanza 2:"),
            filter("Descrizione02", "Descrizione pietanza 2:"),
            filter("Nome03", "Nome pietanza 3:"),
            filter("Descrizione03", "Descrizione pietanza 3:"),
            filter("Avvertenze", "Avvertenze:"),
            filter("Allergeni", "Indicazioni su allergeni:"),
        },
        RowFormats::menus,
        kSummaryCount,
        QStringLiteral("Riepilogo menu in archivio"),
        {wholeRecord("menu")},
    };
    return entry;
}

const SearchWindowEntry &customerSearch()
{
    static const SearchWindowEntry entry = {
        QStringLiteral("TfrmTrovaFornitori"),
        QStringLiteral(" Trova clienti abituali in archivio"),
        customerLayout,
        {
            filter("Ditta", "Cognome e nome:"),
            filter("Titolare", "Denominazione Ditta:"),
            filter("PartitaIva", "Partita IVA:"),
            filter("CodFisc", "Codice fiscale:"),
            filter("IndirizzoRes", "Via / Piazza e numero civico:"),
            filter("ComuneRes", "Città:"),
            filter("Articoli", "Segnalazioni del cliente:"),
            filter("Offerte", "Intolleranze alimentari:"),
            filter("Questioni", "Questioni in sospeso:"),
            filter("Note", "Note:"),
        },
        RowFormats::customers,
        kSummaryCount,
        QStringLiteral("Riepilogo clienti abituali"),
        {
            wholeRecord("fornitori"),
            // The customer block of the quote workspace.
            {QStringLiteral("preventivi"),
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
    static const SearchWindowEntry entry = {
        QStringLiteral("TfrmTrovaPreventivi"),
        QStringLiteral(" Trova preventivi in archivio"),
        quoteLayout,
        {
            filter("NumFatt", "Preventivo n."),
            filter("Data", "Data emissione (gg/mm/aaaa):"),
            filter("Cliente", "Cliente:"),
            filter("ViaCliente", "Via e numero civico:"),
            filter("CittaCliente", "Città:"),
            filter("Pagamento", "Pagamento:"),
            filter("IvaCliente", "Partita IVA:"),
            filter("CodFiscCliente", "Codice fiscale:"),
            filter("Riferimenti", "Riferimenti:"),
            filter("Note", "Note:"),
        },
        RowFormats::quotes,
        kListCount,
        QStringLiteral("Riepilogo preventivi emessi"),
        {wholeRecord("preventivi")},
    };
    return entry;
}

const ListWindowEntry &flaggedRecipes()
{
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
