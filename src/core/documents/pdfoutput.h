#pragma once

#include "core/documents/pagemodel.h"

#include <QByteArray>
#include <QString>

#include <functional>

class ArtworkPainter;
class QPdfWriter;

// PDF files of the prepared pages. Qt embeds the fonts the pages use, so a file shows the same on
// every machine; author and creator are the program.
namespace PdfOutput {

struct Properties {
    QString title;
    QString subject;
};

QString producerName(); // "Tavolenza", author and creator of every file

// The whole file in memory: `paint` draws the pages on a writer whose information is set; it
// returns false when it could not. Empty on failure.
using PaintPages = std::function<bool(QPdfWriter &writer)>;
QByteArray pdfBytes(const Properties &properties, const PaintPages &paint);

// The prepared pages as a whole file in memory.
QByteArray pdfBytes(const PreparedDocument &document, const Properties &properties,
                    const ArtworkPainter *artwork = nullptr);

// Replaces `path` whole or not at all with what `paint` draws.
bool write(const QString &path, const Properties &properties, const PaintPages &paint, QString *error = nullptr);

// Replaces `path` whole or not at all, without asking; on failure the old file stays as it was,
// and `error` says why.
bool write(const QString &path, const PreparedDocument &document, const Properties &properties,
           const ArtworkPainter *artwork = nullptr, QString *error = nullptr);

// Adds a subject and an author to the document information of a finished PDF, as an incremental
// update appended to it (Qt's writer sets only the title and the creator). Unchanged when `pdf` has
// no trailer to update.
QByteArray withInformation(const QByteArray &pdf, const Properties &properties);

} // namespace PdfOutput
