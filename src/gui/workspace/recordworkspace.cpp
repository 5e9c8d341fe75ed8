/*
 * A base widget for record windows that keep fixed-size records in a TArchivio file, addressed by
 * a number from 1 that is shown in lblPosizione (empty, read as 0, for a record not yet stored). A
 * subclass builds its controls and tool panels, then calls bindRecord. bindRecord ties fields to
 * controls through RecordBinder, connects the record buttons and binds their shortcut keys.
 * Navigation, Nuovo, Duplica and closing all pass through leaveRecord, which compares a byte
 * snapshot of the screen with the one taken when the record was shown or stored. Storing
 * overwrites the record at its number or appends a new one. Erasing removes the record, then the
 * attachment files no other record still names.
 */
#include "gui/workspace/recordworkspace.h"

#include "core/customers/customerrecord.h"
#include "core/recipes/reciperecord.h"
#include "core/records/archive.h"
#include "core/records/erasure.h"
#include "gui/widgets/accessiblenames.h"
#include "gui/widgets/eventhook.h"
#include "gui/widgets/fieldkeys.h"
#include "gui/widgets/formhelpers.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QShowEvent>
#include <QToolButton>

#include <algorithm>

namespace {

const QString kEmptyArchive = QStringLiteral("L'archivio non contiene nessuna scheda.");
const QString kStoredChanges =
    QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio.");
const QString kAppended = QStringLiteral("La scheda corrente è stata inserita in archivio.");
const QString kDuplicateFirst = QStringLiteral(
    "Attenzione: la duplicazione di una scheda può avvenire soltanto dopo che questa è stata inserita in archivio.");
const QString kUnsavedQuestion = QStringLiteral("La scheda corrente è stata modificata. Salvare le modifiche?");
const QString kDuplicated =
    QStringLiteral("E' ora possibile apportare le proprie modifiche alla scheda corrente.\n\r\n\r"
                   "Al termine premere Salva per inserire la scheda in archivio.");
const QString kNothingToErase =
    QStringLiteral("La scheda corrente non è ancora stata inserita in archivio: non c'è nulla da eliminare.");
// %1 is the record number and %2 is the naming built by eraseQuestion, empty when the record has
// no identifying text.
const QString kEraseQuestion = QStringLiteral("Eliminare definitivamente la scheda n. %1%2?\n\n"
                                              "Tutti i dati della scheda e i file collegati a essa saranno "
                                              "cancellati e le modifiche non salvate andranno perse. "
                                              "L'operazione non può essere annullata.");
const QString kErased = QStringLiteral("Scheda n. %1 eliminata.");

// The archives whose cards name files in the attachments folder: a file still named by one of
// their records stays when another record is erased.
QList<RecordErasure::AttachmentArchive> attachmentArchives(const QString &programDir)
{
    // Both archive files sit in the program folder next to each other; each is read with its own
    // layout.
    const QDir folder(programDir);
    return {{folder.filePath(kRecipeArchiveName), &recipeLayout()},
            {folder.filePath(kCustomerArchiveName), &customerLayout()}};
}

// The keys of the buttons every workspace has, as desktop programs bind them; the button's hint
// names its key.
struct ToolKey {
    const char *button;
    QKeyCombination keys;
};
// clang-format off
constexpr ToolKey kToolKeys[] = {
    {"cmdSalva",    Qt::CTRL | Qt::Key_S},
    {"cmdNuovo",    Qt::CTRL | Qt::Key_N},
    {"cmdTrova",    Qt::CTRL | Qt::Key_F},
    {"cmdStampa",   Qt::CTRL | Qt::Key_P},
    {"cmdGuida",    QKeyCombination(Qt::Key_F1)},
    {"cmdIndietro", Qt::CTRL | Qt::Key_PageUp},
    {"cmdAvanti",   Qt::CTRL | Qt::Key_PageDown},
    {"cmdPrimo",    Qt::CTRL | Qt::Key_Home},
    {"cmdUltimo",   Qt::CTRL | Qt::Key_End},
};
// clang-format on

const ToolKey *toolKey(const QString &button)
{
    // A linear search by object name; buttons not in the table have no key.
    for (const ToolKey &key : kToolKeys) {
        if (button == QLatin1String(key.button))
            return &key;
    }
    return nullptr;
}

// "Salva (Ctrl+S)": the hint followed by the button's key, when it has one.
QString hintWithKey(const QString &button, const QString &hint)
{
    const ToolKey *key = toolKey(button);
    if (!key)
        return hint;
    // With PortableText the key reads the same whatever language the system uses.
    return QStringLiteral("%1 (%2)").arg(hint, QKeySequence(key->keys).toString(QKeySequence::PortableText));
}

// The hints of first, previous, next and last, for each name of the records.
struct ArrowHints {
    const char *first;
    const char *previous;
    const char *next;
    const char *last;
};
// Used for every noun other than Preventivo.
constexpr ArrowHints kSchedaHints{
    "Visualizza la prima scheda in archivio.",
    "Visualizza la scheda precedente in archivio.",
    "Visualizza la scheda successiva in archivio.",
    "Visualizza l'ultima scheda in archivio.",
};
constexpr ArrowHints kPreventivoHints{
    "Visualizza il primo preventivo in archivio.",
    "Visualizza il preventivo precedente in archivio.",
    "Visualizza il preventivo successivo in archivio.",
    "Visualizza l'ultimo preventivo in archivio.",
};

// The record fields of the attachments: File01..03 and Desc01..03.
const QString kFileFamily = QStringLiteral("File");
const QString kDescFamily = QStringLiteral("Desc");
const QString kAttachmentFamilies[] = {kFileFamily, kDescFamily};

QString attachmentField(const QString &family, int slot)
{
    return numberedName(family, slot + 1);
}

} // namespace

