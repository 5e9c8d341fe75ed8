#pragma once

#include <QDialog>

#include <array>

class QLabel;
class QLineEdit;

// The event details of a quote (kind of event, its date, deposit, guests, balance, tables). The
// quote workspace keeps them in hidden labels; this dialog edits them and writes them back there.
class TfrmDatiVeicolo final : public QDialog
{
    Q_OBJECT

public:
    struct EventField {
        const char *edit;  // the dialog's edit
        const char *label; // the opener's hidden label
        const char *caption;
        int maxLength;
    };
    // In reading order: two per line.
    static const std::array<EventField, 6> &fields();

    // `opener` is the window whose labels receive the values on "Applica e chiudi".
    explicit TfrmDatiVeicolo(QWidget *opener);

    void setCallerTag(const QString &tag);

public slots:
    void btnApplicaClick();
    void btnAnnullaClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildControls();

    QLabel *m_lblMemory = nullptr;
    std::array<QLineEdit *, 6> m_edits{};
};
