/*
 * A modal dialog that edits three attachment slots, each with a file name and a description, and
 * hands them back to the opener. open() creates the window, startFor fills the edits from the
 * opener's values, and runModal shows it; the applied signal is caught into a local result.
 * Sfoglia runs chooseFile, checks the name with Attachments::nameProblem and copies the file into
 * the attachments folder through storeChosenFile; only then does the slot show the name. Apri
 * resolves the slot's name to a path with Attachments::safeStoredPath and passes it, quoted, to
 * openInShell. Applica gathers the six trimmed texts only when the caller is recipes or suppliers.
 */
#include "gui/workspace/attachmentswindow.h"

#include "core/records/attachments.h"
#include "core/records/recordlayout.h"
#include "core/records/textfields.h"
#include "core/shell/misc.h"
#include "gui/widgets/formhelpers.h"
#include "gui/widgets/messages.h"
#include "gui/widgets/picturedialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Asked only when the target file exists and is not the chosen file itself; declining keeps the
// stored file.
const QString kOverwriteQuestion =
    QStringLiteral("Attenzione: nella cartella dei documenti allegati è presente un file con lo stesso nome.\r\n\r\n"
                   "Si vuole sovrascrivere il file esistente?");

// Slots count from 0 here; their controls are numbered from 01.
QString numbered(QStringView prefix, int slot)
{
    // Slot 0 gives the name with ordinal 1 and slot 2 the one with ordinal 3, so each control's
    // name matches its caption "Nome 1° file allegato:" and so on.
    return numberedName(prefix, slot + 1);
}

// Put after every refusal: the user can only rename the file, because the record stores the name
// exactly as chosen.
const QString kTryAgain = QStringLiteral("\n\r\n\rRinominare il file e allegarlo di nuovo.");

// Why a chosen file cannot be attached under its own name: the record would keep another name.
QString refusalOf(Attachments::NameProblem problem)
{
    // One message for each problem nameProblem can report; None has no message because
    // btnSfogliaClick never asks for one then.
    switch (problem) {
    case Attachments::NameProblem::None: return QString();
    case Attachments::NameProblem::NotAFileName:
        return QStringLiteral("Attenzione: il nome del file scelto non è valido.") + kTryAgain;
    case Attachments::NameProblem::LineBreak:
        return QStringLiteral("Attenzione: il nome del file contiene un a capo, una tabulazione o un altro carattere "
                              "di controllo, che la scheda non può conservare.")
            + kTryAgain;
    case Attachments::NameProblem::OutsideCodePage:
        return QStringLiteral("Attenzione: il nome del file contiene caratteri che la scheda non può conservare "
                              "(sono ammesse le lettere dell'alfabeto latino, anche accentate, le cifre e i simboli "
                              "più comuni).")
            + kTryAgain;
    case Attachments::NameProblem::TooLong:
        // The limit is put in from Attachments::kNameCapacity, so the message follows any change
        // to the capacity.
        return QStringLiteral("Attenzione: il nome del file supera i %1 caratteri che la scheda può conservare.")
                   .arg(Attachments::kNameCapacity)
            + kTryAgain;
    }
    // Reached only for a value outside the listed enumerators.
    return QString();
}

// The reason is a short clause put into the sentence; storeChosenFile passes either its own text
// or the one Attachments::copyFile filled in.
QString copyFailure(const QString &reason)
{
    return QStringLiteral("Attenzione: non è stato possibile copiare il file nella cartella dei documenti allegati: "
                          "%1.\n\r\n\rIl file non è stato allegato.")
        .arg(reason);
}