QList<RecordWorkspace::Tool> RecordWorkspace::navigationTools(RecordNoun noun, ArrowCaptions captions)
{
    const ArrowHints &hints = noun == RecordNoun::Preventivo ? kPreventivoHints : kSchedaHints;
    // With hidden captions the text is null, and makeTool then builds a picture-only button.
    const auto caption = [captions](const char *text) { return captions == ArrowCaptions::Shown ? text : nullptr; };
    // The position label sits between the two backward and the two forward arrows.
    return {
        {"cmdPrimo", "primo", caption("Primo"), hints.first},
        {"cmdIndietro", "indietro", caption("Indietro"), hints.previous},
        kPositionSlot,
        {"cmdAvanti", "avanti", caption("Avanti"), hints.next},
        {"cmdUltimo", "ultimo", caption("Ultimo"), hints.last},
    };
}

RecordWorkspace::RecordWorkspace(const RecordLayout &layout, const QString &programDir, QWidget *parent)
    : QWidget(parent)
    , m_layout(layout)
    , m_programDir(programDir)
{
    // Created here, before any tool panel exists, so that makeTool can move the position label
    // into whichever panel lists kPositionSlot.
    m_panInfo = new QLabel(readyText(), this);
    m_panInfo->setObjectName(QStringLiteral("panInfo"));
    m_hints = new StatusHints(m_panInfo);
    // Its text is the number of the record shown; position() reads it back.
    m_lblPosizione = new QLabel(this);
    m_lblPosizione->setObjectName(QStringLiteral("lblPosizione"));
    m_lblPosizione->setAlignment(Qt::AlignCenter);
}

RecordWorkspace::~RecordWorkspace() = default;

QWidget *RecordWorkspace::makeTool(QWidget *parent, const Tool &tool, int iconSize)
{
    // The slot is recognised by its name; the one label is reparented and returned, not a new
    // button.
    if (qstrcmp(tool.name, kPositionSlot.name) == 0) {
        m_lblPosizione->setParent(parent);
        return m_lblPosizione;
    }
    const QString name = QString::fromLatin1(tool.name);
    const QString artwork = QString::fromLatin1(tool.artwork);
    // A caption gives a button with text; without one the button shows only its picture.
    QToolButton *button = tool.caption
        ? makeToolButton(parent, name, artwork, QString::fromUtf8(tool.caption), iconSize)
        : makePictureButton(parent, name, artwork, iconSize);
    if (tool.hint)
        addHint(button, hintWithKey(name, QString::fromUtf8(tool.hint)));
    return button;
}

