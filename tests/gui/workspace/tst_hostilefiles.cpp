// Files damaged, cut short, written by other programs or put in the way on purpose: every one
// gives a clear Italian message or is treated as what it can be read as, the program goes on, and
// nothing is written over.

#include "modalwatcher.h"

#include "core/customers/customerrecord.h"
#include "core/menus/menurecord.h"
#include "core/quotes/quoterecord.h"
#include "core/recipes/reciperecord.h"
#include "core/records/archive.h"
#include "core/security/passwordstore.h"
#include "gui/customers/customerworkspace.h"
#include "gui/documents/quotewindows.h"
#include "gui/menus/menuwindow.h"
#include "gui/quotes/logodialog.h"
#include "gui/quotes/quoteworkspace.h"
#include "gui/recipes/recipeworkspace.h"
#include "gui/shell/loginwindows.h"
#include "gui/widgets/artwork.h"
#include "gui/widgets/messages.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

#include <functional>

namespace {

// Expected when the archive holds less than one whole record.
const QString kEmptyArchive = QStringLiteral("L'archivio non contiene nessuna scheda.");
const QString kPasswordReadError = QStringLiteral("Attenzione: si è verificato un errore durante la procedura di "
                                                  "lettura della password. Si consiglia di reinstallare il software.");

// When a size is given, the file is extended to that size after the bytes are written: 4 bytes and
// 50 MB give a 50 MB file that starts with those 4 bytes. qFatal stops the whole run if the file
// cannot be created.
void writeFile(const QString &path, const QByteArray &bytes, qint64 size = -1)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    file.write(bytes);
    if (size >= 0)
        file.resize(size); // sparse: no disk space used
}

// What tells a file apart once changed: kind, size, time and the first megabytes.
QMap<QString, QString> snapshot(const QString &root)
{
    // Every entry under root is walked, hidden ones included, keyed by its relative path. A folder
    // is "folder", a pipe is "special", and a regular file is its size, its time in ms and a SHA-1
    // of its first 4 MiB.
    QMap<QString, QString> entries;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        QString state = info.isDir() ? QStringLiteral("folder") : QString::number(info.size());
        // QFileInfo follows links, so a link to a pipe also lands here.
        if (!info.isDir() && !info.isFile()) {
            state = QStringLiteral("special"); // a pipe: opening it would wait for a writer
        } else if (!info.isDir()) {
            QFile file(info.filePath());
            file.open(QIODevice::ReadOnly);
            state += u' ' + QString::number(info.lastModified().toMSecsSinceEpoch()) + u' '
                + QString::fromLatin1(QCryptographicHash::hash(file.read(4 << 20), QCryptographicHash::Sha1).toHex());
        }
        entries[QDir(root).relativeFilePath(info.filePath())] = state;
    }
    return entries;
}

QByteArray randomBytes(qsizetype size)
{
    // The fixed seed gives the same bytes on every run, so a failing case repeats.
    QRandomGenerator random(8);
    QByteArray bytes(size, '\0');
    for (char &byte : bytes)
        byte = char(random.bounded(256));
    return bytes;
}

QByteArray validRecipe()
{
    Record record(recipeLayout());
    record.setText(u"Nome", QStringLiteral("Risotto"));
    return record.bytes();
}

QString path(const QString &dir, const QString &name)
{
    return QDir(dir).filePath(name);
}

// Shows a workspace, presses one of its buttons, and tells the record number and one field.
template <typename Workspace>
QString pressIn(const QString &dir, const char *button, const char *field = nullptr)
{
    Workspace window(dir);
    window.show();
    window.template findChild<QAbstractButton *>(QString::fromLatin1(button))->click();
    QString shown = QString::number(window.position());
    if (field)
        shown += u' ' + window.template findChild<QLineEdit *>(QString::fromLatin1(field))->text();
    return shown;
}

void makePipe(const QString &path)
{
    // Makes a POSIX named pipe with mode 0644. If that fails, qFatal stops the run.
    if (::mkfifo(QFile::encodeName(path).constData(), 0644) != 0)
        qFatal("cannot make the pipe %s", qPrintable(path));
}

