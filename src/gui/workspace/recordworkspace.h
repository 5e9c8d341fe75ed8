#pragma once

#include "core/records/archive.h"
#include "core/records/fieldmeaning.h"
#include "gui/widgets/messages.h"
#include "gui/workspace/attachedfiles.h"
#include "gui/workspace/recordbinder.h"

#include <QByteArray>
#include <QList>
#include <QMargins>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QFrame;
class QLabel;
class QLineEdit;
class QToolButton;
class StatusHints;

// What every archive window shares: the record number on screen (lblPosizione), the status line
// (panInfo) with its hints, first / previous / next / last, storing (overwrite or append), new
// record and duplicate with their messages, the edit limits and the clearing of the screen derived
// from the record layout, the attachment labels, and the table that ties buttons to actions. A
// workspace builds its own controls, calls bindRecord(), and adds only its own fields and checks.
class RecordWorkspace : public QWidget
{
    Q_OBJECT

public:
    // Which box reports an archive that cannot be reached; workspaces differ here.
    struct FailureBoxes {
        Messages::Kind first = Messages::Kind::Error;
        Messages::Kind previous = Messages::Kind::Error;
        Messages::Kind next = Messages::Kind::Error;
        Messages::Kind last = Messages::Kind::Error;
        Messages::Kind store = Messages::Kind::Error;
        Messages::Kind duplicate = Messages::Kind::Error;
    };

    // One button of a workspace's tool bar: without a caption it is a picture button. The entry
    // kPositionSlot stands for the record-number label among the buttons.
    struct Tool {
        const char *name;
        const char *artwork;
        const char *caption;
        const char *hint;
    };
    static constexpr Tool kPositionSlot{"lblPosizione", nullptr, nullptr, nullptr};

    // What the records of an archive are called in the hints of the arrows.
    enum class RecordNoun { Scheda, Preventivo };
    enum class ArrowCaptions { Shown, Hidden };
    // The navigation group of every tool bar: first, previous, kPositionSlot, next, last.
    static QList<Tool> navigationTools(RecordNoun noun, ArrowCaptions captions = ArrowCaptions::Shown);

    // A control of the window and the hint the status line shows while the mouse is over it.
    struct Hint {
        const char *control;
        const char *hint;
    };

    // A button of the window and what pressing it does.
    struct ButtonAction {
        QByteArray button;
        std::function<void()> run;
    };

    // The record number on screen, 0 when the screen holds a record not stored yet.
    int position() const;
    // Shows record `number` as navigation does; search and list windows call it. False when the
    // archive could not be read (the failure has been reported). Neither showRecord asks about the
    // record on screen: callers that replace it ask leaveRecord() first.
    bool showRecord(int number);
    // Shows record `number`, already read whole by a search or list window, as navigation does.
    void showRecord(int number, const Record &record);
    // The record on screen as it would be stored.
    Record recordOnScreen() const;

    // The attachments of the record on screen (recipes and customers): showing a record sets them,
    // storing writes them, the attachments window changes them. The hidden labels lblFile01..03 and
    // lblDesc01..03 show them and are never read back.
    const AttachedFiles &attachments() const { return m_attachments; }
    void setAttachments(const AttachedFiles &files);

    // Whether the screen differs from the record as it was shown, stored or started new: the
    // encoded record and besideRecord() are compared, so a field typed and typed back is no change.
    // A duplicate not stored yet always differs.
    bool recordChanged() const;
    // Before the record on screen is replaced or the window closes: when the record changed, asks
    // whether to store it. Sì stores as Salva does, No drops the changes, Annulla stays. True when
    // the caller may go on (Salva refusing counts as staying).
    bool leaveRecord();
    const RecordBinder &binder() const { return *m_binder; }
    const QString &programDir() const { return m_programDir; }

    virtual QString archivePath() const = 0;

    // The status line of every workspace while nothing is under the mouse.
    static QString readyText();

public slots:
    void cmdPrimoClick();
    void cmdIndietroClick();
    void cmdAvantiClick();
    void cmdUltimoClick();
    virtual void cmdSalvaClick();
    void cmdNuovoClick();
    void cmdDuplicaClick();
    // Erases the stored record on screen for good, after a confirmation naming it: the record is
    // overwritten by the empty one at the same number, its attached files and the data beside it
    // go. Only workspaces with a cmdElimina button offer it.
    void cmdEliminaClick();

signals:
    // The user closed the workspace; the launcher comes back.
    void closed();

protected:
    RecordWorkspace(const RecordLayout &layout, const QString &programDir, QWidget *parent = nullptr);
    ~RecordWorkspace() override;

    // The status line panInfo and the record-number label lblPosizione exist from the start; the
    // workspace puts them where it wants them.
    QLabel *statusLine() const { return m_panInfo; }
    QLabel *positionLabel() const { return m_lblPosizione; }

    // A tool bar button with its hint in the status line, or the record-number label for
    // kPositionSlot. Buttons with a caption show it under the icon.
    QWidget *makeTool(QWidget *parent, const Tool &tool, int iconSize = 32);
    // Fills a tool bar panel with its tools side by side, `margins` inside the panel; the buttons
    // (not the record-number label) are at least `minimumButtonWidth` wide.
    void fillToolPanel(QFrame *panel, const QList<Tool> &tools, const QMargins &margins, int minimumButtonWidth = 0);
    void addHint(QWidget *control, const QString &hint);
    void addHints(const QList<Hint> &hints);
    StatusHints *statusHints() const { return m_hints; }