void RecordWorkspace::fillToolPanel(QFrame *panel, const QList<Tool> &tools, const QMargins &margins,
                                    int minimumButtonWidth)
{
    auto *row = new QHBoxLayout(panel);
    row->setContentsMargins(margins);
    row->setSpacing(2);
    for (const Tool &entry : tools) {
        QWidget *tool = makeTool(panel, entry);
        // A minimum width replaces the button's own in the layout: never below what its caption needs.
        if (tool != m_lblPosizione && minimumButtonWidth > 0)
            tool->setMinimumWidth(std::max(minimumButtonWidth, tool->sizeHint().width()));
        row->addWidget(tool);
    }
}

void RecordWorkspace::addHint(QWidget *control, const QString &hint)
{
    m_hints->add(control, hint);
}

void RecordWorkspace::addHints(const QList<Hint> &hints)
{
    for (const Hint &hint : hints) {
        // Found by object name; a debug build stops on a missing control, a release build skips
        // it.
        auto *control = findChild<QWidget *>(QString::fromLatin1(hint.control));
        Q_ASSERT_X(control, "RecordWorkspace::addHints", hint.control);
        if (control)
            addHint(control, QString::fromUtf8(hint.hint));
    }
}

void RecordWorkspace::makeAttachmentLabels()
{
    // Six hidden labels in the order File01..03 then Desc01..03, so name slot s is label s and
    // description slot s is label kSlotCount + s, as setAttachments expects.
    for (const QString &family : kAttachmentFamilies) {
        for (int slot = 1; slot <= AttachedFiles::kSlotCount; ++slot) {
            auto *label = new QLabel(this);
            label->setObjectName(QStringLiteral("lbl") + numberedName(family, slot));
            label->setTextFormat(Qt::PlainText);
            // They are never shown: they only give the binder a control for each attachment field.
            label->hide();
            m_attachmentLabels.append(label);
        }
    }
}

void RecordWorkspace::clearAttachments()
{
    // An empty AttachedFiles clears all six names and descriptions.
    setAttachments({});
}

void RecordWorkspace::setAttachments(const AttachedFiles &files)
{
    // The values are kept even without labels; recordOnScreen reads these, not the labels.
    m_attachments = files;
    if (!hasAttachments())
        return;
    for (int slot = 0; slot < AttachedFiles::kSlotCount; ++slot) {
        m_attachmentLabels[slot]->setText(files.names[slot]);
        m_attachmentLabels[AttachedFiles::kSlotCount + slot]->setText(files.descriptions[slot]);
    }
}

void RecordWorkspace::bindRecord()
{
    // Must come after every control, the attachment labels included, exists: the binder looks
    // controls up only once, here.
    m_binder = std::make_unique<RecordBinder>(m_layout, this);
    limitEditsToCapacity();
    // Every workspace has the record actions; the quote workspace has no Duplica.
    const QList<ButtonAction> recordActions = {
        {"cmdPrimo", [this] { cmdPrimoClick(); }},     {"cmdIndietro", [this] { cmdIndietroClick(); }},
        {"cmdAvanti", [this] { cmdAvantiClick(); }},   {"cmdUltimo", [this] { cmdUltimoClick(); }},
        {"cmdSalva", [this] { cmdSalvaClick(); }},     {"cmdNuovo", [this] { cmdNuovoClick(); }},
        {"cmdDuplica", [this] { cmdDuplicaClick(); }}, {"cmdEsci", [this] { close(); }},
        {"cmdElimina", [this] { cmdEliminaClick(); }},
    };
    // Record buttons may be missing from a workspace; those named by buttonActions() must exist,
    // as the assertion in connectButtons checks.
    connectButtons(recordActions, false);
    connectButtons(buttonActions(), true);
    bindToolKeys();
}

