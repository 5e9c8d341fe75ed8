/*
 * Turns a password into hexadecimal text and back with a byte-wise XOR. Each mask comes from a
 * 16-bit running key. Both directions start from the same key and advance it the same way from
 * each scrambled byte, so unscramble reproduces every mask that scramble used.
 */
#include "core/security/crypt.h"

#include <cstdint>

namespace {

constexpr std::uint16_t kStartKey = 7204;
constexpr std::uint16_t kMultiplier = 47129;
constexpr std::uint16_t kAddend = 30841;

std::uint16_t nextKey(std::uint16_t key, std::uint8_t scrambledByte)
{
    // The sum is taken in 32 bits and cut back to 16, so the key wraps modulo 65536.
    const std::uint32_t sum = std::uint32_t(scrambledByte) + key;
    return static_cast<std::uint16_t>(sum * kMultiplier + kAddend);
}

std::uint8_t mask(std::uint16_t key)
{
    return static_cast<std::uint8_t>(key >> 8);
}

int hexDigitValue(QChar digit)
{
    const char16_t c = digit.unicode();
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    return -1;
}

} // namespace

namespace Crypt {

QString scramble(const QString &password)
{
    static const char digits[] = "0123456789ABCDEF";
    QString hex;
    hex.reserve(password.size() * 2);
    std::uint16_t key = kStartKey;
    for (const QChar character : password) {
        const auto plain = static_cast<std::uint8_t>(character.unicode() & 0xFF);
        const auto scrambled = static_cast<std::uint8_t>(plain ^ mask(key));
        hex += QLatin1Char(digits[scrambled >> 4]);
        hex += QLatin1Char(digits[scrambled & 0x0F]);
        // The key advances from the scrambled byte, not the plain one, so unscramble can advance
        // it from the digits it has just read.
        key = nextKey(key, scrambled);
    }
    return hex;
}

std::optional<QString> unscramble(const QString &hex)
{
    QString password;
    password.reserve(hex.size() / 2);
    std::uint16_t key = kStartKey;
    for (qsizetype i = 0; i + 1 < hex.size(); i += 2) {
        const int high = hexDigitValue(hex.at(i));
        const int low = hexDigitValue(hex.at(i + 1));
        if (high < 0 || low < 0)
            return std::nullopt;
        const auto scrambled = static_cast<std::uint8_t>(high * 16 + low);
        // Each pair of digits yields one character with a code from 0 to 255.
        password += QChar(char16_t(scrambled ^ mask(key)));
        key = nextKey(key, scrambled);
    }
    return password;
}

} // namespace Crypt
