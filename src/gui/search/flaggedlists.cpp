/*
 * Shows the windows that list an archive's flagged records: flagged recipes and menus, customers
 * to recontact and pending quotes. Each subclass only passes its table entry; FlaggedListWindow
 * does the rest. When the program shows the window, the list is emptied, the wait label appears,
 * and a scan with no filter text runs, kept to records carrying the entry's flag. A finished scan
 * replaces the rows and gives focus to the find field. A picked row loads its whole record into
 * the window's own workspace.
 */
#include "gui/search/flaggedlists.h"

#include "gui/widgets/messages.h"

#include <QLabel>
#include <QLineEdit>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

// The lists have no caller tag: a pick always loads the whole record into their own workspace.
const CallerTag kOwnWorkspace{{}, 0, true, {}, {}};

} // namespace

FlaggedListWindow::FlaggedListWindow(const ListWindowEntry &entry, QWidget *owner, const QString &archivePath)
    : ArchiveListDialog(owner, {entry.name, entry.caption, entry.icon, entry.printTitle, ResultPanel::Extra::WaitLabel},
                        {archivePath, &entry.layout(), entry.row()})
    , m_entry(entry)
{
    body()->addWidget(resultPanel());
    fitToRows(620);
}

FlaggedListWindow::~FlaggedListWindow() = default;

void FlaggedListWindow::showEvent(QShowEvent *event)
{
    ListDialog::showEvent(event);
    // Shows that come from the window system, such as restoring the window from minimized, do not
    // start another scan.
    if (event->spontaneous())
        return;
    resultPanel()->startOver();
    resultPanel()->findField()->setFocus(Qt::OtherFocusReason);
    fill();
}

void FlaggedListWindow::fill()
{
    // The rows of the previous scan go before the new scan, so stale records are never shown while
    // the wait label is up.
    resultPanel()->setRows({}, {});
    resultPanel()->waitLabel()->show();
    startScan({}, m_entry.flag, m_entry.sorted);
}

void FlaggedListWindow::scanFinished(const ResultRows &rows)
{
    resultPanel()->waitLabel()->hide();
    resultPanel()->setRows(rows, scannedTexts());
    resultPanel()->startOver();
    resultPanel()->findField()->setFocus(Qt::OtherFocusReason);
}

void FlaggedListWindow::scanFailed()
{
    resultPanel()->waitLabel()->hide();
    // The wait label is hidden and the list stays empty.
    Messages::plain(this, Messages::accessFailureText());
}

std::optional<PickAction> FlaggedListWindow::pickAction() const
{
    // Every pick returns an action, so a double click always writes the record; kOwnWorkspace
    // sends the whole record to the list's own workspace.
    return PickAction{&kOwnWorkspace, 0};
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