void RecordWorkspace::bindToolKeys()
{
    // Only buttons the workspace has get a key, with window-wide reach.
    for (const ToolKey &key : kToolKeys) {
        auto *button = findChild<QAbstractButton *>(QLatin1String(key.button));
        if (!button)
            continue;
        auto *action = new QAction(this);
        action->setObjectName(QStringLiteral("key") + button->objectName());
        action->setShortcut(QKeySequence(key.keys));
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, button, [this, button] {
            // A key for a disabled or hidden button does nothing, just as a click could not.
            if (button->isEnabled() && button->isVisibleTo(this))
                button->click();
        });
        addAction(action);
    }
    // A one-line field would take Ctrl+Home and Ctrl+End for itself, where they only repeat Home and
    // End; the workspace's keys go to the workspace from every field.
    for (QLineEdit *field : findChildren<QLineEdit *>()) {
        // Ignoring the override lets the line edit give up the key, so the window's shortcut fires
        // instead.
        hookEvents(field, this, [field](QEvent *event) {
            if (event->type() != QEvent::ShortcutOverride || !isWindowKey(field, event))
                return false;
            event->ignore();
            return true;
        });
    }
}

void RecordWorkspace::connectButtons(const QList<ButtonAction> &actions, bool mustExist)
{
    for (const ButtonAction &action : actions) {
        auto *button = findChild<QAbstractButton *>(QString::fromLatin1(action.button));
        // In debug builds a missing button that must exist stops here, with its name.
        Q_ASSERT_X(button || !mustExist, "RecordWorkspace: no such button", action.button.constData());
        if (button)
            connect(button, &QAbstractButton::clicked, this, action.run);
    }
}

// The capacity of a field is the most the user may type into its edit; a longer value read from a
// file is still shown, and kept, whole.
void RecordWorkspace::limitEditsToCapacity()
{
    // Editable combo boxes are limited through their line edit; other kinds of control take no
    // limit.
    for (const Field &field : m_layout.fields()) {
        QWidget *control = m_binder->control(field.name);
        if (auto *box = qobject_cast<QComboBox *>(control); box && box->isEditable())
            setTypingLimit(box->lineEdit(), field.capacity);
        else if (auto *edit = qobject_cast<QLineEdit *>(control))
            setTypingLimit(edit, field.capacity);
    }
}

// Fields named in keep and the hidden attachment labels are skipped; the attachments are cleared
// as a whole below.
void RecordWorkspace::clearFields(const QStringList &keep)
{
    for (const Field &field : m_layout.fields()) {
        QWidget *control = m_binder->control(field.name);
        if (!control || keep.contains(field.name) || m_attachmentLabels.contains(control))
            continue;
        if (auto *check = qobject_cast<QCheckBox *>(control)) {
            check->setChecked(false);
        } else if (auto *box = qobject_cast<QComboBox *>(control)) {
            // Both are needed on an editable box: the index alone can leave typed text behind.
            box->setCurrentIndex(-1);
            box->clearEditText();
        } else {
            RecordBinder::setControlText(control, {});
        }
    }
    if (hasAttachments())
        clearAttachments();
}

int RecordWorkspace::position() const
{
    // Empty or non-numeric text reads as 0, the "not stored" number.
    return m_lblPosizione ? m_lblPosizione->text().trimmed().toInt() : 0;
}

void RecordWorkspace::setPosition(int number)
{
    // Any number of 0 or less leaves the label empty, which position() reads back as 0.
    m_lblPosizione->setText(number > 0 ? QString::number(number) : QString());
}

Record RecordWorkspace::recordOnScreen() const
{
    // The attachment fields from the binder are replaced with m_attachments, the values set
    // through setAttachments.
    Record record = m_binder->recordFromControls();
    if (hasAttachments()) {
        for (int slot = 0; slot < AttachedFiles::kSlotCount; ++slot) {
            record.setText(attachmentField(kFileFamily, slot), m_attachments.names[slot]);
            record.setText(attachmentField(kDescFamily, slot), m_attachments.descriptions[slot]);
        }
    }
    return record;
}

bool RecordWorkspace::refuse(QWidget *field, const QString &warning)
{
    Messages::warning(this, warning);
    field->setFocus(Qt::OtherFocusReason);
    // Answers false, so a check can end with "return refuse(...)".
    return false;
}

