/*
 * Edits the number from which quote numbering starts. showEvent loads the stored start through
 * QuoteSettings only when the dialog serves the quotes window, and it shows 1 whenever the field
 * ends up empty. btnApplicaClick normalises the text and, for the quotes window, writes it back
 * before accepting. For any other caller, nothing is read or written and the apply button only
 * normalises and closes. A write failure is reported and keeps the dialog open with the value.
 */
#include "gui/quotes/numberingdialog.h"

#include "core/numbers/numbertext.h"
#include "core/quotes/quotesettings.h"
#include "core/records/inifile.h"
#include "core/records/textfields.h"
#include "gui/widgets/artwork.h"
#include "gui/widgets/fieldkeys.h"
#include "gui/widgets/formhelpers.h"
#include "gui/widgets/messages.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

// The number of digits that can be typed into the start field.
constexpr int kStartDigits = 5;

} // namespace

TfrmNumerazione::TfrmNumerazione(const QString &programDir, QWidget *parent)
    : ApplyDialog(parent, QStringLiteral("TfrmNumerazione"), QStringLiteral(" Impostazione inizio numerazione"),
                  CallerTag::InLblMemory)
    , m_programDir(programDir)
{
    buildControls();
}

void TfrmNumerazione::buildControls()
{
    setLook(QStringLiteral("QGroupBox { font-weight: bold; color: #1F4E79; }")
            + focusFieldStyle(QStringLiteral("QLineEdit")));

    auto *icon = new QLabel(this);
    icon->setPixmap(Artwork::pixmap(QStringLiteral("numerazione"), QSize(40, 40)));

    auto *group = new QGroupBox(QStringLiteral(" Inizia numerazione da: "), this);
    m_txtInizio = new QLineEdit(QStringLiteral("1"), group);
    m_txtInizio->setObjectName(QStringLiteral("txtInizio"));
    setTypingLimit(m_txtInizio, kStartDigits);
    m_txtInizio->setFixedWidth(110);
    m_txtInizio->setAlignment(Qt::AlignRight);
    auto *groupLayout = new QHBoxLayout(group);
    groupLayout->addWidget(m_txtInizio);
    groupLayout->addStretch();
    (new FocusFrame(this))->add(m_txtInizio);

    auto *top = new QHBoxLayout;
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addWidget(group, 1);

    makeButtons(ButtonOrder::CancelFirst);
    pressOnEnter();
    // The field takes digits only, and the apply button is passed as its Enter target.
    new NumberKeys(m_txtInizio, NumberKeys::Accepts::Digits, applyButton());
    onFieldExit(m_txtInizio, this, [this] { txtInizioExit(); });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 14, 16, 14);
    layout->setSpacing(12);
    layout->addLayout(top);
    layout->addLayout(buttonRow());
    setFixedSize(380, 150);
}

bool TfrmNumerazione::servesQuotes() const
{
    // Only the quotes window has a stored start; any other caller sees the field with its current
    // text.
    return caller() == Caller::Window::Preventivi;
}

void TfrmNumerazione::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    if (servesQuotes()) {
        // The length limit is for typing: a longer start edited by hand is shown, and kept, whole.
        setTextWhole(m_txtInizio, QuoteSettings(m_programDir).startNumber());
    }
    // A blank stored value, or a field left blank, is shown as 1 so there is always a start to
    // store.
    if (TextFields::trimmed(m_txtInizio->text()).isEmpty())
        m_txtInizio->setText(QStringLiteral("1"));
    m_txtInizio->setFocus(Qt::OtherFocusReason);
}

void TfrmNumerazione::txtInizioExit()
{
    // The field is rewritten through NumberText::normalizeStartNumber both when it is left and
    // before saving.
    m_txtInizio->setText(NumberText::normalizeStartNumber(m_txtInizio->text()));
}

void TfrmNumerazione::btnApplicaClick()
{
    // A click that did not take the focus away must still store a whole number.
    txtInizioExit();
    if (servesQuotes()) {
        try {
            // setStartNumber reports failure by throwing IniWriteError, whose reason is shown to
            // the user.
            QuoteSettings(m_programDir).setStartNumber(m_txtInizio->text());
        } catch (const IniWriteError &failure) {
            Messages::error(this,
                            QStringLiteral("Attenzione: non è stato possibile salvare il numero iniziale nel "
                                           "file \"%1\": %2.")
                                .arg(QuoteSettings::fileName(), failure.reason()));
            return;
        }
    }
    accept();
}
