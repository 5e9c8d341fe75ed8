// The four workspaces' Stampa, Anteprima and PDF buttons open their documents.
#include "core/documents/carddocuments.h"
#include "core/documents/menudocument.h"
#include "core/documents/quotedocument.h"
#include "gui/customers/customerworkspace.h"
#include "gui/documents/previewwindow.h"
#include "gui/menus/menuwindow.h"
#include "gui/quotes/quoteworkspace.h"
#include "gui/recipes/recipeworkspace.h"
#include "modalwatcher.h"

#include <QAbstractButton>
#include <QDir>
#include <QPrintDialog>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Builds the workspace named in a data row, each given the temporary program folder; any name
// other than the three checked falls through to TfrmFornitori, so the customer rows rely on that
// default.
std::unique_ptr<QWidget> makeWorkspace(const QString &name, const QString &programDir)
{
    if (name == QLatin1String("TfrmPreventivi"))
        return std::make_unique<TfrmPreventivi>(programDir);
    if (name == QLatin1String("TfrmMenu"))
        return std::make_unique<TfrmMenu>(programDir);
    if (name == QLatin1String("TfrmRicette"))
        return std::make_unique<TfrmRicette>(programDir);
    return std::make_unique<TfrmFornitori>(programDir);
}

} // namespace

// Each data row names a workspace, one of its buttons and the class of the first modal window that
// button must open.
class TestDocumentWiring final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void buttonsOpenTheirDocumentWindows_data();
    void buttonsOpenTheirDocumentWindows();

private:
    std::unique_ptr<QTemporaryDir> m_folder;
};

// Runs before every data row, so each workspace starts with an empty program folder of its own.
void TestDocumentWiring::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
}

void TestDocumentWiring::buttonsOpenTheirDocumentWindows_data()
{
    QTest::addColumn<QString>("workspace");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("opened"); // the class of the first window that shows
    QTest::newRow("quote print") << "TfrmPreventivi"
                                 << "cmdStampa"
                                 << "TfrmStampaPrev";
    QTest::newRow("quote preview") << "TfrmPreventivi"
                                   << "cmdAnteprima"
                                   << "TfrmAnteprimaPrev";
    QTest::newRow("quote pdf") << "TfrmPreventivi"
                               << "cmdPDF"
                               << "TfrmCrea_PDF_Prev";
    QTest::newRow("menu print") << "TfrmMenu"
                                << "cmdStampa"
                                << "TfrmStampaMenu";
    QTest::newRow("menu preview") << "TfrmMenu"
                                  << "cmdAnteprima"
                                  << "TfrmAnteprimaMenu";
    QTest::newRow("recipe card") << "TfrmRicette"
                                 << "cmdStampa"
                                 << "TfrmStampaRicette";
    // The customer card goes straight to Qt's print dialog for printing and to PreviewWindow for
    // the preview, with no window of its own in between.
    QTest::newRow("customer print") << "TfrmFornitori"
                                    << "cmdStampa"
                                    << "QPrintDialog";
    QTest::newRow("customer preview") << "TfrmFornitori"
                                      << "cmdAnteprima"
                                      << "PreviewWindow";
}

// Each dialog handed to the hook is recorded by class name and rejected at once, which lets
// click() return instead of waiting on the user. shown.value(0) yields an empty string when
// nothing opened, so a button wired to nothing fails the comparison instead of indexing past the
// end.
void TestDocumentWiring::buttonsOpenTheirDocumentWindows()
{
    QFETCH(QString, workspace);
    QFETCH(QString, button);
    QFETCH(QString, opened);
    const auto window = makeWorkspace(workspace, m_folder->path());
    window->show();

    ModalWatcher watcher;
    QStringList shown;
    watcher.onDialog = [&shown](QDialog *dialog) {
        shown.append(QString::fromLatin1(dialog->metaObject()->className()));
        dialog->reject();
    };
    auto *target = window->findChild<QAbstractButton *>(button);
    QVERIFY(target);
    target->click();
    QCOMPARE(shown.value(0), opened);
    // No message box may come up along the way, such as an error shown in place of the document
    // window.
    QVERIFY(watcher.boxes().isEmpty());
}

QTEST_MAIN(TestDocumentWiring)
#include "tst_documentwiring.moc"
