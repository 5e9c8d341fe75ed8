#pragma once

#include "gui/widgets/caller.h"

#include <QDialog>

#include <optional>

class QLabel;

// Exports the recipe on screen, as the user typed it, to the RTF document "Scheda_Ricetta.rtf" in
// the program folder, and offers to open it in the word processor. The caller names
// the opener (the recipe workspace, whose fields it reads); lblMemory shows its tag.
class TfrmCreaRTF final : public QDialog
{
    Q_OBJECT

public:
    TfrmCreaRTF(QWidget *owner, const QString &programDir);

    void setCaller(Caller caller);

    // Creates the window over `owner` for `caller`, shows it modally and destroys it after.
    // Answers the path of the document written, empty when none was.
    static QString open(QWidget *owner, const QString &programDir, Caller caller);
    QString documentPath() const;

signals:
    void documentWritten(const QString &path);

public slots:
    void btnStampaClick();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_programDir;
    std::optional<CallerMemory> m_memory;
};
