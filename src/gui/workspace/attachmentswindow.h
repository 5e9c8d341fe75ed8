#pragma once

#include "gui/widgets/applydialog.h"

#include <QList>
#include <QPointer>

class QLineEdit;
class QPushButton;
class QToolButton;

// The three attachment slots of a recipe or a customer: choose a file (copied at once into the
// attachments folder), describe it, open it, or remove it from the slot. The window edits copies of
// the opener's six hidden labels and writes them back only on "Applica e chiudi".
class TfrmAllegaCartella : public ApplyDialog
{
    Q_OBJECT

public:
    static constexpr int kSlotCount = 3;

    TfrmAllegaCartella(const QString &programDir, QWidget *opener);

    // Creates the window over `workspace`, hands it the caller tag ("ricette" or "fornitori") and
    // the workspace's attachments, shows it modally and destroys it when it closes.
    static void open(QWidget *workspace, const QString &programDir, const QString &tag);

    // The opening steps before the window is shown: tag into lblMemory, the opener's labels
    // lblFile01..03 and lblDesc01..03, trimmed, into the edits.
    void startFor(const QString &tag);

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
    QWidget *openerControl(const QString &name) const;
    bool opensForKnownCaller() const;
    bool storeChosenFile(const QString &sourcePath, const QString &name);

    QString m_programDir;
    QPointer<QWidget> m_opener;
    QList<Slot> m_slots;
};
