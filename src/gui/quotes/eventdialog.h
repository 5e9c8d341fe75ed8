#pragma once

#include "gui/widgets/applydialog.h"

#include <array>

class QLineEdit;

// The event details of a quote (kind of event, its date, deposit, guests, balance, tables). The
// quote workspace keeps them in hidden labels; this dialog edits them and writes them back there.
class TfrmDatiVeicolo final : public ApplyDialog
{
    Q_OBJECT

public:
    struct EventField {
        const char *edit;  // the dialog's edit
        const char *label; // the opener's hidden label: mem + the record field, which gives the edit its
                           // capacity and its caption
    };
    // In reading order: two per line.
    static const std::array<EventField, 6> &fields();

    // `opener` is the window whose labels receive the values on "Applica e chiudi".
    explicit TfrmDatiVeicolo(QWidget *opener);

public slots:
    void btnApplicaClick() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildControls();

    std::array<QLineEdit *, 6> m_edits{};
};

// The name kept from the old program says "vehicle data"; the dialog holds the event details of a
// quote, stored in the quote's vehicle fields (see the quote's table of meanings).
using EventDetailsDialog = TfrmDatiVeicolo;
