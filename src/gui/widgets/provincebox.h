#pragma once

#include "gui/widgets/formhelpers.h"

#include <QComboBox>

// The editable drop-down of the Italian province codes, the same in every window that asks for a
// province. Any text may be typed instead of a code; the box keeps it trimmed and in capitals (the
// letters a to z) after each typed change, when the focus leaves it, and with NormaliseAfter::
// AnyChange also after values put there by the program. Taking the focus selects no entry of the
// list, so that the text typed is what is kept.
class ProvinceBox final : public QComboBox
{
    Q_OBJECT
public:
    ProvinceBox(QWidget *parent, NormaliseAfter after);

    // No entry of the list selected; the text stays as it is.
    void clearSelection();
};
