#pragma once

#include <QDialog>

class QLabel;

// Exports the recipe on screen, as the user typed it, to the RTF document "Scheda_Ricetta.rtf" in
// the program folder, and offers to open it in the word processor. The caller tag in lblMemory
// names the opener ("ricette": the recipe workspace, whose fields it reads).
class TfrmCreaRTF final : public QDialog
{
    Q_OBJECT

public:
    TfrmCreaRTF(QWidget *owner, const QString &programDir);

    void setCallerTag(const QString &tag);

    // Creates the window over `owner` with the caller tag, shows it modally and destroys it after.
    // Answers the path of the document written, empty when none was.
    static QString open(QWidget *owner, const QString &programDir, const QString &tag);
    QString documentPath() const;

signals:
    void documentWritten(const QString &path);

public slots:
    void btnStampaClick();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_programDir;
    QLabel *m_lblMemory = nullptr;
};