// Both windows that read the logo: the logo window and the quote's print window.
QString logoShown(const QString &dir)
{
    TfrmLogo logoWindow(dir);
    logoWindow.show();
    TfrmStampaPrev printWindow(
        dir, [] { return Record(quoteLayout()); }, nullptr);
    printWindow.show();
    // "designed logo" is returned only when both windows show an image the size of
    // Artwork::defaultLogo(). Sizes are compared, not pixels.
    const bool designed = logoWindow.picture().size() == Artwork::defaultLogo().size()
        && printWindow.logo().size() == Artwork::defaultLogo().size();
    return designed ? QStringLiteral("designed logo") : QStringLiteral("other logo");
}

QString recipePhotoShown(const QString &dir)
{
    TfrmRicette window(dir);
    window.show();
    window.cmdPrimoClick();
    return QString::number(window.position())
        + (window.photo() == window.placeholder() ? QStringLiteral(" placeholder") : QStringLiteral(" photo"));
}

// prepare() runs before the snapshot, and act() runs under a ModalWatcher. shown is what act()
// must return, and messages is every box's text in order.
struct HostileCase {
    const char *what;
    std::function<void(const QString &dir)> prepare;
    // Does what a user would do with the file; tells what the windows show.
    std::function<QString(const QString &dir)> act;
    QString shown;
    QStringList messages;
};

const QList<HostileCase> &hostileCases()
{
    // The cases are built once, on the first call, and shared by the data function and the test.
    static const QList<HostileCase> cases = {
        {"an archive of random bytes",
         [](const QString &dir) { writeFile(path(dir, kMenuArchiveName), randomBytes(2 * 4824 + 1000)); },
         [](const QString &dir) -> QString { return pressIn<TfrmMenu>(dir, "cmdUltimo"); },
         QStringLiteral("2"),
         {}},
        {"an archive cut short inside its second record",
         [](const QString &dir) {
             Record customer(customerLayout());
             customer.setText(u"Ditta", QStringLiteral("Trattoria"));
             // One whole customer plus the first 1000 bytes of another. The cut tail is not
             // counted, so the last record is 1, still showing Trattoria.
             writeFile(path(dir, kCustomerArchiveName), customer.bytes() + customer.bytes().left(1000));
         },
         [](const QString &dir) -> QString { return pressIn<TfrmFornitori>(dir, "cmdUltimo", "txtDitta"); },
         QStringLiteral("1 Trattoria"),
         {}},
        {"an archive shorter than one record",
         [](const QString &dir) { writeFile(path(dir, kRecipeArchiveName), randomBytes(100)); },
         [](const QString &dir) -> QString { return pressIn<TfrmRicette>(dir, "cmdUltimo"); },
         QStringLiteral("0"),
         {kEmptyArchive}},
        {"records of bytes 0xFF",
         [](const QString &dir) { writeFile(path(dir, kCustomerArchiveName), QByteArray(2 * 3643, '\xFF')); },
         [](const QString &dir) -> QString { return pressIn<TfrmFornitori>(dir, "cmdPrimo", "txtDitta"); },
         QStringLiteral("1 ") + QString(50, QChar(0xFF)),
         {}},
        {"fields without terminators",
         [](const QString &dir) { writeFile(path(dir, kRecipeArchiveName), QByteArray(12718, 'k')); },
         [](const QString &dir) -> QString { return pressIn<TfrmRicette>(dir, "cmdPrimo", "txtNome"); },
         QStringLiteral("1 ") + QString(121, QLatin1Char('k')),
         {}},
        {"nan and inf in amounts",
         [](const QString &dir) {
             Record quote(quoteLayout());
             // The amounts hold the text "inf" and "nan". The expected total is "0,00", written
             // with a decimal comma.
             quote.setText(u"Quant01", QStringLiteral("inf"));
             quote.setText(u"Prezzo01", QStringLiteral("nan"));
             quote.setText(u"Importo01", QStringLiteral("nan"));
             quote.setText(u"TotFattura", QStringLiteral("inf"));
             writeFile(path(dir, QStringLiteral("2025.pre")), quote.bytes());
         },
         [](const QString &dir) -> QString {
             TfrmPreventivi window(dir);
             window.setArchiveFile(path(dir, QStringLiteral("2025.pre")));
             window.show();
             window.cmdPrimoClick();
             window.cmdCalcolaClick(); // unreadable figures: the totals fall back to zero
             return QString::number(window.position()) + u' '
                 + window.findChild<QLabel *>(QStringLiteral("txtTotFattura"))->text();
         },
         QStringLiteral("1 0,00"),
         {}},
        {"a password store of 200 MB",
         [](const QString &dir) {
             // The store starts with its initial contents and is stretched to 200 MB. After OK,
             // the login window must stay visible and show kPasswordReadError.
             writeFile(path(dir, QStringLiteral("unins000.dll")), PasswordStore::initialStoreContents().toLatin1(),
                       200LL << 20);
         },
         [](const QString &dir) -> QString {
             PasswordStore store(dir);
             TfrmPassword login(store);
             login.show();
             login.findChild<QLineEdit *>(QStringLiteral("txtPassword"))->setText(QStringLiteral("chiaveiniziale"));
             login.findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
             return QString::number(login.isVisible());
         },
         QStringLiteral("1"),
         {kPasswordReadError}},
        {"an archive that is a folder",
         [](const QString &dir) { QDir(dir).mkdir(kRecipeArchiveName); },
         [](const QString &dir) -> QString { return pressIn<TfrmRicette>(dir, "cmdPrimo"); },
         QStringLiteral("0"),
         {Messages::accessFailureText()}},
        {"a photo that is a folder",
         [](const QString &dir) {
             writeFile(path(dir, kRecipeArchiveName), validRecipe());
             QDir(dir).mkdir(QStringLiteral("1.jpg"));
         },
         recipePhotoShown,
         QStringLiteral("1 placeholder"),
         {}},
        {"a photo that is a named pipe",
         [](const QString &dir) {
             writeFile(path(dir, kRecipeArchiveName), validRecipe());
             makePipe(path(dir, QStringLiteral("1.jpg")));
         },
         recipePhotoShown,
         QStringLiteral("1 placeholder"),
         {}},
        {"a photo that is a link to a named pipe",
         [](const QString &dir) {
             writeFile(path(dir, kRecipeArchiveName), validRecipe());
             makePipe(path(dir, QStringLiteral("tubo")));
             // QFile::link makes 1.jpg a symbolic link to the pipe.
             QFile::link(path(dir, QStringLiteral("tubo")), path(dir, QStringLiteral("1.jpg")));
         },
         recipePhotoShown,
         QStringLiteral("1 placeholder"),
         {}},
        {"a logo that is a named pipe",
         [](const QString &dir) { makePipe(path(dir, QStringLiteral("Logo.bmp"))); },
         logoShown,
         QStringLiteral("designed logo"),
         {}},
        {"a photo of 50 MB",
         [](const QString &dir) {
             writeFile(path(dir, kRecipeArchiveName), validRecipe());
             // Four bytes followed by a sparse 50 MB file, which must still show the placeholder.
             writeFile(path(dir, QStringLiteral("1.jpg")), "\xFF\xD8\xFF\xE0", 50LL << 20);
         },
         recipePhotoShown,
         QStringLiteral("1 placeholder"),
         {}},
    };
    return cases;
}

} // namespace

