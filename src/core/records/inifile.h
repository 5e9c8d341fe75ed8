#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringConverter>

#include <optional>
#include <stdexcept>

// The settings file could not be replaced. The message ("Unable to write to " and the file's path)
// is what the general error box shows; reason() says why in words for the user.
class IniWriteError : public std::runtime_error
{
public:
    explicit IniWriteError(const QString &path, const QString &reason = QString());

    const QString &path() const { return m_path; }
    const QString &reason() const { return m_reason; }

private:
    QString m_path;
    QString m_reason;
};

// The file exists but could not be read.
class IniReadError : public std::runtime_error
{
public:
    explicit IniReadError(const QString &path);
};

// The text of an INI file, line by line: each line keeps its own line end (CR LF, LF or CR alone)
// and the file its byte-order mark and encoding, so that writing the document back gives every
// untouched line byte for byte. Files start in Windows-1252; one that starts with a byte-order mark
// (a text editor saving in Unicode) is read in the encoding the mark names, and the mark is skipped.
class IniDocument final
{
public:
    static IniDocument fromBytes(const QByteArray &bytes);
    QByteArray toBytes() const;

    // Empty when the section or the key is missing.
    QString value(const QString &section, const QString &key) const;
    // Replaces the value in place, or adds the key after the last key of its section, or adds the
    // section at the end. Line breaks in the value become blanks; the value is stored trimmed.
    void setValue(const QString &section, const QString &key, const QString &value);

    struct Line {
        QString text;
        QString end; // "" for a last line without a line end
    };

private:
    struct SectionSpan;
    QString text() const;
    std::optional<SectionSpan> findSection(const QString &section) const;
    qsizetype findKey(const SectionSpan &span, const QString &key) const;
    void insertLine(qsizetype position, const QString &text);

    QList<Line> m_lines;
    QString m_newline = QStringLiteral("\r\n"); // for the lines the program adds
    QByteArray m_byteOrderMark;
    QStringConverter::Encoding m_markedEncoding = QStringConverter::Utf8;
    std::optional<QStringConverter::Encoding> m_unicode; // nothing for Windows-1252
    bool m_changed = false;
};

// Keys of a small INI text file stored in Windows-1252, which people also edit by hand: every line
// the program does not write (other sections and keys, comments, blank lines, line ends) is kept as
// it was. Section and key names match whatever their letter case; values are trimmed. Nothing is
// cached: each call reads the file afresh, so changes made outside the program are always seen.
class IniFile final
{
public:
    using KeysAndValues = QList<QPair<QString, QString>>;

    // No settings file is larger; a bigger one is damaged and counts as unreadable, so that it is
    // refused at once instead of being read into memory.
    static constexpr qint64 kMaximumSize = qint64(1024) * 1024;

    explicit IniFile(const QString &path);

    const QString &path() const { return m_path; }

    // Empty when the file, the section or the key is missing, or the file cannot be read (a folder,
    // no permission, larger than kMaximumSize).
    QString readValue(const QString &section, const QString &key) const;

    // Like readValue, but a file that exists and cannot be read throws IniReadError.
    QString readValueStrict(const QString &section, const QString &key) const;

    // A written key replaces its value in place; a new key goes after the last key of its section;
    // a new section goes at the end of the file, which is created when missing. The file is
    // replaced as a whole through AtomicFile, so a failure leaves the previous file untouched. A file
    // that exists and cannot be read is never written over. Throws IniWriteError.
    void writeValue(const QString &section, const QString &key, const QString &value);

    // Several keys of one section in a single replacement of the file, in the order given.
    void writeValues(const QString &section, const KeysAndValues &keysAndValues);

private:
    QString m_path;
};
