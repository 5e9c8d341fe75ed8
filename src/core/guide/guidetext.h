#pragma once

#include <QString>
#include <QStringList>

// A guide's text is its paragraphs separated by an empty line (CR LF CR LF): the guide window shows
// it as it is, and the PDF guide splits it again into paragraphs.
namespace GuideText {

inline const QString kParagraphBreak = QStringLiteral("\r\n\r\n");

inline QString join(const QStringList &paragraphs)
{
    return paragraphs.join(kParagraphBreak);
}

inline QStringList paragraphs(const QString &text)
{
    return text.split(kParagraphBreak);
}

} // namespace GuideText
