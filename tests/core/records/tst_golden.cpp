// Hand-made archive files (tests/data, see its README) decoded to their texts and encoded back
// byte for byte.

#include "core/menus/menurecord.h"
#include "core/recipes/reciperecord.h"
#include "core/records/archive.h"
#include "core/records/recordlayout.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMap>
#include <QString>
#include <QTemporaryDir>

#include <functional>
#include <ostream>
#include <vector>

namespace {

using FieldTexts = QMap<QString, QString>;

// What the user typed into each field; fields not named were left empty.
struct GoldenRecord {
    FieldTexts typed;
    FieldTexts shown; // texts that come back differently from what was typed
};

const std::vector<GoldenRecord> kMenuRecords = {
    {{
         {QStringLiteral("Titolo"), QStringLiteral("Menù di Primavera")},
         {QStringLiteral("Stagione"), QStringLiteral("Primavera 2024")},
         {QStringLiteral("Coperto"), QStringLiteral("2,50")},
         {QStringLiteral("Avvertenze"), QStringLiteral("Prezzi in € IVA inclusa")},
         {QStringLiteral("Nome01"), QStringLiteral("Risotto alla milanese")},
         {QStringLiteral("Descrizione01"), QStringLiteral("Zafferano, midollo e Grana Padano")},
         {QStringLiteral("Prezzo01"), QStringLiteral("12,50")},
         {QStringLiteral("Nome02"), QStringLiteral("Cotoletta con patate")},
         {QStringLiteral("Descrizione02"), QStringLiteral("Lombata di vitello impanata – fritta nel burro")},
         {QStringLiteral("Prezzo02"), QStringLiteral("18,00")},
         {QStringLiteral("Nome10"), QStringLiteral("Caffè")},
         {QStringLiteral("Descrizione10"), QStringLiteral("Espresso “della casa”")},
         {QStringLiteral("Prezzo10"), QStringLiteral("1,50")},
         {QStringLiteral("Allergeni"), QStringLiteral("Glutine, latte, uova")},
         {QStringLiteral("Note"), QStringLiteral("Il menù può subire variazioni.")},
         {QStringLiteral("Segnalato"), QStringLiteral("Sì")},
     },
     {}},
    {{
         {QStringLiteral("Titolo"), QStringLiteral("Degustazione d'autunno ").repeated(6).left(120)},
         {QStringLiteral("Coperto"), QStringLiteral("0")},
         {QStringLiteral("Nome05"), QStringLiteral("Tiramisù")},
         {QStringLiteral("Prezzo05"), QStringLiteral("6")},
         {QStringLiteral("Segnalato"), QStringLiteral("No")},
     },
     {}},
};

const std::vector<GoldenRecord> kRecipeRecords = {
    {{
         {QStringLiteral("Nome"), QStringLiteral("Tortellini in brodo")},
         {QStringLiteral("Portata"), QStringLiteral("Primi piatti")},
         {QStringLiteral("Nazionalita"), QStringLiteral("Italiana")},
         {QStringLiteral("Difficolta"), QStringLiteral("Media")},
         {QStringLiteral("Vino"), QStringLiteral("Lambrusco di Sorbara")},
         {QStringLiteral("Tempo"), QStringLiteral("3 ore")},
         {QStringLiteral("Calorie"), QStringLiteral("450")},
         {QStringLiteral("Ingredienti"),
          QStringLiteral("Farina 00: 300 g\r\nUova: 3\r\nLonza di maiale: 100 g\r\n"
                         "Prosciutto crudo: 100 g\r\nMortadella: 150 g\r\nBrodo di cappone: 2 l")},
         {QStringLiteral("Preparazione"),
          QStringLiteral("Rosolare la lonza nel burro, tritarla con prosciutto e mortadella.\r\n"
                         "Tirare la sfoglia sottile, tagliarla a quadretti di 3 cm e farcirli.\r\n"
                         "Chiudere a cappelletto e cuocere nel brodo bollente per 3 minuti.")},
         {QStringLiteral("Descrizione"), QStringLiteral("Tortellini fatti a mano serviti nel brodo di cappone")},
         {QStringLiteral("Prezzo"), QStringLiteral("9,50")},
         {QStringLiteral("Fonte"), QStringLiteral("Ricettario di famiglia")},
         {QStringLiteral("Servizio"), QStringLiteral("In piatto fondo, ben caldo")},
         {QStringLiteral("Note"), QStringLiteral("Si può congelare crudo; costo ≈ 2 €")},
         {QStringLiteral("Segnalata"), QStringLiteral("Sì")},
         {QStringLiteral("File01"), QStringLiteral("tortellini.pdf")},
         {QStringLiteral("Desc01"), QStringLiteral("Scheda stampabile")},
     },
     {{QStringLiteral("Note"), QStringLiteral("Si può congelare crudo; costo ? 2 €")}}},
};

struct GoldenFile {
    const char *fileName;
    std::function<const RecordLayout &()> layout;
    const std::vector<GoldenRecord> *records;
};

void PrintTo(const GoldenFile &c, std::ostream *os)
{
    *os << c.fileName;
}

const GoldenFile kGoldenFiles[] = {
    {"menu_two_records.pro", menuLayout, &kMenuRecords},
    {"recipe_one_record.pro", recipeLayout, &kRecipeRecords},
};

class GoldenTest : public ::testing::TestWithParam<GoldenFile>
{
protected:
    void SetUp() override
    {
        const QString source =
            QDir(QStringLiteral(TAVOLENZA_TEST_DATA_DIR)).filePath(QString::fromLatin1(GetParam().fileName));
        QFile file(source);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << source.toStdString();
        m_fileBytes = file.readAll();
        // The archive opens its file for writing: work on a copy, never on the checked-in file.
        ASSERT_TRUE(m_dir.isValid());
        m_copy = m_dir.filePath(QString::fromLatin1(GetParam().fileName));
        ASSERT_TRUE(QFile::copy(source, m_copy));
    }

