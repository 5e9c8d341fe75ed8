#include "core/security/passwordstore.h"

#include "core/security/crypt.h"
#include "core/records/inifile.h"
#include "core/records/textfields.h"

#include <QDir>

#include <algorithm>

namespace {

const QString kFileName = QStringLiteral("unins000.dll");
const QString kSection = QStringLiteral("Accesso");
const QString kKey = QStringLiteral("Valore");
const QString kInitialPassword = QStringLiteral("CHIAVEINIZIALE");

} // namespace

PasswordStore::PasswordStore(const QString &programFolder)
    : m_filePath(QDir(programFolder).filePath(kFileName))
{
}

QString PasswordStore::normalized(const QString &typed)
{
    // Trimmed of every Unicode blank, as passwords have always been stored: a password that ended
    // in a non-breaking space was stored without it and must keep opening the program.
    return TextFields::upperCaseAscii(typed.trimmed());
}

bool PasswordStore::isStorable(const QString &normalizedPassword)
{
    return normalizedPassword.size() <= kMaximumLength
        && std::all_of(normalizedPassword.cbegin(), normalizedPassword.cend(),
                       [](QChar character) { return character.unicode() <= 0xFF; });
}

QString PasswordStore::initialStoreContents()
{
    return QLatin1Char('[') + kSection + QStringLiteral("]\r\n") + kKey + QLatin1Char('=')
        + Crypt::scramble(kInitialPassword) + QStringLiteral("\r\n");
}

std::optional<QString> PasswordStore::storedPassword() const
{
    QString hex;
    try {
        hex = IniFile(m_filePath).readValueStrict(kSection, kKey);
    } catch (const IniReadError &) {
        return std::nullopt;
    }
    const std::optional<QString> password = Crypt::unscramble(hex);
    if (!password)
        return std::nullopt;
    return password->trimmed();
}

PasswordStore::LoginResult PasswordStore::check(const QString &typed) const
{
    const std::optional<QString> stored = storedPassword();
    if (!stored)
        return LoginResult::ReadError;
    // A blank entry must never open the program, not even when the store is missing.
    const QString password = normalized(typed);
    if (password.isEmpty() || password != *stored)
        return LoginResult::Wrong;
    return LoginResult::Accepted;
}

PasswordStore::ChangeResult PasswordStore::change(const QString &oldTyped, const QString &newTyped,
                                                  const QString &confirmTyped)
{
    const std::optional<QString> stored = storedPassword();
    if (!stored)
        return ChangeResult::Error;
    if (normalized(oldTyped) != *stored)
        return ChangeResult::WrongOld;
    if (newTyped.trimmed() != confirmTyped.trimmed())
        return ChangeResult::NotConfirmed;
    // A password that does not survive the store's one-byte form would lock the user out, and an
    // empty one would match nothing ever typed.
    const QString password = normalized(newTyped);
    if (password.isEmpty() || !isStorable(password))
        return ChangeResult::Unstorable;
    try {
        IniFile(m_filePath).writeValue(kSection, kKey, Crypt::scramble(password));
    } catch (const IniWriteError &) {
        return ChangeResult::Error;
    }
    return ChangeResult::Changed;
}
