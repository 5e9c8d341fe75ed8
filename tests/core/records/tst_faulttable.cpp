// Every path that writes the user's files, against a disk that fails: the shim makes the n-th
// write, flush or rename fail with EIO or ENOSPC, for every n that the path reaches. Each failure
// must be reported with its reason and leave every file as it was; past the last n the path
// succeeds.

#include "archivetesthelpers.h"
#include "ioshimclient.h"

#include "core/documents/pdfoutput.h"
#include "core/export/recipertf.h"
#include "core/export/sheetexport.h"
#include "core/quotes/logofile.h"
#include "core/quotes/quotesettings.h"
#include "core/recipes/recipephotos.h"
#include "core/records/archive.h"
#include "core/records/atomicfile.h"
#include "core/records/attachments.h"
#include "core/records/inifile.h"
#include "core/security/passwordstore.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QMap>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <optional>
#include <ostream>

using namespace ArchiveTesting;

namespace {

// The same size is given to taggedRecords and to TArchivio, so the prepared file and the archive
// agree on record boundaries.
constexpr int kRecordSize = 3643;
// Must be the password the initial store accepts. The fault-free run requires the change to
// succeed, and afterFailure checks it is still accepted.
const QString kOldPassword = QStringLiteral("chiaveiniziale");
const QString kNewPassword = QStringLiteral("Osteria2024");

// The failure's message, or nothing when the path reported success.
using Outcome = std::optional<QString>;

// One row of the fault table. prepare lays out the files. act performs the write and reports its
// outcome. afterFailure adds checks once a failure has been injected.
struct WritePath {
    const char *name;
    // Puts in `folder` the files that the path replaces or changes.
    std::function<void(const QString &folder)> prepare;
    std::function<Outcome(const QString &folder)> act;
    // What else must hold after a failure.
    std::function<void(const QString &folder)> afterFailure = [](const QString &) {};
};

// Lets gtest print a row by its name in parameterized test output, instead of as raw bytes.
void PrintTo(const WritePath &path, std::ostream *os)
{
    *os << path.name;
}

QImage picture(int width, int height, QRgb colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

QString archivePath(const QString &folder)
{
    return folder + QStringLiteral("/Clienti.pro");
}

// close() is inside the try, so a failure while closing is reported like one during the action
// itself.
Outcome archiveAction(const QString &folder, const std::function<void(TArchivio &)> &action)
{
    try {
        TArchivio archive(archivePath(folder), kRecordSize);
        action(archive);
        archive.close();
    } catch (const ArchiveError &failure) {
        return QString::fromStdString(failure.what());
    }
    return std::nullopt;
}

// One new value per issuer field, numbered by index so each is distinct. An IniWriteError's reason
// becomes the outcome.
Outcome settingsAction(const QString &folder)
{
    QStringList issuer;
    for (std::size_t i = 0; i < QuoteSettings::issuerFields().size(); ++i)
        issuer << QStringLiteral("Valore nuovo %1").arg(i);
    try {
        QuoteSettings(folder).writeIssuer(issuer);
    } catch (const IniWriteError &failure) {
        return failure.reason();
    }
    return std::nullopt;
}

// Turns a success flag plus error text into an Outcome; the text is dropped on success.
Outcome reported(bool done, const QString &error)
{
    return done ? Outcome() : Outcome(error);
}

// Two rows of the recipe sheet, without an archive behind them.
class TwoRecipeRows final : public SheetRows
{
public:
    int count() const override { return 2; }
    void forEach(const RowVisitor &visit) const override
    {
        const QStringList cells = {QStringLiteral("Risotto"), QStringLiteral("Primo piatto"), QStringLiteral("12,50")};
        // Gives the same three cells for each row, and stops early as soon as visit returns false.
        for (int row = 0; row < 2 && visit(cells); ++row) {}
    }
};

using SheetWriter = ExportResult (*)(const SheetDescription &, const SheetRows &, const QString &,
                                     const ExportProgress &);

// Writes the two-row recipe sheet to folder/fileName with an empty progress callback.
Outcome sheetAction(const QString &folder, SheetWriter writeSheet, const QString &fileName)
{
    const ExportResult result =
        writeSheet(sheetDescription(SheetKind::Recipes), TwoRecipeRows(), folder + u'/' + fileName, {});
    return reported(result.written(), result.error);
}

void prepareSettings(const QString &folder)
{
    // An existing settings file with CRLF line ends. The "made anew" row starts with no file, so
    // both replacing and creating are tested.
    writeWholeFile(folder + QStringLiteral("/Numerazione.ini"),
                   "[Numerazione Preventivi]\r\nInizio=50\r\n[Ditta Emittente]\r\nNome=Trattoria\r\n");
}

const WritePath kWritePaths[] = {
    {"append to an archive",
     [](const QString &folder) { writeWholeFile(archivePath(folder), taggedRecords(kRecordSize, 3)); },
     [](const QString &folder) {
         // The file starts with three records and the action appends one after them.
         return archiveAction(folder, [](TArchivio &archive) { archive.append(taggedRecord(kRecordSize, 1, 4)); });
     }},
    {"overwrite a record, through its journal",
     [](const QString &folder) { writeWholeFile(archivePath(folder), taggedRecords(kRecordSize, 3)); },
     [](const QString &folder) {
         // Overwrites the second of three existing records.
         return archiveAction(folder, [](TArchivio &archive) { archive.write(2, taggedRecord(kRecordSize, 1, 2)); });
     }},
    {"settings file", prepareSettings, settingsAction},
    {"settings file made anew", [](const QString &) {}, settingsAction},
    {"password change",
     [](const QString &folder) {
         writeWholeFile(folder + QStringLiteral("/unins000.dll"), PasswordStore::initialStoreContents().toLatin1());
     },
     [](const QString &folder) {
         const auto result = PasswordStore(folder).change(kOldPassword, kNewPassword, kNewPassword);
         return reported(result == PasswordStore::ChangeResult::Changed, QStringLiteral("modifica non riuscita"));
     },
     [](const QString &folder) {
         // After a failed change the old password must still be accepted, so the store was not
         // left half-changed.
         EXPECT_EQ(PasswordStore(folder).check(kOldPassword), PasswordStore::LoginResult::Accepted);
     }},
    {"recipe photo",
     [](const QString &folder) {
         // The old photo differs in size and colour from the new one, so a successful replace
         // always changes the snapshot.
         ASSERT_TRUE(picture(40, 30, qRgb(200, 30, 30)).save(RecipePhotos::photoPath(folder, 3), "JPG"));
     },
     [](const QString &folder) {
         QString error;
         const bool done =
             RecipePhotos::write(picture(60, 40, qRgb(20, 90, 200)), RecipePhotos::photoPath(folder, 3), &error);
         return reported(done, error);
     }},
    {"logo",
     [](const QString &folder) { ASSERT_TRUE(picture(30, 20, qRgb(0, 0, 255)).save(LogoFile::path(folder), "BMP")); },
     [](const QString &folder) {
         QString error;
         return reported(LogoFile::write(picture(50, 30, qRgb(255, 0, 0)), LogoFile::path(folder), &error), error);
     }},
    {"PDF document",
     [](const QString &folder) { writeWholeFile(folder + QStringLiteral("/Preventivo.pdf"), "%PDF-1.4 vecchio"); },
     [](const QString &folder) {
         QString error;
         const bool done = PdfOutput::write(
             folder + QStringLiteral("/Preventivo.pdf"), {QStringLiteral("Preventivo"), {}},
             [](QPdfWriter &writer) {
                 QPainter painter(&writer);
                 painter.drawRect(100, 100, 2000, 1000);
                 return true;
             },
             &error);
         return reported(done, error);
     }},
    {"spreadsheet export, HTML table",
     [](const QString &folder) {
         writeWholeFile(folder + QStringLiteral("/Ricettario.xls"), "<table>vecchia</table>");
     },
     [](const QString &folder) {
         return sheetAction(folder, SheetExport::writeXls, QStringLiteral("Ricettario.xls"));
     }},
    {"spreadsheet export, workbook",
     [](const QString &folder) { writeWholeFile(folder + QStringLiteral("/Ricettario.xlsx"), "PK vecchio"); },
     [](const QString &folder) {
         return sheetAction(folder, SheetExport::writeXlsx, QStringLiteral("Ricettario.xlsx"));
     }},
    {"recipe RTF",
     [](const QString &folder) { writeWholeFile(folder + u'/' + RecipeRtf::kFileName, "{\\rtf1 vecchia}"); },
     [](const QString &folder) {
         QString error;
         const QByteArray rtf =
             RecipeRtf::document([](const QString &field) -> QString { return field + QStringLiteral(" nuovo"); });
         return reported(AtomicFile::replace(folder + u'/' + RecipeRtf::kFileName, rtf, &error), error);
     }},
    {"attachment copy",
     [](const QString &folder) {
         // An existing menu.pdf in the attachments folder is to be replaced by a 200 KiB file
         // chosen from the program folder.
         QDir(folder).mkdir(Attachments::kFolderName);
         writeWholeFile(Attachments::folderPath(folder) + QStringLiteral("/menu.pdf"), "vecchio");
         writeWholeFile(folder + QStringLiteral("/scelto.pdf"), QByteArray(200 * 1024, 'n'));
     },
     [](const QString &folder) {
         QString error;
         const bool done = Attachments::copyFile(folder + QStringLiteral("/scelto.pdf"),
                                                 Attachments::folderPath(folder) + QStringLiteral("/menu.pdf"), &error);
         return reported(done, error);
     }},
};

// Pairs a shim call kind with the name used in failure traces.
struct Fault {
    IoShim::Kind kind;
    const char *kindName;
};

const Fault kFaults[] = {
    {IoShim::Write, "write"},
    {IoShim::Sync, "fsync"},
    {IoShim::Rename, "rename"},
};

// Every failing call is tried once with each of these errors.
const int kErrors[] = {EIO, ENOSPC};

class FaultTableTest : public ::testing::TestWithParam<WritePath>
{
protected:
    // The test cannot run unless the shim library was preloaded into the process.
    void SetUp() override { ASSERT_TRUE(IoShim::loaded()) << "the I/O shim is not preloaded"; }
    // Disarms the shim even when a test stops midway, so later tests never inherit an armed
    // failure.
    void TearDown() override { IoShim::off(); }
};

TEST_P(FaultTableTest, EveryFailingCallIsReportedAndChangesNothing)
{
    const WritePath &path = GetParam();
    // How many calls of each kind in kFaults the path makes in a run with no fault; index order
    // follows kFaults.
    long reached[std::size(kFaults)] = {};
    {
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        IoShim::failNth(dir.path(), 0, 0, 0);
        path.prepare(dir.path());
        const auto before = snapshot(dir.path());
        // Armed again after prepare and before act; the counts are read right after act.
        IoShim::failNth(dir.path(), 0, 0, 0);
        const Outcome outcome = path.act(dir.path());
        for (std::size_t f = 0; f < std::size(kFaults); ++f)
            reached[f] = IoShim::calls(kFaults[f].kind);
        IoShim::off();
        // The fault-free run must succeed and must change the folder, or the row would test
        // nothing.
        ASSERT_FALSE(outcome) << "fails without a fault: " << outcome->toStdString();
        EXPECT_NE(snapshot(dir.path()), before);
    }
    // Nothing may be confirmed that was not flushed to the disk first.
    EXPECT_GE(reached[0], 1) << "no write";
    EXPECT_GE(reached[1], 1) << "no flush to the disk";

    for (std::size_t f = 0; f < std::size(kFaults); ++f) {
        for (const int error : kErrors) {
            // Every call the path reached is failed once. A fresh folder and a fresh prepare are
            // used each time, so no earlier attempt's leftovers are seen.
            for (long nth = 1; nth <= reached[f]; ++nth) {
                SCOPED_TRACE(std::string(kFaults[f].kindName) + " number " + std::to_string(nth) + " fails with "
                             + (error == EIO ? "EIO" : "ENOSPC"));
                QTemporaryDir dir;
                ASSERT_TRUE(dir.isValid());
                path.prepare(dir.path());
                const auto before = snapshot(dir.path());
                // Armed only after prepare and the snapshot, so only act's calls can fail.
                IoShim::failNth(dir.path(), kFaults[f].kind, nth, error);
                const Outcome outcome = path.act(dir.path());
                IoShim::off();
                ASSERT_TRUE(outcome) << "reported success";
                EXPECT_FALSE(outcome->isEmpty()) << "no reason given";
                // The folder must match its snapshot from before act: nothing partly written and
                // nothing left over.
                EXPECT_EQ(snapshot(dir.path()), before);
                path.afterFailure(dir.path());
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(WritePaths, FaultTableTest, ::testing::ValuesIn(kWritePaths));

// The files written for the user, each by the write path of the table above that writes it.
struct OutputFile {
    const char *writePath;
    const char *fileName;
};

void PrintTo(const OutputFile &output, std::ostream *os)
{
    *os << output.fileName;
}

// Each writePath must match a kWritePaths name exactly, since SetUp finds the row by string
// comparison.
const OutputFile kOutputs[] = {
    {"recipe photo", "3.jpg"},
    {"logo", "Logo.bmp"},
    {"PDF document", "Preventivo.pdf"},
    {"spreadsheet export, HTML table", "Ricettario.xls"},
    {"spreadsheet export, workbook", "Ricettario.xlsx"},
    {"recipe RTF", "Scheda_Ricetta.rtf"},
};

class OutputFileTest : public ::testing::TestWithParam<OutputFile>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        const auto found = std::find_if(std::begin(kWritePaths), std::end(kWritePaths), [](const WritePath &path) {
            return std::string(path.name) == GetParam().writePath;
        });
        ASSERT_NE(found, std::end(kWritePaths));
        m_path = &*found;
        // prepare makes the existing output. The check that follows confirms fileName is the file
        // this row really writes.
        m_path->prepare(m_dir.path());
        ASSERT_TRUE(QFileInfo::exists(output())) << "the table's path writes another file";
    }
    QString output() const { return m_dir.filePath(QString::fromLatin1(GetParam().fileName)); }

    QTemporaryDir m_dir;
    const WritePath *m_path = nullptr;
};

// A link put in the program folder in the place of an output never carries the write outside.
TEST_P(OutputFileTest, ALinkInItsPlaceIsReplacedAndWhatItNamesStays)
{
    QTemporaryDir outside;
    const QString elsewhere = outside.filePath(QStringLiteral("altrove"));
    writeWholeFile(elsewhere, "il file di un altro");
    // The output is removed and a symbolic link to a file outside the program folder is put in its
    // place.
    ASSERT_TRUE(QFile::remove(output()));
    ASSERT_TRUE(QFile::link(elsewhere, output()));
    const Outcome outcome = m_path->act(m_dir.path());
    ASSERT_FALSE(outcome) << outcome->toStdString();
    // After a successful act the output must be a regular, non-empty file, and the link's target
    // must keep its content.
    EXPECT_FALSE(QFileInfo(output()).isSymLink());
    EXPECT_GT(QFileInfo(output()).size(), 0);
    EXPECT_EQ(readWholeFile(elsewhere), QByteArray("il file di un altro"));
}

// Marked read-only, it is not replaced, and the refusal says why.
TEST_P(OutputFileTest, AReadOnlyFileInItsPlaceIsRefused)
{
    // 0444 removes write permission for everyone while the file stays readable.
    ASSERT_EQ(::chmod(QFile::encodeName(output()).constData(), 0444), 0);
    const auto before = snapshot(m_dir.path());
    const Outcome outcome = m_path->act(m_dir.path());
    ASSERT_TRUE(outcome) << "replaced";
    EXPECT_EQ(*outcome, QStringLiteral("il file esistente è di sola lettura"));
    // A refused write may not change any file in the folder.
    EXPECT_EQ(snapshot(m_dir.path()), before);
}

INSTANTIATE_TEST_SUITE_P(Outputs, OutputFileTest, ::testing::ValuesIn(kOutputs));

} // namespace
