#include "gui/search/flaggedlists.h"

#include "gui/search/resultlist.h"
#include "gui/search/resultpanel.h"
#include "gui/search/searchrunner.h"
#include "gui/widgets/formhelpers.h"
#include "gui/widgets/messages.h"

#include <QLabel>
#include <QLineEdit>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

// The lists have no caller tag: a pick always loads the whole record into their own workspace.
const CallerTag kOwnWorkspace{{}, 0, true, {}};

} // namespace

FlaggedListWindow::FlaggedListWindow(const ListWindowSpec &spec, QWidget *owner, const QString &archivePath)
    : ListDialog(owner, spec.name, spec.caption, spec.icon)
    , m_spec(spec)
    , m_archivePath(archivePath)
    , m_runner(new SearchRunner(this))
{
    m_panel = new ResultPanel(spec.printTitle, ResultPanel::Extra::WaitLabel, this);
    m_panel->setObjectName(QStringLiteral("panContainer"));
    m_panel->setAttribute(Qt::WA_StyledBackground);
    connect(m_panel, &ResultPanel::rowPicked, this, &FlaggedListWindow::lstRecordsDblClick);
    connect(m_panel, &ResultPanel::closeRequested, this, &QDialog::reject);
    body()->addWidget(m_panel);

    connect(m_runner, &SearchRunner::finished, this, &FlaggedListWindow::filled);
    connect(m_runner, &SearchRunner::failed, this, &FlaggedListWindow::fillFailed);
    setFixedSize(1040, 620);
}

FlaggedListWindow::~FlaggedListWindow() = default;

bool FlaggedListWindow::isFilling() const
{
    return m_runner->isRunning();
}

void FlaggedListWindow::runModal()
{
    ::runModal(this);
}

void FlaggedListWindow::showEvent(QShowEvent *event)
{
    ListDialog::showEvent(event);
    if (event->spontaneous())
        return;
    m_panel->startOver();
    m_panel->findField()->setFocus(Qt::OtherFocusReason);
    fill();
}

void FlaggedListWindow::fill()
{
    m_panel->setRows({});
    m_panel->waitLabel()->show();
    m_runner->start({m_archivePath, &m_spec.layout(), {}, m_spec.flag, m_spec.row(), m_spec.sorted});
}

void FlaggedListWindow::filled(const ResultRows &rows)
{
    m_panel->waitLabel()->hide();
    m_panel->setRows(rows);
    m_panel->startOver();
    m_panel->findField()->setFocus(Qt::OtherFocusReason);
}

void FlaggedListWindow::fillFailed()
{
    m_panel->waitLabel()->hide();
    Messages::plain(this, Messages::accessFailureText());
}

void FlaggedListWindow::lstRecordsDblClick(int row)
{
    ResultList *list = m_panel->list();
    if (row < 0 || row >= list->count())
        return;
    list->setCurrentRow(row);
    const ResultRow chosen = list->rows()[row];
    const Picking::Source source{m_archivePath, &m_spec.layout(), m_spec.row()};
    if (Picking::pick(this, parentWidget(), source, chosen, {&kOwnWorkspace, 0}))
        accept();
}

void FlaggedListWindow::done(int result)
{
    m_runner->cancel();
    m_panel->list()->clear();
    ListDialog::done(result);
}

TfrmRicetteSegnalate::TfrmRicetteSegnalate(QWidget *owner, const QString &archivePath)
    : FlaggedListWindow(ListWindowTables::flaggedRecipes(), owner, archivePath)
{
}

TfrmMenuSegnalati::TfrmMenuSegnalati(QWidget *owner, const QString &archivePath)
    : FlaggedListWindow(ListWindowTables::flaggedMenus(), owner, archivePath)
{
}

TfrmRicontattaFor::TfrmRicontattaFor(QWidget *owner, const QString &archivePath)
    : FlaggedListWindow(ListWindowTables::customersToRecontact(), owner, archivePath)
{
}

TfrmSospesi::TfrmSospesi(QWidget *owner, const QString &archivePath)
    : FlaggedListWindow(ListWindowTables::pendingQuotes(), owner, archivePath)
{
}
