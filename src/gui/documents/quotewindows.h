#pragma once

#include "core/documents/templatetable.h"
#include "core/records/recordlayout.h"
#include "gui/documents/documentwindow.h"

#include <QImage>

class QLabel;

// The quote's print, preview and PDF windows: one template and one filling for the three, which
// differ only in what the action button does. Each loads the issuer's "Logo.bmp" when shown, and
// prints the designed euro-sign logo when that file is missing or unreadable.
class QuoteDocumentWindow : public DocumentWindow
{
    Q_OBJECT

public:
    QuoteDocumentWindow(const Look &look, const QString &programDir, RecordSource record, QWidget *owner);

    QImage logo() const { return m_logo; }

protected:
    void showEvent(QShowEvent *event) override;
    PreparedDocument document(const Record &quote) const;
    QString programDir() const { return m_programDir; }
    Record record() const { return m_record(); } // the quote on screen as it stands now

private:
    QString m_programDir;
    RecordSource m_record;
    QLabel *m_imgLogo = nullptr;
    QLabel *m_imgTemp = nullptr;
    QImage m_logo;
};

class TfrmStampaPrev final : public QuoteDocumentWindow
{
    Q_OBJECT
public:
    TfrmStampaPrev(const QString &programDir, RecordSource record, QWidget *owner);

protected:
    void produce() override;
};

class TfrmAnteprimaPrev final : public QuoteDocumentWindow
{
    Q_OBJECT
public:
    TfrmAnteprimaPrev(const QString &programDir, RecordSource record, QWidget *owner);

protected:
    void produce() override;
};

// Saves the quote as a PDF where the user chooses, under a name that says which quote it is, and
// offers to open it; the window closes only when the user opens the file, so a second press saves
// it again.
class TfrmCrea_PDF_Prev final : public QuoteDocumentWindow
{
    Q_OBJECT
public:
    TfrmCrea_PDF_Prev(const QString &programDir, RecordSource record, QWidget *owner);

protected:
    void produce() override;
};
