/*
 * Carries out a pick. First it finds which caller tag serves the window that opened the search. It
 * then reads the picked row's record again and either hands the whole record to the opener's
 * workspace or writes chosen fields into the opener's controls. resolve comes first, and its
 * PickAction points into the tag list, so that list must outlive the pick. writeFields finds every
 * target control before it sets any, so a missing control leaves the opener untouched.
 */
#include "gui/search/picking.h"

#include "core/records/archive.h"
#include "core/records/textfields.h"
#include "gui/widgets/messages.h"
#include "gui/workspace/recordbinder.h"
#include "gui/workspace/recordworkspace.h"

#include <QWidget>

namespace {

// False when the user keeps the record on screen: the window that picked stays open.
bool loadWholeRecord(QWidget *opener, const RecordLayout &layout, int number, const Record &record)
{
    // The layouts are compared by address. Any opener that is not a workspace bound to this very
    // layout gets nothing, and the pick still counts as done.
    auto *workspace = qobject_cast<RecordWorkspace *>(opener);
    if (!workspace || &workspace->binder().layout() != &layout)
        return true;
    // The workspace deals with its current record first. False means the user kept it.
    if (!workspace->leaveRecord())
        return false;
    workspace->showRecord(number, record);
    return true;
}

void writeFields(QWidget *opener, const RecordLayout &layout, int number, const Record &record,
                 const PickAction &action)
{
    const auto controlOf = [&](const QString &stem) {
        // In a family, the stem gets the caller's row, so txtNome at row 4 looks up txtNome04.
        // Otherwise the stem is the full name.
        return opener->findChild<QWidget *>(action.tag->family > 0 ? numberedName(stem, action.row) : stem);
    };
    QList<QPair<QWidget *, QString>> writes;
    for (const FieldWrite &write : action.tag->writes) {
        QWidget *control = controlOf(write.control);
        // One missing control drops every write, yet pick still answers true and the window
        // closes.
        if (!control)
            return;
        // Each value is built from its single column against the freshly read record, then
        // trimmed.
        writes.append({control, TextFields::trimmed(RowBuilder(layout, {write.value}).build(record))});
    }
    if (!action.tag->numberControl.isEmpty()) {
        // If the number control is missing, the field writes still go ahead without the record
        // number.
        if (QWidget *control = controlOf(action.tag->numberControl))
            writes.append({control, QString::number(number)});
    }
    // Only reached once every control was found.
    for (const auto &[control, value] : std::as_const(writes))
        RecordBinder::setControlText(control, value);
}

} // namespace

namespace Picking {

std::optional<PickAction> resolve(const QList<CallerTag> &tags, Caller caller)
{
    for (const CallerTag &tag : tags) {
        if (tag.window != caller.window)
            continue;
        // Family 0 serves row 0 alone, and family n serves rows 1 to n. With family 10, a caller
        // at row 0 or row 11 moves on to the next tag; if no tag matches, the result is empty.
        const bool rowServed = tag.family == 0 ? caller.row == 0 : caller.row >= 1 && caller.row <= tag.family;
        if (rowServed)
            return PickAction{&tag, caller.row};
    }
    return std::nullopt;
}

bool pick(QWidget *window, QWidget *opener, const Source &source, const ResultRow &row, const PickAction &action)
{
    std::optional<Record> record;
    try {
        // An empty result means the record no longer gives the listed row.
        record = ArchiveSearch::readPicked(source.archivePath, *source.layout, source.row, row);
    } catch (const ArchiveError &) {
        Messages::plain(window, Messages::accessFailureText());
        return false;
    }
    if (!record) {
        Messages::warning(window, changedRecordText());
        return false;
    }
    // With no opener, the record is still read and checked, and the pick succeeds with nothing
    // written.
    if (!opener)
        return true;
    if (action.tag->wholeRecord)
        return loadWholeRecord(opener, *source.layout, row.number, *record);
    writeFields(opener, *source.layout, row.number, *record, action);
    return true;
}

QString changedRecordText()
{
    return QStringLiteral("Attenzione: la scheda scelta è stata modificata o non è più presente in archivio.\n\r\n\r"
                          "Ripetere la ricerca per visualizzare i dati aggiornati.");
}

} // namespace Picking
