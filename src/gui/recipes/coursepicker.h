#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;

// The course picker: the user clicks one of the fixed courses and imports it into the window that
// opened it. The caller tag in lblMemory says which window that is ("ricette": the recipe
// workspace, whose txtPortata receives the course).
class TfrmImportaPortata final : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmImportaPortata(QWidget *owner);

    // Writes the opener's tag into lblMemory.
    void setCallerTag(const QString &tag);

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
    QLabel *m_lblMemory = nullptr;
};
