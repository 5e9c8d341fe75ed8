#include "core/search/rowformats.h"

#include "core/customers/customermeanings.h"
#include "core/menus/menumeanings.h"
#include "core/quotes/quotemeanings.h"
#include "core/recipes/recipemeanings.h"

namespace {

RowColumn text(const char *utf8)
{
    return {{RowPiece::text(utf8)}};
}

// A field's column, named in the list's header line by `caption`.
RowColumn value(const char *field, const char *caption, int width = 0)
{
    return {{RowPiece::value(field)}, width, QString::fromUtf8(caption)};
}

// The row's word for a field, between the texts that set it off: "  Portata: ".
RowColumn word(const FieldMeaning &meaning, const char *before, const char *after)
{
    return {{{QString::fromUtf8(before) + FieldMeanings::captionOf(meaning, CaptionUse::Row) + QString::fromUtf8(after),
              {}}}};
}

RowFormat customerRow(const char *lastField, const char *lastCaption)
{
    return {value("Ditta", "Cognome e nome", 30),
            text("  "),
            value("Titolare", "Denominazione Ditta", 30),
            word(customerMeaning(u"Recapito"), "  ", " "),
            value("Recapito", "Telefono", 20),
            text("  "),
            value(lastField, lastCaption)};
}

} // namespace

namespace RowFormats {

const RowFormat &recipes()
{
    static const RowFormat row = {
        value("Nome", "Nome pietanza", 40),      word(recipeMeaning(u"Portata"), "  ", ": "),
        value("Portata", "Portata", 24),         word(recipeMeaning(u"Nazionalita"), "  ", ": "),
        value("Nazionalita", "Nazionalità", 24), word(recipeMeaning(u"Calorie"), "  ", ": "),
        value("Calorie", "Calorie", 10),         word(recipeMeaning(u"Prezzo"), " ", ": € "),
        value("Prezzo", "Prezzo porzione"),
    };
    return row;
}

const RowFormat &menus()
{
    static const RowFormat row = {
        value("Titolo", "Titolo menu", 40), word(menuMeaning(u"Stagione"), "  ", ": "),
        value("Stagione", "Stagione", 30),  word(menuMeaning(u"Avvertenze"), " ", ": "),
        value("Avvertenze", "Avvertenze"),
    };
    return row;
}

const RowFormat &customers()
{
    static const RowFormat row = customerRow("Note", "Note");
    return row;
}

const RowFormat &customersToRecontact()
{
    static const RowFormat row = customerRow("Questioni", "Questioni in sospeso");
    return row;
}

const RowFormat &quotes()
{
    // Number and date share one column of 25 characters.
    static const RowFormat row = {
        word(quoteMeaning(u"NumFatt"), "", " "),
        {{RowPiece::value("NumFatt"), RowPiece::text(" del "), RowPiece::value("Data")},
         25,
         QStringLiteral("Numero e data")},
        text("  "),
        value("Cliente", "Cliente", 35),
        word(quoteMeaning(u"IvaCliente"), "  ", " "),
        value("IvaCliente", "Partita IVA", 11),
        word(quoteMeaning(u"Riferimenti"), "  ", " "),
        value("Riferimenti", "Riferimenti", 35),
        word(quoteMeaning(u"TotFattura"), "  ", " € "),
        value("TotFattura", "Totale preventivo"),
    };
    return row;
}

} // namespace RowFormats
