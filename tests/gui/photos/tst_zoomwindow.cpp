/*
 * Checks the photo zoom window: the static photoArea that takes margins off the screen size, a
 * maximized window whose label shows the photo scaled to fill its frame with its proportions kept,
 * and a click on the photo that closes and deletes the window.
 */
#include "gui/photos/zoomwindow.h"

#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QTest>

#include <memory>

class TestZoomWindow final : public QObject
{
    Q_OBJECT

private slots:
    void photoAreaLeavesTheMarginsOfTheScreen();
    void photoFillsTheAreaKeepingItsProportions_data();
    void photoFillsTheAreaKeepingItsProportions();
    void clickClosesTheWindow();
};

void TestZoomWindow::photoAreaLeavesTheMarginsOfTheScreen()
{
    // Both screens lose 60 pixels of width and 90 of height; for example, 1600 x 900 gives 1540 x
    // 810.
    QCOMPARE(TfrmZoom::photoArea(QSize(1600, 900)), QSize(1540, 810));
    QCOMPARE(TfrmZoom::photoArea(QSize(1920, 1080)), QSize(1860, 990));
}

void TestZoomWindow::photoFillsTheAreaKeepingItsProportions_data()
{
    QTest::addColumn<QSize>("photo");
    QTest::newRow("small photo, enlarged") << QSize(120, 90);
    QTest::newRow("large photo, reduced") << QSize(4000, 1000);
    QTest::newRow("tall photo") << QSize(300, 1200);
}

void TestZoomWindow::photoFillsTheAreaKeepingItsProportions()
{
    QFETCH(QSize, photo);
    QWidget owner;
    QImage image(photo, QImage::Format_RGB32);
    image.fill(Qt::darkRed);
    TfrmZoom zoom(&owner, image);
    zoom.show();
    QVERIFY(QTest::qWaitForWindowExposed(&zoom));
    QVERIFY(zoom.windowState() & Qt::WindowMaximized);
    QCOMPARE(zoom.objectName(), QStringLiteral("TfrmZoom"));
    QCOMPARE(zoom.windowTitle(), QStringLiteral(" Fai clic sulla foto per chiudere questa finestra"));

    const QSize area = zoom.findChild<QFrame *>(QStringLiteral("panContainer"))->size();
    const QSize shown = zoom.findChild<QLabel *>(QStringLiteral("imgFoto"))->pixmap().size();
    // Rules out a collapsed frame before the fit is judged against it.
    QVERIFY(area.width() > 200 && area.height() > 200);
    // As large as the area allows: one side touches it, the other stays within it.
    QVERIFY(shown.width() <= area.width() && shown.height() <= area.height());
    QVERIFY(shown.width() == area.width() || shown.height() == area.height());
    const double wanted = double(photo.width()) / photo.height();
    // The tolerance is 2% of the wanted ratio, which leaves room for rounding to whole pixels: the
    // tall photo wants 0.25, so the shown ratio must lie within 0.005 of it.
    QVERIFY(qAbs(double(shown.width()) / shown.height() - wanted) < wanted * 0.02);
}

void TestZoomWindow::clickClosesTheWindow()
{
    QWidget owner;
    QImage image(QSize(400, 300), QImage::Format_RGB32);
    image.fill(Qt::darkBlue);
    QPointer<TfrmZoom> zoom = new TfrmZoom(&owner, image);
    zoom->setAttribute(Qt::WA_DeleteOnClose);
    zoom->show();
    QVERIFY(QTest::qWaitForWindowExposed(zoom));
    QTest::mouseClick(zoom->findChild<QLabel *>(QStringLiteral("imgFoto")), Qt::LeftButton);
    // QPointer turns null once the window is deleted, which WA_DeleteOnClose makes happen after
    // the close; QTRY_VERIFY keeps processing events until then.
    QTRY_VERIFY(!zoom);
}

QTEST_MAIN(TestZoomWindow)
#include "tst_zoomwindow.moc"
