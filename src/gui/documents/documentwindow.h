#pragma once

#include "core/records/recordlayout.h"

#include <QDialog>

#include <functional>

// The record a document prints, asked for each time it is printed: the workspace's record on
// screen, saved or not.
using RecordSource = std::function<Record()>;

class QVBoxLayout;

// The small modal window in front of every document: a picture, what the button will do, Annulla
// and the action button `btnStampa`, whatever its caption. The subclasses produce the document.
class DocumentWindow : public QDialog
{
    Q_OBJECT

public:
    struct Look {
        const char *objectName;
        const char *caption;
        const char *artwork;
        const char *heading;
        const char *explanation;
        const char *action; // btnStampa's caption
    };

    DocumentWindow(const Look &look, QWidget *owner);

public slots:
    void btnStampaClick();
    void btnAnnullaClick();

protected:
    virtual void produce() = 0;

    // Where a window adds its own choices, between the explanation and the buttons.
    QVBoxLayout *choices() const { return m_choices; }

private:
    QVBoxLayout *m_choices = nullptr;
};
