#pragma once

#include "gui/widgets/applydialog.h"

class QLineEdit;

// Sets the number from which quote numbering starts, kept in "Numerazione.ini".
class TfrmNumerazione final : public ApplyDialog
{
    Q_OBJECT

public:
    explicit TfrmNumerazione(const QString &programDir, QWidget *parent = nullptr);

public slots:
    void btnApplicaClick() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildControls();
    bool servesQuotes() const;
    void txtInizioExit();

    QString m_programDir;
    QLineEdit *m_txtInizio = nullptr;
};