bool RecordWorkspace::requireText(QLineEdit *field, const QString &warning)
{
    // A blank or all-space text warns, moves the focus to the field and answers false.
    return !TextFields::trimmed(field->text()).isEmpty() || refuse(field, warning);
}

void RecordWorkspace::reportAccessFailure(Messages::Kind kind)
{
    Messages::show(kind, this, Messages::accessFailureText());
}

std::optional<Record> RecordWorkspace::readStored(int number, Messages::Kind failureBox)
{
    try {
        // The archive is opened for each read with the layout's record size and closed before the
        // record is returned.
        TArchivio archive(archivePath(), m_layout.size());
        Record record(m_layout, archive.read(number));
        archive.close();
        return record;
    } catch (const ArchiveError &) {
        reportAccessFailure(failureBox);
        return std::nullopt;
    }
}

bool RecordWorkspace::showRecord(int number)
{
    // A plain show reports a failure with the kind used for the first record.
    const std::optional<Record> record = readStored(number, m_failureBoxes.first);
    if (!record)
        return false;
    // The record was read whole before any control changes.
    showRecord(number, *record);
    return true;
}

// The hook runs before rememberScreen, so whatever it puts on screen is part of the unchanged
// state.
void RecordWorkspace::showRecord(int number, const Record &record)
{
    m_binder->showRecord(record);
    if (hasAttachments()) {
        AttachedFiles files;
        for (int slot = 0; slot < AttachedFiles::kSlotCount; ++slot) {
            files.names[slot] = record.text(attachmentField(kFileFamily, slot));
            files.descriptions[slot] = record.text(attachmentField(kDescFamily, slot));
        }
        setAttachments(files);
    }
    setPosition(number);
    recordShown(number, record);
    rememberScreen();
}

QByteArray RecordWorkspace::screenSnapshot() const
{
    Record record = recordOnScreen();
    // For an unstored record the fields that Nuovo keeps are blanked in every snapshot, so values
    // carried over are never taken as a change.
    if (position() == 0) {
        for (const QString &name : fieldsKeptByNew())
            record.setText(name, {});
    }
    // besideRecord adds whatever the subclass keeps outside the record, so those changes are
    // noticed too.
    return record.bytes() + besideRecord();
}

void RecordWorkspace::rememberScreen()
{
    m_shownSnapshot = screenSnapshot();
    // Whatever is on screen now counts as unchanged, duplicate or not.
    m_unstoredCopy = false;
}

// A workspace never shown holds nothing the user typed.
bool RecordWorkspace::recordChanged() const
{
    // A duplicated record counts as changed even while it equals the original.
    if (m_unstoredCopy)
        return true;
    // A null snapshot means nothing was ever remembered, so nothing counts as changed.
    return !m_shownSnapshot.isNull() && screenSnapshot() != m_shownSnapshot;
}

bool RecordWorkspace::leaveRecord()
{
    if (!recordChanged())
        return true;
    // Yes leaves only if storing succeeds; No discards the changes; Cancel stays on the record.
    switch (Messages::question(this, kUnsavedQuestion)) {
    case Messages::Answer::Yes: return storeRecord();
    case Messages::Answer::No: return true;
    case Messages::Answer::Cancel: break;
    }
    return false;
}

Messages::Kind RecordWorkspace::failureBox(Step step) const
{
    switch (step) {
    case Step::First: return m_failureBoxes.first;
    case Step::Previous: return m_failureBoxes.previous;
    case Step::Next: return m_failureBoxes.next;
    case Step::Last: break;
    }
    // Last and any unlisted value use the box for the last record.
    return m_failureBoxes.last;
}

