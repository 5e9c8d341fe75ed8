// Each archive's table of meanings is where its windows, lists, exports and printed pages take a
// field's words from: for one field per archive, the words the table gives each reader are found in
// that reader's output.

#include "core/customers/customermeanings.h"
#include "core/documents/carddocuments.h"
#include "core/documents/quotedocument.h"
#include "core/export/recipertf.h"
#include "core/export/sheetdescription.h"
#include "core/menus/menumeanings.h"
#include "core/quotes/quotemeanings.h"
#include "core/recipes/recipemeanings.h"
#include "core/records/cp1252.h"
#include "core/search/rowformat.h"
#include "core/search/rowformats.h"
#include "gui/customers/customerworkspace.h"
#include "gui/menus/menuwindow.h"
#include "gui/quotes/quoteworkspace.h"
#include "gui/recipes/recipeworkspace.h"
#include "gui/search/searchwindows.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Every text a window shows in its labels and buttons.
QStringList windowTexts(const QWidget &window)
{
    // findChildren searches all descendants. Only labels and buttons are collected, not edit
    // contents, and the checks use contains(), so order does not matter.
    QStringList texts;
    for (const QLabel *label : window.findChildren<QLabel *>())
        texts.append(label->text());
    for (const QAbstractButton *button : window.findChildren<QAbstractButton *>())
        texts.append(button->text());
    return texts;
}

// Every line of every text box of a filled page.
QStringList pageTexts(const PageTemplate &page)
{
    QStringList texts;
    // The page is filled with a fixed date, and only the first page's text boxes are read. Other
    // kinds of page object are skipped by get_if.
    const PreparedDocument document = prepare(page, QDate(2024, 5, 6));
    for (const PageObject &object : document.pages.front().objects) {
        if (const auto *box = std::get_if<TextBox>(&object))
            texts.append(box->lines);
    }
    return texts;
}

// This is used where a printed line starts with the caption and goes on with the value, as the
// bank line does after "Banca Uno" is typed.
bool anyStartsWith(const QStringList &texts, const QString &start)
{
    return std::any_of(texts.cbegin(), texts.cend(), [&](const QString &text) { return text.startsWith(start); });
}

// The export column of the field, whose headers are checked.
const SheetColumn &sheetColumn(SheetKind kind, const QString &field)
{
    const SheetDescription &sheet = sheetDescription(kind);
    // The column is found by its first field's index in the layout, so a column covering several
    // fields is matched by its first. The assert requires that such a column exists.
    const int index = sheet.layout->indexOf(field);
    const auto found = std::find_if(sheet.columns.cbegin(), sheet.columns.cend(),
                                    [&](const SheetColumn &column) { return column.fields.front() == index; });
    Q_ASSERT(found != sheet.columns.cend());
    return *found;
}

// A list row of one record with the field filled, through the list's format.
QString listRow(const RecordLayout &layout, const RowFormat &format, const QString &field)
{
    // Only this field is filled, with "valore". Callers look for the caption followed by the
    // value, with ": " in the recipe and menu rows and a single space in the customer and quote
    // rows.
    Record record(layout);
    record.setText(field, u"valore");
    return RowBuilder(layout, format).build(record);
}

QString windowLabel(const FieldMeaning &meaning)
{
    return FieldMeanings::labelOf(meaning, CaptionUse::Window);
}

} // namespace

class TestFieldCaptions final : public QObject
{
    Q_OBJECT

private slots:
    void recipeWordsComeFromTheRecipeTable();
    void menuWordsComeFromTheMenuTable();
    void customerWordsComeFromTheCustomerTable();
    void quoteWordsComeFromTheQuoteTable();

private:
    template <typename Window>
    void verifyWindowShows(const QString &text);
    template <typename Search>
    void verifyFilterShows(const QString &text);

    // One directory serves the whole test object. Windows are opened over it while it holds no
    // archive files.
    QTemporaryDir m_dir;
};

template <typename Window>
void TestFieldCaptions::verifyWindowShows(const QString &text)
{
    // The window is only constructed, never shown; findChildren finds children of a hidden widget
    // as well.
    Window window(m_dir.path());
    QVERIFY2(windowTexts(window).contains(text), qPrintable(text));
}

template <typename Search>
void TestFieldCaptions::verifyFilterShows(const QString &text)
{
    // The search window gets no parent and a path to "none.pro", which does not exist in the empty
    // directory.
    Search search(nullptr, m_dir.filePath(QStringLiteral("none.pro")));
    QVERIFY2(windowTexts(search).contains(text), qPrintable(text));
}

