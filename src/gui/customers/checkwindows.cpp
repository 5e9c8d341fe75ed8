/*
 * Builds the four identifier check dialogs from one shared class, each configured by a constant
 * Setup record, and provides the openers that show them modally. A window runs its check function
 * on the edit's text when "Controlla" is pressed and shows the report in a message box. It closes
 * on a final verdict and stays open for another try otherwise. The codice fiscale opener picks the
 * partita IVA window when the value is all digits.
 */
#include "gui/customers/checkwindows.h"

#include "core/records/textfields.h"
#include "gui/widgets/artwork.h"
#include "gui/widgets/eventhook.h"
#include "gui/widgets/fieldkeys.h"
#include "gui/widgets/formhelpers.h"
#include "gui/widgets/messages.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kTitleWidth = 360;

// Only Information gives an information box; every other report kind is shown as a warning.
Messages::Kind boxKind(Validators::MessageKind kind)
{
    return kind == Validators::MessageKind::Information ? Messages::Kind::Information : Messages::Kind::Warning;
}

using Setup = IdentifierCheckWindow::Setup;
using KeyFilter = IdentifierCheckWindow::KeyFilter;

// clang-format off
const Setup kCodFisc = {"TfrmCodFisc", " Controllo codice fiscale",
                        "Immettere il codice fiscale e premere il pulsante di controllo.",
                        "txtCodFisc", 16, KeyFilter::AnyKey, true, Validators::checkCodiceFiscale};
// Partita IVA takes up to 11 characters, digits only, and is not trimmed or upper-cased while
// typing.
const Setup kPartitaIva = {"TfrmPartitaIva", " Controllo partita IVA",
                           "Immettere il numero di partita IVA e premere il pulsante di controllo.",
                           "txtPartitaIva", 11, KeyFilter::DigitsOnly, false, Validators::checkPartitaIva};
// Card numbers allow up to 30 characters, digits only, and are also normalised while typing.
const Setup kCarta = {"TfrmCarta", " Controllo carta di credito",
                      "Immettere il numero di carta di credito e premere il pulsante di controllo.",
                      "txtNumero", 30, KeyFilter::DigitsOnly, true, Validators::checkCarta};
const Setup kIban = {"TfrmIban", " Controllo IBAN", "Immettere l'IBAN e premere il pulsante di controllo.",
                     "txtIban", 27, KeyFilter::AnyKey, true, Validators::checkIban};
// clang-format on

template <class Window>
void openModal(QWidget *owner, const QString &value)
{
    runModal(new Window(value, owner));
}

} // namespace

// The key filter, the normalising flag and the check function are copied from the Setup. The text
// fields of the Setup are used only while the controls are built.
IdentifierCheckWindow::IdentifierCheckWindow(const Setup &setup, const QString &value, QWidget *parent)
    : QDialog(parent, fixedDialogFlags())
    , m_keys(setup.keys)
    , m_normalisesWhileTyping(setup.normalisesWhileTyping)
    , m_check(setup.check)
{
    setObjectName(QString::fromLatin1(setup.objectName));
    setWindowTitle(QString::fromUtf8(setup.caption));
    // The window closes only through "Chiudi" or after a verdict.
    ignoreEscape(this);
    // This must run before the value is placed, because it creates m_edit.
    buildControls(setup);
    // The value from the opener is checked as it stands. An edit would cut a longer text to its
    // maximum length, and the cut text could pass the check while the field on file holds another
    // number; so the value is held whole.
    setTextWhole(m_edit, value);
}