// The record the step leads to, 0 when it leads nowhere (the user has been told why, if at all).
int RecordWorkspace::navigationTarget(Step step)
{
    const int current = position();
    int count = 0;
    try {
        TArchivio archive(archivePath(), m_layout.size());
        // The count is read again for each step, since the file may have changed since the last
        // one.
        count = archive.count();
        archive.close();
    } catch (const ArchiveError &) {
        reportAccessFailure(failureBox(step));
        return 0;
    }
    if (count == 0) {
        // Next on an empty archive also clears the shown number.
        if (step == Step::Next)
            setPosition(0);
        // Previous from record 1 with an empty archive says nothing.
        if (!(step == Step::Previous && current == 1))
            Messages::information(this, kEmptyArchive);
        return 0;
    }
    int target = 0;
    switch (step) {
    case Step::First: target = 1; break;
    case Step::Last: target = count; break;
    // With 5 records: Next goes 3 to 4, 0 to 1, and from 5 nowhere; Previous goes 4 to 3, 0 to 1,
    // and from 1 nowhere. From a stale 8, Previous gives 7, cut below to 5.
    case Step::Next: target = current < count ? current + 1 : 0; break;
    case Step::Previous: target = current == 1 ? 0 : current == 0 ? 1 : current - 1; break;
    }
    // A number beyond the end (the file was cut short elsewhere) shows the last record.
    return std::min(target, count);
}

// The question comes once the step is known to lead somewhere; the record is read after it, so
// that storing the screen first is seen.
void RecordWorkspace::navigate(Step step)
{
    const int target = navigationTarget(step);
    // A step that leads nowhere asks nothing; Cancel or a failed store keeps the screen.
    if (target == 0 || !leaveRecord())
        return;
    // Read after leaveRecord, so a record stored just now is read back as written.
    if (const std::optional<Record> record = readStored(target, failureBox(step)))
        showRecord(target, *record);
}

void RecordWorkspace::cmdPrimoClick()
{
    navigate(Step::First);
}
void RecordWorkspace::cmdIndietroClick()
{
    navigate(Step::Previous);
}
void RecordWorkspace::cmdAvantiClick()
{
    navigate(Step::Next);
}
void RecordWorkspace::cmdUltimoClick()
{
    navigate(Step::Last);
}

void RecordWorkspace::cmdSalvaClick()
{
    // The result is dropped: any failure has already been reported.
    storeRecord();
}

bool RecordWorkspace::storeRecord()
{
    // prepareStore runs before the checks, so they see what it did to the screen.
    prepareStore();
    if (!checkBeforeStore())
        return false;
    // The record and its number are taken once, before the file is opened.
    const Record record = recordOnScreen();
    const int current = position();
    int stored = 0;
    try {
        TArchivio archive(archivePath(), m_layout.size());
        // The number on screen no longer existing in the file, nothing is written past its end.
        if (current > 0 && current > archive.count())
            throw ArchiveError("record number out of range");
        // Answers the stored number, or 0 when the append was refused.
        stored = writeRecord(archive, current, record);
        archive.close();
    } catch (const ArchiveError &) {
        reportAccessFailure(m_failureBoxes.store);
        return false;
    }
    // A refused append leaves the position and snapshot alone; appendRefused reports it.
    if (stored == 0) {
        appendRefused(record);
        return false;
    }
    // After an append the screen takes the new number, so the next store overwrites it.
    setPosition(stored);
    recordStored(stored);
    rememberScreen();
    // The message tells an overwrite (current > 0) from an append.
    Messages::information(this, current > 0 ? kStoredChanges : kAppended);
    return true;
}

int RecordWorkspace::writeRecord(TArchivio &archive, int current, const Record &record)
{
    // A stored record is overwritten in place and keeps its number.
    if (current > 0) {
        archive.write(current, record.bytes());
        return current;
    }
    // When appendClash finds a clash, the append goes through appendUnless, whose 0 answer
    // storeRecord treats as refused.
    if (const TArchivio::Clash clash = appendClash(record))
        return archive.appendUnless(record.bytes(), clash);
    return archive.append(record.bytes());
}

void RecordWorkspace::cmdNuovoClick()
{
    if (!leaveRecord())
        return;
    // The new record becomes the unchanged state only when startNewRecord succeeds.
    if (startNewRecord())
        rememberScreen();
}

bool RecordWorkspace::startNewRecord()
{
    clearRecord();
    setPosition(0);
    // The first field, if any, takes the focus so typing starts there.
    if (QWidget *field = firstField())
        field->setFocus(Qt::OtherFocusReason);
    return true;
}

