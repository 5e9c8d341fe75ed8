#pragma once

#include "core/search/archivesearch.h"
#include "core/search/rowformat.h"
#include "gui/widgets/caller.h"

#include <QList>
#include <QString>

#include <optional>

class QWidget;

// What a pick writes into the window that opened a search: given as data for each caller tag.
struct FieldWrite {
    QString control; // in a numbered family, the stem: "txtNome" becomes txtNome04 for row 4
    RowColumn value; // trimmed once built
};

struct CallerTag {
    Caller::Window window = Caller::Window::None;
    int family = 0;           // 0: one window; n: its rows 1 ... n, each its own caller
    bool wholeRecord = false; // the record into the opener's workspace, as its own navigation does
    QList<FieldWrite> writes; // otherwise these controls of the opener receive these values
    QString numberControl;    // with writes: the stem of the opener's control that keeps the record's number
};

// A caller understood: what to do and, in a family, for which row.
struct PickAction {
    const CallerTag *tag = nullptr;
    int row = 0;
};

namespace Picking {

// The action for `caller`; empty for a caller the window does not serve.
std::optional<PickAction> resolve(const QList<CallerTag> &tags, Caller caller);

// Where the pick reads and how it recognises the row.
struct Source {
    QString archivePath;
    const RecordLayout *layout = nullptr;
    RowFormat row;
};

// Reads the row's record whole, checks that it still gives the row, then writes it into `opener`
// as the action says; nothing is written unless all of it can be. Reports an archive that cannot
// be reached, or a record changed or gone meanwhile, in a message box over `window` and answers
// false; the window then stays open. It stays open too when a workspace asked about its changed
// record and the user kept it.
bool pick(QWidget *window, QWidget *opener, const Source &source, const ResultRow &row, const PickAction &action);

// Shown when the record of the chosen row was changed or removed by another program after the list
// was made.
QString changedRecordText();

} // namespace Picking