void TestFieldCaptions::recipeWordsComeFromTheRecipeTable()
{
    // The wine field is followed through the window, the filter, the grid and sheet headers, the
    // printed card and the RTF export.
    const FieldMeaning &wine = recipeMeaning(u"Vino");
    verifyWindowShows<TfrmRicette>(windowLabel(wine));
    verifyFilterShows<TfrmTrovaRicette>(FieldMeanings::labelOf(wine, CaptionUse::Filter));
    const SheetColumn &column = sheetColumn(SheetKind::Recipes, QStringLiteral("Vino"));
    QCOMPARE(column.gridHeader, FieldMeanings::captionOf(wine, CaptionUse::Grid));
    QCOMPARE(column.sheetHeader, FieldMeanings::captionOf(wine, CaptionUse::Sheet));

    TfrmRicette workspace(m_dir.path());
    // The wine edit is filled before recordOnScreen() takes the record that the card is filled
    // from.
    workspace.findChild<QLineEdit *>(QStringLiteral("txtVino"))->setText(QStringLiteral("Barolo"));
    PageTemplate card = CardDocument::designedTemplate(CardDocument::Card::RecipeWithoutPhoto);
    CardDocument::fill(card, CardDocument::Card::RecipeWithoutPhoto, workspace.recordOnScreen(), QDateTime());
    QVERIFY(pageTexts(card).contains(FieldMeanings::labelOf(wine, CaptionUse::Printed)));

    // Every lookup the RTF makes returns an empty string. The caption is searched for in Cp1252
    // because the RTF is bytes.
    const QByteArray rtf = RecipeRtf::document([](const QString &) { return QString(); });
    QVERIFY(rtf.contains(Cp1252::fromUnicode(FieldMeanings::captionOf(wine, CaptionUse::Rtf))));

    // The list row's word for the nation is the table's too.
    QVERIFY(listRow(recipeLayout(), RowFormats::recipes(), QStringLiteral("Nazionalita"))
                .contains(FieldMeanings::captionOf(recipeMeaning(u"Nazionalita"), CaptionUse::Row) + u": valore"));
}

void TestFieldCaptions::menuWordsComeFromTheMenuTable()
{
    const FieldMeaning &season = menuMeaning(u"Stagione");
    verifyWindowShows<TfrmMenu>(windowLabel(season));
    verifyFilterShows<TfrmTrovaMenu>(FieldMeanings::labelOf(season, CaptionUse::Filter));
    QVERIFY(listRow(menuLayout(), RowFormats::menus(), QStringLiteral("Stagione"))
                .contains(FieldMeanings::captionOf(season, CaptionUse::Row) + u": valore"));
    QCOMPARE(sheetColumn(SheetKind::Menus, QStringLiteral("Stagione")).sheetHeader,
             FieldMeanings::captionOf(season, CaptionUse::Sheet));
    // A dish's filter and column carry the dish's number after the family's words.
    verifyFilterShows<TfrmTrovaMenu>(FieldMeanings::captionOf(menuMeaning(u"Nome"), CaptionUse::Filter)
                                     + QStringLiteral(" 2:"));
    QCOMPARE(sheetColumn(SheetKind::Menus, QStringLiteral("Nome02")).gridHeader,
             FieldMeanings::captionOf(menuMeaning(u"Nome"), CaptionUse::Grid) + QStringLiteral(" 2"));
}

void TestFieldCaptions::customerWordsComeFromTheCustomerTable()
{
    const FieldMeaning &name = customerMeaning(u"Ditta");
    verifyWindowShows<TfrmFornitori>(windowLabel(name));
    verifyFilterShows<TfrmTrovaFornitori>(FieldMeanings::labelOf(name, CaptionUse::Filter));
    QCOMPARE(sheetColumn(SheetKind::Customers, QStringLiteral("Ditta")).sheetHeader,
             FieldMeanings::captionOf(name, CaptionUse::Sheet));

    // The customer card is filled from a blank record and must still print the label.
    TfrmFornitori workspace(m_dir.path());
    PageTemplate card = CardDocument::designedTemplate(CardDocument::Card::Customer);
    CardDocument::fill(card, CardDocument::Card::Customer, workspace.recordOnScreen(), QDateTime());
    QVERIFY(pageTexts(card).contains(FieldMeanings::labelOf(name, CaptionUse::Printed)));
    QVERIFY(listRow(customerLayout(), RowFormats::customers(), QStringLiteral("Recapito"))
                .contains(FieldMeanings::captionOf(customerMeaning(u"Recapito"), CaptionUse::Row) + u" valore"));
}

void TestFieldCaptions::quoteWordsComeFromTheQuoteTable()
{
    const FieldMeaning &references = quoteMeaning(u"Riferimenti");
    verifyWindowShows<TfrmPreventivi>(windowLabel(references));
    verifyFilterShows<TfrmTrovaPreventivi>(FieldMeanings::labelOf(references, CaptionUse::Filter));
    QVERIFY(listRow(quoteLayout(), RowFormats::quotes(), QStringLiteral("Riferimenti"))
                .contains(FieldMeanings::captionOf(references, CaptionUse::Row) + u" valore"));
    QCOMPARE(sheetColumn(SheetKind::Quotes, QStringLiteral("Riferimenti")).sheetHeader,
             FieldMeanings::captionOf(references, CaptionUse::Sheet));

    TfrmPreventivi workspace(m_dir.path());
    // The bank edit is filled, so the printed bank line starts with its caption and goes on with
    // the value.
    workspace.findChild<QLineEdit *>(QStringLiteral("txtBanca"))->setText(QStringLiteral("Banca Uno"));
    PageTemplate page = QuoteDocument::designedTemplate();
    // An empty QImage is passed as the logo.
    QuoteDocument::fill(page, workspace.recordOnScreen(), QImage());
    const QStringList printed = pageTexts(page);
    QVERIFY(printed.contains(FieldMeanings::labelOf(references, CaptionUse::Printed)));
    QVERIFY(anyStartsWith(printed, FieldMeanings::captionOf(quoteMeaning(u"Banca"), CaptionUse::Printed)));
    QVERIFY(printed.contains(FieldMeanings::captionOf(quoteMeaning(u"TotFattura"), CaptionUse::Printed)));
}

QTEST_MAIN(TestFieldCaptions)
#include "tst_fieldcaptions.moc"
