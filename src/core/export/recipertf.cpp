#include "core/export/recipertf.h"

#include "core/recipes/recipemeanings.h"
#include "core/records/cp1252.h"
#include "core/records/textfields.h"

namespace {

// clang-format off
const char kHead[] =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1040{\\fonttbl{\\f0\\fnil\\fcharset0 Verdana;}{\\f1\\fnil Verdana;}}"
    "{\\colortbl ;\\red0\\green0\\blue0;}"
    "\\viewkind4\\uc1\\pard\\qc\\cf1\\b\\f0\\fs24 SCHEDA RICETTA DI CUCINA\\f1\\fs16"
    "\\par \\fs24 ________________________________________________"
    "\\par";
// clang-format on

// The first label relies on the bold started by the title; the others switch it on themselves.
const char kFirstLabelStart[] = "\\par \\pard\\f0\\fs20 ";
const char kLabelStart[] = "\\par \\b ";
const char kLabelEnd[] = ":\\b0\\f1  \\f0 ";

bool isLineBreak(char16_t c)
{
    return c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f' || c == 0x2028 || c == 0x2029;
}

void appendUnicodeEscape(QByteArray &out, char16_t unit)
{
    // RTF takes the code as a signed 16-bit number; the '?' is what older readers show instead.
    out.append("\\u");
    out.append(QByteArray::number(static_cast<int>(static_cast<int16_t>(unit))));
    out.append('?');
}

} // namespace

namespace RecipeRtf {

QStringList fieldNames()
{
    QStringList names;
    for (const FieldMeaning &meaning : kRecipeMeanings) {
        if (meaning.caption && meaning.kind != ValueKind::Flag)
            names.append(QString::fromLatin1(meaning.field));
    }
    return names;
}

QByteArray fieldText(QStringView text)
{
    const QString trimmed = TextFields::trimmed(text);
    QByteArray out;
    out.reserve(trimmed.size());
    for (qsizetype i = 0; i < trimmed.size(); ++i) {
        const char16_t c = trimmed[i].unicode();
        if (isLineBreak(c)) {
            // CR LF is one break.
            if (c == u'\r' && i + 1 < trimmed.size() && trimmed[i + 1] == u'\n')
                ++i;
            out.append("\\line ");
        } else if (c == u'\t') {
            out.append("\\tab ");
        } else if (c == u'\\' || c == u'{' || c == u'}') {
            out.append('\\');
            out.append(static_cast<char>(c));
        } else if (c < 32) {
            // Other control characters mean nothing to a reader.
        } else if (const std::optional<char> byte = Cp1252::byteOf(QChar(c))) {
            out.append(*byte);
        } else {
            appendUnicodeEscape(out, c);
        }
    }
    return out;
}

QByteArray document(const std::function<QString(const QString &fieldName)> &textOf)
{
    QByteArray out(kHead);
    const QStringList names = fieldNames();
    const qsizetype last = names.size() - 1;
    for (qsizetype i = 0; i <= last; ++i) {
        out.append(i == 0 ? kFirstLabelStart : kLabelStart);
        out.append(Cp1252::fromUnicode(FieldMeanings::captionOf(recipeMeaning(names[i]), CaptionUse::Rtf)));
        out.append(kLabelEnd);
        out.append(fieldText(textOf(names[i])));
        // The notes close with a bold switch of their own before the paragraph mark.
        out.append(i == last ? "\\b\\par" : "\\par");
    }
    out.append("\\par }");
    return out;
}

} // namespace RecipeRtf