// The type selector matches the dialog's class name and slotBand matches the frames built by
// buildSlot; the focused edit turns yellow, while the read-only file names get their own
// background.
const char *const kStyle = R"(
TfrmAllegaCartella { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #2F6DB5, stop:1 #FFFFFF); }
QFrame#slotBand { background: #EEF2F7; border: 1px solid #B8C7DA; border-radius: 8px; }
QFrame#slotBand QLabel { color: #1F3A5F; font-weight: bold; }
QLineEdit { border: 1px solid #87CEEB; background: #FFFFFF; padding: 2px 4px; }
QLineEdit:focus { background: #FFFF00; }
QLineEdit[readOnly="true"] { background: #F0F8FF; }
QPushButton { min-width: 84px; padding: 4px 10px; }
)";

} // namespace

TfrmAllegaCartella::TfrmAllegaCartella(const QString &programDir, QWidget *opener)
    : ApplyDialog(opener, QStringLiteral("TfrmAllegaCartella"), QStringLiteral(" Allega file"), CallerTag::InLblMemory)
    , m_programDir(programDir)
{
    setStyleSheet(QString::fromLatin1(kStyle));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 14);
    layout->setSpacing(10);
    // SetFixedSize makes the window exactly as large as its contents, so the user cannot resize
    // it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Slots are built in order 0, 1, 2, so each slot's index in m_slots equals its number.
    for (int slot = 0; slot < kSlotCount; ++slot)
        layout->addWidget(buildSlot(slot));

    makeButtons(ButtonOrder::ApplyFirst);
    layout->addLayout(buttonRow());
    // A dialog makes its first push button the default one, and Enter typed in a description would
    // then browse for slot 1. Only the focused button answers Enter here.
    pressOnEnter();
}

QWidget *TfrmAllegaCartella::buildSlot(int slot)
{
    const int ordinal = slot + 1;
    auto *band = new QFrame(this);
    band->setObjectName(QStringLiteral("slotBand"));

    // Plain pointers to widgets owned by the band through Qt parents; m_slots keeps them for the
    // click handlers.
    Slot controls;
    controls.txtFile = new QLineEdit(band);
    controls.txtFile->setObjectName(numbered(u"txtFile", slot));
    // Read-only, so the name changes only through Sfoglia (after the copy) or the cross, and
    // always names something put in the folder.
    controls.txtFile->setReadOnly(true);
    controls.txtFile->setMinimumWidth(330);
    controls.imgCancella = makePictureButton(band, numbered(u"imgCancella", slot), QStringLiteral("cancella_x"), 18);
    controls.btnSfoglia = new QPushButton(QStringLiteral("Sfoglia..."), band);
    controls.btnSfoglia->setObjectName(numbered(u"btnSfoglia", slot));
    controls.btnApri = new QPushButton(QStringLiteral("Apri"), band);
    controls.btnApri->setObjectName(numbered(u"btnApri", slot));
    // Disabled until the connection below sees a non-blank name; startFor's setText fires it too,
    // so a slot opened with a name starts with Apri enabled.
    controls.btnApri->setEnabled(false);
    controls.txtDesc = new QLineEdit(band);
    controls.txtDesc->setObjectName(numbered(u"txtDesc", slot));

    // The connection lives on the button, so it goes when the button does.
    connect(controls.txtFile, &QLineEdit::textChanged, controls.btnApri,
            [apri = controls.btnApri](const QString &text) { apri->setEnabled(!TextFields::trimmed(text).isEmpty()); });
    // Each lambda holds its own copy of slot, so the three bands share one set of handlers.
    connect(controls.imgCancella, &QToolButton::clicked, this, [this, slot] { imgCancellaClick(slot); });
    connect(controls.btnSfoglia, &QPushButton::clicked, this, [this, slot] { btnSfogliaClick(slot); });
    connect(controls.btnApri, &QPushButton::clicked, this, [this, slot] { btnApriClick(slot); });

    auto *grid = new QGridLayout(band);
    grid->setContentsMargins(12, 8, 12, 10);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(4);
    // Captions and the description edit span all four columns; the file name edit shares row 1
    // with the three buttons.
    grid->addWidget(new QLabel(QStringLiteral("Nome %1° file allegato:").arg(ordinal), band), 0, 0, 1, 4);
    grid->addWidget(controls.txtFile, 1, 0);
    grid->addWidget(controls.imgCancella, 1, 1);
    grid->addWidget(controls.btnSfoglia, 1, 2);
    grid->addWidget(controls.btnApri, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Descrizione %1° file allegato:").arg(ordinal), band), 2, 0, 1, 4);
    grid->addWidget(controls.txtDesc, 3, 0, 1, 4);
    // Only column 0 stretches, so extra width goes to the file name edit and the buttons keep
    // their size.
    grid->setColumnStretch(0, 1);

    // Appended at the index equal to slot, because the constructor builds the slots in order.
    m_slots.append(controls);
    return band;
}

std::optional<AttachedFiles> TfrmAllegaCartella::open(QWidget *opener, const QString &programDir, Caller caller,
                                                      const AttachedFiles &files)
{
    // The window is parented to the opener; the header states that runModal destroys it when it
    // closes.
    auto *window = new TfrmAllegaCartella(programDir, opener);
    window->startFor(caller, files);
    // Stays empty unless applied is emitted, which is what "closed without applying" answers.
    std::optional<AttachedFiles> applied;
    // The lambda writes into the local variable; that works because runModal returns only after
    // the window has closed, after the last emission.
    connect(window, &TfrmAllegaCartella::applied, window,
            [&applied](const AttachedFiles &chosen) { applied = chosen; });
    runModal(window);
    return applied;
}

void TfrmAllegaCartella::startFor(Caller caller, const AttachedFiles &files)
{
    // The caller is set first: btnApplicaClick reads it through opensForKnownCaller.
    setCaller(caller);
    for (int slot = 0; slot < kSlotCount; ++slot) {
        // Setting the text fires textChanged, which enables or disables Apri for this slot.
        m_slots[slot].txtFile->setText(TextFields::trimmed(files.names[slot]));
        m_slots[slot].txtDesc->setText(TextFields::trimmed(files.descriptions[slot]));
    }
}

bool TfrmAllegaCartella::opensForKnownCaller() const
{
    // Only these two callers get anything back from Applica.
    return caller() == Caller::Window::Ricette || caller() == Caller::Window::Fornitori;
}

void TfrmAllegaCartella::btnApplicaClick()
{
    // For any other caller Applica neither emits nor closes, so the window stays open.
    if (!opensForKnownCaller())
        return;
    AttachedFiles files;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        files.names[slot] = TextFields::trimmed(m_slots[slot].txtFile->text());
        files.descriptions[slot] = TextFields::trimmed(m_slots[slot].txtDesc->text());
    }
    // Emitted before accept(), so the result in open() is set before runModal returns.
    emit applied(files);
    accept();
}

// The slot names the chosen file only once a file of that name is in the attachments folder, so
// that the name stored with the record always leads to the file.
void TfrmAllegaCartella::btnSfogliaClick(int slot)
{
    // Empty when the user cancelled the dialog; the slot keeps what it had.
    const QString source = chooseFile();
    if (source.isEmpty())
        return;
    // Only the file's own name is kept; the record stores names relative to the attachments
    // folder.
    const QString name = QFileInfo(source).fileName();
    const Attachments::NameProblem problem = Attachments::nameProblem(name);
    if (problem != Attachments::NameProblem::None) {
        Messages::warning(this, refusalOf(problem));
        return;
    }
    // Any failure has already been reported, and the slot keeps its previous name.
    if (storeChosenFile(source, name))
        m_slots[slot].txtFile->setText(TextFields::trimmed(name));
}

// True when the folder holds a file of that name afterwards: copied, kept at the user's word, or
// the chosen file itself. A failure is reported with its reason.
bool TfrmAllegaCartella::storeChosenFile(const QString &sourcePath, const QString &name)
{
    // mkpath also answers true when the folder already exists; storing goes no further without it.
    if (!QDir().mkpath(Attachments::folderPath(m_programDir))) {
        Messages::warning(
            this, copyFailure(QStringLiteral("la cartella \"%1\" non si può creare").arg(Attachments::kFolderName)));
        return false;
    }
    // Gives no path when, as the warning says, the folder holds a link with this name.
    const std::optional<QString> target = Attachments::safeStoredPath(m_programDir, name);
    if (!target) {
        Messages::warning(this, copyFailure(QStringLiteral("nella cartella c'è un collegamento con lo stesso nome")));
        return false;
    }
    const QFileInfo stored(*target);
    // Either the existing file is the chosen one, or the user decides whether to replace it.
    if (stored.exists()) {
        // Picking the stored file itself only names it: a file cannot be copied onto itself.
        if (stored.canonicalFilePath() == QFileInfo(sourcePath).canonicalFilePath())
            return true;
        // Declining keeps the stored file, which still has the chosen name, so the slot is named
        // anyway.
        if (!Messages::confirm(this, kOverwriteQuestion))
            return true;
    }
    QString reason;
    // copyFile fills in the reason that is shown in the message when it fails.
    if (!Attachments::copyFile(sourcePath, *target, &reason)) {
        Messages::warning(this, copyFailure(reason));
        return false;
    }
    return true;
}

void TfrmAllegaCartella::btnApriClick(int slot)
{
    // An empty or unresolvable name opens nothing and shows no message.
    const std::optional<QString> path = Attachments::safeStoredPath(m_programDir, m_slots[slot].txtFile->text());
    if (!path)
        return;
    // The quotes keep a path with spaces as one argument for the desktop.
    openInShell(QLatin1Char('"') + QDir::toNativeSeparators(*path) + QLatin1Char('"'));
}

void TfrmAllegaCartella::imgCancellaClick(int slot)
{
    // Only the name is cleared: the description stays, and the file is left in the attachments
    // folder.
    m_slots[slot].txtFile->clear();
}

QString TfrmAllegaCartella::chooseFile()
{
    // No starting folder is given, so the dialog starts in the current folder.
    QFileDialog dialog(this, QStringLiteral("Selezionare il file da allegare:"));
    dialog.setObjectName(QStringLiteral("dlgFile"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter(QStringLiteral("Tutti i file (*.*)"));
    // "*.*" hides files without an extension outside Windows; the filter is meant to admit all.
    if (auto *model = dialog.findChild<QFileSystemModel *>())
        model->setNameFilters({});
    // Runs through the shared routine, which turns off the native dialog before its tree view is
    // looked for.
    return chosenFile(dialog);
}

void TfrmAllegaCartella::openInShell(const QString &command)
{
    TMisc::Open(command);
}

void TfrmAllegaCartella::showEvent(QShowEvent *event)
{
    // The base handler runs first, so the window already has its final size when it is centred.
    QDialog::showEvent(event);
    centreOnScreen(this);
}
