// Erasing a record: what counts as an empty record, the overwrite in place, and the attached files
// and beside-data that go with it.

#include "archivetesthelpers.h"

#include "core/customers/customerrecord.h"
#include "core/recipes/reciperecord.h"
#include "core/records/archive.h"
#include "core/records/attachments.h"
#include "core/records/erasure.h"
#include "core/records/recordlayout.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <array>
#include <cstring>
#include <functional>

using namespace ArchiveTesting;

namespace {

// clang-format off
constexpr std::array kSmallFields = {
    FieldGroup{"Nome", 1, 10},
    flagField("Segnata"),
    FieldGroup{"File", 2, 12},
};
// clang-format on

const RecordLayout &smallLayout(TextEncoding encoding)
{
    // Both layouts are built once, on the first call, and returned by reference, so each call with
    // the same encoding yields the same object. They share kSmallFields and differ only in how
    // text is stored.
    static const RecordLayout zeroTerminated("TPiccola", TextEncoding::ZeroTerminated, kSmallFields);
    static const RecordLayout lengthPrefixed("TPiccola", TextEncoding::LengthPrefixed, kSmallFields);
    return encoding == TextEncoding::ZeroTerminated ? zeroTerminated : lengthPrefixed;
}

// One row of the emptiness table: a label shown when the row fails, an edit applied to a fresh
// empty record, and the answer isEmptyRecord must then give.
struct EmptinessCase {
    const char *what;
    std::function<void(Record &)> change;
    bool empty;
};

// Bytes written straight into a field, as another program or a damaged file leaves them.
void putBytes(Record &record, const char *field, const QByteArray &bytes)
{
    // Copies the whole record, overwrites the field's bytes at its layout offset, and rebuilds the
    // record from the result. No text encoding is applied, so any byte pattern can be planted. The
    // bytes must fit inside the record.
    QByteArray all = record.bytes();
    std::memcpy(all.data() + record.layout().field(QString::fromLatin1(field)).offset, bytes.constData(),
                std::size_t(bytes.size()));
    record = Record(record.layout(), all);
}

TEST(EmptyRecord, EveryFieldBlankAndNoFlagSetIsEmptyInBothEncodings)
{
    // Only spaces, CR, LF and tab count as blank. A flag holding No or an unknown value counts as
    // unset. A flag holding Yes, any visible character, even one padded with blanks, or a
    // character above 127 makes the record non-empty.
    const EmptinessCase cases[] = {
        {"the layout's empty record", [](Record &) {}, true},
        {"blanks and line breaks", [](Record &r) { r.setText(u"File02", u" \r\n\t "); }, true},
        {"a flag holding No", [](Record &r) { r.setFlag(u"Segnata", false); }, true},
        {"a flag holding garbage", [](Record &r) { r.setText(u"Segnata", u"x"); }, true},
        {"a flag set", [](Record &r) { r.setFlag(u"Segnata", true); }, false},
        {"one character in the first field", [](Record &r) { r.setText(u"Nome", u"a"); }, false},
        {"one character in the last field", [](Record &r) { r.setText(u"File02", u"  .  "); }, false},
        {"a character above 127", [](Record &r) { r.setText(u"Nome", u"\u00E0"); }, false},
    };
    // Every case runs in both encodings, so the answer may not depend on how a text's length is
    // stored.
    for (TextEncoding encoding : {TextEncoding::ZeroTerminated, TextEncoding::LengthPrefixed}) {
        for (const EmptinessCase &c : cases) {
            SCOPED_TRACE(c.what);
            // A fresh record for each case, so one case's change never carries into the next.
            Record record(smallLayout(encoding));
            c.change(record);
            // isEmptyRecord is given the layout and the raw bytes, not the Record, so it judges
            // exactly what is stored.
            EXPECT_EQ(isEmptyRecord(record.layout(), record.bytes().constData()), c.empty);
        }
    }
}

TEST(EmptyRecord, OnlyTheStoredTextCountsNotTheBytesPastIt)
{
    Record zeroTerminated(smallLayout(TextEncoding::ZeroTerminated));
    // In both encodings a leading zero byte leaves no stored text, so the "left over" bytes after
    // it must not be looked at.
    putBytes(zeroTerminated, "Nome", QByteArray("\0left over", 10));
    EXPECT_TRUE(isEmptyRecord(zeroTerminated.layout(), zeroTerminated.bytes().constData()));
    putBytes(zeroTerminated, "Nome", QByteArray(11, 'x')); // no terminator: read whole
    EXPECT_FALSE(isEmptyRecord(zeroTerminated.layout(), zeroTerminated.bytes().constData()));

    Record lengthPrefixed(smallLayout(TextEncoding::LengthPrefixed));
    putBytes(lengthPrefixed, "Nome", QByteArray("\0left over", 10));
    EXPECT_TRUE(isEmptyRecord(lengthPrefixed.layout(), lengthPrefixed.bytes().constData()));
    putBytes(lengthPrefixed, "Nome", QByteArray("\xFFxx", 3)); // a damaged length reads the capacity
    EXPECT_FALSE(isEmptyRecord(lengthPrefixed.layout(), lengthPrefixed.bytes().constData()));
}

// files[0] goes into File01, files[1] into File02, and so on, through numberedName.
Record customer(const QString &name, const QStringList &files = {})
{
    Record record(customerLayout());
    record.setText(u"Ditta", name);
    for (int slot = 1; slot <= files.size(); ++slot)
        record.setText(numberedName(u"File", slot), files.at(slot - 1));
    return record;
}

// Each test gets its own temporary folder, holding the archives and the attachments folder.
class ErasureTest : public testing::Test
{
protected:
    QString path(const QString &name) const { return m_dir.filePath(name); }
    // Path of a file inside the attachments folder, which Attachments::folderPath derives from the
    // test folder.
    QString attached(const QString &name) const { return QDir(Attachments::folderPath(m_dir.path())).filePath(name); }

