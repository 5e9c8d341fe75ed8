#include "gui/quotes/numberingdialog.h"

#include "gui/widgets/fieldkeys.h"
#include "core/numbers/formats.h"
#include "gui/widgets/formhelpers.h"
#include "gui/widgets/messages.h"
#include "core/numbers/numbertext.h"
#include "core/quotes/quotesettings.h"
#include "gui/widgets/artwork.h"
#include "core/records/inifile.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

constexpr int kStartDigits = 5;

} // namespace

TfrmNumerazione::TfrmNumerazione(const QString &programDir, QWidget *parent)
    : QDialog(parent, fixedDialogFlags())
    , m_programDir(programDir)
{
    Formats::applyProcessWide();
    setObjectName(QStringLiteral("TfrmNumerazione"));
    setWindowTitle(QStringLiteral(" Impostazione inizio numerazione"));
    buildControls();
}

void TfrmNumerazione::buildControls()
{
    setStyleSheet(QStringLiteral("TfrmNumerazione { background: qlineargradient(x1:0, y1:0, x2:0, y2:1,"
                                 " stop:0 #DCEBFA, stop:1 #FFFFFF); }"
                                 "QGroupBox { font-weight: bold; color: #1F4E79; }")
                  + focusFieldStyle(QStringLiteral("QLineEdit")));

    auto *icon = new QLabel(this);
    icon->setPixmap(Artwork::pixmap(QStringLiteral("numerazione"), QSize(40, 40)));

    auto *group = new QGroupBox(QStringLiteral(" Inizia numerazione da: "), this);
    m_txtInizio = new QLineEdit(QStringLiteral("1"), group);
    m_txtInizio->setObjectName(QStringLiteral("txtInizio"));
    m_txtInizio->setMaxLength(kStartDigits);
    m_txtInizio->setFixedWidth(110);
    m_txtInizio->setAlignment(Qt::AlignRight);
    auto *groupLayout = new QHBoxLayout(group);
    groupLayout->addWidget(m_txtInizio);
    groupLayout->addStretch();
    (new FocusFrame(this))->add(m_txtInizio);

    auto *top = new QHBoxLayout;
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addWidget(group, 1);

    m_lblMemory = new QLabel(this);
    m_lblMemory->setObjectName(QStringLiteral("lblMemory"));
    m_lblMemory->hide();

    auto *btnAnnulla = new QPushButton(QStringLiteral("Annulla"), this);
    btnAnnulla->setObjectName(QStringLiteral("btnAnnulla"));
    auto *btnApplica = new QPushButton(QStringLiteral("Applica e chiudi"), this);
    btnApplica->setObjectName(QStringLiteral("btnApplica"));
    for (QPushButton *button : {btnAnnulla, btnApplica}) {
        button->setAutoDefault(false);
        clickOnEnter(button);
    }
    connect(btnApplica, &QPushButton::clicked, this, &TfrmNumerazione::btnApplicaClick);
    connect(btnAnnulla, &QPushButton::clicked, this, &TfrmNumerazione::btnAnnullaClick);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnAnnulla);
    buttons->addWidget(btnApplica);

    new NumberKeys(m_txtInizio, NumberKeys::Accepts::Digits, btnApplica);
    onFieldExit(m_txtInizio, [this] { txtInizioExit(); });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 14, 16, 14);
    layout->setSpacing(12);
    layout->addLayout(top);
    layout->addLayout(buttons);
    setFixedSize(380, 150);
}

void TfrmNumerazione::setCallerTag(const QString &tag)
{
    m_lblMemory->setText(tag);
}

bool TfrmNumerazione::servesQuotes() const
{
    return m_lblMemory->text().trimmed() == QLatin1String("preventivi");
}

void TfrmNumerazione::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    if (servesQuotes()) {
        // The length limit is for typing: a longer start edited by hand is shown, and kept, whole.
        const QString start = QuoteSettings(m_programDir).startNumber();
        m_txtInizio->setMaxLength(qMax(kStartDigits, int(start.size())));
        m_txtInizio->setText(start);
    }
    if (m_txtInizio->text().trimmed().isEmpty())
        m_txtInizio->setText(QStringLiteral("1"));
    m_txtInizio->setFocus(Qt::OtherFocusReason);
}

void TfrmNumerazione::txtInizioExit()
{
    m_txtInizio->setText(NumberText::normalizeStartNumber(m_txtInizio->text()));
}

void TfrmNumerazione::btnApplicaClick()
{
    // A click that did not take the focus away must still store a whole number.
    txtInizioExit();
    if (servesQuotes()) {
        try {
            QuoteSettings(m_programDir).setStartNumber(m_txtInizio->text());
        } catch (const IniWriteError &failure) {
            Messages::error(this, QString::fromUtf8(failure.what()));
            return;
        }
    }
    accept();
}

void TfrmNumerazione::btnAnnullaClick()
{
    reject();
}
