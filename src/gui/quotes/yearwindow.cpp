/*
 * Asks for a calendar year and, once four digits are given, points the quote workspace at that
 * year's archive file in the program directory, then closes. The workspace is reached through a
 * callable that is invoked only when a year is opened, so it need not exist while this window is
 * built. A remembered destination drives the close. It is reset to the launcher on every
 * program-driven show and switched to the quote workspace just before an open closes the window.
 * closeEvent reads it to choose which of the two signals to emit. The guide button, the exit
 * button and the logo link open other windows or close this one.
 */
#include "gui/quotes/yearwindow.h"

#include "core/quotes/quotesettings.h"
#include "gui/widgets/fieldkeys.h"
#include "gui/widgets/formhelpers.h"
#include "gui/widgets/guidewindow.h"
#include "gui/widgets/messages.h"
#include "gui/quotes/logodialog.h"
#include "core/quotes/quoteguide.h"
#include "gui/quotes/quoteworkspace.h"
#include "gui/widgets/artwork.h"
#include "gui/widgets/eventhook.h"

#include <QCloseEvent>
#include <QDate>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

// The whole widget tree is built here, and the workspace source is stored without being called.
TfrmMenuPreventivi::TfrmMenuPreventivi(const QString &programDir, WorkspaceSource workspace, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_programDir(programDir)
    , m_workspace(std::move(workspace))
{
    setObjectName(QStringLiteral("TfrmMenuPreventivi"));
    setWindowTitle(QStringLiteral(" Tavolenza - Emissione preventivi"));
    buildControls();
}

// Wraps the raw pointer in the callable form by delegating. The pointer is dereferenced only when
// a year is opened, so it must still point at a live workspace then.
TfrmMenuPreventivi::TfrmMenuPreventivi(const QString &programDir, TfrmPreventivi *workspace, QWidget *parent)
    : TfrmMenuPreventivi(
        programDir, [workspace]() -> TfrmPreventivi & { return *workspace; }, parent)
{
}

void TfrmMenuPreventivi::buildControls()
{
    // Each rule selects a child by object name, so the names set in buildYearCard must match these
    // strings or the rule silently stops applying. The year field turns yellow while it has focus.
    setStyleSheet(
        QStringLiteral("QFrame#yearCard { background: white; border: 1px solid #B9CDE2; border-radius: 14px; }"
                       "QLabel#lblIntestazione { color: #1F4E79; font-size: 20pt; font-weight: bold; }"
                       "QLabel#lblAnno { color: #1F4E79; font-size: 13pt; }"
                       "QLabel#lblDescrizione { color: #34495E; font-size: 11pt; }"
                       "QLineEdit#txtAnnoPreventivi { font-size: 16pt; padding: 4px 8px; border: 1px solid #87CEEB;"
                       " border-radius: 4px; background: white; }"
                       "QLineEdit#txtAnnoPreventivi:focus { background: #FFFF00; }"
                       "QPushButton#btnApriPreventivi { font-size: 12pt; padding: 6px 26px; }"));

    auto *imgGuida = makePictureButton(this, QStringLiteral("imgGuida"), QStringLiteral("guida"), 40);
    imgGuida->setToolTip(QStringLiteral("Guida"));
    auto *imgEsci = makePictureButton(this, QStringLiteral("imgEsci"), QStringLiteral("esci"), 40);
    imgEsci->setToolTip(QStringLiteral("Esci"));
    connect(imgGuida, &QToolButton::clicked, this, &TfrmMenuPreventivi::imgGuidaClick);
    connect(imgEsci, &QToolButton::clicked, this, &TfrmMenuPreventivi::imgEsciClick);
    auto *corner = new QHBoxLayout;
    corner->addStretch();
    corner->addWidget(imgGuida);
    corner->addWidget(imgEsci);

    // The destination starts as the launcher, so closing before any year is opened leads back
    // there.
    m_memory.emplace(this, Caller{Caller::Window::Avvio});

    auto *centre = new QHBoxLayout;
    centre->addStretch();
    centre->addWidget(buildYearCard());
    centre->addStretch();

    // Stretch factors 2 and 3 place the card above the vertical centre: two fifths of the spare
    // height goes above it and three fifths below.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 16, 24, 24);
    layout->addLayout(corner);
    layout->addStretch(2);
    layout->addLayout(centre);
    layout->addStretch(3);
}

QWidget *TfrmMenuPreventivi::buildYearCard()
{
    auto *card = new QFrame(this);
    card->setObjectName(QStringLiteral("yearCard"));

    auto *picture = new QLabel(card);
    picture->setPixmap(Artwork::pixmap(QStringLiteral("tile_preventivi"), QSize(96, 96)));
    auto *heading = new QLabel(QStringLiteral("Emissione preventivi:"), card);
    heading->setObjectName(QStringLiteral("lblIntestazione"));
    auto *description = new QLabel(
        QStringLiteral("In questo ambiente è possibile archiviare i preventivi emessi ai propri clienti."), card);
    description->setObjectName(QStringLiteral("lblDescrizione"));
    auto *titleColumn = new QVBoxLayout;
    titleColumn->addWidget(heading);
    titleColumn->addWidget(description);
    auto *titleLine = new QHBoxLayout;
    titleLine->addWidget(picture);
    titleLine->addSpacing(12);
    titleLine->addLayout(titleColumn, 1);

    auto *yearLabel = new QLabel(QStringLiteral("Anno:"), card);
    yearLabel->setObjectName(QStringLiteral("lblAnno"));
    m_txtAnnoPreventivi = new QLineEdit(card);
    m_txtAnnoPreventivi->setObjectName(QStringLiteral("txtAnnoPreventivi"));
    // Together with the validator, the text is held to between zero and four digits.
    // btnApriPreventiviClick still requires exactly four.
    m_txtAnnoPreventivi->setMaxLength(4);
    // Keys are filtered below; this holds for pasted text too, which the key filter never sees.
    m_txtAnnoPreventivi->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), m_txtAnnoPreventivi));
    m_txtAnnoPreventivi->setFixedWidth(100);
    m_txtAnnoPreventivi->setAlignment(Qt::AlignCenter);
    m_btnApriPreventivi = new QPushButton(Artwork::icon(QStringLiteral("avanti")), QStringLiteral("Apri"), card);
    m_btnApriPreventivi->setObjectName(QStringLiteral("btnApriPreventivi"));
    m_btnApriPreventivi->setCursor(Qt::PointingHandCursor);
    connect(m_btnApriPreventivi, &QPushButton::clicked, this, &TfrmMenuPreventivi::btnApriPreventiviClick);
    clickOnEnter(m_btnApriPreventivi);
    new NumberKeys(m_txtAnnoPreventivi, NumberKeys::Accepts::Digits, m_btnApriPreventivi);
    auto *yearLine = new QHBoxLayout;
    yearLine->addWidget(yearLabel);
    yearLine->addWidget(m_txtAnnoPreventivi);
    yearLine->addSpacing(8);
    yearLine->addWidget(m_btnApriPreventivi);
    yearLine->addStretch();

    auto *imgEmail = new ClickableLabel(card);
    imgEmail->setObjectName(QStringLiteral("imgEmail"));
    imgEmail->setPixmap(Artwork::pixmap(QStringLiteral("email"), QSize(26, 26)));
    imgEmail->setCursor(Qt::PointingHandCursor);
    m_lnkWeb = new LinkLabel(QStringLiteral("Imposta logo Ditta"), card);
    m_lnkWeb->setObjectName(QStringLiteral("lnkWeb"));
    // The picture beside the link changes the link's colour as the link itself does.
    hookEvents(imgEmail, m_lnkWeb, [link = m_lnkWeb](QEvent *event) {
        if (event->type() == QEvent::MouseButtonPress)
            link->showPressed(true);
        else if (event->type() == QEvent::MouseButtonRelease)
            link->showPressed(false);
        // Returning false leaves the event unconsumed, so the picture's own clicked signal,
        // connected below, still fires.
        return false;
    });
    // The picture and the link both open the logo dialog.
    connect(imgEmail, &ClickableLabel::clicked, this, &TfrmMenuPreventivi::lnkWebClick);
    connect(m_lnkWeb, &LinkLabel::clicked, this, &TfrmMenuPreventivi::lnkWebClick);
    auto *logoLine = new QHBoxLayout;
    logoLine->addWidget(imgEmail);
    logoLine->addWidget(m_lnkWeb);
    logoLine->addStretch();

    auto *layout = new QVBoxLayout(card);
    layout->setContentsMargins(32, 26, 32, 26);
    layout->setSpacing(18);
    layout->addLayout(titleLine);
    layout->addLayout(yearLine);
    layout->addLayout(logoLine);
    card->setMinimumWidth(620);
    return card;
}

