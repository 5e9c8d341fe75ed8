#pragma once

#include <QString>

#include <optional>

// The scrambling that keeps the login password out of plain sight in its store. Each character
// becomes one byte, written as two uppercase hexadecimal digits; a running key, advanced with each
// scrambled byte, decides what each byte is XOR-ed with.
namespace Crypt {

// Only the low byte of each character is kept.
QString scramble(const QString &password);

// Reads the digits in pairs, either case; an odd last digit is ignored. Nothing when a pair is
// not hexadecimal.
std::optional<QString> unscramble(const QString &hex);

} // namespace Crypt
