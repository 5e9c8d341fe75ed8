/*
 * Gives every search and list window the same result panel and the same worker-thread scan, and
 * turns a double click on a row into a pick. The constructor wires the panel's row-pick and close
 * signals to this dialog, and the runner's finished and failed signals to the pure virtual
 * scanFinished and scanFailed. startScan keeps its request in m_scanned, so scannedTexts always
 * describes the rows of the last scan. pickAction decides whether a pick writes anything, and done
 * cancels the runner before the rows are dropped.
 */
#include "gui/search/archivelistdialog.h"

#include "gui/search/resultlist.h"
#include "gui/search/searchrunner.h"
#include "gui/widgets/formhelpers.h"

#include <QFontMetrics>

#include <algorithm>

ArchiveListDialog::ArchiveListDialog(QWidget *owner, const Look &look, const Picking::Source &source)
    : ListDialog(owner, look.objectName, look.caption, look.icon)
    , m_source(source)
    , m_panContainer(new ResultPanel(look.printTitle, look.extra, this))
    , m_runner(new SearchRunner(this))
{
    m_panContainer->setObjectName(QStringLiteral("panContainer"));
    m_panContainer->setAttribute(Qt::WA_StyledBackground);
    m_panContainer->setHeaderLine(headerLine(source.row));
    connect(m_panContainer, &ResultPanel::rowPicked, this, &ArchiveListDialog::lstRecordsDblClick);
    connect(m_panContainer, &ResultPanel::closeRequested, this, &QDialog::reject);
    connect(m_runner, &SearchRunner::finished, this, &ArchiveListDialog::scanFinished);
    connect(m_runner, &SearchRunner::failed, this, &ArchiveListDialog::scanFailed);
}

ArchiveListDialog::~ArchiveListDialog() = default;

bool ArchiveListDialog::isScanning() const
{
    return m_runner->isRunning();
}

void ArchiveListDialog::startScan(const QList<FilterText> &filters, const QString &requiredFlag, bool sorted,
                                  SearchRunner::Scan scan, bool allergenMarks)
{
    // Kept before starting, so the texts of the rows that arrive later come from this request's
    // layout and row and not an earlier one's.
    m_scanned = {m_source.archivePath, m_source.layout, filters, requiredFlag, m_source.row, sorted, allergenMarks};
    m_runner->start(m_scanned, std::move(scan));
}

void ArchiveListDialog::fitToRows(int height)
{
    constexpr int kDesignWidth = 1040;
    // Margins, frames and the scroll bar around the rows' text.
    constexpr int kAroundRows = 100;
    // Room for the last column, whose values have no fixed width: a price or a total fits.
    constexpr int kLastColumn = 12;
    // Worked example: a row with a fixed length of 80 characters gives 92; with an 8-pixel 'M'
    // that is 736 pixels, plus 100 is 836, below 1040, so the window stays 1040 wide.
    const int rowCharacters = fixedLength(m_source.row) + kLastColumn;
    const int rowWidth =
        QFontMetrics(m_panContainer->list()->font()).horizontalAdvance(QLatin1Char('M')) * rowCharacters;
    setFixedSize(fittedToScreen(this, QSize(std::max(kDesignWidth, rowWidth + kAroundRows), height)));
}

void ArchiveListDialog::runModal()
{
    ::runModal(this);
}

void ArchiveListDialog::lstRecordsDblClick(int row)
{
    ResultList *list = m_panContainer->list();
    // A row outside the list, such as the -1 of no current row, is ignored.
    if (row < 0 || row >= list->count())
        return;
    list->setCurrentRow(row);
    const std::optional<PickAction> action = pickAction();
    // An empty action still closes the window with accept, with nothing written.
    if (!action) {
        accept();
        return;
    }
    const ResultRow chosen = list->rows()[row];
    // When the pick reports failure the window stays open and the user can choose another row.
    if (Picking::pick(this, parentWidget(), m_source, chosen, *action))
        accept();
}

void ArchiveListDialog::done(int result)
{
    // The scan is cancelled first, so a late result cannot reach a list that is being cleared or a
    // window that is closing.
    m_runner->cancel();
    m_panContainer->list()->clear();
    ListDialog::done(result);
}