class TestHostileFiles final : public QObject
{
    Q_OBJECT

private slots:
    void everyFileGivesAMessageOrIsReadAsWhatItCanBe_data();
    void everyFileGivesAMessageOrIsReadAsWhatItCanBe();
};

void TestHostileFiles::everyFileGivesAMessageOrIsReadAsWhatItCanBe_data()
{
    // One row per case, named by its what text.
    QTest::addColumn<int>("index");
    for (int i = 0; i < hostileCases().size(); ++i)
        QTest::newRow(hostileCases()[i].what) << i;
}

void TestHostileFiles::everyFileGivesAMessageOrIsReadAsWhatItCanBe()
{
    QFETCH(int, index);
    const HostileCase &hostile = hostileCases()[index];
    // Each row gets a new directory, so the files of one case never meet another.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    hostile.prepare(dir.path());
    // Taken after prepare(), so only what act() does is compared. Pipes are recorded without being
    // opened.
    const auto before = snapshot(dir.path());

    // The watcher is made before act(), so every box it opens is caught.
    ModalWatcher watcher;
    QCOMPARE(hostile.act(dir.path()), hostile.shown);
    QCOMPARE(watcher.texts(), hostile.messages);
    // Nothing may be created, removed or changed by reading these files.
    QCOMPARE(snapshot(dir.path()), before);
}

QTEST_MAIN(TestHostileFiles)
#include "tst_hostilefiles.moc"
