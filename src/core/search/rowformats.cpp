/*
 * Describes, once per archive, the columns of the one-line rows that lists show. Each row is a
 * RowFormat built from three kinds of column made by the helpers below: fixed text, a field's
 * value with an optional width and a header caption, and a field's row caption set off by the
 * texts around it. Each accessor builds its row in a function-local static on its first call, so
 * the returned reference stays valid for the rest of the program. The two customer rows differ
 * only in their last field.
 */
#include "core/search/rowformats.h"

#include "core/customers/customermeanings.h"
#include "core/menus/menumeanings.h"
#include "core/quotes/quotemeanings.h"
#include "core/recipes/recipemeanings.h"

namespace {

// A fixed-text column, with no width and no header caption.
RowColumn text(const char *utf8)
{
    return {{RowPiece::text(utf8)}};
}

// A field's column, named in the list's header line as the field's meaning says.
RowColumn value(const FieldMeaning &meaning, int width = 0)
{
    // Width 0, the default, is used below only for the last column of each row.
    return {{RowPiece::value(meaning.field)}, width, FieldMeanings::captionOf(meaning, CaptionUse::Column)};
}

// The row's word for a field, between the texts that set it off: "  Portata: ".
RowColumn word(const FieldMeaning &meaning, const char *before, const char *after)
{
    // The before and after texts and the row caption are joined into a single text, so the word is
    // one piece and shows as one run of characters.
    return {{{QString::fromUtf8(before) + FieldMeanings::captionOf(meaning, CaptionUse::Row) + QString::fromUtf8(after),
              {}}}};
}

// lastField names the customer field shown in the unsized final column: customers() passes "Note"
// and customersToRecontact() passes "Questioni".
RowFormat customerRow(const char *lastField)
{
    return {value(customerMeaning(u"Ditta"), 30),    text("  "),
            value(customerMeaning(u"Titolare"), 30), word(customerMeaning(u"Recapito"), "  ", " "),
            value(customerMeaning(u"Recapito"), 20), text("  "),
            value(customerMeaning(lastField))};
}

} // namespace

namespace RowFormats {

const RowFormat &recipes()
{
    static const RowFormat row = {
        value(recipeMeaning(u"Nome"), 40),        word(recipeMeaning(u"Portata"), "  ", ": "),
        value(recipeMeaning(u"Portata"), 24),     word(recipeMeaning(u"Nazionalita"), "  ", ": "),
        value(recipeMeaning(u"Nazionalita"), 24), word(recipeMeaning(u"Calorie"), "  ", ": "),
        value(recipeMeaning(u"Calorie"), 10),     word(recipeMeaning(u"Prezzo"), " ", ": € "),
        value(recipeMeaning(u"Prezzo")),
    };
    return row;
}

const RowFormat &menus()
{
    static const RowFormat row = {
        value(menuMeaning(u"Titolo"), 40),   word(menuMeaning(u"Stagione"), "  ", ": "),
        value(menuMeaning(u"Stagione"), 30), word(menuMeaning(u"Avvertenze"), " ", ": "),
        value(menuMeaning(u"Avvertenze")),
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
        {{RowPiece::value("NumFatt"), RowPiece::text(" del "), RowPiece::value("Data")},
         25,
         FieldMeanings::captionOf(quoteMeaning(u"NumFatt"), CaptionUse::Column)},
        text("  "),
        value(quoteMeaning(u"Cliente"), 35),
        word(quoteMeaning(u"IvaCliente"), "  ", " "),
        value(quoteMeaning(u"IvaCliente"), 11),
        word(quoteMeaning(u"Riferimenti"), "  ", " "),
        value(quoteMeaning(u"Riferimenti"), 35),
        word(quoteMeaning(u"TotFattura"), "  ", " € "),
        value(quoteMeaning(u"TotFattura")),
    };
    return row;
}

} // namespace RowFormats
