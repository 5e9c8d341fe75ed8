/*
 * Produces PDF bytes by letting a callback paint on a QPdfWriter into a memory buffer, then
 * appends an incremental update with an information dictionary and, where it can, a catalogue that
 * asks viewers not to scale when printing. readTrailer takes the object count, root reference,
 * file ID and last cross-reference offset from the final trailer. withInformation uses these to
 * number the new object, chain /Prev to the old table and record byte offsets. write hands the
 * bytes to AtomicFile::replace only when the bytes were produced.
 */
#include "core/documents/pdfoutput.h"

#include "core/documents/pagerenderer.h"
#include "core/records/atomicfile.h"

#include <QBuffer>
#include <QDateTime>
#include <QPdfWriter>
#include <QRegularExpression>

namespace {

// A PDF text string as UTF-16 with its byte-order mark, written in hex: safe for any character.
QByteArray pdfString(const QString &text)
{
    // Each UTF-16 code unit becomes four uppercase hex digits; for example "é" (U+00E9) gives
    // <FEFF00E9>. A character outside the basic plane passes as its two surrogate units, which is
    // what UTF-16 requires.
    QByteArray bytes("<FEFF");
    for (const QChar character : text)
        bytes += QByteArray::number(character.unicode(), 16).rightJustified(4, '0').toUpper();
    return bytes + '>';
}

struct Trailer {
    int size = 0;
    QByteArray root;
    QByteArray id;
    qint64 xrefOffset = -1;
};

// The last trailer of the file: the object count, the catalogue and where the cross-references are.
bool readTrailer(const QByteArray &pdf, Trailer &trailer)
{
    // The last "trailer" keyword is used, so a file that was already updated is read by its latest
    // section.
    const qsizetype at = pdf.lastIndexOf("trailer");
    if (at < 0)
        return false;
    const QString tail = QString::fromLatin1(pdf.mid(at));
    static const QRegularExpression size(QStringLiteral("/Size\\s+(\\d+)"));
    static const QRegularExpression root(QStringLiteral("/Root\\s+(\\d+\\s+\\d+\\s+R)"));
    static const QRegularExpression id(QStringLiteral("/ID\\s*(\\[[^\\]]*\\])"));
    static const QRegularExpression start(QStringLiteral("startxref\\s+(\\d+)"));
    const auto sizeMatch = size.match(tail);
    const auto rootMatch = root.match(tail);
    const auto startMatch = start.match(tail);
    if (!sizeMatch.hasMatch() || !rootMatch.hasMatch() || !startMatch.hasMatch())
        return false;
    trailer.size = sizeMatch.captured(1).toInt();
    trailer.root = rootMatch.captured(1).toLatin1();
    // /ID is optional: without a match the capture is empty, and withInformation then writes no
    // /ID.
    trailer.id = id.match(tail).captured(1).toLatin1();
    trailer.xrefOffset = startMatch.captured(1).toLongLong();
    // A size of zero would give the information object number 0, which PDF reserves for the head
    // of the free list, so such a trailer is rejected.
    return trailer.size > 0;
}

// The catalogue's dictionary asking viewers to print at the page's own size, so that a printed PDF
// keeps its millimetres; empty when the catalogue cannot be found as a plain object.
QByteArray catalogueWithoutPrintScaling(const QByteArray &pdf, const QByteArray &root)
{
    // The object number is the root reference up to its first space ("12 0 R" gives "12"). The
    // leading newline keeps "112 0 obj" from matching, and only generation 0 is searched for.
    const QByteArray number = root.left(root.indexOf(' '));
    const QByteArray opening = '\n' + number + " 0 obj";
    const qsizetype at = pdf.lastIndexOf(opening);
    const qsizetype end = at < 0 ? -1 : pdf.indexOf("endobj", at);
    if (end < 0)
        return {};
    QByteArray dictionary = pdf.mid(at + opening.size(), end - at - opening.size()).trimmed();
    // Only a plain << >> dictionary is rewritten; one that already has /ViewerPreferences is left
    // alone rather than given a duplicate key, and then no catalogue is appended.
    if (!dictionary.startsWith("<<") || !dictionary.endsWith(">>") || dictionary.contains("/ViewerPreferences"))
        return {};
    // The closing >> is removed so that the new key goes inside the same dictionary.
    dictionary.chop(2);
    return dictionary.trimmed() + "\n/ViewerPreferences << /PrintScaling /None >>\n>>";
}

} // namespace

