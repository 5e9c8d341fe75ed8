#pragma once

#include <QDialog>

class QLabel;
class QPlainTextEdit;

// The guide: a title, the help text of the window that opened it, and a link to the PDF guide.
class TfrmGuida final : public QDialog
{
    Q_OBJECT

public:
    TfrmGuida(const QString &programDir, QWidget *parent = nullptr);

    void setGuide(const QString &title, const QString &text);

    // Creates the guide over `owner`, shows it modally and destroys it when it closes.
    static void open(QWidget *owner, const QString &programDir, const QString &title, const QString &text);

private:
    void openPdfGuide();

    QString m_programDir;
    QLabel *m_lblTitolo = nullptr;
    QPlainTextEdit *m_txtGuida = nullptr;
};