void RecordWorkspace::cmdDuplicaClick()
{
    // Only a stored record can be copied; the number is 0 otherwise.
    if (position() == 0) {
        Messages::warning(this, kDuplicateFirst);
        return;
    }
    if (!leaveRecord())
        return;
    // The screen becomes an unstored copy: number 0, and counted as changed until it is stored.
    setPosition(0);
    m_unstoredCopy = true;
    clearForDuplicate();
    // The archive is only opened and closed to check that it can be reached; on failure the screen
    // is already the copy.
    if (m_duplicateOpensArchive) {
        try {
            TArchivio archive(archivePath(), m_layout.size());
            archive.close();
        } catch (const ArchiveError &) {
            reportAccessFailure(m_failureBoxes.duplicate);
            return;
        }
    }
    if (QWidget *field = firstField())
        field->setFocus(Qt::OtherFocusReason);
    Messages::information(this, kDuplicated);
}

QString RecordWorkspace::eraseQuestion(int number, const Record &stored) const
{
    QString naming;
    // Without an identifying field, or when its text is blank, the question shows the number
    // alone.
    if (const FieldMeaning *field = identifyingField()) {
        const QString name = stored.text(QString::fromLatin1(field->field));
        if (!name.isEmpty())
            naming = QStringLiteral(" (%1: %2)").arg(FieldMeanings::captionOf(*field, CaptionUse::Window), name);
    }
    // For record 12 with a non-blank name, the question reads "Eliminare definitivamente la scheda
    // n. 12 (caption: name)?".
    return kEraseQuestion.arg(number).arg(naming);
}

// The record goes first, so that a failure leaves everything as it was; the files named by it
// follow. A stop in between leaves the empty record, and Elimina pressed again on it removes what
// is keyed by its number.
void RecordWorkspace::cmdEliminaClick()
{
    const int number = position();
    if (number == 0) {
        Messages::information(this, kNothingToErase);
        return;
    }
    // The stored record is read for the question; the confirmation starts on No.
    std::optional<Record> stored = readStored(number, m_failureBoxes.store);
    if (!stored || !Messages::confirm(this, eraseQuestion(number, *stored), Messages::Preset::No))
        return;
    try {
        // stored takes what erase answers; its attached files are removed below.
        stored = RecordErasure::erase(archivePath(), m_layout, number);
    } catch (const ArchiveError &) {
        reportAccessFailure(m_failureBoxes.store);
        return;
    }
    // A file attached on screen but not stored yet goes too.
    const QStringList files = RecordErasure::attachedFiles(*stored) + RecordErasure::attachedFiles(recordOnScreen());
    try {
        // The archive list lets removeAttachedFiles keep any file that another recipe or customer
        // record still names.
        RecordErasure::removeAttachedFiles(m_programDir, files, attachmentArchives(m_programDir));
    } catch (const ArchiveError &) {
        // The files stay: without reading the archives there is no telling whether a card shares them.
    }
    recordErased(number);
    // An empty record is shown under the same number, and that becomes the unchanged state.
    showRecord(number, Record(m_layout));
    // Set after showRecord so that the message stays in the information panel.
    m_panInfo->setText(kErased.arg(number));
}

QString RecordWorkspace::readyText()
{
    return QStringLiteral("Pronto per archiviare una nuova scheda...");
}

void RecordWorkspace::showEvent(QShowEvent *event)
{
    // The base handler runs first; a spontaneous show, such as restoring from minimised, stops
    // here.
    QWidget::showEvent(event);
    // A workspace opens on a fresh record with the ready text; coming back from a minimised state
    // is not opening it.
    if (event->spontaneous())
        return;
    // On each non-spontaneous show, the names, the ready text and the subclass's start run before
    // the snapshot, so the opening screen counts as unchanged.
    nameControlsAfterCaptions(this);
    m_panInfo->setText(readyText());
    startOnShow();
    rememberScreen();
}

void RecordWorkspace::closeEvent(QCloseEvent *event)
{
    // A cancelled question or a failed store keeps the workspace open.
    if (!leaveRecord()) {
        event->ignore();
        return;
    }
    workspaceClosing();
    event->accept();
    // closed is emitted only after the close was accepted and workspaceClosing has run.
    emit closed();
}
