#include "gui/quotes/eventdialog.h"

#include "core/numbers/formats.h"
#include "gui/widgets/formhelpers.h"
#include "gui/widgets/artwork.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

const QString kQuotesTag = QStringLiteral("preventivi");

} // namespace

const std::array<TfrmDatiVeicolo::EventField, 6> &TfrmDatiVeicolo::fields()
{
    static const std::array<EventField, 6> table = {{
        {"txtVeicolo", "memVeicolo", "Tipo evento:", 50},
        {"txtMarca", "memMarca", "Data evento:", 50},
        {"txtColore", "memColore", "Acconto:", 50},
        {"txtImmatricolazione", "memImmatricolazione", "Totale persone:", 30},
        {"txtAlimentazione", "memAlimentazione", "Saldo:", 50},
        {"txtTarga", "memTarga", "Totale tavoli:", 30},
    }};
    return table;
}

TfrmDatiVeicolo::TfrmDatiVeicolo(QWidget *opener)
    : QDialog(opener, fixedDialogFlags())
{
    Formats::applyProcessWide();
    setObjectName(QStringLiteral("TfrmDatiVeicolo"));
    setWindowTitle(QStringLiteral(" Altre informazioni"));
    buildControls();
}

void TfrmDatiVeicolo::buildControls()
{
    setStyleSheet(QStringLiteral("TfrmDatiVeicolo { background: qlineargradient(x1:0, y1:0, x2:0, y2:1,"
                                 " stop:0 #DCEBFA, stop:1 #FFFFFF); }")
                  + focusFieldStyle(QStringLiteral("QLineEdit")));

    auto *header = new QLabel(this);
    header->setPixmap(Artwork::pixmap(QStringLiteral("eventi"), QSize(40, 40)));
    auto *intro = new QLabel(
        QStringLiteral(
            "Inserire i dati, fare clic su Applica e chiudi e poi sul pulsante Salva per salvare le modifiche."),
        this);
    intro->setWordWrap(true);
    auto *introLine = new QHBoxLayout;
    introLine->addWidget(header);
    introLine->addWidget(intro, 1);

    auto *focusFrame = new FocusFrame(this);
    auto *enterChain = new EnterChain(this);
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(8);
    QList<QWidget *> chain;
    for (std::size_t i = 0; i < fields().size(); ++i) {
        const EventField &field = fields()[i];
        auto *edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(field.edit));
        edit->setMaxLength(field.maxLength);
        edit->setMinimumWidth(190);
        focusFrame->add(edit);
        const int line = int(i) / 2;
        const int column = int(i) % 2 * 2;
        grid->addWidget(new QLabel(QString::fromUtf8(field.caption), this), line * 2, column);
        grid->addWidget(edit, line * 2 + 1, column);
        m_edits[i] = edit;
        chain.append(edit);
    }
    enterChain->setChain(chain, true);

    m_lblMemory = new QLabel(this);
    m_lblMemory->setObjectName(QStringLiteral("lblMemory"));
    m_lblMemory->hide();

    auto *btnAnnulla = new QPushButton(QStringLiteral("Annulla"), this);
    btnAnnulla->setObjectName(QStringLiteral("btnAnnulla"));
    auto *btnApplica = new QPushButton(QStringLiteral("Applica e chiudi"), this);
    btnApplica->setObjectName(QStringLiteral("btnApplica"));
    // Enter belongs to the fields' chain; the buttons answer to a click or to Space.
    btnAnnulla->setAutoDefault(false);
    btnApplica->setAutoDefault(false);
    connect(btnApplica, &QPushButton::clicked, this, &TfrmDatiVeicolo::btnApplicaClick);
    connect(btnAnnulla, &QPushButton::clicked, this, &TfrmDatiVeicolo::btnAnnullaClick);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnAnnulla);
    buttons->addWidget(btnApplica);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 14, 18, 14);
    layout->setSpacing(12);
    layout->addLayout(introLine);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TfrmDatiVeicolo::setCallerTag(const QString &tag)
{
    m_lblMemory->setText(tag);
}

void TfrmDatiVeicolo::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        m_edits.front()->setFocus(Qt::OtherFocusReason);
}

void TfrmDatiVeicolo::btnApplicaClick()
{
    if (m_lblMemory->text().trimmed() == kQuotesTag && parentWidget()) {
        for (std::size_t i = 0; i < fields().size(); ++i) {
            auto *label = parentWidget()->findChild<QLabel *>(QString::fromLatin1(fields()[i].label));
            if (label)
                label->setText(m_edits[i]->text().trimmed());
        }
    }
    accept();
}

void TfrmDatiVeicolo::btnAnnullaClick()
{
    reject();
}
