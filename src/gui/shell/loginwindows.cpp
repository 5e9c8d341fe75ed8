/*
 * Implements the two password windows, login and change password. Both have a fixed size and
 * controls placed by hand, and both pass every check to a shared PasswordStore. The login window
 * owns the change window: opening it hides the login window, and the change window's closed signal
 * brings the login window back with an empty field. An OK button stays disabled until its fields
 * hold non-blank text, and each result from the store picks a message and the fields to clear.
 * Neither window acts on success or exit; each only emits accepted, exitRequested or closed.
 */
#include "gui/shell/loginwindows.h"

#include "gui/widgets/formhelpers.h"
#include "gui/widgets/messages.h"
#include "core/security/passwordstore.h"
#include "gui/widgets/artwork.h"
#include "gui/widgets/eventhook.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

namespace {

// Every message is shown with Messages::plain. The 255-character limit in kUnstorable is only
// text: the store decides when to return Unstorable.
const QString kWrongPassword = QStringLiteral("Attenzione: password errata.");
const QString kReadFailure =
    QStringLiteral("Attenzione: si è verificato un errore durante la procedura di lettura della password. "
                   "Si consiglia di reinstallare il software.");
const QString kWrongOldPassword = QStringLiteral("Attenzione: vecchia password errata.");
const QString kNotConfirmed = QStringLiteral("Attenzione: la nuova password non è stata confermata correttamente. "
                                             "E' necessario reinserire entrambi i valori.");
const QString kUnstorable =
    QStringLiteral("Attenzione: la nuova password contiene caratteri non ammessi o supera la lunghezza massima "
                   "di 255 caratteri. Scegliere un'altra password.");
const QString kChangeFailure =
    QStringLiteral("Attenzione: si è verificato un errore durante la procedura di modifica della password. "
                   "Si consiglia di reinstallare il software.");
const QString kChanged = QStringLiteral("Modifica della password completata con successo.");

// Placed at an absolute geometry, with word wrap on so that a long text breaks into lines inside
// that width.
QLabel *makeLabel(QWidget *parent, const QString &objectName, const QString &text, const QRect &geometry)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(objectName);
    label->setGeometry(geometry);
    label->setWordWrap(true);
    return label;
}

// The padlock with its heading and the lines under the heading.
void addPadlockHeader(QWidget *window, const QString &heading, const QStringList &lines)
{
    auto *padlock = new QLabel(window);
    padlock->setObjectName(QStringLiteral("imgLucchetto"));
    padlock->setGeometry(20, 16, 64, 64);
    padlock->setPixmap(Artwork::pixmap(QStringLiteral("lucchetto"), QSize(64, 64)));

    QLabel *title = makeLabel(window, QStringLiteral("lblTitolo"), heading, QRect(100, 14, 320, 26));
    QFont bold = title->font();
    bold.setBold(true);
    // The heading is bold and 1.4 times the base point size, so a 10-point base gives 14 points.
    bold.setPointSizeF(bold.pointSizeF() * 1.4);
    title->setFont(bold);

    // The lines start below the 26-pixel heading, and each gets 36 pixels: the login window's two
    // lines sit at 44 and 80, and the change window's single line sits at 44. Their names are
    // lblIntestazione1, lblIntestazione2 and so on.
    int top = 44;
    for (int i = 0; i < lines.size(); ++i) {
        makeLabel(window, QStringLiteral("lblIntestazione%1").arg(i + 1), lines.at(i), QRect(100, top, 320, 36));
        top += 36;
    }
}

QLineEdit *makePasswordField(QWidget *parent, const QString &objectName, const QRect &geometry)
{
    auto *field = new QLineEdit(parent);
    field->setObjectName(objectName);
    field->setEchoMode(QLineEdit::Password);
    field->setGeometry(geometry);
    return field;
}

QPushButton *makeButton(QWidget *parent, const QString &objectName, const QString &text, const QRect &geometry)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(objectName);
    button->setGeometry(geometry);
    // Enter on a focused button presses it, as Space does.
    button->setAutoDefault(true);
    return button;
}

// Whitespace alone counts as blank, so "   " keeps OK disabled. The store still receives the
// untrimmed text.
bool isBlank(const QLineEdit *field)
{
    return field->text().trimmed().isEmpty();
}

} // namespace

// ---------------------------------------------------------------------------------------------
// TfrmPassword

TfrmPassword::TfrmPassword(PasswordStore &store, QWidget *parent)
    : QWidget(parent, fixedWindowFlags())
    , m_store(store)
    , m_cambiaPassword(std::make_unique<TfrmCambiaPassword>(store))
{
    setObjectName(QStringLiteral("TfrmPassword"));
    setWindowTitle(QStringLiteral(" Tavolenza - Autenticazione"));
    setFixedSize(440, 260);
    buildControls();
    // The change window is made in the constructor and shares the same store by reference, so the
    // store must outlive both windows; closed is connected once, here.
    connect(m_cambiaPassword.get(), &TfrmCambiaPassword::closed, this, &TfrmPassword::cambiaPasswordClosed);
}

