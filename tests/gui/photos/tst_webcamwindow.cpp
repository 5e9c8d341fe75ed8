/*
 * Tests TfrmWebCam, the dialog that shows a live camera view, captures a still, saves it as JPEG
 * and imports it into the owner's photo frame. init hands the window a fake FrameSource, so each
 * test decides whether a camera is present and feeds frames by hand; the window destroys that
 * source along with itself. The owner holds the "imgFoto" frame that an import replaces.
 * ModalWatcher records boxes and can act on the file dialog. One test builds the window with no
 * fake source and runs only on a computer without video inputs.
 */
#include "modalwatcher.h"

#include "core/recipes/recipeguide.h"
#include "gui/photos/camerasource.h"
#include "gui/photos/framesource.h"
#include "gui/photos/webcamwindow.h"
#include "gui/widgets/artwork.h"
#include "gui/widgets/photoframe.h"

#include <QFileDialog>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMediaDevices>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// A camera the test holds in its hand: present or not, and frames handed in one by one.
class FakeFrameSource final : public FrameSource
{
public:
    // Whether start succeeds; tests set it false to simulate a missing camera.
    bool present = true;
    int starts = 0;

    // A start with no camera leaves the source inactive and reports failure.
    bool start() override
    {
        ++starts;
        m_active = present;
        return present;
    }
    void stop() override { m_active = false; }
    bool isActive() const override { return m_active; }

    // A camera only reports frames while it is on.
    void deliver(const QImage &frame)
    {
        if (m_active)
            emit frameArrived(frame);
    }
    // Simulates a lost camera: the source goes inactive before lost is emitted, so the window sees
    // an inactive source when it reacts.
    void unplug()
    {
        m_active = false;
        emit lost();
    }

private:
    bool m_active = false;
};

// A solid image, 640 by 480 unless told otherwise; the same colour and size give equal images,
// which the comparisons rely on.
QImage frame(const QColor &colour, const QSize &size = QSize(640, 480))
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// The owner's photo frame, as the recipe workspace has it.
class FakeRecipeWorkspace final : public QWidget
{
public:
    FakeRecipeWorkspace()
        : photo(new PhotoFrame(this))
    {
        photo->setObjectName(QStringLiteral("imgFoto"));
        // A small yellow picture that an import must replace and a cancel must leave alone.
        photo->setImage(frame(Qt::yellow, QSize(100, 75)));
    }
    PhotoFrame *photo;
};

} // namespace

class TestWebCamWindow final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void windowLooksAsDesigned();
    void noCameraGivesTheMessage();
    void liveViewShowsEveryFrameUntilSwitchedOff();
    void captureBeforeTheCameraRanTakesTheDrawing();
    void captureKeepsTheCamerasResolution();
    void savingWritesAJpegFile();
    void savingThatFailsKeepsTheStillAndSaysWhy();
    void importPutsTheStillIntoTheRecipeAndCloses();
    void importBeforeAnyCaptureTakesThePhotoCameraDrawing();
    void cancelLeavesTheRecipeAlone();
    void unpluggedCameraStopsTheViewWithAMessage();
    void computerWithoutCameraGivesTheMessage();
    void recipeGuideNamesTheButtonsAsShown();

private:
    void click(const char *name);
    PhotoFrame *picture(const char *name) const;

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<FakeRecipeWorkspace> m_owner;
    QPointer<TfrmWebCam> m_window;
    // Becomes null when the window destroys its camera.
    QPointer<FakeFrameSource> m_camera;
};

void TestWebCamWindow::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_owner = std::make_unique<FakeRecipeWorkspace>();
    // Created without a parent and handed to the window, which takes it down with itself.
    m_camera = new FakeFrameSource;
    m_window = new TfrmWebCam(m_owner.get(), m_dir->path(), m_camera);
    // Closing deletes the window later, so the QPointer checks need QTRY.
    m_window->setAttribute(Qt::WA_DeleteOnClose);
    m_window->show();
}

void TestWebCamWindow::cleanup()
{
    // Destroying the owner also destroys a window left open, and its camera with it.
    m_owner.reset();
    m_dir.reset();
}

void TestWebCamWindow::click(const char *name)
{
    auto *button = m_window->findChild<QPushButton *>(QString::fromLatin1(name));
    // Fails with the button name instead of crashing on null.
    QVERIFY2(button, name);
    button->click();
}

PhotoFrame *TestWebCamWindow::picture(const char *name) const
{
    return m_window->findChild<PhotoFrame *>(QString::fromLatin1(name));
}

