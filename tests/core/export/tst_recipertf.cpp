#include "core/export/recipertf.h"

#include <QHash>

#include <gtest/gtest.h>

namespace {

// name is the test's name, typed is the field as entered, and written is the exact byte sequence
// fieldText must return.
struct TextCase {
    const char *name;
    QString typed;
    QByteArray written;
};

class RtfFieldText : public ::testing::TestWithParam<TextCase>
{
};

TEST_P(RtfFieldText, IsWrittenForTheWordProcessor)
{
    EXPECT_EQ(RecipeRtf::fieldText(GetParam().typed), GetParam().written);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, RtfFieldText, ::testing::Values(
    TextCase{"plain", QStringLiteral("Risotto"), "Risotto"},
    TextCase{"trimmed", QStringLiteral("  \t Risotto \r\n"), "Risotto"},
    TextCase{"braces and backslash", QStringLiteral("{a}\\b"), "\\{a\\}\\\\b"},
    TextCase{"Windows-1252 letters", QStringLiteral("Caffè € — «sì»"), "Caff\xE8 \x80 \x97 \xABs\xEC\xBB"},
    TextCase{"memo lines", QStringLiteral("riso\r\nburro\nbrodo\rsale"), "riso\\line burro\\line brodo\\line sale"},
    TextCase{"an empty line between", QStringLiteral("uno\r\n\r\ndue"), "uno\\line \\line due"},
    TextCase{"tab", QStringLiteral("a\tb"), "a\\tab b"},
    TextCase{"outside the code page", QStringLiteral("Ωmega"), "\\u937?mega"},
    TextCase{"above the signed range", QStringLiteral("\uFB01"), "\\u-1279?"},
    TextCase{"a pair of surrogates", QString::fromUtf8("\xF0\x9F\x8D\x95"), "\\u-10180?\\u-8363?"},
    TextCase{"question mark stays", QStringLiteral("Dove?"), "Dove?"}),
    [](const ::testing::TestParamInfo<TextCase> &textCase) {
        // gtest accepts only letters, digits and underscores in parameter names, so "Windows-1252
        // letters" becomes "Windows_1252_letters" and "braces and backslash" becomes
        // "braces_and_backslash".
        std::string name = textCase.param.name;
        for (char &c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    });
// clang-format on

TEST(RecipeRtfDocument, IsThePiecesOneAfterTheOther)
{
    // Keys are the field names that document asks for. The labels it writes are its own, such as
    // "Nome pietanza:" for "Nome". "Fonte" is present but empty, so its label must still appear
    // with nothing after it.
    const QHash<QString, QString> recipe = {
        {QStringLiteral("Nome"), QStringLiteral("Pasta {al} forno\\bis")},
        {QStringLiteral("Portata"), QStringLiteral("Primo piatto")},
        {QStringLiteral("Nazionalita"), QStringLiteral("Italiana")},
        {QStringLiteral("Difficolta"), QStringLiteral("Facile")},
        {QStringLiteral("Vino"), QStringLiteral("Lambrusco")},
        {QStringLiteral("Tempo"), QStringLiteral("1 ora")},
        {QStringLiteral("Calorie"), QStringLiteral("700")},
        {QStringLiteral("Ingredienti"), QStringLiteral("pasta\r\nrag\u00F9")},
        {QStringLiteral("Preparazione"), QStringLiteral("Cuocere.\r\nInfornare.")},
        {QStringLiteral("Descrizione"), QStringLiteral("Al forno")},
        {QStringLiteral("Prezzo"), QStringLiteral("9,50")},
        {QStringLiteral("Fonte"), QString()},
        {QStringLiteral("Servizio"), QStringLiteral("Teglia")},
        {QStringLiteral("Note"), QStringLiteral("Anche vegetariana")},
    };
    // The first label is not preceded by \b, because bold is still on from the title. Every later
    // label turns bold on with "\par \b", and the last field is followed by "\b\par" before the
    // closing brace.
    const QByteArray expected =
        "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1040{\\fonttbl{\\f0\\fnil\\fcharset0 Verdana;}{\\f1\\fnil Verdana;}}"
        "{\\colortbl ;\\red0\\green0\\blue0;}"
        "\\viewkind4\\uc1\\pard\\qc\\cf1\\b\\f0\\fs24 SCHEDA RICETTA DI CUCINA\\f1\\fs16"
        "\\par \\fs24 ________________________________________________"
        "\\par"
        "\\par \\pard\\f0\\fs20 Nome pietanza:\\b0\\f1  \\f0 Pasta \\{al\\} forno\\\\bis\\par"
        "\\par \\b Portata:\\b0\\f1  \\f0 Primo piatto\\par"
        "\\par \\b Nazionalit\xE0:\\b0\\f1  \\f0 Italiana\\par"
        "\\par \\b Difficolt\xE0:\\b0\\f1  \\f0 Facile\\par"
        "\\par \\b Vino o bevanda abbinata:\\b0\\f1  \\f0 Lambrusco\\par"
        "\\par \\b Tempo occorrente:\\b0\\f1  \\f0 1 ora\\par"
        "\\par \\b Calorie:\\b0\\f1  \\f0 700\\par"
        "\\par \\b Ingredienti:\\b0\\f1  \\f0 pasta\\line rag\xF9\\par"
        "\\par \\b Preparazione:\\b0\\f1  \\f0 Cuocere.\\line Infornare.\\par"
        "\\par \\b Descrizione per menu:\\b0\\f1  \\f0 Al forno\\par"
        "\\par \\b Prezzo:\\b0\\f1  \\f0 9,50\\par"
        "\\par \\b Fonte ricetta:\\b0\\f1  \\f0 \\par"
        "\\par \\b Servizio in tavola:\\b0\\f1  \\f0 Teglia\\par"
        "\\par \\b Note:\\b0\\f1  \\f0 Anche vegetariana\\b\\par"
        "\\par }";
    // The lookup is handed over as a callable. QHash::value returns an empty QString for a name
    // that is not in the table.
    EXPECT_EQ(RecipeRtf::document([&recipe](const QString &field) { return recipe.value(field); }), expected);
}

TEST(RecipeRtfDocument, EmptyRecipeKeepsEveryLabel)
{
    // Every field comes back empty, so each label is followed directly by the next control word.
    const QByteArray document = RecipeRtf::document([](const QString &) { return QString(); });
    for (const char *label : {"Nome pietanza:", "Portata:", "Ingredienti:", "Preparazione:", "Prezzo:", "Note:"})
        EXPECT_TRUE(document.contains(QByteArray(QByteArray(label) + "\\b0\\f1  \\f0 \\"))) << label;
    // Even with an empty Note field, the document ends with bold turned back on, two paragraph
    // marks and the closing brace.
    EXPECT_TRUE(document.endsWith("Note:\\b0\\f1  \\f0 \\b\\par\\par }"));
}

} // namespace
