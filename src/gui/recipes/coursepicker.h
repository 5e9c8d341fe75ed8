#pragma once

#include "gui/widgets/caller.h"

#include <QDialog>

#include <optional>

class QLabel;
class QLineEdit;
class QListWidget;

// The course picker: the user clicks one of the fixed courses and imports it into the window that
// opened it. The caller says which window that is (the recipe workspace, whose txtPortata receives
// the course); lblMemory shows its tag.
class TfrmImportaPortata final : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmImportaPortata(QWidget *owner);

    void setCaller(Caller caller);

    static QStringList courses();

public slots:
    void btnImportaClick();
    void lstRecordsSelectionChanged();

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    void fillList();
    void importIntoOwner();

    QListWidget *m_lstRecords = nullptr;
    QLineEdit *m_txtNome = nullptr;
    QLabel *m_icoMano = nullptr;
    std::optional<CallerMemory> m_memory;
};
