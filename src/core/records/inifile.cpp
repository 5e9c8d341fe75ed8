#include "core/records/inifile.h"

#include "core/records/cp1252.h"

#include <QFile>
#include <QSaveFile>

#include <optional>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// One line of the file with the line end that followed it ("" for a last line without one), so
// that rewriting the file gives back every untouched line byte for byte.
struct Line {
    QString text;
    QString end;
};

struct Document {
    QList<Line> lines;
    QString newline = kCrLf; // for the lines the program adds
};

Document parse(const QString &content)
{
    Document document;
    bool newlineKnown = false;
    qsizetype start = 0;
    while (start < content.size()) {
        const qsizetype lineFeed = content.indexOf(QLatin1Char('\n'), start);
        if (lineFeed < 0) {
            document.lines.append({content.mid(start), QString()});
            break;
        }
        const bool carriageReturn = lineFeed > start && content.at(lineFeed - 1) == QLatin1Char('\r');
        const qsizetype textEnd = carriageReturn ? lineFeed - 1 : lineFeed;
        const QString end = carriageReturn ? kCrLf : QStringLiteral("\n");
        document.lines.append({content.mid(start, textEnd - start), end});
        if (!newlineKnown) {
            document.newline = end;
            newlineKnown = true;
        }
        start = lineFeed + 1;
    }
    return document;
}

QString compose(const Document &document)
{
    QString content;
    for (const Line &line : document.lines)
        content += line.text + line.end;
    return content;
}

std::optional<QString> sectionNameOf(const QString &line)
{
    const QString trimmed = line.trimmed();
    if (!trimmed.startsWith(QLatin1Char('[')))
        return std::nullopt;
    const qsizetype close = trimmed.indexOf(QLatin1Char(']'));
    if (close < 0)
        return std::nullopt;
    return trimmed.mid(1, close - 1).trimmed();
}

bool isComment(const QString &trimmedLine)
{
    return trimmedLine.startsWith(QLatin1Char(';')) || trimmedLine.startsWith(QLatin1Char('#'));
}

// The key of a "Key=Value" line; nothing for blank lines, comments and section headers.
std::optional<QString> keyNameOf(const QString &line)
{
    const QString trimmed = line.trimmed();
    if (trimmed.isEmpty() || isComment(trimmed) || sectionNameOf(line))
        return std::nullopt;
    const qsizetype equals = trimmed.indexOf(QLatin1Char('='));
    if (equals <= 0)
        return std::nullopt;
    const QString key = trimmed.left(equals).trimmed();
    if (key.isEmpty())
        return std::nullopt;
    return key;
}

QString valueOf(const QString &line)
{
    return line.mid(line.indexOf(QLatin1Char('=')) + 1).trimmed();
}

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Lines [header, end) of the first section of that name; lastKey is the header when it has no key.
struct SectionSpan {
    qsizetype header = -1;
    qsizetype lastKey = -1;
    qsizetype end = -1;
};

std::optional<SectionSpan> findSection(const Document &document, const QString &section)
{
    const QList<Line> &lines = document.lines;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const std::optional<QString> name = sectionNameOf(lines.at(i).text);
        if (!name || !sameName(*name, section))
            continue;
        SectionSpan span{i, i, lines.size()};
        for (qsizetype j = i + 1; j < lines.size(); ++j) {
            if (sectionNameOf(lines.at(j).text)) {
                span.end = j;
                break;
            }
            if (keyNameOf(lines.at(j).text))
                span.lastKey = j;
        }
        return span;
    }
    return std::nullopt;
}

qsizetype findKey(const Document &document, const SectionSpan &span, const QString &key)
{
    for (qsizetype i = span.header + 1; i < span.end; ++i) {
        const std::optional<QString> name = keyNameOf(document.lines.at(i).text);
        if (name && sameName(*name, key))
            return i;
    }
    return -1;
}

QString lookUp(const Document &document, const QString &section, const QString &key)
{
    const std::optional<SectionSpan> span = findSection(document, section);
    if (!span)
        return QString();
    const qsizetype line = findKey(document, *span, key);
    return line < 0 ? QString() : valueOf(document.lines.at(line).text);
}

// A line break inside a value would end the line early and turn the rest into a key of its own.
QString storableValue(const QString &value)
{
    QString single = value;
    single.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    return single.trimmed();
}

// Makes sure the line that will stop being the last one ends like the others.
void terminateLastLine(Document &document)
{
    if (!document.lines.isEmpty() && document.lines.last().end.isEmpty())
        document.lines.last().end = document.newline;
}

void insertLine(Document &document, qsizetype position, const QString &text)
{
    if (position == document.lines.size())
        terminateLastLine(document);
    document.lines.insert(position, {text, document.newline});
}

void setValue(Document &document, const QString &section, const QString &key, const QString &value)
{
    const QString stored = storableValue(value);
    const std::optional<SectionSpan> span = findSection(document, section);
    if (!span) {
        insertLine(document, document.lines.size(), QLatin1Char('[') + section.trimmed() + QLatin1Char(']'));
        insertLine(document, document.lines.size(), key.trimmed() + QLatin1Char('=') + stored);
        return;
    }
    const qsizetype line = findKey(document, *span, key);
    if (line < 0) {
        insertLine(document, span->lastKey + 1, key.trimmed() + QLatin1Char('=') + stored);
        return;
    }
    const QString existingKey = *keyNameOf(document.lines.at(line).text);
    document.lines[line].text = existingKey + QLatin1Char('=') + stored;
}

// The file's text; empty when it does not exist. Nothing when it exists and cannot be read.
std::optional<QString> readContent(const QString &path)
{
    QFile file(path);
    if (!file.exists())
        return QString();
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return Cp1252::toUnicode(bytes);
}

void replaceFile(const QString &path, const QString &content)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw IniWriteError(path);
    const QByteArray bytes = Cp1252::fromUnicode(content);
    if (file.write(bytes) != bytes.size() || !file.commit())
        throw IniWriteError(path);
}

} // namespace

IniWriteError::IniWriteError(const QString &path)
    : std::runtime_error(QString(QStringLiteral("Unable to write to ") + path).toStdString())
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
    const std::optional<QString> content = readContent(m_path);
    return content ? lookUp(parse(*content), section, key) : QString();
}

QString IniFile::readValueStrict(const QString &section, const QString &key) const
{
    const std::optional<QString> content = readContent(m_path);
    if (!content)
        throw IniReadError(m_path);
    return lookUp(parse(*content), section, key);
}

void IniFile::writeValue(const QString &section, const QString &key, const QString &value)
{
    writeValues(section, {{key, value}});
}

void IniFile::writeValues(const QString &section, const KeysAndValues &keysAndValues)
{
    // Rewriting over a file we could not read would throw away everything else in it.
    const std::optional<QString> content = readContent(m_path);
    if (!content)
        throw IniWriteError(m_path);
    Document document = parse(*content);
    for (const auto &[key, value] : keysAndValues)
        setValue(document, section, key, value);
    replaceFile(m_path, compose(document));
}
