#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;

// Sets the number from which quote numbering starts, kept in "Numerazione.ini".
class TfrmNumerazione final : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmNumerazione(const QString &programDir, QWidget *parent = nullptr);

    void setCallerTag(const QString &tag);

public slots:
    void btnApplicaClick();
    void btnAnnullaClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildControls();
    bool servesQuotes() const;
    void txtInizioExit();

    QString m_programDir;
    QLabel *m_lblMemory = nullptr;
    QLineEdit *m_txtInizio = nullptr;
};