void IdentifierCheckWindow::buildControls(const Setup &setup)
{
    m_lblTitolo = new QLabel(QString::fromUtf8(setup.title), this);
    m_lblTitolo->setObjectName(QStringLiteral("lblTitolo"));
    m_lblTitolo->setWordWrap(true);
    m_lblTitolo->setFixedWidth(kTitleWidth);

    m_edit = new QLineEdit(this);
    m_edit->setObjectName(QString::fromLatin1(setup.editName));
    // The limit applies to typing only; the opener's value is placed afterwards by setTextWhole
    // and is not cut.
    setTypingLimit(m_edit, setup.maxLength);
    // The key filter is parented to the edit, so it lives and dies with it.
    if (m_keys == KeyFilter::DigitsOnly)
        new NumberKeys(m_edit, NumberKeys::Accepts::Digits);
    if (m_normalisesWhileTyping)
        normaliseText(m_edit, TextFields::trimmedUpperCase);

    m_btnControlla = new QPushButton(QStringLiteral("Controlla"), this);
    m_btnControlla->setObjectName(QStringLiteral("btnControlla"));
    m_btnChiudi = new QPushButton(QStringLiteral("Chiudi"), this);
    m_btnChiudi->setObjectName(QStringLiteral("btnChiudi"));
    connect(m_btnControlla, &QPushButton::clicked, this, &IdentifierCheckWindow::btnControllaClick);
    connect(m_btnChiudi, &QPushButton::clicked, this, &IdentifierCheckWindow::btnChiudiClick);
    // Enter in the edit takes the focus to Controlla without pressing it.
    auto *enter = new EnterChain(this);
    enter->addStep(m_edit, m_btnControlla);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_btnControlla);
    buttons->addWidget(m_btnChiudi);

    auto *shield = new QLabel(this);
    shield->setPixmap(Artwork::pixmap(QStringLiteral("controlla"), QSize(40, 40)));
    shield->setAlignment(Qt::AlignTop);
    auto *fields = new QVBoxLayout;
    fields->setSpacing(8);
    fields->addWidget(m_lblTitolo);
    fields->addWidget(m_edit);
    fields->addSpacing(4);
    fields->addLayout(buttons);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(16, 14, 16, 14);
    layout->setSpacing(14);
    layout->addWidget(shield, 0, Qt::AlignTop);
    layout->addLayout(fields);
    // With a fixed-size constraint the dialog takes its layout's size and cannot be resized. The
    // title label's fixed 360 px width sets the overall width.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    setStyleSheet(QStringLiteral("IdentifierCheckWindow { background: qlineargradient(x1:0, y1:0, x2:0, y2:1,"
                                 " stop:0 #EAF3EA, stop:1 #FFFFFF); }")
                  + focusFieldStyle(QStringLiteral("QLineEdit")));
}

// Centring comes after the base showEvent, once the dialog has its final fixed size. The focus
// then goes to the edit so the user can type at once.
void IdentifierCheckWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    centreOnScreen(this);
    m_edit->setFocus();
}

// The message box is shown before the window decides whether to close. When the report keeps the
// window open, the focus goes back to the edit for a corrected value. Otherwise accept() ends the
// modal run.
void IdentifierCheckWindow::btnControllaClick()
{
    const Validators::Report report = m_check(m_edit->text());
    Messages::show(boxKind(report.kind), this, report.text);
    if (report.keepsWindowOpen()) {
        m_edit->setFocus();
        return;
    }
    accept();
}

// Closing with "Chiudi" rejects; the openers do not read the result, and nothing reaches the
// opener either way.
void IdentifierCheckWindow::btnChiudiClick()
{
    reject();
}

// Each concrete window only hands its constant Setup to the shared constructor.
TfrmCodFisc::TfrmCodFisc(const QString &value, QWidget *parent)
    : IdentifierCheckWindow(kCodFisc, value, parent)
{
}

TfrmPartitaIva::TfrmPartitaIva(const QString &value, QWidget *parent)
    : IdentifierCheckWindow(kPartitaIva, value, parent)
{
}

TfrmCarta::TfrmCarta(const QString &value, QWidget *parent)
    : IdentifierCheckWindow(kCarta, value, parent)
{
}

TfrmIban::TfrmIban(const QString &value, QWidget *parent)
    : IdentifierCheckWindow(kIban, value, parent)
{
}

namespace IdentifierChecks {

// Control characters are trimmed before the choice is made. For example, "01234567890" opens
// TfrmPartitaIva, while "RSSMRA80A01H501U" and an empty text open TfrmCodFisc.
void openCodiceFiscale(QWidget *owner, const QString &text)
{
    const QString value = Validators::trimControls(text);
    // The emptiness test is needed because std::all_of is true on an empty range; without it an
    // empty field would open the partita IVA window.
    const bool digitsOnly =
        !value.isEmpty() && std::all_of(value.begin(), value.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    if (digitsOnly)
        openModal<TfrmPartitaIva>(owner, value);
    else
        openModal<TfrmCodFisc>(owner, value);
}

void openPartitaIva(QWidget *owner, const QString &text)
{
    // The other openers only trim control characters and show their own window, with no choice of
    // window.
    openModal<TfrmPartitaIva>(owner, Validators::trimControls(text));
}

void openCarta(QWidget *owner, const QString &text)
{
    openModal<TfrmCarta>(owner, Validators::trimControls(text));
}

void openIban(QWidget *owner, const QString &text)
{
    openModal<TfrmIban>(owner, Validators::trimControls(text));
}

} // namespace IdentifierChecks
