#pragma once

#include <QByteArray>
#include <QStringView>

#include <cstddef>
#include <optional>
#include <vector>

// Comparing typed words with stored Windows-1252 bytes, and ordering list rows.
namespace SearchText {

// The lower-case form of one Windows-1252 byte: the byte of the character that Unicode lower-casing
// gives for the character the byte stands for.
unsigned char lowerByte(unsigned char byte);

// A typed word, lower-cased, as the Windows-1252 bytes to look for. Empty when the word holds a
// character that no archive can store, since then no field can contain it.
std::optional<QByteArray> needle(QStringView typed);

// True when `needle` (already lower-cased) occurs in the `size` bytes at `text`, compared
// lower-cased. `scratch` is reused from call to call, so that a scan allocates nothing per record.
bool containsLowered(const char *text, std::size_t size, const QByteArray &needle, std::vector<char> &scratch);

// The order of list rows: by character code, the letters a to z counting as A to Z.
int compareRows(QStringView a, QStringView b);
// The code a character of a row is ordered by.
char16_t orderOf(char16_t c);

} // namespace SearchText
