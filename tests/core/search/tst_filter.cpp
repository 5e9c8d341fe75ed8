// Which records a search lists, and Trova's walk through a list.

#include "core/customers/customerrecord.h"
#include "core/menus/menurecord.h"
#include "core/records/cp1252.h"
#include "core/recipes/reciperecord.h"
#include "core/search/listfind.h"
#include "core/search/recordfilter.h"
#include "core/search/searchtext.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstring>
#include <ostream>

namespace {

// One filter case: the bytes of the layout's first field and whether the record with those bytes
// is listed.
struct FilterCase {
    const char *what;
    const RecordLayout &(*layout)();
    QByteArray storedNome; // the bytes of the field Nome (recipes) or Titolo (menus), as stored
    QList<FilterText> filters;
    bool listed;
};

// Lets gtest name a failing case by its description instead of dumping its bytes.
void PrintTo(const FilterCase &c, std::ostream *os)
{
    *os << c.what;
}

// The field name is read as Latin-1 and the typed text as UTF-8, so the accented words in the
// cases reach the filter as the characters written in the source.
FilterText on(const char *field, const char *typed)
{
    return {QString::fromLatin1(field), QString::fromUtf8(typed)};
}

// A zero-terminated recipe name field of 121 bytes.
QByteArray recipeName(const QByteArray &text)
{
    // Zero bytes pad the text to 121; a text of 121 bytes or more is cut to 121 and has no
    // terminator.
    QByteArray field = text;
    field.resize(121, '\0');
    return field;
}

// A length-prefixed menu title field of 121 bytes; `remnant` lies after the counted bytes.
QByteArray menuTitle(const QByteArray &text, const QByteArray &remnant = {})
{
    // The first byte is the counted length. For example, "Estate" with remnant "Autunno" gives
    // byte 6, then "Estate", then "Autunno", then zeros up to 121 bytes.
    QByteArray field = char(text.size()) + text + remnant;
    field.resize(121, '\0');
    return field;
}

const QByteArray kPasta = recipeName("Pasta e fagioli");

// clang-format off
const FilterCase kFilterCases[] = {
    {"every filter blank lists every record", recipeLayout, kPasta, {on("Nome", ""), on("Portata", "")}, true},
    {"a filter of blanks only plays no part", recipeLayout, kPasta, {on("Nome", "   ")}, true},
    {"substring anywhere in the field", recipeLayout, kPasta, {on("Nome", "fagio")}, true},
    {"case ignored on both sides", recipeLayout, kPasta, {on("Nome", "PASTA E")}, true},
    {"a filter as typed: a blank before the word needs a blank before it", recipeLayout,
     recipeName("Pastasciutta"), {on("Nome", " sciutta")}, false},
    {"a blank before the word matches after a blank", recipeLayout, kPasta, {on("Nome", " fagioli")}, true},
    {"the stored value is not trimmed", recipeLayout, recipeName(" Pasta"), {on("Nome", " pasta")}, true},
    {"a blank after the word needs one in the field", recipeLayout, kPasta, {on("Nome", "fagioli ")}, false},
    {"Windows-1252 letters are lower-cased too", recipeLayout, recipeName("CITT\xC0 E CAFF\xC8"),
     {on("Nome", "città e caffè")}, true},
    {"Œ and Ÿ lower-case as œ and ÿ", recipeLayout, recipeName("\x8C" "UF \x9F"), {on("Nome", "œuf ÿ")}, true},
    {"a character no archive can hold matches nothing", recipeLayout, kPasta, {on("Nome", "pasta ł")}, false},
    {"a typed question mark is a question mark", recipeLayout, recipeName("Chi? Pasta"), {on("Nome", "chi?")}, true},
    {"every non-blank filter must match", recipeLayout, kPasta, {on("Nome", "pasta"), on("Portata", "primo")}, false},
    {"a blank filter cannot stand in for a non-blank one", recipeLayout, kPasta,
     {on("Nome", " "), on("Portata", "primo")}, false},
    {"a field without terminator is searched to its last byte", recipeLayout,
     QByteArray(117, 'a') + "xyzw", {on("Nome", "yzw")}, true},
    {"a length-prefixed field is searched only as far as its length", menuLayout, menuTitle("Estate", "Autunno"),
     {on("Titolo", "autunno")}, false},
    {"a length-prefixed field matches within its length", menuLayout, menuTitle("Estate", "Autunno"),
     {on("Titolo", "STATE")}, true},
    {"a damaged length byte reads no further than the capacity", menuLayout,
     QByteArray(1, char(200)) + QByteArray(119, 'm') + "z", {on("Titolo", "mz")}, true},
};
// clang-format on

class RecordFilterTest : public testing::TestWithParam<FilterCase>
{
};

TEST_P(RecordFilterTest, ListsTheRecordOrNot)
{
    const FilterCase &c = GetParam();
    const RecordLayout &layout = c.layout();
    Record record(layout);
    QByteArray bytes = record.bytes();
    // Every other field stays as a fresh Record leaves it, so Portata is blank in every case, and
    // any case filtering Portata on "primo" cannot be listed.
    std::memcpy(bytes.data(), c.storedNome.constData(), c.storedNome.size()); // the first field
    const RecordFilter filter(layout, c.filters);
    EXPECT_EQ(filter.matches(bytes.constData()), c.listed);
}

// Runs ListsTheRecordOrNot once for each case in kFilterCases.
INSTANTIATE_TEST_SUITE_P(Filters, RecordFilterTest, testing::ValuesIn(kFilterCases));

TEST(RecordFilter, CountsTheFiltersThatHoldMoreThanBlanks)
{
    // "" and " \t " hold only blanks; " rosso" and "x" hold more, which gives 2.
    EXPECT_EQ(
        RecordFilter::countNonBlank({on("Nome", ""), on("Portata", " \t "), on("Vino", " rosso"), on("Note", "x")}), 2);
}

TEST(RecordFilter, ListsOnlyRecordsFlaggedYes)
{
    struct FlagCase {
        QByteArray stored; // the three bytes of the flag field
        bool listed;
    };
    // Unlike text filters, the flag test is case-sensitive: the same word with a lowercase first
    // letter is not listed.
    const FlagCase cases[] = {
        {QByteArray("S\xEC\0", 3), true},  {QByteArray("No\0", 3), false},  {QByteArray("\0\0\0", 3), false},
        {QByteArray("s\xEC\0", 3), false}, {QByteArray(" S\xEC", 3), true}, // compared trimmed
    };
    const RecordLayout &layout = recipeLayout();
    const int flagAt = layout.field(u"Segnalata").offset;
    for (const FlagCase &c : cases) {
        QByteArray bytes = Record(layout).bytes();
        std::memcpy(bytes.data() + flagAt, c.stored.constData(), 3);
        // There are no text filters, so only the Segnalata flag decides.
        const RecordFilter filter(layout, {}, QStringLiteral("Segnalata"));
        EXPECT_EQ(filter.matches(bytes.constData()), c.listed) << c.stored.toHex().constData();
    }
}

TEST(RecordFilter, FlagAndFiltersMustBothHold)
{
    Record record(customerLayout());
    record.setText(u"Ditta", u"Rossi");
    record.setFlag(u"Ricontatta", true);
    // The name matches and the flag is set, so the record is listed; with "verdi" the flag alone
    // is not enough.
    EXPECT_TRUE(RecordFilter(customerLayout(), {on("Ditta", "ross")}, QStringLiteral("Ricontatta"))
                    .matches(record.bytes().constData()));
    EXPECT_FALSE(RecordFilter(customerLayout(), {on("Ditta", "verdi")}, QStringLiteral("Ricontatta"))
                     .matches(record.bytes().constData()));
}

TEST(SearchText, LowerCasesEveryByteAsUnicodeLowerCasesItsCharacter)
{
    // For each of the 256 byte values, lowerByte must agree with decoding the byte, lower-casing
    // the character in Unicode and comparing, so matching on lowered bytes gives the same result
    // as matching lowered text.
    for (int byte = 0; byte < 256; ++byte) {
        const QChar character = Cp1252::toUnicode(static_cast<char>(byte));
        const QChar lowered = Cp1252::toUnicode(static_cast<char>(SearchText::lowerByte(byte)));
        EXPECT_EQ(lowered, character.toLower()) << "byte " << byte;
    }
}

// A list's rows, made one at a time as Trova asks for them; `asked` counts what it asked for.
struct Rows {
    QStringList texts;
    // Counts every row text the search reads, across calls.
    int asked = 0;

