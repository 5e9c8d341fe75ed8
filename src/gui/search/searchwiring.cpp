#include "gui/search/searchwiring.h"

#include "core/customers/customerrecord.h"
#include "core/recipes/reciperecord.h"
#include "gui/search/flaggedlists.h"
#include "gui/search/searchwindows.h"

#include <QByteArray>
#include <QDir>

namespace {

// The button names of a numbered family, kept for the whole run: the table holds their addresses.
const QList<QByteArray> &numberedButtons(const char *stem, int count)
{
    static QList<QPair<QByteArray, QList<QByteArray>>> families;
    for (const auto &[known, names] : std::as_const(families)) {
        if (known == stem)
            return names;
    }
    QList<QByteArray> names;
    for (int k = 1; k <= count; ++k)
        names.append(numberedName(QString::fromLatin1(stem), k).toLatin1());
    families.append({QByteArray(stem), names});
    return families.last().second;
}

QString inProgramDir(const RecordWorkspace *workspace, const QString &archive)
{
    return QDir(workspace->programDir()).filePath(archive);
}

// Each button of a family opens the search with the family's tag and the button's two digits.
template <typename Window>
void addFamily(QList<RecordWorkspace::ButtonAction> &actions, RecordWorkspace *workspace, const char *buttonStem,
               int count, const QString &tagStem, const QString &archive)
{
    const QList<QByteArray> &names = numberedButtons(buttonStem, count);
    for (int k = 1; k <= count; ++k) {
        actions.append({names[k - 1].constData(), [workspace, k, tagStem, archive] {
                            ArchiveSearchWindow::open<Window>(workspace, inProgramDir(workspace, archive),
                                                              numberedName(tagStem, k));
                        }});
    }
}

} // namespace

namespace SearchWiring {

QList<RecordWorkspace::ButtonAction> recipeWorkspace(RecordWorkspace *workspace)
{
    return {
        {"cmdTrova",
         [workspace] {
             ArchiveSearchWindow::open<TfrmTrovaRicette>(workspace, workspace->archivePath(),
                                                         QStringLiteral("ricette"));
         }},
        {"cmdSegnalate",
         [workspace] { FlaggedListWindow::open<TfrmRicetteSegnalate>(workspace, workspace->archivePath()); }},
    };
}

QList<RecordWorkspace::ButtonAction> menuWorkspace(RecordWorkspace *workspace)
{
    QList<RecordWorkspace::ButtonAction> actions = {
        {"cmdTrova",
         [workspace] {
             ArchiveSearchWindow::open<TfrmTrovaMenu>(workspace, workspace->archivePath(), QStringLiteral("menu"));
         }},
        {"cmdSegnalati",
         [workspace] { FlaggedListWindow::open<TfrmMenuSegnalati>(workspace, workspace->archivePath()); }},
    };
    addFamily<TfrmTrovaRicette>(actions, workspace, "impPietanza", 10, QStringLiteral("menu_"), kRecipeArchiveName);
    return actions;
}

QList<RecordWorkspace::ButtonAction> customerWorkspace(RecordWorkspace *workspace)
{
    return {
        {"cmdTrova",
         [workspace] {
             ArchiveSearchWindow::open<TfrmTrovaFornitori>(workspace, workspace->archivePath(),
                                                           QStringLiteral("fornitori"));
         }},
        {"cmdRicontatta",
         [workspace] { FlaggedListWindow::open<TfrmRicontattaFor>(workspace, workspace->archivePath()); }},
    };
}

QList<RecordWorkspace::ButtonAction> quoteWorkspace(RecordWorkspace *workspace)
{
    // The year archive is named by the text of lblFile, taken trimmed.
    QList<RecordWorkspace::ButtonAction> actions = {
        {"cmdTrova",
         [workspace] {
             ArchiveSearchWindow::open<TfrmTrovaPreventivi>(workspace, TextFields::trimmed(workspace->archivePath()),
                                                            QStringLiteral("preventivi"));
         }},
        {"cmdSospese",
         [workspace] {
             FlaggedListWindow::open<TfrmSospesi>(workspace, TextFields::trimmed(workspace->archivePath()));
         }},
        {"impCliente",
         [workspace] {
             ArchiveSearchWindow::open<TfrmTrovaFornitori>(workspace, inProgramDir(workspace, kCustomerArchiveName),
                                                           QStringLiteral("preventivi"));
         }},
    };
    addFamily<TfrmImportaMagazzino>(actions, workspace, "impMag", 30, QStringLiteral("pre_art_"), kRecipeArchiveName);
    return actions;
}

} // namespace SearchWiring
