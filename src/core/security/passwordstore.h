#pragma once

#include <QString>

#include <optional>

// The one login password of the installation, kept scrambled in the store file "unins000.dll" of
// the program folder (an INI text file whatever its name says), section "Accesso", key "Valore".
// Passwords are compared and stored trimmed, with a to z in capitals; other letters keep their
// case.
class PasswordStore final
{
public:
    enum class LoginResult { Accepted, Wrong, ReadError };
    enum class ChangeResult { Changed, WrongOld, NotConfirmed, Unstorable, Error };

    // Longest password the store can keep; it also keeps one byte per character only.
    static constexpr int kMaximumLength = 255;

    explicit PasswordStore(const QString &programFolder);

    QString filePath() const { return m_filePath; }

    // A missing store reads as an empty password, which no typed text matches.
    LoginResult check(const QString &typed) const;

    // Checks in this order: the old password, the confirmation (letter case counts), whether the
    // new password fits the store. Nothing is written unless all three pass.
    ChangeResult change(const QString &oldTyped, const QString &newTyped, const QString &confirmTyped);

    // Trimmed, with only a to z turned into capitals.
    static QString normalized(const QString &typed);

    // Whether a password survives being stored: at most 255 characters, each with a code up to 255.
    static bool isStorable(const QString &normalizedPassword);

    // The store the installation puts in place, holding the first-access password.
    static QString initialStoreContents();

private:
    // Nothing when the store cannot be read or its value is not hexadecimal.
    std::optional<QString> storedPassword() const;

    QString m_filePath;
};
