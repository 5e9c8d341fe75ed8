// The buttons of the workspaces that open the export, RTF, webcam and zoom windows.

#include "modalwatcher.h"

#include "gui/customers/customerworkspace.h"
#include "gui/export/exportwindow.h"
#include "gui/export/rtfwindow.h"
#include "gui/menus/menuwindow.h"
#include "gui/photos/webcamwindow.h"
#include "gui/photos/zoomwindow.h"
#include "gui/quotes/quoteworkspace.h"
#include "gui/recipes/recipeworkspace.h"

#include <QAbstractButton>
#include <QDir>
#include <QLabel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// Clicks `button` and hands the modal window it opens to `look` before closing it.
void clickAndLook(QWidget *workspace, const char *button, const std::function<void(QDialog *)> &look)
{
    // seen tells apart a button that opened no modal window, since then the hook never runs.
    ModalWatcher watcher;
    bool seen = false;
    watcher.onDialog = [&](QDialog *dialog) {
        seen = true;
        look(dialog);
        // Rejecting through the queue lets `look` finish its checks while the dialog is still up;
        // the close happens once the hook has returned.
        QMetaObject::invokeMethod(dialog, &QDialog::reject, Qt::QueuedConnection);
    };
    auto *control = workspace->findChild<QAbstractButton *>(QString::fromLatin1(button));
    QVERIFY2(control, button);
    control->click();
    QVERIFY2(seen, button);
}

} // namespace

class TestExportWiring final : public QObject
{
    Q_OBJECT

private slots:
    void exportButtonOpensTheArchivesExportWindow_data();
    void exportButtonOpensTheArchivesExportWindow();
    void recipeButtonsOpenTheirWindows();
    void rtfExportSaysWhereItWroteTheDocument();
};

void TestExportWiring::exportButtonOpensTheArchivesExportWindow_data()
{
    QTest::addColumn<int>("workspace");
    QTest::addColumn<QString>("window");
    QTest::newRow("recipes") << 0 << QStringLiteral("TfrmExpRicette");
    QTest::newRow("menus") << 1 << QStringLiteral("TfrmExpMenu");
    QTest::newRow("customers") << 2 << QStringLiteral("TfrmExpFornitori");
    QTest::newRow("quotes") << 3 << QStringLiteral("TfrmExpPreventivi");
}

void TestExportWiring::exportButtonOpensTheArchivesExportWindow()
{
    QFETCH(int, workspace);
    QFETCH(QString, window);
    QTemporaryDir dir;
    std::unique_ptr<QWidget> owner;
    RecordWorkspace *shown = nullptr;
    // Takes the unique_ptr of the concrete workspace type, keeps a RecordWorkspace pointer to it
    // and then moves it into owner; the pointer is taken before the move, which empties `made`.
    const auto make = [&](auto made) {
        shown = made.get();
        owner = std::move(made);
    };
    switch (workspace) {
    case 0: make(std::make_unique<TfrmRicette>(dir.path())); break;
    case 1: make(std::make_unique<TfrmMenu>(dir.path())); break;
    case 2: make(std::make_unique<TfrmFornitori>(dir.path())); break;
    default: {
        // Only the quote workspace is given an archive path, 2024.pre in the temporary folder,
        // before the export is opened.
        auto quotes = std::make_unique<TfrmPreventivi>(dir.path());
        quotes->setArchiveFile(dir.filePath(QStringLiteral("2024.pre")));
        make(std::move(quotes));
    }
    }
    shown->show();
    QString opened;
    clickAndLook(shown, "cmdEsporta", [&](QDialog *dialog) {
        opened = QString::fromLatin1(dialog->metaObject()->className());
        // The export window must be parented to the workspace that opened it.
        QCOMPARE(dialog->parentWidget(), static_cast<QWidget *>(shown));
    });
    QCOMPARE(opened, window);
    // The window read the workspace's own archive, creating it empty.
    QVERIFY(QFile::exists(shown->archivePath()));
}

void TestExportWiring::recipeButtonsOpenTheirWindows()
{
    QTemporaryDir dir;
    TfrmRicette recipes(dir.path());
    recipes.show();
    // A 320x240 photo filled with one colour, so the zoom window's centre pixel must come out
    // darkCyan whatever scaling it applies.
    QImage photo(QSize(320, 240), QImage::Format_RGB32);
    photo.fill(Qt::darkCyan);
    recipes.setPhoto(photo);

    clickAndLook(&recipes, "cmdWord", [](QDialog *dialog) {
        QVERIFY(qobject_cast<TfrmCreaRTF *>(dialog));
        // The RTF window shows which archive it belongs to, "ricette" for recipes.
        QCOMPARE(dialog->findChild<QLabel *>(QStringLiteral("lblMemory"))->text(), QStringLiteral("ricette"));
    });
    clickAndLook(&recipes, "btnAcquisisciFoto", [](QDialog *dialog) { QVERIFY(qobject_cast<TfrmWebCam *>(dialog)); });
    clickAndLook(&recipes, "btnZoomFoto", [&](QDialog *dialog) {
        QVERIFY(qobject_cast<TfrmZoom *>(dialog));
        const QPixmap shown = dialog->findChild<QLabel *>(QStringLiteral("imgFoto"))->pixmap();
        QVERIFY(!shown.isNull());
        QCOMPARE(shown.toImage().pixelColor(shown.width() / 2, shown.height() / 2), QColor(Qt::darkCyan));
    });
}

void TestExportWiring::rtfExportSaysWhereItWroteTheDocument()
{
    QTemporaryDir dir;
    TfrmRicette recipes(dir.path());
    recipes.show();
    auto *panInfo = recipes.findChild<QLabel *>(QStringLiteral("panInfo"));
    // Each run queues `answer` for the first message box and No for the offer to open the
    // document; the RTF window's btnStampa is clicked through the queue so the click runs after
    // the hook returns.
    const auto exportAnswering = [&recipes](const QString &answer) {
        ModalWatcher watcher;
        watcher.queueAnswer(answer);
        watcher.queueAnswer(QStringLiteral("No")); // do not open the document
        watcher.onDialog = [](QDialog *dialog) {
            auto *start = dialog->findChild<QAbstractButton *>(QStringLiteral("btnStampa"));
            QVERIFY(start);
            QMetaObject::invokeMethod(start, &QAbstractButton::click, Qt::QueuedConnection);
        };
        recipes.findChild<QAbstractButton *>(QStringLiteral("cmdWord"))->click();
    };

    // panInfo is preset to a marker, so answering No must leave it untouched, while Sì must
    // replace it with the saved path, Scheda_Ricetta.rtf in the temporary folder.
    panInfo->setText(QStringLiteral("prima"));
    exportAnswering(QStringLiteral("No"));
    QCOMPARE(panInfo->text(), QStringLiteral("prima"));

    exportAnswering(QStringLiteral("Sì"));
    QCOMPARE(panInfo->text(), QStringLiteral("File salvato: ") + dir.filePath(QStringLiteral("Scheda_Ricetta.rtf")));
}

QTEST_MAIN(TestExportWiring)
#include "tst_exportwiring.moc"
