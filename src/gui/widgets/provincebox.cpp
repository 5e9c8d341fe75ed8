#include "gui/widgets/provincebox.h"

#include "core/customers/provinces.h"
#include "core/records/textfields.h"
#include "gui/widgets/eventhook.h"
#include "gui/widgets/fieldkeys.h"

#include <QFocusEvent>
#include <QLineEdit>

ProvinceBox::ProvinceBox(QWidget *parent, NormaliseAfter after)
    : QComboBox(parent)
{
    setEditable(true);
    addItems(provinceCodes());
    setInsertPolicy(QComboBox::NoInsert);
    // The box takes what is typed, not a code guessed from its first letter ("M" is not "MB").
    setCompleter(nullptr);
    setMaxVisibleItems(16);
    setCurrentIndex(-1);

    normaliseText(lineEdit(), TextFields::trimmedUpperCase, after);
    onFieldExit(this, [this] { setEditText(TextFields::trimmedUpperCase(currentText())); });
    hookEvents(this, [this](QEvent *event) {
        // Opening and closing the drop-down list moves the focus too; that is not entering the box.
        if (event->type() == QEvent::FocusIn && static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason)
            clearSelection();
        return false;
    });
}

void ProvinceBox::clearSelection()
{
    if (currentIndex() < 0)
        return;
    const QString text = currentText();
    setCurrentIndex(-1);
    setEditText(text);
}
