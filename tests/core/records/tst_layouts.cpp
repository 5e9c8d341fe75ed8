// The four record layouts against tables typed by hand from the documented file formats, and a
// round trip of every field of every layout through Record.

#include "core/customers/customerrecord.h"
#include "core/menus/menurecord.h"
#include "core/quotes/quoterecord.h"
#include "core/recipes/reciperecord.h"
#include "core/records/recordlayout.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>

#include <functional>
#include <ostream>
#include <vector>

namespace {

// One line of a documented layout: a field, or a numbered family of `count` fields whose first one
// starts at `offset`, each `bytes` long.
struct DocumentedGroup {
    // Base name of the field; when count is above 1, each field gets a two-digit number appended
    // to it.
    const char *name;
    // How many fields the group expands to; 1 means a single field under the bare name.
    int count;
    int offset;
    // Bytes the field takes in the record, which is one more than the Field's capacity (checked as
    // capacity + 1 below).
    int bytes;
    // True for the yes/no fields, which the layout must mark as FieldKind::Flag.
    bool flag = false;
};

// One field after expansion: the name, offset, size and kind the layout is expected to report.
struct DocumentedField {
    QString name;
    int offset;
    int bytes;
    bool flag;
};

// Turns each group into its count fields, one after the other, keeping the documented order. For
// example {"Nome", 10, 439, 121} gives Nome01 at 439, Nome02 at 560 and so on up to Nome10 at
// 1528, so the next group, Descrizione, starts at 1528 + 121 = 1649.
std::vector<DocumentedField> expand(const std::vector<DocumentedGroup> &groups)
{
    std::vector<DocumentedField> fields;
    for (const DocumentedGroup &group : groups) {
        for (int k = 1; k <= group.count; ++k) {
            QString name = QString::fromLatin1(group.name);
            // A group of one keeps its bare name, so a single "Note" stays "Note" and not
            // "Note01".
            if (group.count > 1)
                name += QString::number(k).rightJustified(2, QLatin1Char('0'));
            // The k-th field starts bytes * (k - 1) past the group's offset, so the fields of a
            // group are contiguous.
            fields.push_back({name, group.offset + group.bytes * (k - 1), group.bytes, group.flag});
        }
    }
    return fields;
}

// clang-format off
const std::vector<DocumentedGroup> kDocumentedRecipe = {
    {"Nome", 1, 0, 121},           {"Portata", 1, 121, 51},     {"Nazionalita", 1, 172, 51},
    {"Difficolta", 1, 223, 51},    {"Vino", 1, 274, 51},        {"Tempo", 1, 325, 31},
    {"Calorie", 1, 356, 31},       {"Ingredienti", 1, 387, 5001}, {"Preparazione", 1, 5388, 5001},
    {"Descrizione", 1, 10389, 251}, {"Prezzo", 1, 10640, 16},   {"Fonte", 1, 10656, 51},
    {"Servizio", 1, 10707, 251},   {"Note", 1, 10958, 251},     {"Segnalata", 1, 11209, 3, true},
    {"File", 3, 11212, 251},       {"Desc", 3, 11965, 251},
};
// clang-format on

// clang-format off
const std::vector<DocumentedGroup> kDocumentedMenu = {
    {"Titolo", 1, 0, 121},         {"Stagione", 1, 121, 51},    {"Coperto", 1, 172, 16},
    {"Avvertenze", 1, 188, 251},   {"Nome", 10, 439, 121},      {"Descrizione", 10, 1649, 251},
    {"Prezzo", 10, 4159, 16},      {"Allergeni", 1, 4319, 251}, {"Note", 1, 4570, 251},
    {"Segnalato", 1, 4821, 3, true},
};
// clang-format on

// clang-format off
const std::vector<DocumentedGroup> kDocumentedCustomer = {
    {"Ditta", 1, 0, 51},           {"Titolare", 1, 51, 121},    {"Recapito", 1, 172, 51},
    {"IndirizzoRes", 1, 223, 51},  {"ProvRes", 1, 274, 3},      {"ComuneRes", 1, 277, 51},
    {"CapRes", 1, 328, 6},         {"Pagamento", 1, 334, 251},  {"TelCasa", 1, 585, 31},
    {"TelUff", 1, 616, 31},        {"TelCel", 1, 647, 31},      {"Fax", 1, 678, 31},
    {"Email", 1, 709, 51},         {"CodFisc", 1, 760, 17},     {"Carta", 1, 777, 31},
    {"ScadeCarta", 1, 808, 31},    {"PartitaIva", 1, 839, 12},  {"Iban", 1, 851, 28},
    {"Articoli", 1, 879, 251},     {"Offerte", 1, 1130, 251},   {"Ordine", 1, 1381, 251},
    {"Questioni", 1, 1632, 251},   {"Note", 1, 1883, 251},      {"Ricontatta", 1, 2134, 3, true},
    {"File", 3, 2137, 251},        {"Desc", 3, 2890, 251},
};
// clang-format on

// clang-format off
const std::vector<DocumentedGroup> kDocumentedQuote = {
    {"NumFatt", 1, 0, 31},         {"Data", 1, 31, 21},         {"Ditta", 1, 52, 51},
    {"ViaDitta", 1, 103, 51},      {"CapDitta", 1, 154, 13},    {"CittaDitta", 1, 167, 51},
    {"ProvDitta", 1, 218, 3},      {"IvaDitta", 1, 221, 31},    {"CodFiscDitta", 1, 252, 31},
    {"Libero", 2, 283, 51},        {"Cliente", 1, 385, 51},     {"ViaCliente", 1, 436, 51},
    {"CapCliente", 1, 487, 13},    {"CittaCliente", 1, 500, 51}, {"ProvCliente", 1, 551, 3},
    {"IvaCliente", 1, 554, 31},    {"CodFiscCliente", 1, 585, 31}, {"Riferimenti", 1, 616, 51},
    {"Pagamento", 1, 667, 51},     {"Banca", 1, 718, 51},       {"Iban", 1, 769, 51},
    {"Veicolo", 1, 820, 51},       {"Marca", 1, 871, 51},       {"Colore", 1, 922, 51},
    {"Immatricolazione", 1, 973, 31}, {"Alimentazione", 1, 1004, 51}, {"Targa", 1, 1055, 31},
    {"Quant", 30, 1086, 7},        {"Codice", 30, 1296, 21},    {"Desc", 30, 1926, 56},
    {"Prezzo", 30, 3606, 11},      {"PercSconto", 30, 3936, 7}, {"Importo", 30, 4146, 11},
    {"Es", 30, 4476, 3, true},     {"TotImponibile", 1, 4566, 11}, {"PercIva", 1, 4577, 11},
    {"TotImposta", 1, 4588, 11},   {"TotIva", 1, 4599, 11},     {"TotEsente", 1, 4610, 11},
    {"TotFattura", 1, 4621, 11},   {"Note", 1, 4632, 251},      {"Saldata", 1, 4883, 3, true},
};
// clang-format on

struct LayoutCase {
    const char *recordName;
    // Called each time the layout is needed, so every test reads the same RecordLayout reference
    // the code under test provides.
    std::function<const RecordLayout &()> layout;
    TextEncoding encoding;
    // Total record bytes. For the recipe, the last group Desc starts at 11965 and holds 3 fields
    // of 251 bytes, so 11965 + 753 = 12718.
    int size;
    // Count after expansion. For the recipe that is 15 single fields plus File01..03 and
    // Desc01..03, which gives 21.
    int fieldCount;
    // Points at one of the hand-typed tables above, which expand() turns into the per-field
    // expectations.
    const std::vector<DocumentedGroup> *documented;
};

// Lets gtest print a parameter by its record name in failure messages instead of as raw bytes.
void PrintTo(const LayoutCase &c, std::ostream *os)
{
    *os << c.recordName;
}

// Only the recipe layout uses zero-terminated text; the other three use a length byte in front of
// the text.
const LayoutCase kLayoutCases[] = {
    {"TSchedaRicetta", recipeLayout, TextEncoding::ZeroTerminated, 12718, 21, &kDocumentedRecipe},
    {"TSchedaMenu", menuLayout, TextEncoding::LengthPrefixed, 4824, 37, &kDocumentedMenu},
    {"TSchedaCliente", customerLayout, TextEncoding::LengthPrefixed, 3643, 30, &kDocumentedCustomer},
    {"TSchedaPreventivo", quoteLayout, TextEncoding::LengthPrefixed, 4886, 246, &kDocumentedQuote},
};

class LayoutTest : public ::testing::TestWithParam<LayoutCase>
{
protected:
    const RecordLayout &layout() const { return GetParam().layout(); }
};

TEST_P(LayoutTest, SizeCountAndEncodingAreTheDocumentedOnes)
{
    EXPECT_EQ(layout().recordName(), QString::fromLatin1(GetParam().recordName));
    EXPECT_EQ(layout().encoding(), GetParam().encoding);
    EXPECT_EQ(layout().size(), GetParam().size);
    EXPECT_EQ(layout().fields().size(), GetParam().fieldCount);
}

TEST_P(LayoutTest, EveryFieldSitsWhereTheDocumentedTableSays)
{
    const std::vector<DocumentedField> documented = expand(*GetParam().documented);
    // Asserted rather than expected, so that a wrong count stops the test before the loop indexes
    // past the end of either list.
    ASSERT_EQ(static_cast<qsizetype>(documented.size()), layout().fields().size());
    for (std::size_t i = 0; i < documented.size(); ++i) {
        const Field &actual = layout().fields()[static_cast<qsizetype>(i)];
        const DocumentedField &expected = documented[i];
        SCOPED_TRACE(expected.name.toStdString());
        EXPECT_EQ(actual.name, expected.name);
        EXPECT_EQ(actual.offset, expected.offset);
        // Each field takes one byte beyond its capacity, either for the terminator or for the
        // length byte, depending on the encoding.
        EXPECT_EQ(actual.capacity + 1, expected.bytes);
        EXPECT_EQ(actual.kind == FieldKind::Flag, expected.flag);
        // Checks that lookup by name finds each field at its own position, which also shows that
        // no two fields share a name.
        EXPECT_EQ(layout().indexOf(expected.name), static_cast<int>(i));
    }
}

// Each field must start exactly where the previous one ended, the first at 0, and the last must
// end at size(). Any gap or overlap in the layout fails here.
TEST_P(LayoutTest, FieldsArePackedWithoutGapsUpToTheRecordSize)
{
    int end = 0;
    for (const Field &field : layout().fields()) {
        EXPECT_EQ(field.offset, end) << field.name.toStdString();
        end = field.offset + field.capacity + 1;
    }
    EXPECT_EQ(end, layout().size());
}

// A value that fills field i to its capacity, different from every other field's value, with
// characters that need the code page (accented letters, the euro sign) and blanks inside.
QString fillerFor(const Field &field, int i)
{
    // The field index is part of the pattern, so two fields of equal capacity still get different
    // texts and a mix-up between fields would show.
    const QString pattern = QStringLiteral("%1 città € à é ").arg(i);
    QString value;
    // The pattern is repeated until it reaches at least the capacity, then cut to exactly that.
    // The text starts with a digit, so it never begins with a blank.
    while (value.size() < field.capacity)
        value += pattern;
    value.truncate(field.capacity);
    // A trailing blank would be trimmed on reading; end on a letter instead.
    if (value.endsWith(QLatin1Char(' ')))
        value[value.size() - 1] = QLatin1Char('x');
    return value;
}

TEST_P(LayoutTest, EveryFieldKeepsItsOwnTextThroughARecord)
{
    Record record(layout());
    const QList<Field> &fields = layout().fields();
    std::vector<QString> written;
    for (int i = 0; i < fields.size(); ++i) {
        // Flag fields get only the yes and no texts, alternating with the index so that both
        // values are stored somewhere in every layout that has several flags.
        written.push_back(fields[i].kind == FieldKind::Flag ? (i % 2 ? TextFields::kYes : TextFields::kNo)
                                                            : fillerFor(fields[i], i));
        record.setText(i, written.back());
    }
    // Read back both through the record and from a copy of its bytes, as after a trip to the file.
    const Record reread(layout(), record.bytes());
    for (int i = 0; i < fields.size(); ++i) {
        SCOPED_TRACE(fields[i].name.toStdString());
        EXPECT_EQ(record.text(i), written[i]);
        // Reads by name, while the other check reads by index, so both paths of text() are
        // exercised.
        EXPECT_EQ(reread.text(fields[i].name), written[i]);
    }
}

TEST_P(LayoutTest, ALongerTextIsCutToTheFieldsCapacity)
{
    Record record(layout());
    const QList<Field> &fields = layout().fields();
    for (int i = 0; i < fields.size(); ++i) {
        // Five characters past the capacity. The stored text must be the first capacity
        // characters, trimmed, because the cut can leave a blank at the end.
        const QString tooLong = fillerFor(fields[i], i) + QStringLiteral("12345");
        record.setText(i, tooLong);
        EXPECT_EQ(record.text(i), TextFields::trimmed(tooLong.left(fields[i].capacity)))
            << fields[i].name.toStdString();
    }
}

TEST_P(LayoutTest, ANewRecordHasEmptyTextsAndClearedFlags)
{
    const Record record(layout());
    const bool zeroTerminated = layout().encoding() == TextEncoding::ZeroTerminated;
    // A fresh flag holds "No": followed by a terminator in the zero-terminated encoding, preceded
    // by its length 2 in the length-prefixed one.
    const QByteArray clearedFlag = zeroTerminated ? QByteArray("No\0", 3) : QByteArray("\x02No", 3);
    // Asserted so that mid() below always reads inside the record.
    ASSERT_EQ(record.bytes().size(), layout().size());
    for (const Field &field : layout().fields()) {
        SCOPED_TRACE(field.name.toStdString());
        const QByteArray bytes = record.bytes().mid(field.offset, field.capacity + 1);
        if (field.kind == FieldKind::Flag) {
            EXPECT_EQ(bytes, clearedFlag);
            EXPECT_EQ(record.text(field.name), TextFields::kNo);
        } else {
            // Text fields start all zero, which reads as empty in both encodings.
            EXPECT_EQ(bytes, QByteArray(field.capacity + 1, '\0'));
            EXPECT_TRUE(record.text(field.name).isEmpty());
        }
    }
}

TEST_P(LayoutTest, SetFlagWritesTheYesAndNoBytes)
{
    Record record(layout());
    const bool zeroTerminated = layout().encoding() == TextEncoding::ZeroTerminated;
    for (const Field &field : layout().fields()) {
        if (field.kind != FieldKind::Flag)
            continue;
        SCOPED_TRACE(field.name.toStdString());
        record.setFlag(field.name, true);
        // A set flag stores 'S' and byte 0xEC, the two bytes the text-field tests give for "Sì".
        // They are laid out in the same two ways as the cleared flag.
        EXPECT_EQ(record.bytes().mid(field.offset, 3),
                  zeroTerminated ? QByteArray("S\xEC\0", 3) : QByteArray("\x02S\xEC"));
        EXPECT_EQ(record.text(field.name), TextFields::kYes);
        // Clearing the flag again must turn its text back to no, not just change it once from the
        // fresh state.
        record.setFlag(field.name, false);
        EXPECT_EQ(record.text(field.name), TextFields::kNo);
    }
}

INSTANTIATE_TEST_SUITE_P(Records, LayoutTest, ::testing::ValuesIn(kLayoutCases),
                         [](const ::testing::TestParamInfo<LayoutCase> &testInfo) {
                             // Names each instance after its record, for example
                             // Records/LayoutTest.SizeCountAndEncodingAreTheDocumentedOnes/TSchedaMenu.
                             return std::string(testInfo.param.recordName);
                         });

TEST(RecordTest, BytesOfTheWrongLengthAreFittedToTheRecordSize)
{
    // Six bytes only: length 5 and "Pasta", which is the start of Titolo. The rest must be padded
    // up to the full 4824 bytes.
    const Record shortRecord(menuLayout(), QByteArray("\x05Pasta"));
    EXPECT_EQ(shortRecord.bytes().size(), menuLayout().size());
    EXPECT_EQ(shortRecord.text(QStringLiteral("Titolo")), QStringLiteral("Pasta"));
    // Note lies far past the bytes given, so it reads empty, which shows the padding is made of
    // zero bytes.
    EXPECT_TRUE(shortRecord.text(QStringLiteral("Note")).isEmpty());

    // 100 bytes too many; the extra ones are dropped so the record keeps its layout's size.
    const Record longRecord(menuLayout(), QByteArray(menuLayout().size() + 100, '\x01'));
    EXPECT_EQ(longRecord.bytes().size(), menuLayout().size());
}

TEST(RecordTest, ARecordOverBorrowedBytesReadsThemAndCopiesBeforeChanging)
{
    Record source(menuLayout());
    source.setText(QStringLiteral("Titolo"), QStringLiteral("Menù del giorno"));
    // The record's bytes followed by more data, as when records sit one after another in a file
    // buffer.
    const QByteArray buffer = source.bytes() + QByteArray("next record");

    // QByteArray::fromRawData does not copy, so the Record starts out reading straight from
    // buffer's memory.
    Record borrowed(menuLayout(), QByteArray::fromRawData(buffer.constData(), menuLayout().size()));
    EXPECT_EQ(borrowed.text(QStringLiteral("Titolo")), QStringLiteral("Menù del giorno"));
    borrowed.setText(QStringLiteral("Titolo"), QStringLiteral("Altro"));
    EXPECT_EQ(borrowed.text(QStringLiteral("Titolo")), QStringLiteral("Altro"));
    // The buffer still holds the original text after setText, so the record must have made its own
    // copy before writing.
    EXPECT_TRUE(buffer.left(menuLayout().size()) == source.bytes());
}

TEST(RecordTest, NumberedNamesCarryTwoDigits)
{
    // Numbers below 10 get a leading zero; 30 already has two digits and is kept as it is.
    EXPECT_EQ(numberedName(u"Prezzo", 7), QStringLiteral("Prezzo07"));
    EXPECT_EQ(numberedName(u"Es", 30), QStringLiteral("Es30"));
}

} // namespace
