#include "core/records/inifile.h"

#include "core/records/atomicfile.h"
#include "core/records/cp1252.h"
#include "core/records/textfields.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>

#include <cerrno>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

struct ByteOrderMark {
    QByteArrayView bytes;
    QStringConverter::Encoding encoding;
};

// Longest first: the UTF-32 little-endian mark begins like the UTF-16 one.
const ByteOrderMark kByteOrderMarks[] = {
    {QByteArrayView("\xFF\xFE\x00\x00", 4), QStringConverter::Utf32LE},
    {QByteArrayView("\x00\x00\xFE\xFF", 4), QStringConverter::Utf32BE},
    {QByteArrayView("\xEF\xBB\xBF", 3), QStringConverter::Utf8},
    {QByteArrayView("\xFF\xFE", 2), QStringConverter::Utf16LE},
    {QByteArrayView("\xFE\xFF", 2), QStringConverter::Utf16BE},
};

const ByteOrderMark *byteOrderMarkOf(const QByteArray &bytes)
{
    for (const ByteOrderMark &mark : kByteOrderMarks) {
        if (bytes.startsWith(mark.bytes))
            return &mark;
    }
    return nullptr;
}

QByteArray encoded(const QString &text, QStringConverter::Encoding encoding)
{
    QStringEncoder encoder(encoding, QStringConverter::Flag::Stateless);
    return encoder.encode(text);
}

// The text, or nothing when the bytes are not valid in that encoding: they must come back the same
// when the text is encoded again, so that a file written back changes only what was changed.
std::optional<QString> decodeStrictly(QByteArrayView bytes, QStringConverter::Encoding encoding)
{
    QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    if (encoded(text, encoding) != bytes)
        return std::nullopt;
    return text;
}

std::optional<QString> sectionNameOf(const QString &line)
{
    const QString trimmed = TextFields::trimmed(line);
    if (!trimmed.startsWith(QLatin1Char('[')))
        return std::nullopt;
    const qsizetype close = trimmed.indexOf(QLatin1Char(']'));
    if (close < 0)
        return std::nullopt;
    return TextFields::trimmed(QStringView(trimmed).mid(1, close - 1));
}

bool isComment(const QString &trimmedLine)
{
    return trimmedLine.startsWith(QLatin1Char(';')) || trimmedLine.startsWith(QLatin1Char('#'));
}

// The key of a "Key=Value" line; nothing for blank lines, comments and section headers.
std::optional<QString> keyNameOf(const QString &line)
{
    const QString trimmed = TextFields::trimmed(line);
    if (trimmed.isEmpty() || isComment(trimmed) || sectionNameOf(line))
        return std::nullopt;
    const qsizetype equals = trimmed.indexOf(QLatin1Char('='));
    if (equals <= 0)
        return std::nullopt;
    const QString key = TextFields::trimmed(QStringView(trimmed).left(equals));
    if (key.isEmpty())
        return std::nullopt;
    return key;
}

QString valueOf(const QString &line)
{
    return TextFields::trimmed(QStringView(line).mid(line.indexOf(QLatin1Char('=')) + 1));
}

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// A line break inside a value would end the line early and turn the rest into a key of its own.
QString storableValue(const QString &value)
{
    QString single = value;
    single.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    return TextFields::trimmed(single);
}

// The file's bytes; empty when it does not exist. Nothing when it exists and cannot be read, and
// then `problem` says why.
std::optional<QByteArray> readBytes(const QString &path, QString *problem = nullptr)
{
    const auto refuse = [problem](const QString &why) -> std::optional<QByteArray> {
        if (problem)
            *problem = why;
        return std::nullopt;
    };
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return QByteArray();
    if (info.isDir())
        return refuse(AtomicFile::describeError(EISDIR));
    const QString damaged = QStringLiteral("il file esistente è danneggiato");
    if (info.size() > IniFile::kMaximumSize)
        return refuse(damaged);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return refuse(QStringLiteral("il file esistente non si può leggere"));
    // Read one byte past the limit: a file that grew since it was measured is still refused.
    QByteArray bytes = file.read(IniFile::kMaximumSize + 1);
    if (file.error() != QFileDevice::NoError)
        return refuse(QStringLiteral("il file esistente non si può leggere"));
    if (bytes.size() > IniFile::kMaximumSize)
        return refuse(damaged);
    return bytes;
}

} // namespace

struct IniDocument::SectionSpan {
    qsizetype header = -1;
    qsizetype lastKey = -1; // the header when the section has no key
    qsizetype end = -1;
};

IniDocument IniDocument::fromBytes(const QByteArray &bytes)
{
    IniDocument document;
    QString content;
    const ByteOrderMark *mark = byteOrderMarkOf(bytes);
    const QByteArrayView body = QByteArrayView(bytes).sliced(mark ? mark->bytes.size() : 0);
    const std::optional<QString> unicode = mark ? decodeStrictly(body, mark->encoding) : std::nullopt;
    if (mark) {
        document.m_byteOrderMark = mark->bytes.toByteArray();
        document.m_markedEncoding = mark->encoding;
    }
    if (unicode) {
        content = *unicode;
        document.m_unicode = mark->encoding;
    } else {
        // No mark, or a mark in front of bytes that do not follow it: taken as the code page.
        content = Cp1252::toUnicode(body);
    }

    bool newlineKnown = false;
    qsizetype start = 0;
    while (start < content.size()) {
        qsizetype end = start;
        while (end < content.size() && content.at(end) != QLatin1Char('\n') && content.at(end) != QLatin1Char('\r'))
            ++end;
        QString lineEnd;
        if (end < content.size()) {
            const bool crLf = content.at(end) == QLatin1Char('\r') && end + 1 < content.size()
                && content.at(end + 1) == QLatin1Char('\n');
            lineEnd = crLf ? kCrLf : QString(content.at(end));
        }
        document.m_lines.append({content.mid(start, end - start), lineEnd});
        if (!newlineKnown && !lineEnd.isEmpty()) {
            document.m_newline = lineEnd;
            newlineKnown = true;
        }
        start = end + lineEnd.size();
    }
    return document;
}

