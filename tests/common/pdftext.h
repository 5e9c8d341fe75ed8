#pragma once

#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <optional>

// Reads a PDF back through poppler's command-line tools: where each word stands on its page, in
// millimetres from the paper's top-left corner, and the document information. The tests that use
// it skip when poppler-utils is not installed.
namespace PdfText {

struct Word {
    int page = 0; // 1-based
    QString text;
    QRectF box; // millimetres
};

inline bool available()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()
        && !QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty();
}

inline QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

inline QString unescaped(QString text)
{
    text.replace(QLatin1String("&lt;"), QLatin1String("<"));
    text.replace(QLatin1String("&gt;"), QLatin1String(">"));
    text.replace(QLatin1String("&quot;"), QLatin1String("\""));
    text.replace(QLatin1String("&apos;"), QLatin1String("'"));
    text.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return text;
}

// Every word of the file, page by page in reading order.
inline QList<Word> words(const QString &pdfPath)
{
    constexpr qreal kMillimetresPerPoint = 25.4 / 72.0;
    static const QRegularExpression pattern(QStringLiteral(
        "<page |<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    const QString xhtml = run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdfPath, QStringLiteral("-")});
    QList<Word> found;
    int page = 0;
    for (auto match = pattern.globalMatch(xhtml); match.hasNext();) {
        const auto hit = match.next();
        if (hit.captured(0).startsWith(QLatin1String("<page"))) {
            ++page;
            continue;
        }
        const QPointF topLeft(hit.captured(1).toDouble(), hit.captured(2).toDouble());
        const QPointF bottomRight(hit.captured(3).toDouble(), hit.captured(4).toDouble());
        found.append({page, unescaped(hit.captured(5)),
                      QRectF(topLeft * kMillimetresPerPoint, bottomRight * kMillimetresPerPoint)});
    }
    return found;
}

// The box of the words spelling `phrase` from word `start` on, one page; none when they differ.
inline std::optional<QRectF> matchAt(const QList<Word> &all, int start, const QStringList &wanted)
{
    if (start + wanted.size() > all.size())
        return std::nullopt;
    QRectF box;
    for (int index = 0; index < wanted.size(); ++index) {
        const Word &word = all.at(start + index);
        if (word.text != wanted.at(index) || word.page != all.at(start).page)
            return std::nullopt;
        box = box.isNull() ? word.box : box.united(word.box);
    }
    return box;
}

inline QStringList wordsOf(const QString &phrase)
{
    return phrase.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// The box of the first run of consecutive words spelling `phrase` (blanks between words ignored),
// on `page` when it is not 0.
inline std::optional<QRectF> find(const QList<Word> &all, const QString &phrase, int page = 0)
{
    const QStringList wanted = wordsOf(phrase);
    for (int start = 0; start < all.size(); ++start) {
        if (page != 0 && all.at(start).page != page)
            continue;
        if (const auto box = matchAt(all, start, wanted))
            return box;
    }
    return std::nullopt;
}

// The pages on which `phrase` stands, once per time it stands there.
inline QList<int> pagesOf(const QList<Word> &all, const QString &phrase)
{
    const QStringList wanted = wordsOf(phrase);
    QList<int> pages;
    for (int start = 0; start < all.size(); ++start) {
        if (matchAt(all, start, wanted))
            pages.append(all.at(start).page);
    }
    return pages;
}

// pdfinfo's fields: "Title", "Subject", "Author", "Creator", "Pages", "Page size", ...
inline QString info(const QString &pdfPath, const QString &field)
{
    const QString text = run(QStringLiteral("pdfinfo"), {pdfPath});
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        if (line.startsWith(field + QLatin1Char(':')))
            return line.mid(field.size() + 1).trimmed();
    }
    return {};
}

} // namespace PdfText
