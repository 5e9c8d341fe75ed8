/*
 * Builds the part that the search and list windows share: help texts, the Trova field and button,
 * an optional wait label or count, the header line and result list, and the Stampa and Chiudi
 * buttons. Rows arrive through setRows. Trova steps through them for the typed words, using
 * m_lastSearched so that clicking again moves to the next match, and startOver resets that search.
 * A pick and Chiudi leave the panel as the rowPicked and closeRequested signals, for the owning
 * window to handle.
 */
#include "gui/search/resultpanel.h"

#include "core/search/listfind.h"
#include "gui/documents/listprintout.h"
#include "gui/search/listheader.h"
#include "gui/search/listwindowkit.h"
#include "gui/search/resultlist.h"
#include "gui/widgets/formhelpers.h"
#include "gui/widgets/messages.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <optional>

namespace {

// Shown when Trova is pressed on an empty list.
const QString kNotApplicable = QStringLiteral("Ricerca non applicabile: la lista non contiene nessuna voce.");

} // namespace

ResultPanel::ResultPanel(const QString &printTitle, Extra extra, QWidget *parent)
    : QWidget(parent)
    , m_printTitle(printTitle)
{
    auto *findHelp = ListWindowKit::text(
        this,
        QStringLiteral("Immettere una o più parole consecutive presenti nella scheda in elenco da cercare e "
                       "premere il pulsante Trova."));
    auto *againHelp = ListWindowKit::text(
        this,
        QStringLiteral("Per spostarsi sulla voce successiva contenente la stessa chiave di ricerca, fare di "
                       "nuovo clic su Trova."));
    auto *pickHelp = ListWindowKit::text(
        this, QStringLiteral("Per richiamare i dati di una scheda, selezionarla con un doppio clic."));
    // The object name lets other code find this text; the style shows it in bold crimson.
    pickHelp->setObjectName(QStringLiteral("lblDoppioClic"));
    pickHelp->setStyleSheet(QStringLiteral("color: #DC143C; font-weight: bold;"));

    m_txtTrova = ListWindowKit::edit(this, QStringLiteral("txtTrova"));
    m_btnTrova = makePushButton(this, QStringLiteral("btnTrova"), QStringLiteral("Trova"));
    connect(m_btnTrova, &QPushButton::clicked, this, &ResultPanel::btnTrovaClick);
    // Enter takes the focus to Trova without pressing it.
    auto *enter = new EnterChain(this);
    enter->addStep(m_txtTrova, m_btnTrova);

    // extra is a single value, so a panel gets the wait label or the count, never both.
    if (extra == Extra::WaitLabel)
        m_lblAttendere = ListWindowKit::waitLabel(this);

    m_lstRecords = new ResultList(this);
    connect(m_lstRecords, &ResultList::rowPicked, this, &ResultPanel::rowPicked);
    m_header = new ListHeader(m_lstRecords, this);
    // Kept hidden until setHeaderLine gives it a non-empty text, which shows it.
    m_header->hide();

    if (extra == Extra::Count) {
        // The count starts at 0 and is replaced by the caller's text in setRows.
        m_lblTrovate = new QLabel(QStringLiteral("Il presente elenco contiene 0 schede."), this);
        m_lblTrovate->setObjectName(QStringLiteral("lblTrovate"));
        m_lblTrovate->setStyleSheet(QStringLiteral("font-weight: bold;"));
    }
    auto *btnStampa = makePushButton(this, QStringLiteral("btnStampa"), QStringLiteral("Stampa"));
    auto *btnChiudi = makePushButton(this, QStringLiteral("btnChiudi"), QStringLiteral("Chiudi"));
    connect(btnStampa, &QPushButton::clicked, this, &ResultPanel::btnStampaClick);
    // The panel closes nothing itself; the owning window decides what Chiudi does.
    connect(btnChiudi, &QPushButton::clicked, this, &ResultPanel::closeRequested);

    auto *findRow = new QHBoxLayout;
    m_txtTrova->setFixedWidth(420);
    findRow->addWidget(m_txtTrova);
    findRow->addWidget(m_btnTrova);
    findRow->addSpacing(24);
    // The wait label sits in the find row, to the right of Trova, only in panels built with it.
    if (m_lblAttendere)
        findRow->addWidget(m_lblAttendere);
    findRow->addStretch(1);

    auto *footer = new QHBoxLayout;
    auto *footerTexts = new QVBoxLayout;
    footerTexts->addWidget(pickHelp);
    if (m_lblTrovate)
        footerTexts->addWidget(m_lblTrovate);
    footer->addLayout(footerTexts, 1);
    footer->addWidget(btnStampa);
    footer->addWidget(btnChiudi);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->addWidget(findHelp);
    layout->addWidget(againHelp);
    layout->addLayout(findRow);
    auto *table = new QVBoxLayout;
    // Zero spacing puts the header directly on top of the list, so its text lines up with the
    // rows' text.
    table->setSpacing(0);
    table->addWidget(m_header);
    table->addWidget(m_lstRecords, 1);
    layout->addLayout(table, 1);
    layout->addLayout(footer);
}

void ResultPanel::setHeaderLine(const QString &text)
{
    m_header->setText(text);
}

void ResultPanel::setRows(ResultRows rows, RowTexts texts, const QString &countText)
{
    m_lstRecords->setRows(std::move(rows), std::move(texts));
    // The caller composes the count text; a panel without a count label ignores it.
    if (m_lblTrovate)
        m_lblTrovate->setText(countText);
}

void ResultPanel::startOver()
{
    // Forgetting the last search makes the next Trova a fresh search. The current row returns to
    // the first row, or none if the list is empty.
    m_lastSearched.clear();
    m_lstRecords->setCurrentRow(0);
    m_txtTrova->clear();
}

void ResultPanel::btnTrovaClick()
{
    // An empty list is refused with a message before any archive read.
    if (m_lstRecords->count() == 0) {
        Messages::plain(window(), kNotApplicable);
        return;
    }
    // A word no row holds reads the whole archive once: a moment on a very large list.
    const BusyCursor busy;
    const ResultRows &rows = m_lstRecords->rows();
    const RowTexts &texts = m_lstRecords->rowTexts();
    // The finder searches the texts of the rows from `start` on for `wanted`.
    const auto firstHolding = [&](int start, const QString &wanted) { return texts.firstHolding(rows, start, wanted); };
    // ListFind::next takes the count, the finder, the current row, the typed text and the last
    // search. The row it returns becomes current and is scrolled into view; an out-of-range row
    // clears the current row.
    m_lstRecords->setCurrentRow(ListFind::next(m_lstRecords->count(), firstHolding, m_lstRecords->currentRow(),
                                               m_txtTrova->text(), m_lastSearched));
}

void ResultPanel::btnStampaClick()
{
    // The archive is opened once the pages to print are chosen, and closed after the last one.
    const ResultRows &rows = m_lstRecords->rows();
    // Held outside the lambda, so one reader serves every row the printout asks for and lives
    // until this function returns.
    std::optional<RowTexts::Reader> reader;
    ListPrintout::print(window(), m_printTitle, m_lstRecords->count(), [&](int row) {
        if (!reader)
            reader.emplace(m_lstRecords->rowTexts());
        // The printout asks by position in the list, 0 to count - 1, and that position is mapped
        // to the row's record number.
        return reader->text(rows[row].number);
    });
}
