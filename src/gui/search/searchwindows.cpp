/*
 * Builds the shared search window: a filter page of labelled line edits in two columns, plus
 * allergen boxes for the recipe archive, stacked over the result panel. Cerca gathers the filter
 * texts, locks the filters and starts a scan. scanFinished or scanFailed unlocks them, then either
 * shows the rows with their count or reports the failure. Each show the program itself makes
 * returns the window to the filter page. The Tfrm classes differ only in the table entry given to
 * the constructor, which sets the filters, the print title and how a picked row is handled.
 */
#include "gui/search/searchwindows.h"

#include "core/recipes/allergens.h"
#include "core/recipes/reciperecord.h"
#include "core/search/allergensearch.h"

#include "gui/widgets/formhelpers.h"
#include "gui/widgets/messages.h"

#include <QFrame>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

constexpr int kFilterColumns = 2;

// The yellow rectangle shown behind a filter while it has the focus.
QFrame *highlightFor(QLineEdit *filter, const QString &objectName)
{
    // The frame shares the edit's parent, so it lives on the same panel and starts hidden.
    auto *frame = new QFrame(filter->parentWidget());
    frame->setObjectName(objectName);
    frame->setStyleSheet(QStringLiteral("QFrame { background: #FFFF00; border-radius: 4px; }"));
    frame->hide();
    // The edit carries its frame in the focusFrame property; nothing here keeps the pointer
    // anywhere else.
    filter->setProperty("focusFrame", QVariant::fromValue(frame));
    return frame;
}

} // namespace

ArchiveSearchWindow::ArchiveSearchWindow(const SearchWindowEntry &entry, QWidget *owner, const QString &archivePath)
    : ArchiveListDialog(
        owner, {entry.name, entry.caption, QStringLiteral("trova"), entry.printTitle, ResultPanel::Extra::Count},
        {archivePath, &entry.layout(), entry.row()})
    , m_entry(entry)
{
    // Made only once the base is built, because it takes the window itself.
    m_memory.emplace(this);
    // Never shown; btnCercaClick writes the number of non-blank filters into it.
    m_lblConta = ListWindowKit::hiddenLabel(this, QStringLiteral("lblConta"));

    // The stack has the filter page first and the result panel second; showEvent, scanFinished and
    // scanFailed choose between them.
    m_panAvvio = buildFilterPanel();
    m_pages = new QStackedWidget(this);
    m_pages->addWidget(m_panAvvio);
    m_pages->addWidget(resultPanel());
    body()->addWidget(m_pages);
    fitToRows(660);
}

ArchiveSearchWindow::~ArchiveSearchWindow() = default;

