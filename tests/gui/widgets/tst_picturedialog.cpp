/*
 * Checks choosePictureFile through the file dialog it opens modally: ModalWatcher's onDialog
 * callback receives the dialog, inspects or fills it, then rejects or accepts it, and the call's
 * return value is compared afterwards. One test reads the list of file types and, for each of its
 * two filters, the names the dialog lists for a folder of mixed files. The other types a full path
 * and checks that this path comes back, along with the given title and object name.
 */
#include "modalwatcher.h"
#include "textlist.h"

#include "gui/widgets/picturedialog.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

// The one dialog that chooses a picture: the recipe photo and the issuer's logo both use it.
class TestPictureDialog : public QObject
{
    Q_OBJECT

private slots:
    void listsThePicturesInBothLetterCases_data();
    void listsThePicturesInBothLetterCases();
    void answersTheChosenFileOrNothing();
};

namespace {

// The names the dialog's file list shows for the folder, once the folder has been read.
QStringList listedNames(QFileDialog *dialog, const QString &folder)
{
    QStringList names;
    // Without a QFileSystemModel child the list stays empty, so QTRY_COMPARE keeps retrying and
    // fails at its timeout instead of crashing.
    auto *model = dialog->findChild<QFileSystemModel *>();
    if (!model)
        return names;
    const QModelIndex parent = model->index(folder);
    for (int row = 0; row < model->rowCount(parent); ++row)
        names.append(model->index(row, 0, parent).data().toString());
    // Sorted so the comparison does not depend on the order in which the model loaded the files.
    names.sort();
    return names;
}

} // namespace

void TestPictureDialog::listsThePicturesInBothLetterCases_data()
{
    QTest::addColumn<int>("filter");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("listed");
    QTest::newRow("jpeg") << 0 << "Immagine JPEG (*.jpg; *.jpeg)" << textList({"a.jpg", "b.JPG", "c.jpeg", "d.JPEG"});
    QTest::newRow("bitmap") << 1 << "Immagine Bitmap (*.bmp)" << textList({"e.bmp", "f.BMP"});
}

void TestPictureDialog::listsThePicturesInBothLetterCases()
{
    QFETCH(int, filter);
    QFETCH(QString, caption);
    QFETCH(QStringList, listed);
    QTemporaryDir folder;
    // Six names match one filter or the other in either letter case. g.png matches neither, and
    // h.jpg.txt checks that a pattern has to match the end of the name.
    for (const char *name : {"a.jpg", "b.JPG", "c.jpeg", "d.JPEG", "e.bmp", "f.BMP", "g.png", "h.jpg.txt"}) {
        QFile file(folder.filePath(QString::fromLatin1(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }

    QStringList captions;
    QStringList names;
    ModalWatcher watcher;
    watcher.onDialog = [&](QDialog *dialog) {
        auto *files = qobject_cast<QFileDialog *>(dialog);
        QVERIFY(files);
        auto *types = files->findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
        QVERIFY(types);
        for (int i = 0; i < types->count(); ++i)
            captions.append(types->itemText(i));
        // Picks the row's filter by index: 0 for jpeg and 1 for bitmap, in the order of the
        // captions.
        files->selectNameFilter(files->nameFilters().at(filter));
        // The folder is read in the background: wait until its files are listed.
        QTRY_COMPARE(listedNames(files, folder.path()), listed);
        names = listedNames(files, folder.path());
        // Rejecting makes choosePictureFile return an empty string, which is checked below.
        dialog->reject();
    };
    QWidget owner;
    QCOMPARE(choosePictureFile(&owner, QStringLiteral("Titolo"), folder.path()), QString());
    QCOMPARE(captions.value(filter), caption);
    // Exactly two file types are offered, no more.
    QCOMPARE(captions.size(), 2);
    QCOMPARE(names, listed);
}

void TestPictureDialog::answersTheChosenFileOrNothing()
{
    QTemporaryDir folder;
    const QString picture = folder.filePath(QStringLiteral("Foto.JPG"));
    QFile file(picture);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Closed so the file exists on disk before the dialog looks for it.
    file.close();

    QString title;
    QString objectName;
    ModalWatcher watcher;
    watcher.onDialog = [&](QDialog *dialog) {
        title = dialog->windowTitle();
        objectName = dialog->objectName();
        // The typed name is taken at once; selectFile() waits for the folder to be read.
        dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(picture);
        dialog->accept();
    };
    QWidget owner;
    QCOMPARE(choosePictureFile(&owner, QStringLiteral("Scegli"), folder.path(), QStringLiteral("dlgFoto")), picture);
    QCOMPARE(title, QStringLiteral("Scegli"));
    QCOMPARE(objectName, QStringLiteral("dlgFoto"));
}

QTEST_MAIN(TestPictureDialog)
#include "tst_picturedialog.moc"