TfrmPassword::~TfrmPassword() = default;

void TfrmPassword::buildControls()
{
    addPadlockHeader(this, QStringLiteral("Password"),
                     {QStringLiteral("Proteggi l'accesso al programma con una password a tua scelta."),
                      QStringLiteral("Al primo accesso la password è: chiaveiniziale")});
    makeLabel(this, QStringLiteral("lblIstruzioni"), QStringLiteral("Immetti la password e premi OK."),
              QRect(24, 126, 392, 20));
    m_txtPassword = makePasswordField(this, QStringLiteral("txtPassword"), QRect(24, 152, 392, 24));
    m_cmdOK = makeButton(this, QStringLiteral("cmdOK"), QStringLiteral("OK"), QRect(24, 208, 100, 30));
    m_cmdEsci = makeButton(this, QStringLiteral("cmdEsci"), QStringLiteral("Esci"), QRect(134, 208, 100, 30));
    m_btnCambiaPassword = makeButton(this, QStringLiteral("btnCambiaPassword"), QStringLiteral("Cambia password"),
                                     QRect(276, 208, 140, 30));
    // OK starts disabled because the field starts empty and textChanged has not fired yet.
    m_cmdOK->setEnabled(false);

    auto *focusFrame = new FocusFrame(this);
    focusFrame->add(m_txtPassword);
    // Enter in the field answers as OK does, once there is a password to check.
    hookEvents(m_txtPassword, this, [this](QEvent *event) {
        if (!isEnterKey(event))
            return false;
        if (!isBlank(m_txtPassword))
            cmdOKClick();
        // Enter is consumed even when the field is blank, so on an empty field it does nothing and
        // goes no further.
        return true;
    });

    connect(m_txtPassword, &QLineEdit::textChanged, this, &TfrmPassword::txtPasswordChange);
    connect(m_cmdOK, &QPushButton::clicked, this, &TfrmPassword::cmdOKClick);
    connect(m_cmdEsci, &QPushButton::clicked, this, &TfrmPassword::cmdEsciClick);
    connect(m_btnCambiaPassword, &QPushButton::clicked, this, &TfrmPassword::btnCambiaPasswordClick);
}

void TfrmPassword::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Only a show asked for by code moves focus to the field; a spontaneous show, from the window
    // system, leaves focus where it was.
    if (!event->spontaneous())
        m_txtPassword->setFocus(Qt::OtherFocusReason);
}

// The window has no close box, but the window manager may still close it: that ends the run.
void TfrmPassword::closeEvent(QCloseEvent *event)
{
    event->accept();
    emit exitRequested();
}

void TfrmPassword::txtPasswordChange()
{
    m_cmdOK->setEnabled(!isBlank(m_txtPassword));
}

void TfrmPassword::cmdOKClick()
{
    if (isBlank(m_txtPassword))
        return;
    // Accepted clears the field before emitting, so the login window is empty whenever it is shown
    // again. Wrong clears the field and refocuses it for another try. ReadError only shows the
    // message and keeps the typed text.
    switch (m_store.check(m_txtPassword->text())) {
    case PasswordStore::LoginResult::Accepted:
        m_txtPassword->clear();
        emit accepted();
        break;
    case PasswordStore::LoginResult::Wrong:
        Messages::plain(this, kWrongPassword);
        m_txtPassword->clear();
        m_txtPassword->setFocus(Qt::OtherFocusReason);
        break;
    case PasswordStore::LoginResult::ReadError: Messages::plain(this, kReadFailure); break;
    }
}

void TfrmPassword::cmdEsciClick()
{
    emit exitRequested();
}

void TfrmPassword::btnCambiaPasswordClick()
{
    // Centres the change window on the login window: with the login centre at (500, 400) and the
    // change window's rect centre at (230, 145), it moves to (270, 255). The change window is
    // shown and activated before the login window hides, so a window is always on screen.
    m_cambiaPassword->adjustSize();
    m_cambiaPassword->move(geometry().center() - m_cambiaPassword->rect().center());
    m_cambiaPassword->show();
    m_cambiaPassword->activateWindow();
    hide();
}