QWidget *ArchiveSearchWindow::buildFilterPanel()
{
    QWidget *panel = ListWindowKit::panel(this, QStringLiteral("panAvvio"));
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(40);
    grid->setVerticalSpacing(16);
    auto *focus = new FocusFrame(panel);
    // Ceiling division, so the first column is never the shorter one: with 10 filters it gives (10
    // + 1) / 2 = 5 rows, and with 7 it gives 4.
    const int rowsPerColumn = (static_cast<int>(m_entry.filters.size()) + kFilterColumns - 1) / kFilterColumns;
    for (int i = 0; i < m_entry.filters.size(); ++i) {
        const FilterEntry &filter = m_entry.filters[i];
        auto *label = new QLabel(filter.label, panel);
        QLineEdit *edit = ListWindowKit::edit(panel, QStringLiteral("txt") + filter.field);
        // Each edit takes at most as many characters as its field holds in the archive layout.
        edit->setMaxLength(m_entry.layout().field(filter.field).capacity);
        edit->setMinimumHeight(28);
        label->setBuddy(edit);
        // The frame's name is either numbered in filter order, starting at 1, or built from the
        // field name, as the entry chooses.
        highlightFor(
            edit, m_entry.numberedHighlights ? numberedName(u"effCampo", i + 1) : QStringLiteral("eff") + filter.field);
        focus->add(edit);
        auto *cell = new QVBoxLayout;
        cell->setSpacing(3);
        cell->addWidget(label);
        cell->addWidget(edit);
        // Filters fill a column top to bottom before the next one: with 5 rows per column, filter
        // 7 lands at row 2, column 1.
        grid->addLayout(cell, i % rowsPerColumn, i / rowsPerColumn);
        // m_filters stays index-aligned with m_entry.filters; btnCercaClick relies on this to pair
        // each field with its text.
        m_filters.append(edit);
    }
    auto *enter = new EnterChain(panel);
    enter->setChain({m_filters.begin(), m_filters.end()});
    // Tab follows the same order as the list, down the first column and then down the second.
    for (int i = 1; i < m_filters.size(); ++i)
        setTabOrder(m_filters[i - 1], m_filters[i]);

    auto *btnAnnulla = makePushButton(panel, QStringLiteral("btnAnnulla"), QStringLiteral("Chiudi"));
    m_btnCerca = makePushButton(panel, QStringLiteral("btnCerca"), QStringLiteral("Cerca"));
    connect(btnAnnulla, &QPushButton::clicked, this, &QDialog::reject);
    // pressed shows the wait label while the button is still held down, before clicked starts the
    // scan.
    connect(m_btnCerca, &QPushButton::pressed, this, &ArchiveSearchWindow::btnCercaMouseDown);
    connect(m_btnCerca, &QPushButton::clicked, this, &ArchiveSearchWindow::btnCercaClick);
    m_lblAttendere = ListWindowKit::waitLabel(panel);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_lblAttendere);
    buttons->addStretch(1);
    buttons->addWidget(btnAnnulla);
    buttons->addWidget(m_btnCerca);

    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(22, 16, 22, 16);
    layout->setSpacing(6);
    layout->addWidget(ListWindowKit::text(
        panel,
        QStringLiteral("Immettere nei campi prescelti una o più parole consecutive presenti nelle schede da "
                       "trovare e premere il pulsante Cerca.")));
    layout->addWidget(ListWindowKit::text(panel, QStringLiteral("Lasciare in bianco tutti gli altri campi.")));
    layout->addWidget(ListWindowKit::text(
        panel, QStringLiteral("Per ogni ricerca è possibile utilizzare uno o più campi contemporaneamente.")));
    layout->addSpacing(18);
    layout->addLayout(grid);
    // Only the recipe layout gets the allergen row, placed between the filters and the buttons.
    if (showsAllergens()) {
        layout->addSpacing(14);
        layout->addLayout(buildAllergenFilter(panel));
    }
    layout->addStretch(1);
    layout->addLayout(buttons);
    return panel;
}

// The recipe archive has the allergens of its recipes beside it.
bool ArchiveSearchWindow::showsAllergens() const
{
    return m_entry.layout == recipeLayout;
}

// "Senza:" and the fourteen, numbered as on a menu, in two rows.
QLayout *ArchiveSearchWindow::buildAllergenFilter(QWidget *panel)
{
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(14);
    grid->setVerticalSpacing(4);
    auto *caption = new QLabel(QStringLiteral("Senza:"), panel);
    caption->setToolTip(QStringLiteral("Trova soltanto le ricette dichiarate prive degli allergeni spuntati."));
    grid->addWidget(caption, 0, 0);
    // Column 0 of the grid holds the caption, so each box goes one column to the right. With 14
    // allergens, perRow is 7, and allergen 8 lands at row 1, column 1.
    const int perRow = (kAllergenCount + 1) / 2;
    for (const Allergen &allergen : kAllergens) {
        auto *box = new QCheckBox(
            QStringLiteral("%1 %2").arg(allergen.number).arg(QString::fromUtf8(allergen.shortName)), panel);
        box->setObjectName(QStringLiteral("chk") + numberedName(u"Senza", allergen.number));
        box->setToolTip(QString::fromUtf8(allergen.fullName));
        grid->addWidget(box, (allergen.number - 1) / perRow, 1 + (allergen.number - 1) % perRow);
        m_chkSenza.append(box);
    }
    return grid;
}

quint16 ArchiveSearchWindow::allergensToAvoid() const
{
    QList<int> ticked;
    // Box k is read as allergen k + 1. This holds only while kAllergens lists the allergens in
    // number order starting at 1, since the boxes were appended in that order.
    for (int k = 0; k < m_chkSenza.size(); ++k) {
        if (m_chkSenza[k]->isChecked())
            ticked.append(k + 1);
    }
    return Allergens::maskOf(ticked);
}

void ArchiveSearchWindow::setCaller(Caller caller)
{
    // pickAction later reads the caller back from here.
    m_memory->set(caller);
}