// Untouched, the document gives back the bytes it was read from. Once changed, it is written in
// the encoding its mark names (also when the bytes read did not follow the mark), or in the code
// page when it had none; and where those bytes would be read back in another encoding (a mark that
// the text turns into a longer one, code-page text that starts like a mark), as marked UTF-8.
QByteArray IniDocument::toBytes() const
{
    const QString content = text();
    if (!m_changed) {
        const QByteArray body = m_unicode ? encoded(content, *m_unicode) : Cp1252::fromUnicode(content);
        return m_byteOrderMark + body;
    }
    if (m_byteOrderMark.isEmpty()) {
        const QByteArray written = Cp1252::fromUnicode(content);
        if (fromBytes(written).text() == Cp1252::toUnicode(written))
            return written;
    } else {
        const QByteArray written = m_byteOrderMark + encoded(content, m_markedEncoding);
        if (fromBytes(written).text() == content)
            return written;
    }
    return QByteArray("\xEF\xBB\xBF") + encoded(content, QStringConverter::Utf8);
}

QString IniDocument::text() const
{
    QString content;
    for (const Line &line : m_lines)
        content += line.text + line.end;
    return content;
}

std::optional<IniDocument::SectionSpan> IniDocument::findSection(const QString &section) const
{
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        const std::optional<QString> name = sectionNameOf(m_lines.at(i).text);
        if (!name || !sameName(*name, section))
            continue;
        SectionSpan span{i, i, m_lines.size()};
        for (qsizetype j = i + 1; j < m_lines.size(); ++j) {
            if (sectionNameOf(m_lines.at(j).text)) {
                span.end = j;
                break;
            }
            if (keyNameOf(m_lines.at(j).text))
                span.lastKey = j;
        }
        return span;
    }
    return std::nullopt;
}

qsizetype IniDocument::findKey(const SectionSpan &span, const QString &key) const
{
    for (qsizetype i = span.header + 1; i < span.end; ++i) {
        const std::optional<QString> name = keyNameOf(m_lines.at(i).text);
        if (name && sameName(*name, key))
            return i;
    }
    return -1;
}

QString IniDocument::value(const QString &section, const QString &key) const
{
    const std::optional<SectionSpan> span = findSection(section);
    if (!span)
        return QString();
    const qsizetype line = findKey(*span, key);
    return line < 0 ? QString() : valueOf(m_lines.at(line).text);
}

void IniDocument::insertLine(qsizetype position, const QString &text)
{
    // The line that stops being the last one must end like the others.
    if (position == m_lines.size() && !m_lines.isEmpty() && m_lines.last().end.isEmpty())
        m_lines.last().end = m_newline;
    m_lines.insert(position, {text, m_newline});
}

void IniDocument::setValue(const QString &section, const QString &key, const QString &value)
{
    m_changed = true;
    const QString stored = storableValue(value);
    const std::optional<SectionSpan> span = findSection(section);
    if (!span) {
        insertLine(m_lines.size(), QLatin1Char('[') + TextFields::trimmed(section) + QLatin1Char(']'));
        insertLine(m_lines.size(), TextFields::trimmed(key) + QLatin1Char('=') + stored);
        return;
    }
    const qsizetype line = findKey(*span, key);
    if (line < 0) {
        insertLine(span->lastKey + 1, TextFields::trimmed(key) + QLatin1Char('=') + stored);
        return;
    }
    const QString existingKey = *keyNameOf(m_lines.at(line).text);
    m_lines[line].text = existingKey + QLatin1Char('=') + stored;
}

IniWriteError::IniWriteError(const QString &path, const QString &reason)
    : std::runtime_error(QString(QStringLiteral("Unable to write to ") + path).toStdString())
    , m_path(path)
    , m_reason(reason)
{
}

IniReadError::IniReadError(const QString &path)
    : std::runtime_error(QString(QStringLiteral("Unable to read ") + path).toStdString())
{
}

IniFile::IniFile(const QString &path)
    : m_path(path)
{
}

QString IniFile::readValue(const QString &section, const QString &key) const
{
    const std::optional<QByteArray> bytes = readBytes(m_path);
    return bytes ? IniDocument::fromBytes(*bytes).value(section, key) : QString();
}

QString IniFile::readValueStrict(const QString &section, const QString &key) const
{
    const std::optional<QByteArray> bytes = readBytes(m_path);
    if (!bytes)
        throw IniReadError(m_path);
    return IniDocument::fromBytes(*bytes).value(section, key);
}

void IniFile::writeValue(const QString &section, const QString &key, const QString &value)
{
    writeValues(section, {{key, value}});
}

void IniFile::writeValues(const QString &section, const KeysAndValues &keysAndValues)
{
    // Rewriting over a file we could not read would throw away everything else in it.
    QString problem;
    const std::optional<QByteArray> bytes = readBytes(m_path, &problem);
    if (!bytes)
        throw IniWriteError(m_path, problem);
    IniDocument document = IniDocument::fromBytes(*bytes);
    for (const auto &[key, value] : keysAndValues)
        document.setValue(section, key, value);
    QString reason;
    // Workstations may share one settings file through links in their folders.
    if (!AtomicFile::replace(m_path, document.toBytes(), &reason, AtomicFile::Target::ThroughLink))
        throw IniWriteError(m_path, reason);
}
