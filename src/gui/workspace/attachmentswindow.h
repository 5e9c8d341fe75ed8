#pragma once

#include "gui/widgets/applydialog.h"
#include "gui/workspace/attachedfiles.h"

#include <QList>

#include <optional>

class QLineEdit;
class QPushButton;
class QToolButton;

// The three attachment slots of a recipe or a customer: choose a file (copied at once into the
// attachments folder), describe it, open it, or remove it from the slot. The window edits copies of
// the opener's attachments and hands them back only on "Applica e chiudi".
class TfrmAllegaCartella : public ApplyDialog
{
    Q_OBJECT

public:
    static constexpr int kSlotCount = AttachedFiles::kSlotCount;

    TfrmAllegaCartella(const QString &programDir, QWidget *opener);

    // Creates the window over `opener` for `caller` (the recipe or the customer workspace) with the
    // opener's attachments, shows it modally and destroys it when it closes. Answers the attachments
    // as applied, nothing when the window closed without applying.
    static std::optional<AttachedFiles> open(QWidget *opener, const QString &programDir, Caller caller,
                                             const AttachedFiles &files);

    // The opening steps before the window is shown: the caller, and the opener's attachments, each
    // trimmed, into the edits.
    void startFor(Caller caller, const AttachedFiles &files);

signals:
    // "Applica e chiudi" for the recipe or the customer workspace: the six edits, trimmed.
    void applied(const AttachedFiles &files);

public slots:
    void btnApplicaClick() override;
    void btnSfogliaClick(int slot);
    void btnApriClick(int slot);
    void imgCancellaClick(int slot);

protected:
    // The full path of the file the user picked, empty when the choice was cancelled.
    virtual QString chooseFile();
    // Hands a double-quoted path to the desktop.
    virtual void openInShell(const QString &command);

    void showEvent(QShowEvent *event) override;

private:
    struct Slot {
        QLineEdit *txtFile = nullptr;
        QToolButton *imgCancella = nullptr;
        QPushButton *btnSfoglia = nullptr;
        QPushButton *btnApri = nullptr;
        QLineEdit *txtDesc = nullptr;
    };

    QWidget *buildSlot(int slot);
    bool opensForKnownCaller() const;
    bool storeChosenFile(const QString &sourcePath, const QString &name);

    QString m_programDir;
    QList<Slot> m_slots;
};
