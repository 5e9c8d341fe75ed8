/*
 * Collects six vehicle details and writes them into labels of the window that opened it. A fixed
 * table pairs each edit's name with the name of the opener's label it fills; the edits are built
 * from it in two columns, each with a caption and typing limit taken from the quote record field
 * named by the label. Applica copies each trimmed text into its label, only when opened from the
 * Preventivi window, and closes; the values are kept only once the opener saves.
 */
#include "gui/quotes/eventdialog.h"

#include "core/quotes/quotemeanings.h"
#include "core/records/textfields.h"
#include "gui/widgets/artwork.h"
#include "gui/widgets/fieldkeys.h"
#include "gui/widgets/formhelpers.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QShowEvent>
#include <QVBoxLayout>

const std::array<TfrmDatiVeicolo::EventField, 6> &TfrmDatiVeicolo::fields()
{
    // Built once; its order sets each edit's grid place and its place in the Enter chain.
    static const std::array<EventField, 6> table = {{
        {"txtVeicolo", "memVeicolo"},
        {"txtMarca", "memMarca"},
        {"txtColore", "memColore"},
        {"txtImmatricolazione", "memImmatricolazione"},
        {"txtAlimentazione", "memAlimentazione"},
        {"txtTarga", "memTarga"},
    }};
    return table;
}

TfrmDatiVeicolo::TfrmDatiVeicolo(QWidget *opener)
    : ApplyDialog(opener, QStringLiteral("TfrmDatiVeicolo"), QStringLiteral(" Altre informazioni"),
                  CallerTag::InLblMemory)
{
    buildControls();
}

void TfrmDatiVeicolo::buildControls()
{
    setLook(focusFieldStyle(QStringLiteral("QLineEdit")));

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
        // Dropping the three-letter prefix gives the record field: "memTarga" becomes "Targa".
        const QString recordField = QString::fromLatin1(field.label).mid(3);
        setTypingLimit(edit, quoteLayout().field(recordField).capacity);
        edit->setMinimumWidth(190);
        focusFrame->add(edit);
        const int line = int(i) / 2;
        const int column = int(i) % 2 * 2;
        grid->addWidget(new QLabel(FieldMeanings::labelOf(quoteMeaning(recordField), CaptionUse::Window), this),
                        line * 2, column);
        grid->addWidget(edit, line * 2 + 1, column);
        m_edits[i] = edit;
        chain.append(edit);
    }
    enterChain->setChain(chain, true);
    makeButtons(ButtonOrder::CancelFirst);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 14, 18, 14);
    layout->setSpacing(12);
    layout->addLayout(introLine);
    layout->addLayout(grid);
    layout->addLayout(buttonRow());
    // The dialog takes its layout's size and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TfrmDatiVeicolo::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, such as restoring the window; only a
    // show made by the program moves focus to the first edit.
    if (!event->spontaneous())
        m_edits.front()->setFocus(Qt::OtherFocusReason);
}

void TfrmDatiVeicolo::btnApplicaClick()
{
    if (caller() == Caller::Window::Preventivi && parentWidget()) {
        for (std::size_t i = 0; i < fields().size(); ++i) {
            auto *label = parentWidget()->findChild<QLabel *>(QString::fromLatin1(fields()[i].label));
            // Labels missing from the opener are skipped; the others get their text even when
            // empty.
            if (label)
                label->setText(TextFields::trimmed(m_edits[i]->text()));
        }
    }
    accept();
}