    void storeCustomers(const QList<Record> &records) const
    {
        // Records are appended in the order given. close() runs before any test reads the file
        // back.
        TArchivio archive(path(kCustomerArchiveName), customerLayout().size());
        for (const Record &record : records)
            archive.append(record.bytes());
        archive.close();
    }

    void attach(const QStringList &names) const
    {
        // Creates the attachments folder if it is missing. Each file holds its own name, so every
        // file is non-empty and distinct.
        QDir().mkpath(Attachments::folderPath(m_dir.path()));
        for (const QString &name : names)
            writeWholeFile(attached(name), name.toUtf8());
    }

    QTemporaryDir m_dir;
};

TEST_F(ErasureTest, TheRecordBecomesTheEmptyOneInPlaceAndTheOthersStayByteForByte)
{
    storeCustomers({customer(QStringLiteral("Rossi Mario")),
                    customer(QStringLiteral("Bianchi Anna"), {QStringLiteral("ci.pdf")}),
                    customer(QStringLiteral("Verdi"))});
    const QByteArray before = readWholeFile(path(kCustomerArchiveName));
    const int size = customerLayout().size();

    // Record numbers start at 1: number 2 is the second customer, occupying bytes size to 2*size.
    const Record erased = RecordErasure::erase(path(kCustomerArchiveName), customerLayout(), 2);

    // erase returns the record as it was before erasure, so its name and its attached files can
    // still be read.
    EXPECT_EQ(erased.text(u"Ditta"), QStringLiteral("Bianchi Anna"));
    EXPECT_EQ(RecordErasure::attachedFiles(erased), QStringList{QStringLiteral("ci.pdf")});
    const QByteArray after = readWholeFile(path(kCustomerArchiveName));
    // The file keeps its length. The record is overwritten, not removed, so the records after it
    // keep their numbers.
    ASSERT_EQ(after.size(), before.size());
    // The erased slot must equal the layout's empty record; the first and third slots must be
    // unchanged.
    EXPECT_EQ(after.mid(size, size), Record(customerLayout()).bytes());
    EXPECT_EQ(after.left(size), before.left(size));
    EXPECT_EQ(after.mid(2 * size), before.mid(2 * size));
}

TEST_F(ErasureTest, ANumberTheFileDoesNotHoldChangesNothing)
{
    storeCustomers({customer(QStringLiteral("Rossi Mario"))});
    const QByteArray before = readWholeFile(path(kCustomerArchiveName));
    // 0 lies before the first record and 2 lies past the last of a one-record file. Both must
    // throw and leave the file byte for byte.
    for (int number : {0, 2}) {
        EXPECT_THROW(RecordErasure::erase(path(kCustomerArchiveName), customerLayout(), number), ArchiveError);
        EXPECT_EQ(readWholeFile(path(kCustomerArchiveName)), before);
    }
}

// A file another card still names stays, in either archive; a name that could reach outside the
// attachments folder is never followed.
TEST_F(ErasureTest, AttachedFilesGoUnlessAnotherCardStillNamesThem)
{
    // ci.pdf is named by no card. condiviso.pdf is named by customer Rossi. ricetta.doc is named
    // by the recipe's File03. altro.txt is not in the request at all.
    attach({QStringLiteral("ci.pdf"), QStringLiteral("condiviso.pdf"), QStringLiteral("ricetta.doc"),
            QStringLiteral("altro.txt")});
    // fuori.txt sits in the program folder, one level above the attachments folder, which is where
    // "../fuori.txt" would lead.
    writeWholeFile(path(QStringLiteral("fuori.txt")), "outside");
    storeCustomers(
        {customer(QStringLiteral("Rossi"), {QStringLiteral("condiviso.pdf")}), customer(QStringLiteral("Bianchi"))});
    {
        Record recipe(recipeLayout());
        recipe.setText(u"Nome", u"Risotto");
        recipe.setText(u"File03", u"ricetta.doc");
        TArchivio recipes(path(kRecipeArchiveName), recipeLayout().size());
        recipes.append(recipe.bytes());
        recipes.close();
    }
    // Both archives are searched for remaining names. Each pairs a file path with the layout
    // needed to read its records.
    const QList<RecordErasure::AttachmentArchive> archives = {{path(kRecipeArchiveName), &recipeLayout()},
                                                              {path(kCustomerArchiveName), &customerLayout()}};

    // manca.pdf has no file; the call must go on past it without throwing.
    RecordErasure::removeAttachedFiles(m_dir.path(),
                                       {QStringLiteral("ci.pdf"), QStringLiteral("condiviso.pdf"),
                                        QStringLiteral("ricetta.doc"), QStringLiteral("../fuori.txt"),
                                        QStringLiteral("manca.pdf")},
                                       archives);

    EXPECT_FALSE(QFileInfo::exists(attached(QStringLiteral("ci.pdf"))));
    EXPECT_TRUE(QFileInfo::exists(attached(QStringLiteral("condiviso.pdf"))));
    EXPECT_TRUE(QFileInfo::exists(attached(QStringLiteral("ricetta.doc"))));
    EXPECT_TRUE(QFileInfo::exists(attached(QStringLiteral("altro.txt"))));
    EXPECT_EQ(readWholeFile(path(QStringLiteral("fuori.txt"))), "outside");
}

TEST_F(ErasureTest, BesideDataIsEmptiedOnlyWhereItsFileHoldsTheRecord)
{
    const QString beside = path(QStringLiteral("Accanto.pro"));
    const QByteArray filler(8, '-');
    // The file is absent, so nothing is written and no file is created.
    RecordErasure::eraseBeside(beside, 1, filler);
    EXPECT_FALSE(QFileInfo::exists(beside)) << "no file is made for nothing";

    // With an 8-byte filler, record n is bytes 8(n-1) to 8n-1. Record 3 lies past this 16-byte
    // file and changes nothing. Record 2 is bytes 8 to 15.
    writeWholeFile(beside, "aaaaaaaabbbbbbbb");
    RecordErasure::eraseBeside(beside, 3, filler);
    EXPECT_EQ(readWholeFile(beside), "aaaaaaaabbbbbbbb");
    RecordErasure::eraseBeside(beside, 2, filler);
    EXPECT_EQ(readWholeFile(beside), "aaaaaaaa--------");
}

} // namespace
