#include "gui/search/archivelistdialog.h"

#include "gui/search/resultlist.h"
#include "gui/search/searchrunner.h"
#include "gui/widgets/formhelpers.h"

ArchiveListDialog::ArchiveListDialog(QWidget *owner, const Look &look, const Picking::Source &source)
    : ListDialog(owner, look.objectName, look.caption, look.icon)
    , m_source(source)
    , m_panContainer(new ResultPanel(look.printTitle, look.extra, this))
    , m_runner(new SearchRunner(this))
{
    m_panContainer->setObjectName(QStringLiteral("panContainer"));
    m_panContainer->setAttribute(Qt::WA_StyledBackground);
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
                                  std::function<ResultRows(const SearchRequest &, const std::function<bool()> &)> scan)
{
    m_runner->start({m_source.archivePath, m_source.layout, filters, requiredFlag, m_source.row, sorted},
                    std::move(scan));
}

void ArchiveListDialog::runModal()
{
    ::runModal(this);
}

void ArchiveListDialog::lstRecordsDblClick(int row)
{
    ResultList *list = m_panContainer->list();
    if (row < 0 || row >= list->count())
        return;
    list->setCurrentRow(row);
    const std::optional<PickAction> action = pickAction();
    if (!action) {
        accept();
        return;
    }
    const ResultRow chosen = list->rows()[row];
    if (Picking::pick(this, parentWidget(), m_source, chosen, *action))
        accept();
}

void ArchiveListDialog::done(int result)
{
    m_runner->cancel();
    m_panContainer->list()->clear();
    ListDialog::done(result);
}