namespace PdfOutput {

QString producerName()
{
    return QStringLiteral("Tavolenza");
}

QByteArray withInformation(const QByteArray &pdf, const Properties &properties)
{
    Trailer trailer;
    if (!readTrailer(pdf, trailer))
        return pdf;

    QByteArray update = pdf;
    if (!update.endsWith('\n'))
        update += '\n';
    // The new object takes the old /Size as its number, the first unused one, so the new trailer's
    // /Size becomes that number plus one.
    const int info = trailer.size;
    // Offsets are byte positions in the whole file, taken just before each object is appended, as
    // cross-reference entries require.
    const qsizetype infoOffset = update.size();
    update += QByteArray::number(info) + " 0 obj\n<<\n/Title " + pdfString(properties.title) + "\n/Subject "
        + pdfString(properties.subject) + "\n/Author " + pdfString(producerName()) + "\n/Creator "
        + pdfString(producerName()) + "\n/Producer " + pdfString(QStringLiteral("Qt ") + QLatin1String(qVersion()))
        + "\n/CreationDate (D:" + QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1()
        + "Z)\n>>\nendobj\n";

    const QByteArray catalogue = catalogueWithoutPrintScaling(pdf, trailer.root);
    const qsizetype catalogueOffset = update.size();
    if (!catalogue.isEmpty())
        update += trailer.root.left(trailer.root.lastIndexOf(' ')) + " obj\n" + catalogue + "\nendobj\n";

    const qsizetype xrefOffset = update.size();
    update += "xref\n";
    // Each subsection is a start number with a count of 1, followed by a 10-digit offset,
    // generation 00000 and "n"; with its space and newline each entry is exactly 20 bytes.
    if (!catalogue.isEmpty())
        update += trailer.root.left(trailer.root.indexOf(' ')) + " 1\n"
            + QByteArray::number(catalogueOffset).rightJustified(10, '0') + " 00000 n \n";
    update +=
        QByteArray::number(info) + " 1\n" + QByteArray::number(infoOffset).rightJustified(10, '0') + " 00000 n \n";
    update += "trailer\n<<\n/Size " + QByteArray::number(info + 1) + "\n/Root " + trailer.root + "\n/Info "
        + QByteArray::number(info) + " 0 R\n";
    if (!trailer.id.isEmpty())
        update += "/ID " + trailer.id + '\n';
    // /Prev points to the original cross-reference table, so readers still find every older
    // object.
    update += "/Prev " + QByteArray::number(trailer.xrefOffset) + "\n>>\nstartxref\n" + QByteArray::number(xrefOffset)
        + "\n%%EOF\n";
    return update;
}

QByteArray pdfBytes(const Properties &properties, const PaintPages &paint)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        // The inner scope destroys the writer before the buffer is closed and its data read.
        QPdfWriter writer(&buffer);
        writer.setTitle(properties.title);
        writer.setCreator(producerName());
        writer.setResolution(1200);
        if (!paint(writer))
            return {};
    }
    buffer.close();
    return withInformation(buffer.data(), properties);
}

QByteArray pdfBytes(const PreparedDocument &document, const Properties &properties, const ArtworkPainter *artwork)
{
    return pdfBytes(properties, [&](QPdfWriter &writer) { return PageRenderer::render(writer, document, artwork); });
}

bool write(const QString &path, const Properties &properties, const PaintPages &paint, QString *error)
{
    const QByteArray bytes = pdfBytes(properties, paint);
    // Any painting failure comes back as empty bytes, so a fixed message is given and the target
    // file is left untouched.
    if (bytes.isEmpty()) {
        if (error)
            *error = QStringLiteral("impossibile comporre le pagine del documento");
        return false;
    }
    return AtomicFile::replace(path, bytes, error);
}

bool write(const QString &path, const PreparedDocument &document, const Properties &properties,
           const ArtworkPainter *artwork, QString *error)
{
    return write(
        path, properties, [&](QPdfWriter &writer) { return PageRenderer::render(writer, document, artwork); }, error);
}

} // namespace PdfOutput
