// The four workspaces' Stampa, Anteprima and PDF buttons, and the documents' filling against the
// real workspaces: every control a document reads is a control the workspace has.
#include "core/documents/carddocuments.h"
#include "core/documents/menudocument.h"
#include "core/documents/quotedocument.h"
#include "gui/customers/customerworkspace.h"
#include "gui/documents/controltexts.h"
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

// Fills a document from the workspace and remembers every control name it asked for.
QSet<QString> controlsRead(const QString &document, const QWidget *workspace)
{
    QSet<QString> names;
    const ControlText source = controlTexts(workspace);
    const ControlText recorder = [&names, &source](const QString &name) {
        names.insert(name);
        return source(name);
    };
    const QDateTime now = QDateTime::currentDateTime();
    if (document == QLatin1String("quote")) {
        PageTemplate page = QuoteDocument::designedTemplate();
        QuoteDocument::fill(page, recorder, QImage());
    } else if (document == QLatin1String("menu")) {
        PageTemplate page = MenuDocument::designedTemplate();
        MenuDocument::fill(page, recorder);
    } else if (document == QLatin1String("recipe card")) {
        PageTemplate page = CardDocument::designedTemplate(CardDocument::Card::RecipeWithPhoto);
        CardDocument::fill(page, CardDocument::Card::RecipeWithPhoto, recorder, now);
    } else {
        PageTemplate page = CardDocument::designedTemplate(CardDocument::Card::Customer);
        CardDocument::fill(page, CardDocument::Card::Customer, recorder, now);
    }
    return names;
}

} // namespace

class TestDocumentWiring final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void documentsReadOnlyControlsTheWorkspaceHas_data();
    void documentsReadOnlyControlsTheWorkspaceHas();
    void buttonsOpenTheirDocumentWindows_data();
    void buttonsOpenTheirDocumentWindows();

private:
    std::unique_ptr<QTemporaryDir> m_folder;
};

void TestDocumentWiring::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
}

void TestDocumentWiring::documentsReadOnlyControlsTheWorkspaceHas_data()
{
    QTest::addColumn<QString>("workspace");
    QTest::addColumn<QString>("document");
    QTest::addColumn<int>("controls");
    // Issuer 9, customer 8, number, date, payment, bank, IBAN and notes 6, totals 6, event details 6,
    // and 6 columns of 30 rows.
    QTest::newRow("quote") << "TfrmPreventivi"
                           << "quote" << 9 + 8 + 6 + 6 + 6 + 180;
    QTest::newRow("menu") << "TfrmMenu"
                          << "menu" << 4 + 30;
    QTest::newRow("recipe card") << "TfrmRicette"
                                 << "recipe card" << 12;
    QTest::newRow("customer card") << "TfrmFornitori"
                                   << "customer card" << 24;
}

void TestDocumentWiring::documentsReadOnlyControlsTheWorkspaceHas()
{
    QFETCH(QString, workspace);
    QFETCH(QString, document);
    QFETCH(int, controls);
    const auto window = makeWorkspace(workspace, m_folder->path());
    const QSet<QString> names = controlsRead(document, window.get());
    QCOMPARE(names.size(), controls);
    for (const QString &name : names)
        QVERIFY2(window->findChild<QWidget *>(name), qPrintable(workspace + QStringLiteral(" has no ") + name));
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
    QTest::newRow("customer print") << "TfrmFornitori"
                                    << "cmdStampa"
                                    << "QPrintDialog";
    QTest::newRow("customer preview") << "TfrmFornitori"
                                      << "cmdAnteprima"
                                      << "PreviewWindow";
}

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
    QVERIFY(watcher.boxes().isEmpty());
}

QTEST_MAIN(TestDocumentWiring)
#include "tst_documentwiring.moc"
