#pragma once

#include "core/documents/templatetable.h"

class QWidget;

// What the documents are filled from: the text of a window's control, found by its objectName,
// as it stands on screen (saved or not). Edits, memos, labels and drop-down lists give their
// text, a check box "Sì" or "No"; a name the window does not have gives an empty text.
ControlText controlTexts(const QWidget *window);