void TestWebCamWindow::windowLooksAsDesigned()
{
    QCOMPARE(m_window->objectName(), QStringLiteral("TfrmWebCam"));
    QCOMPARE(m_window->windowTitle(), QStringLiteral(" Cattura foto con webcam"));
    QCOMPARE(m_window->size(), QSize(807, 405));
    // The title bar must offer no close button.
    QVERIFY(!(m_window->windowFlags() & Qt::WindowCloseButtonHint));
    const QList<QPair<const char *, const char *>> buttons = {
        {"btnAccendi", "Accendi webcam"},
        {"btnSpegni", "Spegni webcam"},
        {"btnCattura", "Cattura foto"},
        {"btnSalvaFotogramma", "Salva foto su disco"},
        {"btnImportaFoto", "Importa foto in scheda"},
        {"btnClose", "Annulla"},
    };
    for (const auto &[name, text] : buttons)
        QCOMPARE(m_window->findChild<QPushButton *>(QString::fromLatin1(name))->text(), QString::fromUtf8(text));
    QCOMPARE(picture("imgCamera")->size(), QSize(366, 274));
    QCOMPARE(picture("imgTarget")->size(), QSize(366, 274));
    // imgBianco exists but is hidden, and just showing the window does not start the camera.
    QVERIFY(m_window->findChild<QLabel *>(QStringLiteral("imgBianco"))->isHidden());
    QVERIFY(!m_camera->isActive());
}

void TestWebCamWindow::noCameraGivesTheMessage()
{
    m_camera->present = false;
    // The drawing shown before any frame, kept to prove it is not replaced.
    const QImage drawing = picture("imgCamera")->image();
    ModalWatcher watcher;
    click("btnAccendi");
    // The expected text comes from the window's own noCameraText, as in the real-camera test
    // below.
    QCOMPARE(watcher.texts(), QStringList{TfrmWebCam::noCameraText()});
    QCOMPARE(watcher.boxes().at(0).icon, QMessageBox::Warning);
    QCOMPARE(picture("imgCamera")->image(), drawing);
}

void TestWebCamWindow::liveViewShowsEveryFrameUntilSwitchedOff()
{
    click("btnAccendi");
    QVERIFY(m_camera->isActive());
    // The view holds each frame as delivered, at its full 640 by 480.
    for (const QColor &colour : {QColor(Qt::red), QColor(Qt::green)}) {
        m_camera->deliver(frame(colour));
        QCOMPARE(picture("imgCamera")->image(), frame(colour));
    }
    click("btnSpegni");
    QVERIFY(!m_camera->isActive());
    m_camera->deliver(frame(Qt::blue));
    QCOMPARE(picture("imgCamera")->image(), frame(Qt::green)); // the last frame stays
    click("btnSpegni");                                        // switching off what is off does nothing
    QVERIFY(!m_camera->isActive());
}

void TestWebCamWindow::captureBeforeTheCameraRanTakesTheDrawing()
{
    // With no frame yet, the still copies what the view shows: the webcam_vista artwork at the
    // view's size.
    click("btnCattura");
    QCOMPARE(picture("imgTarget")->image(), picture("imgCamera")->image());
    QCOMPARE(picture("imgTarget")->image(), Artwork::image(QStringLiteral("webcam_vista"), QSize(366, 274)));
}

void TestWebCamWindow::captureKeepsTheCamerasResolution()
{
    click("btnAccendi");
    const QImage still = frame(Qt::magenta, QSize(1280, 720));
    // A 1280 by 720 frame, larger than the 366 by 274 target frame.
    m_camera->deliver(still);
    click("btnCattura");
    // A frame arriving after the capture must not change the still, and the still keeps the
    // camera's size.
    m_camera->deliver(frame(Qt::cyan, QSize(1280, 720)));
    QCOMPARE(picture("imgTarget")->image(), still);
    QCOMPARE(picture("imgTarget")->image().size(), QSize(1280, 720));
}

void TestWebCamWindow::savingWritesAJpegFile()
{
    click("btnAccendi");
    m_camera->deliver(frame(QColor(200, 30, 40), QSize(800, 600)));
    click("btnCattura");
    QString title;
    QStringList filters;
    QString proposed;
    ModalWatcher watcher;
    // Runs when the save dialog opens: records its title, filter and proposed name, then accepts
    // it; the queued call waits until the dialog's own event loop is running.
    watcher.onDialog = [&](QDialog *dialog) {
        auto *files = qobject_cast<QFileDialog *>(dialog);
        QVERIFY(files);
        title = files->windowTitle();
        filters = files->nameFilters();
        proposed = QFileInfo(files->selectedFiles().value(0)).fileName();
        QMetaObject::invokeMethod(files, &QDialog::accept, Qt::QueuedConnection);
    };
    click("btnSalvaFotogramma");
    QCOMPARE(title, QStringLiteral("Selezionare la cartella in cui si desidera salvare il file Jpeg."));
    QCOMPARE(filters, QStringList{QStringLiteral("File Jpeg (*.jpg)")});
    QCOMPARE(proposed, QStringLiteral("Foto.jpg"));

    // The file lands in the folder given to the window, under the proposed name.
    QImageReader reader(m_dir->filePath(QStringLiteral("Foto.jpg")));
    QCOMPARE(reader.format(), QByteArray("jpeg"));
    const QImage saved = reader.read();
    QCOMPARE(saved.size(), QSize(800, 600));
    // JPEG is lossy, so the centre pixel's red may be off by less than 8.
    QVERIFY(qAbs(QColor(saved.pixel(400, 300)).red() - 200) < 8);
}

