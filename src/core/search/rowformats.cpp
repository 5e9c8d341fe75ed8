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

RowColumn value(const char *field, int width = 0)
{
    return {{RowPiece::value(field)}, width};
}

// The row's word for a field, between the texts that set it off: "  Portata: ".
RowColumn word(const FieldMeaning &meaning, const char *before, const char *after)
{
    return {{{QString::fromUtf8(before) + FieldMeanings::captionOf(meaning, CaptionUse::Row) + QString::fromUtf8(after),
              {}}}};
}

RowFormat customerRow(const char *lastField)
{
    return {value("Ditta", 30),    text("  "), value("Titolare", 30), word(customerMeaning(u"Recapito"), "  ", " "),
            value("Recapito", 20), text("  "), value(lastField)};
}

} // namespace

namespace RowFormats {

const RowFormat &recipes()
{
    static const RowFormat row = {
        value("Nome", 40),        word(recipeMeaning(u"Portata"), "  ", ": "),
        value("Portata", 24),     word(recipeMeaning(u"Nazionalita"), "  ", ": "),
        value("Nazionalita", 24), word(recipeMeaning(u"Calorie"), "  ", ": "),
        value("Calorie", 10),     word(recipeMeaning(u"Prezzo"), " ", ": € "),
        value("Prezzo"),
    };
    return row;
}

const RowFormat &menus()
{
    static const RowFormat row = {
        value("Titolo", 40),   word(menuMeaning(u"Stagione"), "  ", ": "),
        value("Stagione", 30), word(menuMeaning(u"Avvertenze"), " ", ": "),
        value("Avvertenze"),
    };
    return row;
}

const RowFormat &customers()
{
    static const RowFormat row = customerRow("Note");
    return row;
}

const RowFormat &customersToRecontact()
{
    static const RowFormat row = customerRow("Questioni");
    return row;
}

const RowFormat &quotes()
{
    // Number and date share one column of 25 characters.
    static const RowFormat row = {
        word(quoteMeaning(u"NumFatt"), "", " "),
        {{RowPiece::value("NumFatt"), RowPiece::text(" del "), RowPiece::value("Data")}, 25},
        text("  "),
        value("Cliente", 35),
        word(quoteMeaning(u"IvaCliente"), "  ", " "),
        value("IvaCliente", 11),
        word(quoteMeaning(u"Riferimenti"), "  ", " "),
        value("Riferimenti", 35),
        word(quoteMeaning(u"TotFattura"), "  ", " € "),
        value("TotFattura"),
    };
    return row;
}

} // namespace RowFormats
