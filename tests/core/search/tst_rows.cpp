// The list rows of each archive, checked against rows written out by hand, and the row order.

#include "core/customers/customerrecord.h"
#include "core/menus/menurecord.h"
#include "core/quotes/quoterecord.h"
#include "core/recipes/reciperecord.h"
#include "core/search/rowformats.h"
#include "core/search/searchtext.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>

#include <cstring>
#include <ostream>
#include <utility>
#include <vector>

namespace {

using Values = std::vector<std::pair<const char *, QString>>;

// A record with the given field values; raw fills a field's bytes as they stand, so that damaged
// fields (no terminator, a length byte beyond the capacity) can be made.
Record recordWith(const RecordLayout &layout, const Values &values, const Values &raw = {})
{
    // The values are set first and the raw bytes are written over them afterwards, so one case can
    // mix well-formed and damaged fields. The record is then rebuilt from the edited bytes, so the
    // row builder sees them as it would a record read from a file.
    Record record(layout);
    for (const auto &[field, value] : values)
        record.setText(QString::fromLatin1(field), value);
    QByteArray bytes = record.bytes();
    // Each raw text is copied byte for byte, as Latin-1, from the field's offset on, with no
    // length byte or terminator added; it must end within the record's bytes.
    for (const auto &[field, value] : raw) {
        const Field &where = layout.field(QString::fromLatin1(field));
        const QByteArray latin = value.toLatin1();
        std::memcpy(bytes.data() + where.offset, latin.constData(), latin.size());
    }
    return Record(layout, bytes);
}

// Pads with blanks up to width and, because the truncate flag is set, also cuts longer text:
// padded("Caffè", 40) is 5 letters and 35 blanks, and a 41-character text keeps its first 40.
QString padded(const QString &text, int width)
{
    return text.leftJustified(width, QLatin1Char(' '), true);
}

// One hand-written expectation: the record is built from values and raw through the layout, then
// formatted with format, and the result must equal row.
struct RowCase {
    const char *what;
    const RecordLayout &(*layout)();
    const RowFormat &(*format)();
    Values values;
    Values raw;
    QString row;
};

// gtest calls this to name a parameter in failure output, so a failing case shows its description
// instead of the struct's bytes.
void PrintTo(const RowCase &c, std::ostream *os)
{
    *os << c.what;
}

// The name case below shows this cut to 40; the fixed-width test doubles it to 82 characters.
const QString kFortyOne = QStringLiteral("Tagliatelle al ragù della nonna Carolina!"); // 41 characters

// clang-format off
const RowCase kRowCases[] = {
    {"recipe", recipeLayout, RowFormats::recipes,
     {{"Nome", QStringLiteral("Risotto alla milanese")}, {"Portata", QStringLiteral("Primo piatto")},
      {"Nazionalita", QStringLiteral("Italia")}, {"Calorie", QStringLiteral("450")}, {"Prezzo", QStringLiteral("12,50")}},
     {},
     QStringLiteral("Risotto alla milanese                     Portata: Primo piatto              Nazione: Italia"
                    "                    kcal: 450        Prezzo: € 12,50")},
    {"recipe name of 41 characters shows its first 40", recipeLayout, RowFormats::recipes,
     {{"Nome", kFortyOne}},
     {},
     QStringLiteral("Tagliatelle al ragù della nonna Carolina  Portata: ") + padded({}, 24)
         + QStringLiteral("  Nazione: ") + padded({}, 24) + QStringLiteral("  kcal: ") + padded({}, 10)
         + QStringLiteral(" Prezzo: € ")},
    {"blanks around every value are dropped before padding; the last value is not padded", recipeLayout,
     RowFormats::recipes,
     {{"Nome", QStringLiteral("  Caffè  ")}, {"Portata", QStringLiteral("\tCaffè ")}, {"Prezzo", QStringLiteral(" 1,20 ")}},
     {},
     padded(QStringLiteral("Caffè"), 40) + QStringLiteral("  Portata: ") + padded(QStringLiteral("Caffè"), 24)
         + QStringLiteral("  Nazione: ") + padded({}, 24) + QStringLiteral("  kcal: ") + padded({}, 10)
         + QStringLiteral(" Prezzo: € 1,20")},
    {"a recipe name without its terminator is read whole, then cut", recipeLayout, RowFormats::recipes,
     {{"Portata", QStringLiteral("Dessert")}},
     {{"Nome", QString(121, QLatin1Char('x'))}},
     QString(40, QLatin1Char('x')) + QStringLiteral("  Portata: ") + padded(QStringLiteral("Dessert"), 24)
         + QStringLiteral("  Nazione: ") + padded({}, 24) + QStringLiteral("  kcal: ") + padded({}, 10)
         + QStringLiteral(" Prezzo: € ")},
    {"menu with Windows-1252 letters", menuLayout, RowFormats::menus,
     {{"Titolo", QStringLiteral("Menù d'estate")}, {"Stagione", QStringLiteral("Estate – luglio")},
      {"Avvertenze", QStringLiteral("Prezzi in € “IVA inclusa”")}},
     {},
     QStringLiteral("Menù d'estate                             Stagione: Estate – luglio               "
                    " Avvertenze: Prezzi in € “IVA inclusa”")},
    {"menu title whose length byte exceeds the capacity reads 120 characters", menuLayout, RowFormats::menus,
     {},
     {{"Titolo", QString(QChar(200)) + QString(120, QLatin1Char('m'))}},
     QString(40, QLatin1Char('m')) + QStringLiteral("  Stagione: ") + padded({}, 30) + QStringLiteral(" Avvertenze: ")},
    {"customer ends with the notes", customerLayout, RowFormats::customers,
     {{"Ditta", QStringLiteral("Rossi Mario")}, {"Titolare", QStringLiteral("Trattoria da Mario")},
      {"Recapito", QStringLiteral("0321 123456")}, {"Note", QStringLiteral("Cliente dal 2019")},
      {"Questioni", QStringLiteral("Acconto da restituire")}},
     {},
     padded(QStringLiteral("Rossi Mario"), 30) + QStringLiteral("  ") + padded(QStringLiteral("Trattoria da Mario"), 30)
         + QStringLiteral("  Tel. ") + padded(QStringLiteral("0321 123456"), 20) + QStringLiteral("  Cliente dal 2019")},
    {"customer to recontact ends with the pending issues", customerLayout, RowFormats::customersToRecontact,
     {{"Ditta", QStringLiteral("Rossi Mario")}, {"Note", QStringLiteral("Cliente dal 2019")},
      {"Questioni", QStringLiteral("Acconto da restituire")}},
     {},
     padded(QStringLiteral("Rossi Mario"), 30) + QStringLiteral("  ") + padded({}, 30) + QStringLiteral("  Tel. ")
         + padded({}, 20) + QStringLiteral("  Acconto da restituire")},
    {"quote", quoteLayout, RowFormats::quotes,
     {{"NumFatt", QStringLiteral("12")}, {"Data", QStringLiteral("05/06/2024")}, {"Cliente", QStringLiteral("Bianchi Anna")},
      {"IvaCliente", QStringLiteral("01234567890")}, {"Riferimenti", QStringLiteral("Matrimonio")},
      {"TotFattura", QStringLiteral("3.250,00")}},
     {},
     QStringLiteral("Prev. n. ") + padded(QStringLiteral("12 del 05/06/2024"), 25) + QStringLiteral("  ")
         + padded(QStringLiteral("Bianchi Anna"), 35) + QStringLiteral("  P.I. 01234567890  Rif. ")
         + padded(QStringLiteral("Matrimonio"), 35) + QStringLiteral("  Tot. € 3.250,00")},
    {"quote number and date of 26 characters together are cut to 25", quoteLayout, RowFormats::quotes,
     {{"NumFatt", QStringLiteral("2024/00001A")}, {"Data", QStringLiteral("05/06/2024")}},
     {},
     QStringLiteral("Prev. n. 2024/00001A del 05/06/202  ") + padded({}, 35) + QStringLiteral("  P.I. ")
         + padded({}, 11) + QStringLiteral("  Rif. ") + padded({}, 35) + QStringLiteral("  Tot. € ")},
    {"an empty quote still shows its frame", quoteLayout, RowFormats::quotes,
     {},
     {},
     QStringLiteral("Prev. n. ") + padded(QStringLiteral(" del "), 25) + QStringLiteral("  ") + padded({}, 35)
         + QStringLiteral("  P.I. ") + padded({}, 11) + QStringLiteral("  Rif. ") + padded({}, 35)
         + QStringLiteral("  Tot. € ")},
};
// clang-format on

class RowBuilderTest : public testing::TestWithParam<RowCase>
{
};

// Builds the record for one case and compares the whole row at once; both sides become std::string
// so gtest can print them on a mismatch.
TEST_P(RowBuilderTest, BuildsTheRowWrittenByHand)
{
    const RowCase &c = GetParam();
    const Record record = recordWith(c.layout(), c.values, c.raw);
    EXPECT_EQ(RowBuilder(c.layout(), c.format()).build(record).toStdString(), c.row.toStdString());
}

// Runs BuildsTheRowWrittenByHand once for each element of kRowCases.
INSTANTIATE_TEST_SUITE_P(Rows, RowBuilderTest, testing::ValuesIn(kRowCases));

// The name column is 40 wide and is cut, never stretched, so "Portata:" follows its two blanks at
// 40 + 2 = 42, both after the 4-letter "Pane" and after a name of 82 characters.
TEST(RowBuilder, EveryColumnOfAFixedWidthStartsInTheSamePlace)
{
    const RowBuilder builder(recipeLayout(), RowFormats::recipes());
    const QString shortName = builder.build(recordWith(recipeLayout(), {{"Nome", QStringLiteral("Pane")}}));
    const QString longName = builder.build(recordWith(recipeLayout(), {{"Nome", kFortyOne + kFortyOne}}));
    EXPECT_EQ(shortName.indexOf(QStringLiteral("Portata:")), 42);
    EXPECT_EQ(longName.indexOf(QStringLiteral("Portata:")), 42);
}

// Each caption of the header line stands where its column's value starts in a row built from
// a record whose every shown field holds a marker.
struct HeaderCase {
    const char *what;
    const RecordLayout &(*layout)();
    const RowFormat &(*format)();
    Values markers; // a field and a text found only in its column
    QString header; // written out by hand
};

// Each header pads a caption out to where the next column's value starts. For recipes, names start
// at 0 and "  Portata: " puts that value at 42 + 9 = 51. Then 24 more plus "  Nazione: " gives 86,
// 24 plus "  kcal: " gives 118, and 10 plus " Prezzo: € " gives 139. These match 51, 51 + 35, 86 +
// 32 and 118 + 21 in the header.
const HeaderCase kHeaderCases[] = {
    {"recipes",
     recipeLayout,
     RowFormats::recipes,
     {{"Nome", QStringLiteral("N1")},
      {"Portata", QStringLiteral("P2")},
      {"Nazionalita", QStringLiteral("Z3")},
      {"Calorie", QStringLiteral("K4")},
      {"Prezzo", QStringLiteral("9,5")}},
     padded(QStringLiteral("Nome pietanza"), 51) + padded(QStringLiteral("Portata"), 35)
         + padded(QStringLiteral("Nazionalità"), 32) + padded(QStringLiteral("Calorie"), 21)
         + QStringLiteral("Prezzo porzione")},
    {"customers to recontact",
     customerLayout,
     RowFormats::customersToRecontact,
     {{"Ditta", QStringLiteral("D1")},
      {"Titolare", QStringLiteral("T2")},
      {"Recapito", QStringLiteral("R3")},
      {"Questioni", QStringLiteral("Q4")}},
     padded(QStringLiteral("Cognome e nome"), 32) + padded(QStringLiteral("Denominazione Ditta"), 37)
         + padded(QStringLiteral("Recapito"), 22) + QStringLiteral("Questioni in sospeso")},
    // "Partita IVA" fills its 11 characters and the blank before "Rif." keeps it apart.
    {"quotes",
     quoteLayout,
     RowFormats::quotes,
     {{"NumFatt", QStringLiteral("7")},
      {"Cliente", QStringLiteral("C2")},
      {"IvaCliente", QStringLiteral("I3")},
      {"Riferimenti", QStringLiteral("R4")},
      {"TotFattura", QStringLiteral("5,00")}},
     padded(QString(), 9) + padded(QStringLiteral("Preventivo n. e data"), 27) + padded(QStringLiteral("Cliente"), 42)
         + padded(QStringLiteral("Partita IVA"), 18) + padded(QStringLiteral("Riferimenti"), 44)
         + QStringLiteral("Totale preventivo")},
};

TEST(HeaderLine, CaptionsStandAboveTheirColumns)
{
    for (const HeaderCase &c : kHeaderCases) {
        SCOPED_TRACE(c.what);
        // Quotes work the same way. "Prev. n. " is 9 characters, and the 25-wide number cell plus
        // two blanks bring the client to 36. Then 35 plus "  P.I. " gives 78, 11 plus "  Rif. "
        // gives 96, and 35 plus "  Tot. € " gives 140. These are the header's 9, 36, 78, 96 and
        // 140.
        const QString header = headerLine(c.format());
        EXPECT_EQ(header.toStdString(), c.header.toStdString());
        // Only the marker fields are set, so each marker's first occurrence in the row lies in its
        // own column; indexOf relies on this, for example finding the quote number "7" at 9.
        const QString row = RowBuilder(c.layout(), c.format()).build(recordWith(c.layout(), c.markers));
        int caption = 0;
        for (const auto &[field, marker] : c.markers) {
            // The caption's first letter is above the value's first character.
            const qsizetype at = row.indexOf(marker);
            // ASSERT ends this case at once when a marker is missing, since at() needs a valid
            // index.
            ASSERT_GE(at, 0) << field;
            // Together with the next check this requires a caption to start exactly at the value's
            // column: a letter there, and a blank or the line's start just before it.
            EXPECT_NE(header.at(at), QLatin1Char(' ')) << field;
            EXPECT_TRUE(at == 0 || header.at(at - 1) == QLatin1Char(' ')) << field;
            ++caption;
        }
        // The check uses >= rather than == because a caption may contain blanks, as "Nome
        // pietanza" and "Partita IVA" do, and those split into several words.
        EXPECT_EQ(header.split(QLatin1Char(' '), Qt::SkipEmptyParts).size() >= caption, true);
    }
}

TEST(HeaderLine, CutsACaptionThatWouldRunIntoTheNextAndStopsAfterAColumnOfNoWidth)
{
    // Column A is 4 wide and is followed by " | ", so B starts at 7, and A's caption is cut to 6
    // letters to keep one blank before "Seconda". B has width 0, so nothing after it is placed and
    // C's caption "Persa" is left out.
    const RowFormat format = {
        {{RowPiece::value("A")}, 4, QStringLiteral("Lunghissima")},
        {{RowPiece::text(" | ")}, 0, {}},
        {{RowPiece::value("B")}, 0, QStringLiteral("Seconda")},
        {{RowPiece::value("C")}, 3, QStringLiteral("Persa")},
    };
    EXPECT_EQ(headerLine(format).toStdString(), std::string("Lunghi Seconda"));
}

// One pair of rows for SearchText::compareRows, with the sign expected when first is compared with
// second.
struct OrderCase {
    const char *first;
    const char *second;
    int expected; // sign of the comparison
};

// clang-format off
const OrderCase kOrderCases[] = {
    {"abc", "ABC", 0},
    {"Pasta", "pasta e fagioli", -1},   // a shorter row first
    {"Pasta   x", "Pasta al forno", -1},  // padding blanks come before letters
    {"zuppa", "Antipasto", 1},
    {"_riga", "Arrosto", 1},            // letters compare as capitals: 'A' (65) before '_' (95)
    {"à la carte", "zuppa", 1},          // other characters by code: à (224) after z
    {"Àrista", "àrista", -1},            // case is ignored for A to Z only
    {"10 ore", "9 ore", -1},
};
// clang-format on

TEST(RowOrder, ComparesByCodeWithAToZCaseIgnored)
{
    // Each pair runs in both orders, so the comparison must also be antisymmetric; (x > 0) - (x <
    // 0) turns any returned int into -1, 0 or 1 before the signs are compared.
    for (const OrderCase &c : kOrderCases) {
        // The rows go through fromUtf8 because the table's literals hold à and À as UTF-8; "10
        // ore" sorts before "9 ore" because '1' (49) is below '9' (57), with no numeric reading.
        const int result = SearchText::compareRows(QString::fromUtf8(c.first), QString::fromUtf8(c.second));
        EXPECT_EQ((result > 0) - (result < 0), c.expected) << c.first << " vs " << c.second;
        const int reverse = SearchText::compareRows(QString::fromUtf8(c.second), QString::fromUtf8(c.first));
        EXPECT_EQ((reverse > 0) - (reverse < 0), -c.expected) << c.second << " vs " << c.first;
    }
}

} // namespace
