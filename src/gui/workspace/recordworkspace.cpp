#include "gui/workspace/recordworkspace.h"

#include "core/records/archive.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QShowEvent>

namespace {

const QString kEmptyArchive = QStringLiteral("L'archivio non contiene nessuna scheda.");
const QString kStoredChanges =
    QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio.");
const QString kAppended = QStringLiteral("La scheda corrente è stata inserita in archivio.");
const QString kDuplicateFirst = QStringLiteral(
    "Attenzione: la duplicazione di una scheda può avvenire soltanto dopo che questa è stata inserita in archivio.");
const QString kDuplicated =
    QStringLiteral("E' ora possibile apportare le proprie modifiche alla scheda corrente.\n\r\n\r"
                   "Al termine premere Salva per inserire la scheda in archivio.");

} // namespace

RecordWorkspace::RecordWorkspace(const RecordLayout &layout, QWidget *parent)
    : QWidget(parent)
    , m_layout(layout)
{
}

RecordWorkspace::~RecordWorkspace() = default;

void RecordWorkspace::bindRecord()
{
    m_binder = std::make_unique<RecordBinder>(m_layout, this);
    m_lblPosizione = findChild<QLabel *>(QStringLiteral("lblPosizione"));
    Q_ASSERT_X(m_lblPosizione, "RecordWorkspace", "the window has no lblPosizione");

    const QList<QPair<const char *, void (RecordWorkspace::*)()>> actions = {
        {"cmdPrimo", &RecordWorkspace::cmdPrimoClick},     {"cmdIndietro", &RecordWorkspace::cmdIndietroClick},
        {"cmdAvanti", &RecordWorkspace::cmdAvantiClick},   {"cmdUltimo", &RecordWorkspace::cmdUltimoClick},
        {"cmdSalva", &RecordWorkspace::cmdSalvaClick},     {"cmdNuovo", &RecordWorkspace::cmdNuovoClick},
        {"cmdDuplica", &RecordWorkspace::cmdDuplicaClick},
    };
    for (const auto &[name, slot] : actions) {
        if (auto *button = findChild<QAbstractButton *>(QString::fromLatin1(name)))
            connect(button, &QAbstractButton::clicked, this, slot);
    }
    if (auto *exit = findChild<QAbstractButton *>(QStringLiteral("cmdEsci")))
        connect(exit, &QAbstractButton::clicked, this, &QWidget::close);
}

int RecordWorkspace::position() const
{
    return m_lblPosizione ? m_lblPosizione->text().trimmed().toInt() : 0;
}

void RecordWorkspace::setPosition(int number)
{
    m_lblPosizione->setText(number > 0 ? QString::number(number) : QString());
}

Record RecordWorkspace::recordOnScreen() const
{
    return m_binder->recordFromControls();
}

bool RecordWorkspace::refuse(QWidget *field, const QString &warning)
{
    Messages::warning(this, warning);
    field->setFocus(Qt::OtherFocusReason);
    return false;
}

bool RecordWorkspace::requireText(QLineEdit *field, const QString &warning)
{
    return !TextFields::trimmed(field->text()).isEmpty() || refuse(field, warning);
}

void RecordWorkspace::reportAccessFailure(Messages::Kind kind)
{
    Messages::show(kind, this, Messages::accessFailureText());
}

bool RecordWorkspace::showRecord(int number)
{
    QByteArray bytes;
    try {
        TArchivio archive(archivePath(), m_layout.size());
        bytes = archive.read(number);
        archive.close();
    } catch (const ArchiveError &) {
        reportAccessFailure(m_failureBoxes.first);
        return false;
    }
    // The record was read whole before any control changes.
    m_binder->showRecord(Record(m_layout, bytes));
    setPosition(number);
    recordShown(number);
    return true;
}

void RecordWorkspace::navigate(Step step)
{
    const Messages::Kind failureBox = step == Step::First ? m_failureBoxes.first
        : step == Step::Previous                          ? m_failureBoxes.previous
        : step == Step::Next                              ? m_failureBoxes.next
                                                          : m_failureBoxes.last;
    const int current = position();
    int target = 0;
    QByteArray bytes;
    try {
        TArchivio archive(archivePath(), m_layout.size());
        const int count = archive.count();
        if (count == 0) {
            archive.close();
            if (step == Step::Next)
                setPosition(0);
            if (!(step == Step::Previous && current == 1))
                Messages::information(this, kEmptyArchive);
            return;
        }
        switch (step) {
        case Step::First: target = 1; break;
        case Step::Last: target = count; break;
        case Step::Next: target = current < count ? current + 1 : 0; break;
        case Step::Previous: target = current == 1 ? 0 : current == 0 ? 1 : current - 1; break;
        }
        // A number beyond the end (the file was cut short elsewhere) shows the last record.
        target = std::min(target, count);
        if (target == 0) {
            archive.close();
            return;
        }
        bytes = archive.read(target);
        archive.close();
    } catch (const ArchiveError &) {
        reportAccessFailure(failureBox);
        return;
    }
    m_binder->showRecord(Record(m_layout, bytes));
    setPosition(target);
    recordShown(target);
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
    prepareStore();
    if (!checkBeforeStore())
        return;
    const Record record = m_binder->recordFromControls();
    const int current = position();
    int stored = 0;
    try {
        TArchivio archive(archivePath(), m_layout.size());
        if (current > 0 && current <= archive.count()) {
            archive.write(current, record.bytes());
            stored = current;
        } else if (current > 0) {
            // The number on screen no longer exists in the file: never write past its end.
            throw ArchiveError("record number out of range");
        } else {
            stored = archive.append(record.bytes());
        }
        archive.close();
    } catch (const ArchiveError &) {
        reportAccessFailure(m_failureBoxes.store);
        return;
    }
    setPosition(stored);
    recordStored(stored);
    Messages::information(this, current > 0 ? kStoredChanges : kAppended);
}

void RecordWorkspace::cmdNuovoClick()
{
    clearRecord();
    setPosition(0);
    if (QWidget *field = firstField())
        field->setFocus(Qt::OtherFocusReason);
}

void RecordWorkspace::cmdDuplicaClick()
{
    if (position() == 0) {
        Messages::warning(this, kDuplicateFirst);
        return;
    }
    setPosition(0);
    clearForDuplicate();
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

QString RecordWorkspace::readyText()
{
    return QStringLiteral("Pronto per archiviare una nuova scheda...");
}

void RecordWorkspace::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A workspace opens on a fresh record; coming back from a minimised state is not opening it.
    if (!event->spontaneous())
        startOnShow();
}

void RecordWorkspace::closeEvent(QCloseEvent *event)
{
    event->accept();
    emit closed();
}
