/*
 * A picker that lists a fixed set of course names. Choosing one with Importa dati, a double click
 * or Enter writes the trimmed name into the opener's txtPortata, but only when the caller given
 * through setCaller is the recipe window. The list is refilled from courses() on every
 * program-driven show and emptied again in done, so each opening starts with no selection. A
 * hidden line edit carries the selected name from the selection change to the import, and a hand
 * icon appears once something is selected.
 */
#include "gui/recipes/coursepicker.h"

#include "core/records/textfields.h"
#include "gui/widgets/artwork.h"
#include "gui/widgets/formhelpers.h"
#include "gui/widgets/messages.h"
#include "gui/workspace/recordbinder.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

const QString kEmptyList = QStringLiteral("Attenzione: l'elenco non contiene nessuna voce.");
const QString kNothingSelected = QStringLiteral(
    "Attenzione: selezionare dall'elenco la portata da importare prima di premere il pulsante Importa dati.");

constexpr int kButtonWidth = 120;

} // namespace

TfrmImportaPortata::TfrmImportaPortata(QWidget *owner)
    : QDialog(owner, fixedDialogFlags())
{
    setObjectName(QStringLiteral("TfrmImportaPortata"));
    setWindowTitle(QStringLiteral(" Importazione portata"));

    auto *imgIstruzioni = new QLabel(this);
    imgIstruzioni->setObjectName(QStringLiteral("imgIstruzioni"));
    imgIstruzioni->setPixmap(Artwork::pixmap(QStringLiteral("portata_istruzioni"), QSize(360, 50)));
    imgIstruzioni->setAccessibleName(
        QStringLiteral("Selezionare la portata con un clic e premere il pulsante Importa dati."));

    m_lstRecords = new QListWidget(this);
    m_lstRecords->setObjectName(QStringLiteral("lstRecords"));
    m_lstRecords->setFont(QFont(QStringLiteral("Courier New"), 14));
    m_lstRecords->setStyleSheet(QStringLiteral("QListWidget#lstRecords { color: black; background: white; }"));
    m_lstRecords->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(m_lstRecords, &QListWidget::itemSelectionChanged, this, &TfrmImportaPortata::lstRecordsSelectionChanged);
    // A double click or Enter on a course picks it, as in the result lists.
    connect(m_lstRecords, &QListWidget::itemActivated, this, [this](QListWidgetItem *item) {
        // Selection is forced first because btnImportaClick refuses to act on an empty selection.
        item->setSelected(true);
        btnImportaClick();
    });

    m_txtNome = new QLineEdit(this);
    m_txtNome->setObjectName(QStringLiteral("txtNome"));
    // Never shown. It only carries the selected course name to importIntoOwner.
    m_txtNome->hide();

    // Created without a caller. Unless setCaller names the recipe window, importIntoOwner writes
    // nothing.
    m_memory.emplace(this);

    m_icoMano = new QLabel(this);
    m_icoMano->setObjectName(QStringLiteral("icoMano"));
    m_icoMano->setPixmap(Artwork::pixmap(QStringLiteral("mano"), QSize(32, 32)));
    m_icoMano->setFixedSize(32, 32);
    // Keeps its place while hidden, so the buttons do not jump when it appears.
    QSizePolicy keepPlace = m_icoMano->sizePolicy();
    // With the size retained, the hidden icon still takes its 32 pixels in the button row.
    keepPlace.setRetainSizeWhenHidden(true);
    m_icoMano->setSizePolicy(keepPlace);
    m_icoMano->hide();

    QPushButton *btnImporta =
        makePushButton(this, QStringLiteral("btnImporta"), QStringLiteral("Importa dati"), kButtonWidth);
    QPushButton *btnChiudi = makePushButton(this, QStringLiteral("btnChiudi"), QStringLiteral("Chiudi"), kButtonWidth);
    connect(btnImporta, &QPushButton::clicked, this, &TfrmImportaPortata::btnImportaClick);
    connect(btnChiudi, &QPushButton::clicked, this, &QDialog::reject);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_icoMano);
    buttons->addStretch();
    buttons->addWidget(btnImporta);
    buttons->addWidget(btnChiudi);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 12, 14, 12);
    layout->addWidget(imgIstruzioni, 0, Qt::AlignHCenter);
    layout->addWidget(m_lstRecords, 1);
    layout->addLayout(buttons);
    setFixedSize(400, 470);
}

void TfrmImportaPortata::setCaller(Caller caller)
{
    m_memory->set(caller);
}

// A fixed list of fifteen names, shown in this order. No archive is read to build it.
QStringList TfrmImportaPortata::courses()
{
    return {
        QStringLiteral("Aperitivo"),      QStringLiteral("Antipasto"),    QStringLiteral("Primo piatto"),
        QStringLiteral("Secondo piatto"), QStringLiteral("Piatto unico"), QStringLiteral("Pizza"),
        QStringLiteral("Contorno"),       QStringLiteral("Formaggi"),     QStringLiteral("Dessert"),
        QStringLiteral("Frutta"),         QStringLiteral("Bevanda"),      QStringLiteral("Vino"),
        QStringLiteral("Digestivo"),      QStringLiteral("Caffè"),        QStringLiteral("Liquore"),
    };
}

void TfrmImportaPortata::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only program-driven shows reset the list, so a restore from minimized keeps the current
    // selection.
    if (!event->spontaneous())
        fillList();
}

void TfrmImportaPortata::fillList()
{
    m_lstRecords->clear();
    m_lstRecords->addItems(courses());
    m_lstRecords->clearSelection();
    // No current row and no selection, so the hand stays hidden until the user clicks a course.
    m_lstRecords->setCurrentRow(-1);
    m_txtNome->clear();
    m_icoMano->hide();
}

void TfrmImportaPortata::lstRecordsSelectionChanged()
{
    const QList<QListWidgetItem *> selected = m_lstRecords->selectedItems();
    // An empty selection leaves the last name and the hand as they were. Only fillList resets
    // them.
    if (selected.isEmpty())
        return;
    m_txtNome->setText(TextFields::trimmed(selected.first()->text()));
    m_icoMano->show();
}

void TfrmImportaPortata::btnImportaClick()
{
    // An empty list and a missing selection each get their own warning and leave the dialog open.
    if (m_lstRecords->count() == 0) {
        Messages::warning(this, kEmptyList);
        return;
    }
    if (m_lstRecords->selectedItems().isEmpty()) {
        Messages::warning(this, kNothingSelected);
        return;
    }
    // The import must come before accept, because accept leads to done, which clears the list.
    importIntoOwner();
    accept();
}

void TfrmImportaPortata::importIntoOwner()
{
    // Only the recipe window receives the course. Any other caller, or a dialog without a parent,
    // still closes but imports nothing.
    if (m_memory->window() != Caller::Window::Ricette || !parentWidget())
        return;
    // The field is looked up by object name among all of the parent's descendants, and nothing is
    // written if none is found. The text goes through RecordBinder::setControlText rather than
    // straight into the field.
    if (auto *txtPortata = parentWidget()->findChild<QLineEdit *>(QStringLiteral("txtPortata")))
        RecordBinder::setControlText(txtPortata, TextFields::trimmed(m_txtNome->text()));
}

void TfrmImportaPortata::done(int result)
{
    // The list is emptied on every close, accepted or rejected, so the next show starts from
    // fillList.
    m_lstRecords->clear();
    QDialog::done(result);
}