void TfrmPassword::cambiaPasswordClosed()
{
    m_txtPassword->clear();
    show();
    activateWindow();
    m_txtPassword->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------------------------------------
// TfrmCambiaPassword

TfrmCambiaPassword::TfrmCambiaPassword(PasswordStore &store, QWidget *parent)
    : QWidget(parent, fixedWindowFlags())
    , m_store(store)
{
    setObjectName(QStringLiteral("TfrmCambiaPassword"));
    setWindowTitle(QStringLiteral(" Cambia password"));
    setFixedSize(460, 290);
    buildControls();
}

void TfrmCambiaPassword::buildControls()
{
    addPadlockHeader(this, QStringLiteral("Cambia password"),
                     {QStringLiteral("Compila i campi sottostanti e premi OK.")});

    // Each row holds the address of a member pointer, so the loop fills m_txtPasswordOld,
    // m_txtPasswordNew and m_txtConferma. The rows stand at 104, 144 and 184, and each label sits
    // 2 pixels lower to line up with its field.
    const struct {
        const char *labelName;
        const char *caption;
        const char *fieldName;
        QLineEdit **field;
    } rows[] = {
        {"lblPasswordOld", "Vecchia password:", "txtPasswordOld", &m_txtPasswordOld},
        {"lblPasswordNew", "Nuova password:", "txtPasswordNew", &m_txtPasswordNew},
        {"lblConferma", "Conferma nuova password:", "txtConferma", &m_txtConferma},
    };
    auto *focusFrame = new FocusFrame(this);
    int top = 104;
    for (const auto &row : rows) {
        makeLabel(this, QString::fromLatin1(row.labelName), QString::fromLatin1(row.caption),
                  QRect(24, top + 2, 190, 20));
        *row.field = makePasswordField(this, QString::fromLatin1(row.fieldName), QRect(220, top, 216, 24));
        focusFrame->add(*row.field);
        connect(*row.field, &QLineEdit::textChanged, this, &TfrmCambiaPassword::fieldsChange);
        top += 40;
    }
    auto *enterChain = new EnterChain(this);
    enterChain->setChain({m_txtPasswordOld, m_txtPasswordNew, m_txtConferma});

    m_cmdOK = makeButton(this, QStringLiteral("cmdOK"), QStringLiteral("OK"), QRect(220, 236, 100, 30));
    m_cmdEsci = makeButton(this, QStringLiteral("cmdEsci"), QStringLiteral("Chiudi"), QRect(336, 236, 100, 30));
    m_cmdOK->setEnabled(false);
    connect(m_cmdOK, &QPushButton::clicked, this, &TfrmCambiaPassword::cmdOKClick);
    // Chiudi goes through close(), so it also passes through closeEvent and emits closed, which
    // brings the login window back.
    connect(m_cmdEsci, &QPushButton::clicked, this, &QWidget::close);
}

void TfrmCambiaPassword::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A spontaneous show keeps whatever was typed; every show asked for by code empties all three
    // fields and starts again at the old password.
    if (event->spontaneous())
        return;
    m_txtPasswordOld->clear();
    m_txtPasswordNew->clear();
    m_txtConferma->clear();
    m_txtPasswordOld->setFocus(Qt::OtherFocusReason);
}

// The login window shows itself again from here, before this window is gone, so that the program
// never runs for a moment without a visible window.
void TfrmCambiaPassword::closeEvent(QCloseEvent *event)
{
    event->accept();
    emit closed();
}

void TfrmCambiaPassword::fieldsChange()
{
    m_cmdOK->setEnabled(!isBlank(m_txtPasswordOld) && !isBlank(m_txtPasswordNew) && !isBlank(m_txtConferma));
}

void TfrmCambiaPassword::cmdOKClick()
{
    // Returns unless all three fields are non-blank, as fieldsChange requires, so a blank field
    // never reaches the store.
    if (!m_cmdOK->isEnabled())
        return;
    const auto result = m_store.change(m_txtPasswordOld->text(), m_txtPasswordNew->text(), m_txtConferma->text());
    // Changed shows the message and closes, which brings back the login window. WrongOld clears
    // only the old password. NotConfirmed and Unstorable keep the old password and clear both new
    // fields. Error shows its message and clears nothing.
    switch (result) {
    case PasswordStore::ChangeResult::Changed:
        Messages::plain(this, kChanged);
        close();
        break;
    case PasswordStore::ChangeResult::WrongOld:
        Messages::plain(this, kWrongOldPassword);
        m_txtPasswordOld->clear();
        m_txtPasswordOld->setFocus(Qt::OtherFocusReason);
        break;
    case PasswordStore::ChangeResult::NotConfirmed:
    case PasswordStore::ChangeResult::Unstorable:
        Messages::plain(this, result == PasswordStore::ChangeResult::NotConfirmed ? kNotConfirmed : kUnstorable);
        m_txtPasswordNew->clear();
        m_txtConferma->clear();
        m_txtPasswordNew->setFocus(Qt::OtherFocusReason);
        break;
    case PasswordStore::ChangeResult::Error: Messages::plain(this, kChangeFailure); break;
    }
}