void TfrmMenuPreventivi::paintEvent(QPaintEvent *)
{
    // Paints a vertical gradient from blue at the top to white at the bottom behind every child.
    // The event argument is not used.
    paintTopDownGradient(this, {{0, QColor(0x2E, 0x6D, 0xB4)}, {1, Qt::white}});
}

void TfrmMenuPreventivi::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Spontaneous shows come from the window system, for example a restore from minimized. Only
    // shows the program requests refill the year and reset the destination, so a half-typed year
    // survives a restore.
    if (event->spontaneous())
        return;
    // rightJustified pads short values with leading zeros: year 987 would read "0987" and still
    // pass the four-digit check on Apri.
    m_txtAnnoPreventivi->setText(QString::number(QDate::currentDate().year()).rightJustified(4, QLatin1Char('0')));
    m_memory->set({Caller::Window::Avvio});
    m_txtAnnoPreventivi->setFocus(Qt::OtherFocusReason);
}

void TfrmMenuPreventivi::btnApriPreventiviClick()
{
    // The year becomes part of a file name: nothing but four digits may reach it.
    if (!isFourDigitYear(m_txtAnnoPreventivi->text())) {
        Messages::warning(this, QStringLiteral("Attenzione: indicare l'anno solare utilizzando quattro cifre."));
        m_txtAnnoPreventivi->setFocus(Qt::OtherFocusReason);
        return;
    }
    // After the check above this is exactly four digits, so the archive becomes
    // <programDir>/NNNN.pre and the caption ends with the same four digits.
    const QString year = m_txtAnnoPreventivi->text();
    // The workspace source is called only here. The reference is used at once for the archive path
    // and the caption.
    TfrmPreventivi &quotes = m_workspace();
    quotes.setArchiveFile(QDir(m_programDir).filePath(year + QStringLiteral(".pre")));
    quotes.setWindowTitle(QStringLiteral(" Tavolenza - Emissione preventivi anno ") + year);
    // This must come before close(), because closeEvent reads the destination and emits yearOpened
    // only when it is the quote workspace.
    m_memory->set({Caller::Window::Preventivi});
    close();
}

void TfrmMenuPreventivi::closeEvent(QCloseEvent *event)
{
    // The close is always accepted. Nothing here can keep the window open.
    event->accept();
    // Where the window goes once closed: the quote workspace when a year was opened, else the launcher.
    const Caller::Window next = m_memory->window();
    // A destination other than these two emits neither signal.
    if (next == Caller::Window::Preventivi)
        emit yearOpened();
    else if (next == Caller::Window::Avvio)
        emit closedToLauncher();
}

void TfrmMenuPreventivi::lnkWebClick()
{
    // The logo dialog lives on the stack. exec blocks until it closes, and the dialog is destroyed
    // when this method returns.
    TfrmLogo logo(m_programDir, this);
    logo.exec();
}

void TfrmMenuPreventivi::imgGuidaClick()
{
    // Opens the guide with the quote guide's title and its text variant that includes invoices.
    TfrmGuida::open(this, m_programDir, QuoteGuide::title(), QuoteGuide::textWithInvoices());
}

void TfrmMenuPreventivi::imgEsciClick()
{
    // Goes through closeEvent. With the destination still at the launcher, closedToLauncher is
    // emitted.
    close();
}
