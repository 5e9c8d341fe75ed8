// What a screen reader says of the controls of the four workspaces, read through Qt's
// accessibility interface as assistive technology reads it.
#include "textlist.h"

#include "gui/customers/customerworkspace.h"
#include "gui/menus/menuwindow.h"
#include "gui/quotes/quoteworkspace.h"
#include "gui/recipes/recipeworkspace.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleInterface>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSet>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

namespace {

using MakeWorkspace = std::function<std::unique_ptr<QWidget>(const QString &programDir)>;

// Turns a workspace type into a factory that a data row can carry. The unique_ptr of the type
// converts to one of QWidget.
template <class Workspace>
MakeWorkspace make()
{
    return [](const QString &programDir) { return std::make_unique<Workspace>(programDir); };
}

// A control with no accessible interface yields an empty text, so it counts as unnamed.
QString accessibleText(QWidget *control, QAccessible::Text text)
{
    QAccessibleInterface *interface = QAccessible::queryAccessibleInterface(control);
    return interface ? interface->text(text) : QString();
}

// Only controls the program named are checked: unnamed widgets and Qt's own qt_ children are
// skipped. Of the rest, only buttons, line edits, plain text edits and combo boxes count.
bool isNamedControl(const QWidget *widget)
{
    if (widget->objectName().isEmpty() || widget->objectName().startsWith(u"qt_"))
        return false;
    if (qobject_cast<const QComboBox *>(widget->parentWidget()))
        return false; // the box's own line edit
    return qobject_cast<const QAbstractButton *>(widget) || qobject_cast<const QLineEdit *>(widget)
        || qobject_cast<const QPlainTextEdit *>(widget) || qobject_cast<const QComboBox *>(widget);
}

} // namespace

class TestAccessibleNames final : public QObject
{
    Q_OBJECT

private slots:
    void everyControlIsNamed_data();
    void everyControlIsNamed();
};

void TestAccessibleNames::everyControlIsNamed_data()
{
    QTest::addColumn<MakeWorkspace>("makeWorkspace");
    QTest::addColumn<QStringList>("expected"); // control=name|description ("*" for any)

    // clang-format off
    QTest::newRow("ricette") << make<TfrmRicette>() << textList({
        "txtNome=Nome pietanza", "txtVino=Vino o bevanda abbinata", "txtIngredienti=Ingredienti",
        "txtPrezzo=Prezzo porzione", "cmdSalva=Salva|Salva la scheda corrente in archivio. (Ctrl+S)",
        "btnZoomFoto=Visualizza la foto nelle sue dimensioni reali.|*", "impPortata=Importa una portata.|*"});
    QTest::newRow("menu") << make<TfrmMenu>() << textList({
        "txtTitolo=Titolo menu", "txtAvvertenze=Avvertenze", "cmdTrova=Trova|*"});
    QTest::newRow("clienti") << make<TfrmFornitori>() << textList({
        "txtDitta=Cognome e nome", "txtTitolare=Denominazione Ditta"});
    QTest::newRow("preventivi") << make<TfrmPreventivi>() << textList({
        "txtCliente=Cliente", "txtQuant03=Quant. 3", "txtDesc12=Descrizione 12"});
    // clang-format on
}

void TestAccessibleNames::everyControlIsNamed()
{
    QFETCH(MakeWorkspace, makeWorkspace);
    QFETCH(QStringList, expected);
    QTemporaryDir programDir;
    const std::unique_ptr<QWidget> workspace = makeWorkspace(programDir.path());
    // Shown at a fixed size and waited for, so that isVisibleTo below reflects the laid-out
    // window.
    workspace->resize(1366, 768);
    workspace->show();
    QVERIFY(QTest::qWaitForWindowExposed(workspace.get()));

    // Every page of every stack of pages (the quote's rows) in turn.
    QSet<QString> unnamed;
    QSet<QString> seen;
    // Records every visible named control in seen. It adds to unnamed each control with an empty
    // accessible name. It also adds each button with no text and an empty description, under its
    // name with " (description)" appended.
    const auto collect = [&] {
        for (QWidget *control : workspace->findChildren<QWidget *>()) {
            if (!isNamedControl(control) || !control->isVisibleTo(workspace.get()))
                continue;
            seen.insert(control->objectName());
            if (accessibleText(control, QAccessible::Name).isEmpty())
                unnamed.insert(control->objectName());
            // A picture button is described by its hint.
            auto *button = qobject_cast<QAbstractButton *>(control);
            if (button && button->text().isEmpty() && accessibleText(control, QAccessible::Description).isEmpty())
                unnamed.insert(control->objectName() + QStringLiteral(" (description)"));
        }
    };
    collect();
    // Each page is made current in turn so that its controls become visible to collect. The last
    // page of each stack stays current afterwards.
    for (QStackedWidget *pages : workspace->findChildren<QStackedWidget *>()) {
        for (int page = 0; page < pages->count(); ++page) {
            pages->setCurrentIndex(page);
            collect();
        }
    }
    // On failure, the message lists every unnamed control.
    QVERIFY2(unnamed.isEmpty(), qPrintable(QStringList(unnamed.begin(), unnamed.end()).join(QStringLiteral(", "))));

    for (const QString &entry : expected) {
        // An expected control must also have been visible on some page, not merely exist.
        QVERIFY2(seen.contains(entry.section(QLatin1Char('='), 0, 0)), qPrintable(entry));
        const QString name = entry.section(QLatin1Char('='), 0, 0);
        // Everything after the first '=' is what is said. For "cmdSalva=Salva|Salva la scheda
        // corrente in archivio. (Ctrl+S)" the name must be "Salva" and the description the text
        // after '|'. With no '|' the description goes unchecked, and "*" only requires it to be
        // non-empty.
        const QString said = entry.section(QLatin1Char('='), 1);
        auto *control = workspace->findChild<QWidget *>(name);
        QVERIFY2(control, qPrintable(name));
        QCOMPARE(accessibleText(control, QAccessible::Name), said.section(QLatin1Char('|'), 0, 0));
        const QString description = said.section(QLatin1Char('|'), 1);
        if (description == u"*")
            QVERIFY2(!accessibleText(control, QAccessible::Description).isEmpty(), qPrintable(name));
        else if (!description.isEmpty())
            QCOMPARE(accessibleText(control, QAccessible::Description), description);
    }
}

QTEST_MAIN(TestAccessibleNames)
#include "tst_accessiblenames.moc"
