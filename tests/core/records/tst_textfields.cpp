// The two text-field encodings, the flag bytes and the Windows-1252 conversion, checked against
// bytes written out by hand.

#include "core/records/cp1252.h"
#include "core/records/textfields.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>

#include <ostream>

namespace {

// Builds bytes from unsigned values, so high bytes such as 0xE0 can be written without char
// literals or sign conversions.
QByteArray bytes(std::initializer_list<unsigned char> values)
{
    QByteArray result;
    for (unsigned char v : values)
        result.append(static_cast<char>(v));
    return result;
}

// Returns the whole capacity + 1 bytes of the field, so both the bytes that hold text and the tail
// the encoder must clear are compared.
QByteArray encoded(TextEncoding encoding, int capacity, const QString &text)
{
    // A field full of junk first, so that bytes the encoder forgets to set show up.
    QByteArray field(capacity + 1, '\x7F');
    TextFields::encode(encoding, field.data(), capacity, text);
    return field;
}

QString decoded(TextEncoding encoding, const QByteArray &field)
{
    // Capacity is taken as one less than the field's size, the same relation encoded() uses.
    return TextFields::decode(encoding, field.constData(), static_cast<int>(field.size()) - 1);
}

const char *nameOf(TextEncoding encoding)
{
    return encoding == TextEncoding::ZeroTerminated ? "zero-terminated" : "length-prefixed";
}

struct EncodeCase {
    const char *what;
    TextEncoding encoding;
    int capacity;
    QString text;
    // The full expected field of capacity + 1 bytes, tail included.
    QByteArray field;
};

void PrintTo(const EncodeCase &c, std::ostream *os)
{
    *os << nameOf(c.encoding) << ": " << c.what;
}

// Short names so the case tables stay one line per case.
const auto ZT = TextEncoding::ZeroTerminated;
const auto LP = TextEncoding::LengthPrefixed;

// clang-format off
const EncodeCase kEncodeCases[] = {
    {"plain text, zero-filled tail", ZT, 6, QStringLiteral("pane"), QByteArray("pane\0\0\0", 7)},
    {"blanks kept", ZT, 8, QStringLiteral("  pane  "), QByteArray("  pane  \0", 9)},
    {"control characters kept", ZT, 4, QStringLiteral("\ta\r\n"), QByteArray("\ta\r\n\0", 5)},
    {"cut to capacity", ZT, 5, QStringLiteral("abcdefgh"), QByteArray("abcde\0", 6)},
    {"exactly capacity", ZT, 3, QStringLiteral("abc"), QByteArray("abc\0", 4)},
    {"empty", ZT, 3, QString(), QByteArray(4, '\0')},
    {"città", ZT, 5, QStringLiteral("città"), bytes({0x63, 0x69, 0x74, 0x74, 0xE0, 0x00})},
    {"cut after conversion", ZT, 2, QStringLiteral("€€€"), bytes({0x80, 0x80, 0x00})},
    {"flag Sì", ZT, 2, QStringLiteral("Sì"), bytes({0x53, 0xEC, 0x00})},
    {"flag No", ZT, 2, QStringLiteral("No"), bytes({0x4E, 0x6F, 0x00})},

    {"plain text, zero-filled tail", LP, 6, QStringLiteral("pane"), QByteArray("\x04pane\0\0", 7)},
    {"trimmed", LP, 8, QStringLiteral("  pane \t\r\n"), QByteArray("\x04pane\0\0\0\0", 9)},
    {"inner blanks kept", LP, 8, QStringLiteral(" a  b "), QByteArray("\x04" "a  b\0\0\0\0", 9)},
    {"cut to capacity", LP, 5, QStringLiteral("abcdefgh"), QByteArray("\x05" "abcde", 6)},
    {"trimmed before cutting", LP, 3, QStringLiteral("   abcdef"), QByteArray("\x03" "abc", 4)},
    {"only blanks", LP, 3, QStringLiteral("   "), QByteArray(4, '\0')},
    {"città", LP, 5, QStringLiteral("città"), bytes({0x05, 0x63, 0x69, 0x74, 0x74, 0xE0})},
    {"a character outside the code page", LP, 3, QStringLiteral("a\u0100b"), QByteArray("\x03" "a?b", 4)},
    {"flag Sì", LP, 2, QStringLiteral("Sì"), bytes({0x02, 0x53, 0xEC})},
    {"flag No", LP, 2, QStringLiteral("No"), bytes({0x02, 0x4E, 0x6F})},
    {"capacity 250 filled", LP, 250, QString(250, QLatin1Char('x')), QByteArray("\xFA") + QByteArray(250, 'x')},
};
// clang-format on

class EncodeTest : public ::testing::TestWithParam<EncodeCase>
{
};

// Zero-terminated encoding keeps the text as given, blanks and control characters included, and
// fills every byte after it with zero. Length-prefixed encoding trims first, then cuts to the
// capacity, writes the length byte, the text and a zero tail. For example "   abcdef" at capacity
// 3 becomes 03 'a' 'b' 'c' and not three blanks; 250 x's at capacity 250 get the length byte 0xFA.
TEST_P(EncodeTest, WritesTheExpectedBytes)
{
    const EncodeCase &c = GetParam();
    // Compared as spaced hex, so a failure shows exactly which byte differs.
    EXPECT_EQ(encoded(c.encoding, c.capacity, c.text).toHex(' '), c.field.toHex(' '));
}

INSTANTIATE_TEST_SUITE_P(TextFields, EncodeTest, ::testing::ValuesIn(kEncodeCases));

// In the zero-terminated encoding, reading stops at the first zero byte, or takes all N + 1 bytes
// if there is none. In the length-prefixed encoding the length byte is capped at N, so 0x09 or
// 0xFF over three bytes reads "abc". Both encodings then trim codes 32 and below from the ends,
// which also removes the zero bytes counted inside the length; byte 0xA0 is kept.
struct DecodeCase {
    const char *what;
    TextEncoding encoding;
    QByteArray field; // capacity is its size - 1
    QString text;
};

void PrintTo(const DecodeCase &c, std::ostream *os)
{
    *os << nameOf(c.encoding) << ": " << c.what;
}

// clang-format off
const DecodeCase kDecodeCases[] = {
    {"plain text", ZT, QByteArray("pane\0\0\0", 7), QStringLiteral("pane")},
    {"bytes after the terminator ignored", ZT, QByteArray("ab\0xyz", 6), QStringLiteral("ab")},
    {"no terminator: all N + 1 bytes", ZT, QByteArray("abcd"), QStringLiteral("abcd")},
    {"trimmed on reading", ZT, QByteArray("  \t pane \r\n\x01\0", 13), QStringLiteral("pane")},
    {"inner blanks kept", ZT, QByteArray(" a  b \0", 7), QStringLiteral("a  b")},
    {"empty", ZT, QByteArray(4, '\0'), QString()},
    {"no-break space is not trimmed", ZT, bytes({0xA0, 0x61, 0xA0, 0x00}), QStringLiteral("\u00A0a\u00A0")},
    {"città", ZT, bytes({0x63, 0x69, 0x74, 0x74, 0xE0, 0x00}), QStringLiteral("città")},
    {"flag Sì", ZT, bytes({0x53, 0xEC, 0x00}), QStringLiteral("Sì")},

    {"plain text", LP, QByteArray("\x04pane\0\0", 7), QStringLiteral("pane")},
    {"bytes after L ignored", LP, QByteArray("\x02" "abzzz", 6), QStringLiteral("ab")},
    {"length byte above N reads N", LP, QByteArray("\x09" "abc"), QStringLiteral("abc")},
    {"length byte 255", LP, QByteArray("\xFF" "abc"), QStringLiteral("abc")},
    {"length zero", LP, QByteArray("\x00" "abc", 4), QString()},
    {"trimmed on reading", LP, QByteArray("\x06 \tab \n"), QStringLiteral("ab")},
    {"zero bytes inside L are control characters", LP, QByteArray("\x03\0a\0", 4), QStringLiteral("a")},
    {"città", LP, bytes({0x05, 0x63, 0x69, 0x74, 0x74, 0xE0}), QStringLiteral("città")},
    {"euro sign", LP, bytes({0x06, 0x80, 0x20, 0x31, 0x32, 0x2C, 0x35}), QStringLiteral("€ 12,5")},
    {"flag No", LP, bytes({0x02, 0x4E, 0x6F}), QStringLiteral("No")},
};
// clang-format on

class DecodeTest : public ::testing::TestWithParam<DecodeCase>
{
};

TEST_P(DecodeTest, ReadsTheExpectedText)
{
    const DecodeCase &c = GetParam();
    EXPECT_EQ(decoded(c.encoding, c.field), c.text);
}

INSTANTIATE_TEST_SUITE_P(TextFields, DecodeTest, ::testing::ValuesIn(kDecodeCases));

TEST(TextFieldsTest, LeadingBlanksAreStoredButGoneOnReading)
{
    // The leading blanks are written to the zero-terminated field but are gone from the text read
    // back, so this text does not survive a round trip unchanged.
    const QByteArray field = encoded(ZT, 10, QStringLiteral("   torta"));
    EXPECT_TRUE(field.startsWith("   torta"));
    EXPECT_EQ(decoded(ZT, field), QStringLiteral("torta"));
}

TEST(TextFieldsTest, TrimmedRemovesCodes32AndBelowOnly)
{
    QString allLowCodes;
    // Every code from 0 to 32, the space included.
    for (char16_t c = 0; c <= 32; ++c)
        allLowCodes += QChar(c);
    const QString padded = allLowCodes + QStringLiteral("x y") + allLowCodes;
    // Codes 32 and below go from both ends, while the blank between x and y stays.
    EXPECT_EQ(TextFields::trimmed(padded), QStringLiteral("x y"));
    EXPECT_EQ(TextFields::trimmed(allLowCodes), QString());
    // U+0021 and U+007F lie just outside the trimmed range, so they are kept.
    EXPECT_EQ(TextFields::trimmed(QStringLiteral("\u0021x\u007F")), QStringLiteral("\u0021x\u007F"));
}

// Every one of the 256 bytes must come back as itself after a trip through Unicode, so no two
// bytes may map to the same character.
TEST(Cp1252Test, EveryByteSurvivesTheRoundTrip)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(static_cast<char>(b));
    const QString text = Cp1252::toUnicode(all);
    // Asserted so the comparison below is never reached when a byte turned into no character or
    // into more than one.
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(Cp1252::fromUnicode(text).toHex(), all.toHex());
}

