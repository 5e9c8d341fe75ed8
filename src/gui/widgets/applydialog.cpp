/*
 * The shared frame of the small apply-or-cancel dialogs. The constructor names the dialog, titles
 * it and, only for dialogs tagged InLblMemory, adds a CallerMemory whose hidden label records the
 * opener. makeButtons creates and wires both buttons, and buttonRow then lays them out from the
 * order and pointers that makeButtons stored, so it must be called afterwards. Each dialog
 * supplies btnApplicaClick, while Annulla simply rejects.
 */
#include "gui/widgets/applydialog.h"

#include "gui/widgets/fieldkeys.h"
#include "gui/widgets/formhelpers.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

ApplyDialog::ApplyDialog(QWidget *parent, const QString &objectName, const QString &caption, CallerTag callerTag)
    : QDialog(parent, fixedDialogFlags())
{
    setObjectName(objectName);
    setWindowTitle(caption);
    // Without this memory, setCaller does nothing and caller() answers None.
    if (callerTag == CallerTag::InLblMemory)
        m_memory.emplace(this);
}

void ApplyDialog::setLook(const QString &moreRules)
{
    setStyleSheet(objectName()
                  + QStringLiteral(" { background: qlineargradient(x1:0, y1:0, x2:0, y2:1,"
                                   " stop:0 #DCEBFA, stop:1 #FFFFFF); }")
                  + moreRules);
}

void ApplyDialog::makeButtons(ButtonOrder order)
{
    m_order = order;
    // Made in the order the dialog tabs through them.
    const auto makeApply = [this] {
        return makePushButton(this, QStringLiteral("btnApplica"), QStringLiteral("Applica e chiudi"));
    };
    // Qt's default tab order follows the order in which the widgets are created, so Applica is
    // made before or after Annulla according to `order`.
    if (order == ButtonOrder::ApplyFirst)
        m_btnApplica = makeApply();
    m_btnAnnulla = makePushButton(this, QStringLiteral("btnAnnulla"), QStringLiteral("Annulla"));
    if (order == ButtonOrder::CancelFirst)
        m_btnApplica = makeApply();
    connect(m_btnApplica, &QPushButton::clicked, this, &ApplyDialog::btnApplicaClick);
    connect(m_btnAnnulla, &QPushButton::clicked, this, &ApplyDialog::btnAnnullaClick);
}

QHBoxLayout *ApplyDialog::buttonRow() const
{
    auto *row = new QHBoxLayout;
    // The stretch pushes both buttons to the right edge of the row.
    row->addStretch();
    if (m_order == ButtonOrder::ApplyFirst)
        row->addWidget(m_btnApplica);
    row->addWidget(m_btnAnnulla);
    if (m_order == ButtonOrder::CancelFirst)
        row->addWidget(m_btnApplica);
    return row;
}

void ApplyDialog::setCaller(Caller caller)
{
    if (m_memory)
        m_memory->set(caller);
}

Caller::Window ApplyDialog::caller() const
{
    return m_memory ? m_memory->window() : Caller::Window::None;
}

void ApplyDialog::btnAnnullaClick()
{
    reject();
}

void ApplyDialog::pressOnEnter()
{
    for (QPushButton *button : findChildren<QPushButton *>()) {
        // An auto-default button would become the dialog's default when focused, and Enter would
        // press it through the dialog; turning this off leaves Enter to the hook that clickOnEnter
        // installs.
        button->setAutoDefault(false);
        clickOnEnter(button);
    }
}
