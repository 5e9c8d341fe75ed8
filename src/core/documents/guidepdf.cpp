/*
 * Renders the guide chapters into a PDF. The chapters become one HTML rich-text document: a main
 * heading and subtitle, then each chapter's heading and paragraphs. That document is laid out at
 * the PDF writer's resolution and painted one page-high slice at a time. writeGuidePdf hands the
 * painting to PdfOutput::write as a callback, together with the document's title and subject.
 */
#include "core/documents/guidepdf.h"

#include "core/documents/pdfoutput.h"
#include "core/guide/guidetext.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextCursor>
#include <QTextDocument>
#include <QAbstractTextDocumentLayout>
#include <QTextFrame>

namespace {

QTextDocument *buildGuideDocument(const QList<GuideChapter> &chapters, QObject *parent)
{
    auto *document = new QTextDocument(parent);
    document->setDefaultFont(QFont(QStringLiteral("Liberation Serif"), 11));
    document->setDefaultStyleSheet(
        QStringLiteral("h1 { color: #7a1f2b; font-size: 26pt; font-family: 'Liberation Serif'; }"
                       "h2 { color: #7a1f2b; font-size: 16pt; font-family: 'Liberation Sans'; margin-top: 18px; }"
                       "p { text-align: justify; margin-bottom: 8px; }"
                       "p.sub { color: #5b7a2e; font-size: 13pt; font-style: italic; }"));
    QString html = QStringLiteral("<h1>Tavolenza</h1><p class='sub'>Guida all'utilizzo del software</p>");
    for (const GuideChapter &chapter : chapters) {
        // Titles and paragraphs are HTML-escaped, so a '<' or '&' in the guide text prints as
        // written instead of being read as markup.
        html += QStringLiteral("<h2>") + chapter.title.toHtmlEscaped() + QStringLiteral("</h2>");
        for (const QString &paragraph : GuideText::paragraphs(chapter.text))
            html += QStringLiteral("<p>") + paragraph.toHtmlEscaped() + QStringLiteral("</p>");
    }
    document->setHtml(html);
    return document;
}

// The text flows over as many A4 pages as it needs, 20 mm from every edge.
bool paintGuide(QPdfWriter &writer, const QList<GuideChapter> &chapters)
{
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(20, 20, 20, 20),
                                     QPageLayout::Millimeter));
    // The resolution must be set before the page size is taken below, since paintRectPixels
    // converts the 20 mm margins into pixels at this resolution.
    writer.setResolution(300);

    // The stack object owns the document, which is deleted along with it when paintGuide returns.
    QObject owner;
    QTextDocument *document = buildGuideDocument(chapters, &owner);
    // The margin is zero because the page layout's margins already frame the paint area.
    document->setDocumentMargin(0);
    // Lay the text out at the writer's own resolution, so point sizes come out true on paper.
    document->documentLayout()->setPaintDevice(&writer);
    document->setPageSize(writer.pageLayout().paintRectPixels(writer.resolution()).size());

    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    const int pages = document->pageCount();
    for (int index = 0; index < pages; ++index) {
        if (index > 0)
            writer.newPage();
        painter.save();
        // Page index covers the slice that starts at index × page height. Translating by minus its
        // top draws that slice at the page's origin, and drawContents clips to it.
        const QRectF pageRect(0, index * document->pageSize().height(), document->pageSize().width(),
                              document->pageSize().height());
        painter.translate(0, -pageRect.top());
        document->drawContents(&painter, pageRect);
        painter.restore();
    }
    return painter.end();
}

} // namespace

bool writeGuidePdf(const QString &path, const QList<GuideChapter> &chapters)
{
    const PdfOutput::Properties properties{QStringLiteral("Guida all'utilizzo di Tavolenza"),
                                           QStringLiteral("Guida all'utilizzo del software")};
    return PdfOutput::write(path, properties, [&chapters](QPdfWriter &writer) { return paintGuide(writer, chapters); });
}