// One byte and the code point the code page maps it to, checked in both directions.
struct MappingCase {
    unsigned char byte;
    char16_t unicode;
};

TEST(Cp1252Test, MapsTheCodePagesOwnCharacters)
{
    // clang-format off
    const MappingCase cases[] = {
        {0x41, u'A'},    {0xE0, u'à'},    {0xEC, u'ì'},    {0xE8, u'è'},    {0xA0, 0x00A0},
        {0x80, 0x20AC},  {0x8A, 0x0160},  {0x92, 0x2019},  {0x96, 0x2013},  {0x9F, 0x0178},
        {0x99, 0x2122},  {0x81, 0x0081},  {0x8D, 0x008D},  {0x8F, 0x008F},  {0x90, 0x0090},
        {0x9D, 0x009D},  {0xFF, 0x00FF},  {0x00, 0x0000},
    };
    // clang-format on
    for (const MappingCase &c : cases) {
        SCOPED_TRACE(int(c.byte));
        // Decoding a single byte must give the listed code point, and encoding that code point
        // below must give the byte back.
        EXPECT_EQ(Cp1252::toUnicode(static_cast<char>(c.byte)).unicode(), c.unicode);
        EXPECT_EQ(static_cast<unsigned char>(Cp1252::fromUnicode(QChar(c.unicode))), c.byte);
    }
}

