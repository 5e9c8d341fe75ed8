#pragma once

#include "gui/search/archivelistdialog.h"
#include "gui/search/listwindowtables.h"

// One design for the four lists of flagged or pending records: the list fills itself as the window
// opens, can be searched with Trova and printed, and a double click loads the record into the
// workspace that opened it.
class FlaggedListWindow : public ArchiveListDialog
{
    Q_OBJECT

public:
    ~FlaggedListWindow() override;

    // Opens the window modally over `owner`, listing the archive at `archivePath`, and destroys it
    // when it closes.
    template <typename Window>
    static void open(QWidget *owner, const QString &archivePath)
    {
        auto *window = new Window(owner, archivePath);
        window->runModal();
    }

    const ListWindowEntry &entry() const { return m_entry; }
    bool isFilling() const { return isScanning(); }

protected:
    FlaggedListWindow(const ListWindowEntry &entry, QWidget *owner, const QString &archivePath);
    void showEvent(QShowEvent *event) override;
    void scanFinished(const ResultRows &rows) override;
    void scanFailed() override;
    std::optional<PickAction> pickAction() const override;

private:
    void fill();

    const ListWindowEntry &m_entry;
};

class TfrmRicetteSegnalate final : public FlaggedListWindow
{
    Q_OBJECT
public:
    TfrmRicetteSegnalate(QWidget *owner, const QString &archivePath);
};

class TfrmMenuSegnalati final : public FlaggedListWindow
{
    Q_OBJECT
public:
    TfrmMenuSegnalati(QWidget *owner, const QString &archivePath);
};

class TfrmRicontattaFor final : public FlaggedListWindow
{
    Q_OBJECT
public:
    TfrmRicontattaFor(QWidget *owner, const QString &archivePath);
};

class TfrmSospesi final : public FlaggedListWindow
{
    Q_OBJECT
public:
    TfrmSospesi(QWidget *owner, const QString &archivePath);
};