    Rows(std::initializer_list<const char *> utf8)
    {
        for (const char *text : utf8)
            texts.append(QString::fromUtf8(text));
    }
    // `lastSearched` is both read and updated by ListFind::next; it is how a repeated word
    // continues from the current row instead of starting again.
    int next(int current, const QString &typed, QString &lastSearched)
    {
        const auto rowText = [this](int row) {
            ++asked;
            return texts.at(row);
        };
        const int count = static_cast<int>(texts.size());
        return ListFind::next(count, ListFind::oneByOne(count, rowText), current, typed, lastSearched);
    }
};

TEST(ListFind, StepsRoundTheMatchingRowsAndStartsAgainForANewWord)
{
    // Ten rows, the word in rows 3 and 7 (counted from 1); row 5 is current.
    Rows rows{"uno", "due", "tre Risotto", "quattro", "cinque", "sei", "sette risotto nero", "otto", "nove", "dieci"};
    QString last;
    // The word is new, since `last` starts empty, so testing begins at row 0 and stops at row 2,
    // the first "Risotto".
    int current = rows.next(4, QStringLiteral("risotto"), last);
    EXPECT_EQ(current, 2);
    // The rows are made as they are tested, none past the one found.
    EXPECT_EQ(rows.asked, 3);
    current = rows.next(current, QStringLiteral("risotto"), last);
    EXPECT_EQ(current, 6);
    // From row 6 the search wraps round to row 2.
    current = rows.next(current, QStringLiteral("risotto"), last);
    EXPECT_EQ(current, 2);
    // A different word starts from the top, the first row included.
    current = rows.next(current, QStringLiteral("UNO"), last);
    EXPECT_EQ(current, 0);
    // The word is stored lower-cased, so typing "UNO" again would continue on from row 0.
    EXPECT_EQ(last, QStringLiteral("uno"));
}

TEST(ListFind, EdgeCases)
{
    Rows rows{"Pasta", "Pane", "Pizza"};
    struct Case {
        const char *what;
        int current;
        const char *typed;
        const char *lastSearched;
        int expected;
    };
    const Case cases[] = {
        {"no current row: the first row becomes current even without a match", -1, "zuppa", "", 0},
        {"nothing found keeps the current row", 1, "zuppa", "", 1},
        {"an empty text never matches", 2, "", "", 2},
        {"the same word again tests the current row last", 1, "pane", "pane", 1},
        {"the same word again wraps round", 2, "pa", "pa", 0},
        {"a new word tests the first row first", 1, "p", "x", 0},
        {"the word is not trimmed", 0, " pane", "", 0},
    };
    for (const Case &c : cases) {
        QString last = QString::fromUtf8(c.lastSearched);
        EXPECT_EQ(rows.next(c.current, QString::fromUtf8(c.typed), last), c.expected) << c.what;
    }
    QString last;
    // A list with no rows gives -1, even though with no current row the first row would otherwise
    // become current.
    EXPECT_EQ(Rows{}.next(-1, QStringLiteral("pane"), last), -1);
}

} // namespace