// Bulk conversion works on blocks of bytes: a code-page character must come out right at every
// position of a long text, not only in short ones.
TEST(Cp1252Test, EveryHighCharacterConvertsAtEveryPositionOfALongText)
{
    // The characters for bytes 0x80 to 0x9F in order, so index high stands for byte 0x80 + high.
    const char16_t windows1252High[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
    };
    constexpr int kLength = 37;
    // Each of the 32 high bytes is placed at each of the 37 positions in a run of 'x', which makes
    // 1184 conversions.
    for (int high = 0; high < 32; ++high) {
        for (int position = 0; position < kLength; ++position) {
            QByteArray bytes(kLength, 'x');
            bytes[position] = static_cast<char>(0x80 + high);
            QString expected(kLength, QLatin1Char('x'));
            expected[position] = QChar(windows1252High[high]);
            // Asserted, so the test ends at the first wrong character instead of reporting up to
            // 1184 failures.
            ASSERT_EQ(Cp1252::toUnicode(bytes), expected) << "byte " << 0x80 + high << " at " << position;
        }
    }
    // A run made only of 0xE0 bytes must decode to the same number of U+00E0 characters.
    const QByteArray latin(kLength, '\xE0');
    EXPECT_EQ(Cp1252::toUnicode(latin), QString(kLength, QChar(0xE0)));
}

