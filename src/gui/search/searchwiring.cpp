/*
 * Builds each workspace's table of button names and actions that open search windows, flagged
 * lists and the dish picker. searchAndList gives every workspace its Trova button and its list
 * button over one archive. addFamily adds numbered buttons, each opening a search whose caller
 * carries the button's number. The actions keep the raw workspace pointer and call it each time
 * they run.
 */
#include "gui/search/searchwiring.h"

#include "core/customers/customerrecord.h"
#include "core/recipes/reciperecord.h"
#include "gui/search/flaggedlists.h"
#include "gui/search/searchwindows.h"

#include <QByteArray>
#include <QDir>

namespace {

QString inProgramDir(const RecordWorkspace *workspace, const QString &archive)
{
    // A bare archive name is joined to the program folder. QDir::filePath returns an absolute name
    // unchanged.
    return QDir(workspace->programDir()).filePath(archive);
}

// Each button of a family opens the search for the row of the button's two digits.
template <typename Window>
void addFamily(QList<RecordWorkspace::ButtonAction> &actions, RecordWorkspace *workspace, const char *buttonStem,
               int count, Caller::Window family, const QString &archive)
{
    // Numbers run from 1 through count, and the same k goes into both the button name and the
    // caller.
    for (int k = 1; k <= count; ++k) {
        actions.append({numberedName(QString::fromLatin1(buttonStem), k).toLatin1(), [workspace, k, family, archive] {
                            // The folder is read when the button is pressed, not when the table is
                            // built.
                            ArchiveSearchWindow::open<Window>(workspace, inProgramDir(workspace, archive), {family, k});
                        }});
    }
}

QString ownArchive(const RecordWorkspace *workspace)
{
    return workspace->archivePath();
}

// The year archive of the quotes, taken trimmed.
QString trimmedOwnArchive(const RecordWorkspace *workspace)
{
    return TextFields::trimmed(workspace->archivePath());
}

// Trova opens the search of the workspace's own archive for the workspace; the list button opens
// the list of its flagged or pending records.
template <typename SearchWindow, typename ListWindow>
QList<RecordWorkspace::ButtonAction> searchAndList(RecordWorkspace *workspace, Caller::Window own,
                                                   const char *listButton,
                                                   QString (*archiveOf)(const RecordWorkspace *) = ownArchive)
{
    return {
        {"cmdTrova",
         [workspace, own, archiveOf] {
             // archiveOf runs at each press, so a change to the workspace's archivePath is
             // followed. For quotes, that is the trimmed year archive.
             ArchiveSearchWindow::open<SearchWindow>(workspace, archiveOf(workspace), {own});
         }},
        {listButton, [workspace, archiveOf] { FlaggedListWindow::open<ListWindow>(workspace, archiveOf(workspace)); }},
    };
}

} // namespace

namespace SearchWiring {

QList<RecordWorkspace::ButtonAction> recipeWorkspace(RecordWorkspace *workspace)
{
    return searchAndList<TfrmTrovaRicette, TfrmRicetteSegnalate>(workspace, Caller::Window::Ricette, "cmdSegnalate");
}

QList<RecordWorkspace::ButtonAction> menuWorkspace(RecordWorkspace *workspace)
{
    QList<RecordWorkspace::ButtonAction> actions =
        searchAndList<TfrmTrovaMenu, TfrmMenuSegnalati>(workspace, Caller::Window::Menu, "cmdSegnalati");
    // Besides Trova and Segnalati, ten buttons open the recipe search from the program folder,
    // numbered in the MenuDish caller.
    addFamily<TfrmTrovaRicette>(actions, workspace, "impPietanza", 10, Caller::Window::MenuDish, kRecipeArchiveName);
    return actions;
}

QList<RecordWorkspace::ButtonAction> customerWorkspace(RecordWorkspace *workspace)
{
    return searchAndList<TfrmTrovaFornitori, TfrmRicontattaFor>(workspace, Caller::Window::Fornitori, "cmdRicontatta");
}

QList<RecordWorkspace::ButtonAction> quoteWorkspace(RecordWorkspace *workspace)
{
    QList<RecordWorkspace::ButtonAction> actions = searchAndList<TfrmTrovaPreventivi, TfrmSospesi>(
        workspace, Caller::Window::Preventivi, "cmdSospese", trimmedOwnArchive);
    // The customer search opens with the quotes as caller, carrying no number.
    actions.append({"impCliente", [workspace] {
                        ArchiveSearchWindow::open<TfrmTrovaFornitori>(
                            workspace, inProgramDir(workspace, kCustomerArchiveName), {Caller::Window::Preventivi});
                    }});
    // Thirty buttons open the dish picker over the recipe archive, each numbered in the
    // QuoteArticle caller.
    addFamily<TfrmImportaMagazzino>(actions, workspace, "impMag", 30, Caller::Window::QuoteArticle, kRecipeArchiveName);
    return actions;
}

} // namespace SearchWiring