    const RecordLayout &layout() const { return GetParam().layout(); }
    const std::vector<GoldenRecord> &records() const { return *GetParam().records; }

    QByteArray m_fileBytes;
    QTemporaryDir m_dir;
    QString m_copy;
};

TEST_P(GoldenTest, DecodesToTheTypedTexts)
{
    TArchivio archive(m_copy, layout().size());
    ASSERT_EQ(archive.count(), static_cast<int>(records().size()));
    for (int k = 1; k <= archive.count(); ++k) {
        const GoldenRecord &golden = records()[static_cast<std::size_t>(k - 1)];
        const Record record(layout(), archive.read(k));
        for (const Field &field : layout().fields()) {
            SCOPED_TRACE(QStringLiteral("record %1, %2").arg(k).arg(field.name).toStdString());
            const QString expected = golden.shown.value(field.name, golden.typed.value(field.name));
            EXPECT_EQ(record.text(field.name), expected);
        }
    }
}

TEST_P(GoldenTest, EncodingTheTypedTextsGivesTheFileByteForByte)
{
    QByteArray encoded;
    for (const GoldenRecord &golden : records()) {
        Record record(layout());
        for (auto it = golden.typed.cbegin(); it != golden.typed.cend(); ++it) {
            ASSERT_GE(layout().indexOf(it.key()), 0) << it.key().toStdString();
            record.setText(it.key(), it.value());
        }
        encoded += record.bytes();
    }
    ASSERT_EQ(encoded.size(), m_fileBytes.size());
    for (qsizetype i = 0; i < encoded.size(); ++i)
        ASSERT_EQ(encoded[i], m_fileBytes[i]) << "first difference at byte " << i;
}

TEST_P(GoldenTest, AppendingTheDecodedRecordsRebuildsTheFile)
{
    const QString rebuilt = m_dir.filePath(QStringLiteral("rebuilt.pro"));
    {
        const TArchivio source(m_copy, layout().size());
        TArchivio target(rebuilt, layout().size());
        source.scan([&](int, const char *bytes) {
            const Record decoded(layout(), QByteArray(bytes, layout().size()));
            Record copy(layout());
            for (int i = 0; i < layout().fields().size(); ++i)
                copy.setText(i, decoded.text(i));
            target.append(copy.bytes());
            return true;
        });
    }
    QFile file(rebuilt);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // Decoded text loses what the code page cannot hold, so re-encoding it is stable.
    EXPECT_TRUE(bytes == m_fileBytes) << "rebuilt archive differs from the golden file";
}

INSTANTIATE_TEST_SUITE_P(
    Archives, GoldenTest, ::testing::ValuesIn(kGoldenFiles), [](const ::testing::TestParamInfo<GoldenFile> &testInfo) {
        return QString::fromLatin1(testInfo.param.fileName).section(QLatin1Char('.'), 0, 0).toStdString();
    });

} // namespace