    // The hidden labels lblFile01..03 and lblDesc01..03 that show the attachments of the record on
    // screen, for a workspace whose records have them.
    void makeAttachmentLabels();
    void clearAttachments();

    // Call once the controls exist: binds the fields, gives every bound edit its field's capacity
    // as its typing limit, connects the buttons of the record actions and of buttonActions(), and
    // binds the usual keys (Ctrl+S, Ctrl+N, ...) to their buttons. Showing the workspace names every
    // input after its caption and every picture button after its hint, for assistive technology.
    void bindRecord();
    // The workspace's own buttons and what they do, one line each; every named button must exist.
    virtual QList<ButtonAction> buttonActions() { return {}; }

    void setFailureBoxes(const FailureBoxes &boxes) { m_failureBoxes = boxes; }
    // Some workspaces open (and create) their archive when duplicating, without reading it.
    void setDuplicateOpensArchive(bool opens) { m_duplicateOpensArchive = opens; }

    void setPosition(int number);

    // Hooks for the workspace's own behaviour.
    virtual bool checkBeforeStore() = 0; // warn, focus the field and return false to stop
    virtual QWidget *firstField() const = 0;
    // Every control to its empty or default value; by default every bound field is emptied.
    virtual void clearRecord() { clearFields(); }
    virtual void prepareStore() {}      // runs first, before the checks
    virtual void clearForDuplicate() {} // what the copy does not carry over
    // After record `number` was shown, as read from the archive.
    virtual void recordShown(int /*number*/, const Record & /*record*/) {}
    virtual void recordStored(int /*number*/) {} // after storing, before the message
    // A new record is appended unless a stored record clashes with it, both decided under one lock
    // (no clash by default); when one does, appendRefused() tells the user, the archive closed.
    virtual TArchivio::Clash appendClash(const Record & /*record*/) const { return {}; }
    virtual void appendRefused(const Record & /*record*/) {}
    // Writes the record into the open archive, over record `current` (which the file holds) or
    // appended when it is 0, and answers its number (0 when appendClash() refused it). A workspace
    // that keeps data beside its records, in a file of its own, writes it here in the same action.
    virtual int writeRecord(TArchivio &archive, int current, const Record &record);
    // Nuovo once the record on screen may go: an empty record, the focus on the first field. False
    // when no new record could be started (the user has been told); the screen then counts as it was.
    virtual bool startNewRecord();
    virtual void startOnShow() { startNewRecord(); } // each time the launcher opens the workspace
    virtual void workspaceClosing() {}               // the window closes, its record left behind

    // Data a workspace keeps beside its record (a file of its own keyed by record number) joins the
    // record's life through three hooks, while recordShown() and clearRecord() show and empty it
    // with the record's own fields:
    // - besideRecord(): that data as on screen, encoded; it takes part in recordChanged();
    // - writeRecord() and recordStored(number): store it with the record, or after it;
    // - recordErased(number): the record at `number` was erased, erase the data beside it.
    virtual QByteArray besideRecord() const { return {}; }
    // Text fields that Nuovo leaves as they are (standing data of the business): on a new record
    // they are no change of their own.
    virtual QStringList fieldsKeptByNew() const { return {}; }
    virtual void recordErased(int /*number*/) {}
    // The field that names a record to the user (in the confirmation before erasing it).
    virtual const FieldMeaning *identifyingField() const { return nullptr; }

    // Empties the control of every bound field but those named in `keep`: texts emptied, boxes
    // cleared, drop-downs with no entry selected.
    void clearFields(const QStringList &keep = {});

    // The checks before storing: warn, put the focus on the field and answer false.
    bool refuse(QWidget *field, const QString &warning);
    // A field counts as empty when it holds nothing but characters of code 32 and below, the same
    // blanks that reading a stored field removes.
    bool requireText(QLineEdit *field, const QString &warning);

    void reportAccessFailure(Messages::Kind kind);
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    enum class Step { First, Previous, Next, Last };
    void navigate(Step step);
    int navigationTarget(Step step);
    // Record `number` as the archive holds it; nothing when the archive could not be read, the
    // failure reported in a box of the kind given.
    std::optional<Record> readStored(int number, Messages::Kind failureBox);
    Messages::Kind failureBox(Step step) const;
    // False when the checks refused or the archive failed (the user has been told).
    bool storeRecord();
    QString eraseQuestion(int number, const Record &stored) const;
    QByteArray screenSnapshot() const;
    void rememberScreen();
    void connectButtons(const QList<ButtonAction> &actions, bool mustExist);
    void bindToolKeys();
    void limitEditsToCapacity();
    bool hasAttachments() const { return !m_attachmentLabels.isEmpty(); }

    const RecordLayout &m_layout;
    QString m_programDir;
    std::unique_ptr<RecordBinder> m_binder;
    QLabel *m_lblPosizione = nullptr;
    QLabel *m_panInfo = nullptr;
    StatusHints *m_hints = nullptr;
    QList<QLabel *> m_attachmentLabels; // the names, then the descriptions
    AttachedFiles m_attachments;
    FailureBoxes m_failureBoxes;
    bool m_duplicateOpensArchive = false;
    // The screen as last shown, stored or started new; null until the workspace is first shown.
    QByteArray m_shownSnapshot;
    bool m_unstoredCopy = false; // a duplicate not stored yet
};
