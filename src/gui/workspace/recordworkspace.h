#pragma once

#include "gui/widgets/messages.h"
#include "gui/workspace/recordbinder.h"

#include <QWidget>

#include <memory>

class QLabel;
class QLineEdit;

// What every archive window shares: the record number on screen (lblPosizione), first / previous /
// next / last, storing (overwrite or append), new record and duplicate, with their messages. A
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

    // The record number on screen, 0 when the screen holds a record not stored yet.
    int position() const;
    // Shows record `number` as navigation does; search and list windows call it. False when the
    // archive could not be read (the failure has been reported).
    bool showRecord(int number);
    // The record on screen as it would be stored.
    Record recordOnScreen() const;
    const RecordBinder &binder() const { return *m_binder; }

    virtual QString archivePath() const = 0;

    // The status line of every workspace while nothing is under the mouse.
    static QString readyText();

public slots:
    void cmdPrimoClick();
    void cmdIndietroClick();
    void cmdAvantiClick();
    void cmdUltimoClick();
    virtual void cmdSalvaClick();
    virtual void cmdNuovoClick();
    void cmdDuplicaClick();

signals:
    // The user closed the workspace; the launcher comes back.
    void closed();

protected:
    RecordWorkspace(const RecordLayout &layout, QWidget *parent = nullptr);
    ~RecordWorkspace() override;

    // Call once the controls exist: binds the fields and connects the buttons named cmdPrimo,
    // cmdIndietro, cmdAvanti, cmdUltimo, cmdSalva, cmdNuovo, cmdDuplica and cmdEsci when present.
    void bindRecord();

    void setFailureBoxes(const FailureBoxes &boxes) { m_failureBoxes = boxes; }
    // Some workspaces open (and create) their archive when duplicating, without reading it.
    void setDuplicateOpensArchive(bool opens) { m_duplicateOpensArchive = opens; }

    QLabel *positionLabel() const { return m_lblPosizione; }
    void setPosition(int number);

    // Hooks for the workspace's own behaviour.
    virtual bool checkBeforeStore() = 0; // warn, focus the field and return false to stop
    virtual void clearRecord() = 0;      // every control to its empty or default value
    virtual QWidget *firstField() const = 0;
    virtual void prepareStore() {}                  // runs first, before the checks
    virtual void clearForDuplicate() {}             // what the copy does not carry over
    virtual void recordShown(int /*number*/) {}     // after a record was shown
    virtual void recordStored(int /*number*/) {}    // after storing, before the message
    virtual void startOnShow() { cmdNuovoClick(); } // each time the launcher opens the workspace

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

    const RecordLayout &m_layout;
    std::unique_ptr<RecordBinder> m_binder;
    QLabel *m_lblPosizione = nullptr;
    FailureBoxes m_failureBoxes;
    bool m_duplicateOpensArchive = false;
};
