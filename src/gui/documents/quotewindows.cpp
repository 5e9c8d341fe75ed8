/*
 * Builds the quote's print, preview and PDF windows on DocumentWindow. Each fills QuoteDocument's
 * template with the record read through RecordSource and with the current logo. The logo is read
 * from the program folder each time the program shows the window; the designed default kept in the
 * hidden imgTemp label is the fallback. The print and preview windows close after their action,
 * while the PDF window closes only when the user chose to open the exported file.
 */
#include "gui/documents/quotewindows.h"

#include "core/documents/documentfiles.h"
#include "core/documents/quotedocument.h"
#include "core/quotes/logofile.h"
#include "gui/documents/documentoutput.h"
#include "gui/widgets/artwork.h"

#include <QDate>
#include <QLabel>
#include <QShowEvent>

namespace {

const DocumentWindow::Look kPrintLook{
    "TfrmStampaPrev",
    " Stampa preventivo",
    "stampa",
    "Stampa del preventivo",
    "Il preventivo della schermata di lavoro, così come si presenta ora, viene stampato su un foglio A4 "
    "con il logo e i dati della Ditta emittente. Premere «Stampa» per scegliere la stampante.",
    "Stampa"};
const DocumentWindow::Look kPreviewLook{
    "TfrmAnteprimaPrev",
    " Anteprima di stampa",
    "anteprima",
    "Anteprima del preventivo",
    "Mostra sullo schermo la pagina del preventivo esattamente come verrà stampata. Dall'anteprima si può "
    "anche stampare.",
    "Mostra anteprima"};
const DocumentWindow::Look kPdfLook{
    "TfrmCrea_PDF_Prev",
    " Esporta in PDF",
    "pdf",
    "Esportazione in PDF",
    "Il preventivo viene salvato in un file PDF, pronto da inviare per posta elettronica, nella cartella "
    "e con il nome che si scelgono: il nome proposto riporta numero, anno e cliente. Prima di sostituire "
    "un file esistente viene chiesta conferma.",
    "Crea PDF"};

// Makes a label that is hidden and in no layout, so it holds an image as a pixmap owned by the
// window.
QLabel *hiddenPicture(QWidget *owner, const QString &name, const QImage &image)
{
    auto *picture = new QLabel(owner);
    picture->setObjectName(name);
    picture->setPixmap(QPixmap::fromImage(image));
    picture->hide();
    return picture;
}

} // namespace

QuoteDocumentWindow::QuoteDocumentWindow(const Look &look, const QString &programDir, RecordSource record,
                                         QWidget *owner)
    : DocumentWindow(look, owner)
    , m_programDir(programDir)
    , m_record(std::move(record))
{
    // Both labels and m_logo start with the designed default logo; imgTemp keeps it as the
    // fallback.
    const QImage designed = Artwork::defaultLogo();
    m_imgTemp = hiddenPicture(this, QStringLiteral("imgTemp"), designed);
    m_imgLogo = hiddenPicture(this, QStringLiteral("imgLogo"), designed);
    m_logo = designed;
}

void QuoteDocumentWindow::showEvent(QShowEvent *event)
{
    DocumentWindow::showEvent(event);
    // Spontaneous show events, which come from the window system, keep the logo already loaded;
    // only shows the program triggers read the file again.
    if (event->spontaneous())
        return;
    const QImage loaded = LogoFile::read(LogoFile::path(m_programDir));
    // When reading gives a null image, the default held in imgTemp is used instead.
    m_logo = loaded.isNull() ? m_imgTemp->pixmap().toImage() : loaded;
    m_imgLogo->setPixmap(QPixmap::fromImage(m_logo));
}

PreparedDocument QuoteDocumentWindow::document(const Record &quote) const
{
    PageTemplate page = QuoteDocument::designedTemplate();
    // The logo used is whichever one the last non-spontaneous show loaded.
    QuoteDocument::fill(page, quote, m_logo);
    return prepare(page, QDate::currentDate());
}

TfrmStampaPrev::TfrmStampaPrev(const QString &programDir, RecordSource record, QWidget *owner)
    : QuoteDocumentWindow(kPrintLook, programDir, std::move(record), owner)
{
}

void TfrmStampaPrev::produce()
{
    DocumentOutput::print(this, document(record()));
    // The window closes after the print dialog, printed or cancelled.
    accept();
}

TfrmAnteprimaPrev::TfrmAnteprimaPrev(const QString &programDir, RecordSource record, QWidget *owner)
    : QuoteDocumentWindow(kPreviewLook, programDir, std::move(record), owner)
{
}

void TfrmAnteprimaPrev::produce()
{
    DocumentOutput::preview(this, document(record()));
    accept();
}

TfrmCrea_PDF_Prev::TfrmCrea_PDF_Prev(const QString &programDir, RecordSource record, QWidget *owner)
    : QuoteDocumentWindow(kPdfLook, programDir, std::move(record), owner)
{
}

void TfrmCrea_PDF_Prev::produce()
{
    // The file's name and its pages come from one reading of the screen.
    const Record quote = record();
    // A cancelled save, a failed write or a file kept unopened all leave the window open; only
    // Opened closes it.
    if (DocumentOutput::savePdf(this, document(quote), programDir(), DocumentFiles::quotePdfName(quote),
                                QuoteDocument::pdfProperties())
        == DocumentOutput::PdfOutcome::Opened)
        accept();
}
