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
    return QDir(workspace->programDir()).filePath(archive);
}

// Each button of a family opens the search with the family's tag and the button's two digits.
template <typename Window>
void addFamily(QList<RecordWorkspace::ButtonAction> &actions, RecordWorkspace *workspace, const char *buttonStem,
               int count, const QString &tagStem, const QString &archive)
{
    for (int k = 1; k <= count; ++k) {
        actions.append({numberedName(QString::fromLatin1(buttonStem), k).toLatin1(), [workspace, k, tagStem, archive] {
                            ArchiveSearchWindow::open<Window>(workspace, inProgramDir(workspace, archive),
                                                              numberedName(tagStem, k));
                        }});
    }
}

QString ownArchive(const RecordWorkspace *workspace)
{
    return workspace->archivePath();
}

// The year archive of the quotes is named by the text of lblFile, taken trimmed.
QString trimmedOwnArchive(const RecordWorkspace *workspace)
{
    return TextFields::trimmed(workspace->archivePath());
}

// Trova opens the search of the workspace's own archive with the workspace's tag; the list button
// opens the list of its flagged or pending records.
template <typename SearchWindow, typename ListWindow>
QList<RecordWorkspace::ButtonAction> searchAndList(RecordWorkspace *workspace, const QString &tag,
                                                   const char *listButton,
                                                   QString (*archiveOf)(const RecordWorkspace *) = ownArchive)
{
    return {
        {"cmdTrova",
         [workspace, tag, archiveOf] {
             ArchiveSearchWindow::open<SearchWindow>(workspace, archiveOf(workspace), tag);
         }},
        {listButton, [workspace, archiveOf] { FlaggedListWindow::open<ListWindow>(workspace, archiveOf(workspace)); }},
    };
}

} // namespace

namespace SearchWiring {

QList<RecordWorkspace::ButtonAction> recipeWorkspace(RecordWorkspace *workspace)
{
    return searchAndList<TfrmTrovaRicette, TfrmRicetteSegnalate>(workspace, QStringLiteral("ricette"), "cmdSegnalate");
}

QList<RecordWorkspace::ButtonAction> menuWorkspace(RecordWorkspace *workspace)
{
    QList<RecordWorkspace::ButtonAction> actions =
        searchAndList<TfrmTrovaMenu, TfrmMenuSegnalati>(workspace, QStringLiteral("menu"), "cmdSegnalati");
    addFamily<TfrmTrovaRicette>(actions, workspace, "impPietanza", 10, QStringLiteral("menu_"), kRecipeArchiveName);
    return actions;
}

QList<RecordWorkspace::ButtonAction> customerWorkspace(RecordWorkspace *workspace)
{
    return searchAndList<TfrmTrovaFornitori, TfrmRicontattaFor>(workspace, QStringLiteral("fornitori"),
                                                                "cmdRicontatta");
}

QList<RecordWorkspace::ButtonAction> quoteWorkspace(RecordWorkspace *workspace)
{
    QList<RecordWorkspace::ButtonAction> actions = searchAndList<TfrmTrovaPreventivi, TfrmSospesi>(
        workspace, QStringLiteral("preventivi"), "cmdSospese", trimmedOwnArchive);
    actions.append({"impCliente", [workspace] {
                        ArchiveSearchWindow::open<TfrmTrovaFornitori>(
                            workspace, inProgramDir(workspace, kCustomerArchiveName), QStringLiteral("preventivi"));
                    }});
    addFamily<TfrmImportaMagazzino>(actions, workspace, "impMag", 30, QStringLiteral("pre_art_"), kRecipeArchiveName);
    return actions;
}

} // namespace SearchWiring
