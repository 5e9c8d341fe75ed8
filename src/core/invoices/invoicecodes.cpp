/*
 * Holds two fixed tables of electronic-invoice codes, the issuer's tax regimes and the natures of
 * rows without VAT, and answers lookups against them. Each table is a function-local static QList,
 * built on first call and returned by reference for the rest of the run. Every lookup scans a
 * table in order and compares the whole code exactly and case-sensitively, so "rf01" or " RF01" is
 * not found. Codes are compared as Latin-1, while descriptions are decoded from UTF-8 because they
 * hold accented letters.
 */
#include "core/invoices/invoicecodes.h"

#include <algorithm>

namespace InvoiceCodes {

namespace {

// Linear scan. QLatin1String compares the stored char pointer against the QString without building
// a temporary QString for each entry.
bool contains(const QList<Code> &codes, const QString &code)
{
    return std::any_of(codes.cbegin(), codes.cend(),
                       [&code](const Code &entry) { return QLatin1String(entry.code) == code; });
}

} // namespace

// The entries point at string literals, so the returned list and its texts stay valid for the
// whole program. C++ initialises the static once, even on concurrent first calls.
const QList<Code> &taxRegimes()
{
    // clang-format off
    static const QList<Code> regimes = {
        {"RF01", "Regime ordinario"},
        {"RF02", "Regime dei contribuenti minimi (art. 1, c. 96-117, L. 244/2007)"},
        {"RF04", "Agricoltura e attività connesse e pesca (artt. 34 e 34-bis, D.P.R. 633/1972)"},
        {"RF05", "Vendita sali e tabacchi (art. 74, c. 1, D.P.R. 633/1972)"},
        {"RF06", "Commercio dei fiammiferi (art. 74, c. 1, D.P.R. 633/1972)"},
        {"RF07", "Editoria (art. 74, c. 1, D.P.R. 633/1972)"},
        {"RF08", "Gestione di servizi di telefonia pubblica (art. 74, c. 1, D.P.R. 633/1972)"},
        {"RF09", "Rivendita di documenti di trasporto pubblico e di sosta (art. 74, c. 1, D.P.R. 633/1972)"},
        {"RF10", "Intrattenimenti, giochi e altre attività di cui alla tariffa allegata al D.P.R. 640/72 "
                 "(art. 74, c. 6, D.P.R. 633/1972)"},
        {"RF11", "Agenzie di viaggi e turismo (art. 74-ter, D.P.R. 633/1972)"},
        {"RF12", "Agriturismo (art. 5, c. 2, L. 413/1991)"},
        {"RF13", "Vendite a domicilio (art. 25-bis, c. 6, D.P.R. 600/1973)"},
        {"RF14", "Rivendita di beni usati, di oggetti d'arte, d'antiquariato o da collezione (art. 36, "
                 "D.L. 41/1995)"},
        {"RF15", "Agenzie di vendite all'asta di oggetti d'arte, antiquariato o da collezione (art. 40-bis, "
                 "D.L. 41/1995)"},
        {"RF16", "IVA per cassa P.A. (art. 6, c. 5, D.P.R. 633/1972)"},
        {"RF17", "IVA per cassa (art. 32-bis, D.L. 83/2012)"},
        {"RF18", "Altro"},
        {"RF19", "Regime forfettario"},
    };
    // clang-format on
    return regimes;
}

// Only the subdivided codes are listed for N2, N3 and N6, so a bare "N3" fails isExemptNature and
// natureDescription.
const QList<Code> &exemptNatures()
{
    // clang-format off
    static const QList<Code> natures = {
        {"N1", "Escluse ex art. 15 del D.P.R. 633/1972"},
        {"N2.1", "Non soggette ad IVA ai sensi degli artt. da 7 a 7-septies del D.P.R. 633/1972"},
        {"N2.2", "Non soggette - altri casi"},
        {"N3.1", "Non imponibili - esportazioni"},
        {"N3.2", "Non imponibili - cessioni intracomunitarie"},
        {"N3.3", "Non imponibili - cessioni verso San Marino"},
        {"N3.4", "Non imponibili - operazioni assimilate alle cessioni all'esportazione"},
        {"N3.5", "Non imponibili - a seguito di dichiarazioni d'intento"},
        {"N3.6", "Non imponibili - altre operazioni che non concorrono alla formazione del plafond"},
        {"N4", "Esenti (art. 10 del D.P.R. 633/1972)"},
        {"N5", "Regime del margine / IVA non esposta in fattura"},
        {"N6.1", "Inversione contabile - cessione di rottami e altri materiali di recupero"},
        {"N6.2", "Inversione contabile - cessione di oro e argento"},
        {"N6.3", "Inversione contabile - subappalto nel settore edile"},
        {"N6.4", "Inversione contabile - cessione di fabbricati"},
        {"N6.5", "Inversione contabile - cessione di telefoni cellulari"},
        {"N6.6", "Inversione contabile - cessione di prodotti elettronici"},
        {"N6.7", "Inversione contabile - prestazioni comparto edile e settori connessi"},
        {"N6.8", "Inversione contabile - operazioni settore energetico"},
        {"N6.9", "Inversione contabile - altri casi"},
        {"N7", "IVA assolta in altro stato UE"},
    };
    // clang-format on
    return natures;
}

// Used to check a regime read back from settings, so a stored value missing from the table can be
// replaced by the default.
bool isTaxRegime(const QString &code)
{
    return contains(taxRegimes(), code);
}

bool isExemptNature(const QString &code)
{
    return contains(exemptNatures(), code);
}

// Walks the same table as isExemptNature but returns the first matching entry's text instead of a
// flag.
QString natureDescription(const QString &code)
{
    for (const Code &entry : exemptNatures()) {
        // The code is compared as Latin-1, but the description is decoded as UTF-8 so that letters
        // such as "à" come out correctly.
        if (QLatin1String(entry.code) == code)
            return QString::fromUtf8(entry.description);
    }
    // No match gives an empty QString, for example for "N2" or "n4". Callers cannot tell this
    // apart from an entry with an empty description.
    return {};
}

} // namespace InvoiceCodes
