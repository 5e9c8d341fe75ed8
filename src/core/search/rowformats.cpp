#include "core/search/rowformats.h"

namespace {

RowColumn text(const char *utf8)
{
    return {{RowPiece::text(utf8)}};
}

RowColumn value(const char *field, int width = 0)
{
    return {{RowPiece::value(field)}, width};
}

RowFormat customerRow(const char *lastField)
{
    return {value("Ditta", 30),    text("  "), value("Titolare", 30), text("  Tel. "),
            value("Recapito", 20), text("  "), value(lastField)};
}

} // namespace

namespace RowFormats {

const RowFormat &recipes()
{
    static const RowFormat row = {
        value("Nome", 40), text("  Portata: "),  value("Portata", 24), text("  Nazione: "), value("Nazionalita", 24),
        text("  kcal: "),  value("Calorie", 10), text(" Prezzo: € "),  value("Prezzo"),
    };
    return row;
}

const RowFormat &menus()
{
    static const RowFormat row = {
        value("Titolo", 40), text("  Stagione: "), value("Stagione", 30), text(" Avvertenze: "), value("Avvertenze"),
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
        text("Prev. n. "), {{RowPiece::value("NumFatt"), RowPiece::text(" del "), RowPiece::value("Data")}, 25},
        text("  "),        value("Cliente", 35),
        text("  P.I. "),   value("IvaCliente", 11),
        text("  Rif. "),   value("Riferimenti", 35),
        text("  Tot. € "), value("TotFattura"),
    };
    return row;
}

} // namespace RowFormats