void TestWebCamWindow::savingThatFailsKeepsTheStillAndSaysWhy()
{
    click("btnAccendi");
    m_camera->deliver(frame(Qt::red));
    click("btnCattura");
    ModalWatcher watcher;
    watcher.onDialog = [&](QDialog *dialog) {
        auto *files = qobject_cast<QFileDialog *>(dialog);
        // A name inside a folder that does not exist cannot be written.
        files->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))
            ->setText(m_dir->filePath(QStringLiteral("manca/Foto.jpg")));
        // Queued for the same reason as in the test above.
        QMetaObject::invokeMethod(files, &QDialog::accept, Qt::QueuedConnection);
    };
    click("btnSalvaFotogramma");
    // A single box, the error, whose text names only the file, not the folder that was typed.
    QCOMPARE(watcher.texts().size(), 1);
    QVERIFY2(watcher.lastText().startsWith(
                 QStringLiteral("Attenzione: non è stato possibile salvare la foto nel file \"Foto.jpg\": ")),
             qPrintable(watcher.lastText()));
    // The still survives the failure.
    QCOMPARE(picture("imgTarget")->image(), frame(Qt::red));
}

void TestWebCamWindow::importPutsTheStillIntoTheRecipeAndCloses()
{
    click("btnAccendi");
    m_camera->deliver(frame(Qt::darkGreen, QSize(1024, 768)));
    click("btnCattura");
    click("btnImportaFoto");
    // The owner receives the still at its full 1024 by 768, and then the window closes.
    QCOMPARE(m_owner->photo->image(), frame(Qt::darkGreen, QSize(1024, 768)));
    QTRY_VERIFY(!m_window);
    QVERIFY(!m_camera); // the window took its camera with it, switched off
}

void TestWebCamWindow::importBeforeAnyCaptureTakesThePhotoCameraDrawing()
{
    // With nothing captured, the import gives the owner the fotocamera artwork, sized like the
    // view.
    click("btnImportaFoto");
    QCOMPARE(m_owner->photo->image(), Artwork::image(QStringLiteral("fotocamera"), QSize(366, 274)));
}

void TestWebCamWindow::cancelLeavesTheRecipeAlone()
{
    click("btnAccendi");
    m_camera->deliver(frame(Qt::red));
    click("btnCattura");
    // A plain copy, taken because the window and its camera are gone soon after the click.
    FakeFrameSource *camera = m_camera;
    bool activeAtClose = true;
    // finished fires while the window closes, and the camera must already be off by then.
    connect(m_window, &QDialog::finished, this, [&] { activeAtClose = camera->isActive(); });
    click("btnClose");
    QVERIFY(!activeAtClose);
    // The owner's yellow picture is untouched.
    QCOMPARE(m_owner->photo->image(), frame(Qt::yellow, QSize(100, 75)));
    QTRY_VERIFY(!m_window);
}

void TestWebCamWindow::unpluggedCameraStopsTheViewWithAMessage()
{
    click("btnAccendi");
    m_camera->deliver(frame(Qt::red));
    ModalWatcher watcher;
    m_camera->unplug();
    // The message may arrive through the event loop, so the check polls.
    QTRY_COMPARE(watcher.texts(), QStringList{TfrmWebCam::cameraLostText()});
    // The view keeps the last frame, and a capture still works from it.
    QCOMPARE(picture("imgCamera")->image(), frame(Qt::red));
    click("btnCattura");
    QCOMPARE(picture("imgTarget")->image(), frame(Qt::red));
}

void TestWebCamWindow::computerWithoutCameraGivesTheMessage()
{
    // Runs only where no video input exists, so the window's own camera source must find none.
    if (!QMediaDevices::videoInputs().isEmpty())
        QSKIP("this computer has a camera");
    // No source is passed, so the window creates its own.
    auto *window = new TfrmWebCam(m_owner.get(), m_dir->path());
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    ModalWatcher watcher;
    window->findChild<QPushButton *>(QStringLiteral("btnAccendi"))->click();
    QCOMPARE(watcher.texts(), QStringList{TfrmWebCam::noCameraText()});
    window->close();
}

void TestWebCamWindow::recipeGuideNamesTheButtonsAsShown()
{
    // The recipe guide must name the buttons by the labels they show.
    const QString guide = recipeGuideText();
    for (const char *name : {"btnAccendi", "btnCattura", "btnImportaFoto"}) {
        const QString label = m_window->findChild<QPushButton *>(QString::fromLatin1(name))->text();
        QVERIFY2(guide.contains(label), qPrintable(label));
    }
    // The guide must not use these other wordings.
    QVERIFY(!guide.contains(QStringLiteral("Accendi WebCam")));
    QVERIFY(!guide.contains(QStringLiteral("Importa foto acquisita")));
}

QTEST_MAIN(TestWebCamWindow)
#include "tst_webcamwindow.moc"
