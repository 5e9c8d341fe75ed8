#pragma once

#include "gui/widgets/caller.h"

#include <QDialog>

#include <optional>

class QHBoxLayout;
class QLabel;
class QPushButton;

// The small dialogs that change something of their opener only on "Applica e chiudi" (btnApplica);
// "Annulla" (btnAnnulla) closes them and nothing changes. No button is pressed by Enter on its own:
// Enter belongs to the fields, and the buttons answer to a click or to Space (or, after
// pressOnEnter(), to Enter while they hold the focus).
class ApplyDialog : public QDialog
{
    Q_OBJECT

public:
    // Dialogs that serve several openers are told which one; they show it in lblMemory.
    enum class CallerTag { None, InLblMemory };

    void setCaller(Caller caller);
    Caller::Window caller() const; // None without lblMemory

public slots:
    virtual void btnApplicaClick() = 0;
    void btnAnnullaClick();

protected:
    ApplyDialog(QWidget *parent, const QString &objectName, const QString &caption,
                CallerTag callerTag = CallerTag::None);

    // The small dialogs' light blue background, under the dialog's own object name, followed by the
    // dialog's own style rules.
    void setLook(const QString &moreRules = {});

    // Makes the two buttons, in the order the keyboard reaches them.
    enum class ButtonOrder { CancelFirst, ApplyFirst };
    void makeButtons(ButtonOrder order);
    QPushButton *applyButton() const { return m_btnApplica; }
    QPushButton *cancelButton() const { return m_btnAnnulla; }
    // The two buttons at the right of a row, in their order.
    QHBoxLayout *buttonRow() const;
    // Enter on a focused push button of the dialog presses it.
    void pressOnEnter();

private:
    ButtonOrder m_order = ButtonOrder::CancelFirst;
    QPushButton *m_btnApplica = nullptr;
    QPushButton *m_btnAnnulla = nullptr;
    std::optional<CallerMemory> m_memory;
};