void ArchiveSearchWindow::showEvent(QShowEvent *event)
{
    ListDialog::showEvent(event);
    // A show that comes from the window system, such as a restore after minimising, keeps the
    // current page and rows.
    if (event->spontaneous())
        return;
    m_pages->setCurrentWidget(m_panAvvio);
    resultPanel()->startOver();
    // The entry needs at least one filter, because first() is called on this list.
    m_filters.first()->setFocus(Qt::OtherFocusReason);
}

void ArchiveSearchWindow::btnCercaMouseDown()
{
    m_lblAttendere->show();
}

void ArchiveSearchWindow::btnCercaClick()
{
    // A second click during a scan is ignored.
    if (isSearching())
        return;
    QList<FilterText> filters;
    for (int i = 0; i < m_filters.size(); ++i)
        filters.append({m_entry.filters[i].field, m_filters[i]->text()});
    m_lblConta->setText(QString::number(RecordFilter::countNonBlank(filters)));
    setSearching(true);
    // Other archives use the runner's default scan. The recipe archive scans through
    // AllergenSearch with the mask.
    if (!showsAllergens()) {
        startScan(filters, {}, true);
        return;
    }
    // The mask is taken once, at the click, and copied into the lambda. Boxes ticked while the
    // scan runs do not change it, because setSearching does not lock them.
    const quint16 avoid = allergensToAvoid();
    startScan(
        filters, {}, true,
        [avoid](const SearchRequest &request, const std::function<bool()> &cancelled) {
            return AllergenSearch::run(request, avoid, cancelled);
        },
        true);
}

void ArchiveSearchWindow::setSearching(bool searching)
{
    m_lblAttendere->setVisible(searching);
    m_btnCerca->setEnabled(!searching);
    for (QLineEdit *filter : std::as_const(m_filters))
        filter->setReadOnly(searching);
}

void ArchiveSearchWindow::scanFinished(const ResultRows &rows)
{
    setSearching(false);
    // The row count fills the entry's lowest-numbered placeholder in countText.
    const QString count = m_entry.countText.arg(rows.size());
    resultPanel()->setRows(rows, scannedTexts(), count);
    m_pages->setCurrentWidget(resultPanel());
    // Trova's field starts empty and takes the focus, so typing searches the new rows at once.
    resultPanel()->findField()->clear();
    resultPanel()->findField()->setFocus(Qt::OtherFocusReason);
}

void ArchiveSearchWindow::scanFailed()
{
    setSearching(false);
    // The filter page stays shown, with the typed texts kept for another try.
    Messages::plain(this, Messages::accessFailureText());
    m_filters.first()->setFocus(Qt::OtherFocusReason);
}

// A caller the window does not serve receives nothing.
std::optional<PickAction> ArchiveSearchWindow::pickAction() const
{
    // The answer is resolved from the entry's tags together with the remembered caller.
    return Picking::resolve(m_entry.tags, m_memory->caller());
}

void ArchiveSearchWindow::done(int result)
{
    // Hidden whichever way the window closes, including while a search is still running.
    m_lblAttendere->hide();
    ArchiveListDialog::done(result);
}

// Each window below only picks its entry from ListWindowTables.
TfrmTrovaRicette::TfrmTrovaRicette(QWidget *owner, const QString &archivePath)
    : ArchiveSearchWindow(ListWindowTables::recipeSearch(), owner, archivePath)
{
}

TfrmImportaMagazzino::TfrmImportaMagazzino(QWidget *owner, const QString &archivePath)
    : ArchiveSearchWindow(ListWindowTables::dishPicker(), owner, archivePath)
{
}

TfrmTrovaMenu::TfrmTrovaMenu(QWidget *owner, const QString &archivePath)
    : ArchiveSearchWindow(ListWindowTables::menuSearch(), owner, archivePath)
{
}

TfrmTrovaFornitori::TfrmTrovaFornitori(QWidget *owner, const QString &archivePath)
    : ArchiveSearchWindow(ListWindowTables::customerSearch(), owner, archivePath)
{
}

TfrmTrovaPreventivi::TfrmTrovaPreventivi(QWidget *owner, const QString &archivePath)
    : ArchiveSearchWindow(ListWindowTables::quoteSearch(), owner, archivePath)
{
}
