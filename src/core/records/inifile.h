#pragma once

#include <QList>
#include <QPair>
#include <QString>

#include <stdexcept>

// The settings file could not be replaced. The message ("Unable to write to " and the file's path)
// is what the general error box shows.
class IniWriteError : public std::runtime_error
{
public:
    explicit IniWriteError(const QString &path);
};

// The file exists but could not be read.
class IniReadError : public std::runtime_error
{
public:
    explicit IniReadError(const QString &path);
};

// Keys of a small INI text file stored in Windows-1252, which people also edit by hand: every line
// the program does not write (other sections and keys, comments, blank lines, line ends) is kept as
// it was. Section and key names match whatever their letter case; values are trimmed. Nothing is
// cached: each call reads the file afresh, so changes made outside the program are always seen.
class IniFile final
{
public:
    using KeysAndValues = QList<QPair<QString, QString>>;

    explicit IniFile(const QString &path);

    const QString &path() const { return m_path; }

    // Empty when the file, the section or the key is missing, or the file cannot be read.
    QString readValue(const QString &section, const QString &key) const;

    // Like readValue, but a file that exists and cannot be read throws IniReadError.
    QString readValueStrict(const QString &section, const QString &key) const;

    // A written key replaces its value in place; a new key goes after the last key of its section;
    // a new section goes at the end of the file, which is created when missing. The file is
    // replaced as a whole (written beside it, then renamed over it), so a failure leaves the
    // previous file untouched. Throws IniWriteError.
    void writeValue(const QString &section, const QString &key, const QString &value);

    // Several keys of one section in a single replacement of the file, in the order given.
    void writeValues(const QString &section, const KeysAndValues &keysAndValues);

private:
    QString m_path;
};
