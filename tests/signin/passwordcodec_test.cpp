/*
 * Tests the reversible text codec used for the password token kept in Acilis.ini. Encoding packs
 * each character's eight bits into six-bit digits with no '=' padding. Decoding must give back
 * every character code from 0 to 255. Forms already written to files must keep the same encoding.
 * Decoding stops at the first character outside the digit alphabet. Characters above 255 keep only
 * their low byte.
 */
#include "signin/passwordcodec.h"

#include <gtest/gtest.h>

namespace kovra::signin {
namespace {

// The length is eight bits per character divided into six-bit digits, rounded up. For example,
// "abcd" has 32 bits, 32/6 is 5.33, so it takes 6 digits, and one character takes 2.
TEST(PasswordCodec, EncodedLengthIsEightBitsPerCharacterInSixBitDigits)
{
    const struct
    {
        const char *text;
        qsizetype length;
    } cases[] = {{"", 0},     {"a", 2},     {"ab", 3},    {"abc", 4},
                 {"abcd", 6}, {"abcde", 7}, {"abcdef", 8}};
    for (const auto &c : cases) {
        const QString encoded = PasswordCodec::encode(QString::fromLatin1(c.text));
        EXPECT_EQ(encoded.size(), c.length) << c.text;
        EXPECT_FALSE(encoded.contains(QLatin1Char('='))) << c.text;
    }
}

TEST(PasswordCodec, EveryCharacterCodeSurvivesARoundTrip)
{
    QString all;
    // Each code is checked alone and inside a three-character string with 255-code and code/2, so
    // it is tried at every position of a group. Then all 256 codes are checked together.
    for (int code = 0; code < 256; ++code) {
        const QString one{QChar(char16_t(code))};
        EXPECT_EQ(PasswordCodec::decode(PasswordCodec::encode(one)), one) << code;
        const QString three = one + QChar(char16_t(255 - code)) + QChar(char16_t(code / 2));
        EXPECT_EQ(PasswordCodec::decode(PasswordCodec::encode(three)), three) << code;
        all += one;
    }
    EXPECT_EQ(PasswordCodec::decode(PasswordCodec::encode(all)), all);
}

TEST(PasswordCodec, WrittenFormsStayReadable)
{
    // Values already stored in Acilis.ini files must keep decoding to the same text.
    const struct
    {
        const char *plain;
        const char *encoded;
    } stored[] = {{"A", "//"}, {"\xff\xff\xff", "gggg"}, {"\x00\x00\x00", "hhhh"}};
    for (const auto &s : stored) {
        // A string whose first byte is zero is given length 3, because fromLatin1 with -1 would
        // stop at the first zero and give an empty string.
        const QString plain = QString::fromLatin1(s.plain, s.plain[0] ? -1 : 3);
        EXPECT_EQ(PasswordCodec::encode(plain), QString::fromLatin1(s.encoded));
        EXPECT_EQ(PasswordCodec::decode(QString::fromLatin1(s.encoded)), plain);
    }
}

// Whatever follows the first character outside the alphabet is ignored. A leading '=' gives empty
// text, and a single digit alone also gives empty text because six bits cannot make one character.
TEST(PasswordCodec, DecodingStopsAtFirstCharacterOutsideAlphabet)
{
    const QString abc = PasswordCodec::encode(QStringLiteral("abc"));
    const QString xyz = PasswordCodec::encode(QStringLiteral("xyz"));
    const QString ab = PasswordCodec::encode(QStringLiteral("ab"));
    const struct
    {
        QString encoded;
        QString expected;
    } cases[] = {{abc + QLatin1Char('=') + xyz, QStringLiteral("abc")},
                 {ab + QStringLiteral("=="), QStringLiteral("ab")},
                 {abc + QLatin1Char(' ') + xyz, QStringLiteral("abc")},
                 {abc + QStringLiteral("ş") + xyz, QStringLiteral("abc")},
                 {QStringLiteral("=") + abc, QString()},
                 {abc.left(1), QString()}};
    for (const auto &c : cases)
        EXPECT_EQ(PasswordCodec::decode(c.encoded), c.expected) << c.encoded.toStdString();
}

TEST(PasswordCodec, CharactersAbove255KeepOnlyTheirLowByte)
{
    // "ş" is U+015F: it comes back as U+005F "_", so such text cannot be remembered this way.
    EXPECT_EQ(PasswordCodec::decode(PasswordCodec::encode(QStringLiteral("ş"))),
              QStringLiteral("_"));
}

} // namespace
} // namespace kovra::signin
