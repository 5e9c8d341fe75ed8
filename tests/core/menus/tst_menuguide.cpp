/*
 * Checks that the menu guide has its expected title and that its text splits on blank CRLF lines
 * into exactly eight paragraphs. Each paragraph must be non-empty, carry no surrounding whitespace
 * and contain no line break.
 */
#include "core/menus/menuguide.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QStringList>

TEST(MenuGuide, EightParagraphsSeparatedByAnEmptyLine)
{
    EXPECT_EQ(MenuGuide::title(), QStringLiteral("Applicazione Stampa menu."));
    const QStringList paragraphs = MenuGuide::text().split(QStringLiteral("\r\n\r\n"));
    ASSERT_EQ(paragraphs.size(), 8);
    for (const QString &paragraph : paragraphs) {
        EXPECT_FALSE(paragraph.trimmed().isEmpty());
        EXPECT_EQ(paragraph, paragraph.trimmed());
        // Line breaks exist only between paragraphs.
        EXPECT_FALSE(paragraph.contains(QRegularExpression(QStringLiteral("[\r\n]"))));
    }
}