TEST(Cp1252Test, CharactersOutsideTheCodePageBecomeAQuestionMark)
{
    // U+0080 and U+009F have no byte of their own, since per the table above bytes 0x80 and 0x9F
    // decode to other characters.
    const char16_t outside[] = {0x0080, 0x009F, 0x0100, 0x0151, 0x03A9, 0x20AD, 0x4E2D, 0xFFFD};
    for (char16_t c : outside)
        EXPECT_EQ(Cp1252::fromUnicode(QChar(c)), '?') << int(c);

    // A character beyond the basic plane is one character: one '?', not two.
    EXPECT_EQ(Cp1252::fromUnicode(QStringLiteral("a\U0001F600b")), QByteArray("a?b"));
    // A lone surrogate half cannot be stored either.
    const QChar lone[] = {QLatin1Char('a'), QChar(char16_t(0xD800)), QLatin1Char('b')};
    // A QStringView over the array, since the lone surrogate is in the middle of the text rather
    // than at its end.
    EXPECT_EQ(Cp1252::fromUnicode(QStringView(lone, 3)), QByteArray("a?b"));
}

// Callers that must tell a stored question mark from a character the code page lacks ask byteOf.
TEST(Cp1252Test, ByteOfTellsAQuestionMarkFromAMissingCharacter)
{
    // byteOf returns an empty optional for a missing character, so a real question mark (here '?')
    // is told apart from a character that was replaced by one.
    EXPECT_EQ(Cp1252::byteOf(QLatin1Char('?')), std::optional<char>('?'));
    EXPECT_EQ(Cp1252::byteOf(QChar(char16_t(0x20AC))), std::optional<char>('\x80'));
    EXPECT_EQ(Cp1252::byteOf(QChar(char16_t(0x03A9))), std::nullopt);
    // A lone surrogate half has no byte either, matching the '?' fromUnicode writes for it.
    EXPECT_EQ(Cp1252::byteOf(QChar(char16_t(0xD800))), std::nullopt);
}

TEST(Cp1252Test, CittaIsStoredAsItsFiveBytes)
{
    // Five characters give five bytes: the à becomes the single byte 0xE0, not a two-byte
    // sequence.
    EXPECT_EQ(Cp1252::fromUnicode(QStringLiteral("città")), bytes({0x63, 0x69, 0x74, 0x74, 0xE0}));
    EXPECT_EQ(Cp1252::toUnicode(bytes({0x63, 0x69, 0x74, 0x74, 0xE0})), QStringLiteral("città"));
}

} // namespace
