#pragma once

#include "gui/widgets/caller.h"

#include <QWidget>

#include <functional>
#include <optional>

class LinkLabel;
class QLabel;
class QLineEdit;
class QPushButton;
class TfrmPreventivi;

// The entrance to the quotes: asks for the calendar year, hands that year's archive to the quote
// workspace, and leaves either towards the workspace or back to the launcher. The application
// connects the two signals to the window flow.
class TfrmMenuPreventivi final : public QWidget
{
    Q_OBJECT

public:
    // The workspace is asked for only when a year is opened, so the program can make it meanwhile.
    using WorkspaceSource = std::function<TfrmPreventivi &()>;

    TfrmMenuPreventivi(const QString &programDir, WorkspaceSource workspace, QWidget *parent = nullptr);
    TfrmMenuPreventivi(const QString &programDir, TfrmPreventivi *workspace, QWidget *parent = nullptr);

public slots:
    void btnApriPreventiviClick();
    void lnkWebClick();
    void imgGuidaClick();
    void imgEsciClick();

signals:
    // A year was opened: the workspace already knows its archive and caption; show it.
    void yearOpened();
    // Closed without opening a year: the launcher comes back.
    void closedToLauncher();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void buildControls();
    QWidget *buildYearCard();

    QString m_programDir;
    WorkspaceSource m_workspace;
    QLineEdit *m_txtAnnoPreventivi = nullptr;
    QPushButton *m_btnApriPreventivi = nullptr;
    LinkLabel *m_lnkWeb = nullptr;
    std::optional<CallerMemory> m_memory; // where the window goes when it closes
};
