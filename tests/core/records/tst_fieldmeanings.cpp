// The tables of field meanings against their record layouts, and the words each reader is given.

#include "core/customers/customermeanings.h"
#include "core/menus/menumeanings.h"
#include "core/quotes/quotemeanings.h"
#include "core/recipes/recipemeanings.h"

#include <gtest/gtest.h>

#include <QList>

namespace {

// A meanings table, its entries and their count, and the function that returns the layout it
// describes.
struct Table {
    const char *name;
    const FieldMeaning *entries;
    std::size_t size;
    const RecordLayout &(*layout)();
};

// N is deduced from the array itself, so the recorded size always matches the entries.
template <std::size_t N>
Table table(const char *name, const FieldMeaning (&entries)[N], const RecordLayout &(*layout)())
{
    return {name, entries, N, layout};
}

const QList<Table> &tables()
{
    static const QList<Table> all = {
        table("recipes", kRecipeMeanings, recipeLayout),
        table("menus", kMenuMeanings, menuLayout),
        table("customers", kCustomerMeanings, customerLayout),
        table("quotes", kQuoteMeanings, quoteLayout),
    };
    return all;
}

// The first field of a group in the expanded layout: "Nome" or "Nome01".
int indexOfGroup(const RecordLayout &layout, const char *group)
{
    const QString name = QString::fromLatin1(group);
    const int single = layout.indexOf(name);
    return single >= 0 ? single : layout.indexOf(numberedName(name, 1));
}

// The checks that stand beside each table, tried on tables that break them.
constexpr std::array kTwoFields = {FieldGroup{"Nome", 1, 20}, flagField("Segnalata")};
constexpr FieldMeaning kUnknownField[] = {{"Nome", ValueKind::Text, "", "Nome"},
                                          {"Cognome", ValueKind::Text, "", "Cognome"},
                                          {"Segnalata", ValueKind::Flag, "", "Segnalata"}};
constexpr FieldMeaning kFlagAsText[] = {{"Nome", ValueKind::Text, "", "Nome"},
                                        {"Segnalata", ValueKind::Text, "", "Segnalata"}};
constexpr FieldMeaning kMissingField[] = {{"Nome", ValueKind::Text, "", "Nome"}};
constexpr FieldMeaning kComplete[] = {{"Nome", ValueKind::Text, "", "Nome"},
                                      {"Segnalata", ValueKind::Flag, "", "Segnalata"}};
// Checked at compile time. An entry for a field the layout lacks (Cognome) is rejected, and so is
// a kind that contradicts the layout (a flag given as Text). A subset of the fields passes here
// but fails the completeness check.
static_assert(!FieldMeanings::namesOnlyLayoutFields(kUnknownField, kTwoFields));
static_assert(!FieldMeanings::namesOnlyLayoutFields(kFlagAsText, kTwoFields));
static_assert(FieldMeanings::namesOnlyLayoutFields(kMissingField, kTwoFields));
static_assert(!FieldMeanings::meansEveryLayoutField(kMissingField, kTwoFields));
static_assert(FieldMeanings::meansEveryLayoutField(kComplete, kTwoFields));

} // namespace

TEST(FieldMeanings, EachTableFollowsItsRecordAndSaysWhatEveryFieldHolds)
{
    for (const Table &table : tables()) {
        SCOPED_TRACE(table.name);
        const RecordLayout &layout = table.layout();
        // Indices must rise strictly, so entries follow the layout's order and no group appears
        // twice.
        int previous = -1;
        for (std::size_t i = 0; i < table.size; ++i) {
            const FieldMeaning &meaning = table.entries[i];
            SCOPED_TRACE(meaning.field);
            const int index = indexOfGroup(layout, meaning.field);
            ASSERT_GE(index, 0);
            EXPECT_GT(index, previous);
            previous = index;
            EXPECT_FALSE(QByteArrayView(meaning.meaning).isEmpty());
            // Only the long texts are memos.
            EXPECT_EQ(meaning.kind == ValueKind::Memo, layout.fields()[index].capacity > 1000);
        }
    }
}

TEST(FieldMeanings, EachReaderGetsItsOwnWordsOnlyWhereTheTableSaysSo)
{
    using U = CaptionUse;
    // Each case gives a meaning, the reader using it, and the caption and label that reader must
    // get.
    const struct {
        const FieldMeaning &meaning;
        CaptionUse use;
        const char *caption;
        const char *label;
    } cases[] = {
        {recipeMeaning(u"Prezzo"), U::Window, "Prezzo porzione", "Prezzo porzione:"},
        {recipeMeaning(u"Prezzo"), U::Sheet, "Prezzo porzione", "Prezzo porzione:"},
        {recipeMeaning(u"Prezzo"), U::Grid, "Prezzo", "Prezzo:"},
        {recipeMeaning(u"Prezzo"), U::Rtf, "Prezzo", "Prezzo:"},
        {recipeMeaning(u"Descrizione"), U::Rtf, "Descrizione per menu", "Descrizione per menu:"},
        {recipeMeaning(u"Descrizione"), U::Printed, "Descrizione in menu", "Descrizione in menu:"},
        {recipeMeaning(u"Nazionalita"), U::Printed, "Nazionalità", "Nazionalità:"},
        {recipeMeaning(u"Nazionalita"), U::Row, "Nazione", "Nazione:"},
        {menuMeaning(u"Nome07"), U::Filter, "Nome pietanza", "Nome pietanza:"},
        {customerMeaning(u"ProvRes"), U::Window, "Prov.", "Prov."},
        {customerMeaning(u"ProvRes"), U::Printed, "Provincia", "Provincia:"},
        {customerMeaning(u"Carta"), U::Printed, "Carta di credito n.", "Carta di credito n."},
        {customerMeaning(u"Fax"), U::Sheet, "PEC", "PEC:"},
        {quoteMeaning(u"Data"), U::Filter, "Data emissione (gg/mm/aaaa)", "Data emissione (gg/mm/aaaa):"},
        {quoteMeaning(u"Cliente"), U::Grid, "Cognome e nome o ragione sociale Cliente",
         "Cognome e nome o ragione sociale Cliente:"},
        {quoteMeaning(u"Cliente"), U::Sheet, "Cognome e nome Cliente", "Cognome e nome Cliente:"},
        {quoteMeaning(u"Libero02"), U::Window, "Campo libero", "Campo libero:"},
        {quoteMeaning(u"Es17"), U::Window, "Es.", "Es."},
    };
    // In these cases the label is the caption with a colon added. Captions ending in a full stop
    // stay unchanged.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.meaning.field);
        SCOPED_TRACE(static_cast<int>(c.use));
        EXPECT_EQ(FieldMeanings::captionOf(c.meaning, c.use), QString::fromUtf8(c.caption));
        EXPECT_EQ(FieldMeanings::labelOf(c.meaning, c.use), QString::fromUtf8(c.label));
    }
}

TEST(FieldMeanings, FieldsWithoutACaptionGiveNoWords)
{
    // File02 has no caption for the window, so it gets no words at all.
    EXPECT_TRUE(FieldMeanings::captionOf(recipeMeaning(u"File02"), CaptionUse::Window).isEmpty());
    // Desc must be found under its own field name.
    EXPECT_EQ(QByteArrayView(customerMeaning(u"Desc").field), QByteArrayView("Desc"));
}
