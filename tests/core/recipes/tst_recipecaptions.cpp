// The recipe's caption table against its record: every caption names a text field of the record,
// each at most once, in record order, and the memos are the two long texts.

#include "core/recipes/recipecaptions.h"
#include "core/recipes/reciperecord.h"

#include <gtest/gtest.h>

TEST(RecipeCaptions, NameTheRecordsTextFieldsInOrder)
{
    const RecordLayout &layout = recipeLayout();
    int previous = -1;
    for (const RecipeCaptions::Entry &entry : RecipeCaptions::kEntries) {
        SCOPED_TRACE(entry.field);
        const int index = layout.indexOf(RecipeCaptions::fieldName(entry));
        ASSERT_GE(index, 0);
        EXPECT_GT(index, previous);
        previous = index;
        const bool longText = layout.fields()[index].capacity > 1000;
        EXPECT_EQ(entry.kind == RecipeCaptions::Kind::Memo, longText);
    }
}

TEST(RecipeCaptions, PrintedDocumentsWordSomeFieldsOtherwise)
{
    const RecipeCaptions::Entry &price = RecipeCaptions::of("Prezzo");
    EXPECT_EQ(RecipeCaptions::onScreen(price), QStringLiteral("Prezzo porzione:"));
    EXPECT_EQ(RecipeCaptions::printed(price), QStringLiteral("Prezzo"));
    EXPECT_EQ(RecipeCaptions::onCard(price), QStringLiteral("Prezzo:"));
    const RecipeCaptions::Entry &description = RecipeCaptions::of("Descrizione");
    EXPECT_EQ(RecipeCaptions::printed(description), QStringLiteral("Descrizione per menu"));
    EXPECT_EQ(RecipeCaptions::onCard(description), QStringLiteral("Descrizione in menu:"));
    EXPECT_EQ(RecipeCaptions::onCard(RecipeCaptions::of("Nazionalita")), QString::fromUtf8("Nazionalità:"));
}
