/*
 * Gives a lookup from control name to on-screen text for a window. The lookup finds the named
 * child and converts it according to its widget type. A QPointer guard makes the lookup return an
 * empty text once the window has been destroyed.
 */
#include "gui/documents/controltexts.h"

#include "core/records/textfields.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>

namespace {

QString textOf(const QWidget *control)
{
    if (const auto *edit = qobject_cast<const QLineEdit *>(control))
        return edit->text();
    if (const auto *memo = qobject_cast<const QPlainTextEdit *>(control))
        return memo->toPlainText();
    if (const auto *rich = qobject_cast<const QTextEdit *>(control))
        return rich->toPlainText();
    if (const auto *label = qobject_cast<const QLabel *>(control))
        return label->text();
    if (const auto *list = qobject_cast<const QComboBox *>(control))
        return list->currentText();
    // Only checkable buttons give "Sì"/"No". A plain push button, like a null control, falls
    // through to an empty text.
    if (const auto *button = qobject_cast<const QAbstractButton *>(control); button && button->isCheckable())
        return button->isChecked() ? TextFields::kYes : TextFields::kNo;
    return {};
}

} // namespace

ControlText controlTexts(const QWidget *window)
{
    const QPointer<const QWidget> guarded(window);
    return [guarded](const QString &name) -> QString {
        if (!guarded)
            return {};
        return textOf(guarded->findChild<const QWidget *>(name));
    };
}
