#pragma once

#include "gui/workspace/recordworkspace.h"

// The buttons of each workspace that open a search window, a list or the dish picker, as entries
// of the workspace's button table.
namespace SearchWiring {

QList<RecordWorkspace::ButtonAction> recipeWorkspace(RecordWorkspace *workspace);
QList<RecordWorkspace::ButtonAction> menuWorkspace(RecordWorkspace *workspace);
QList<RecordWorkspace::ButtonAction> customerWorkspace(RecordWorkspace *workspace);
QList<RecordWorkspace::ButtonAction> quoteWorkspace(RecordWorkspace *workspace);

} // namespace SearchWiring
