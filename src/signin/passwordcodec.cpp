/*
 * Packs each character's low 8 bits into 6-bit digits and unpacks them again with one accumulator.
 * Bits are shifted in at the bottom and whole units are taken from the top: 6 bits when encoding,
 * 8 when decoding. Bits already taken are masked off, so only the remainder stays behind.
 */
#include "signin/passwordcodec.h"

namespace kovra::signin {

namespace {

// A permutation of 0-9, A-Z, a-z, "+" and "/" of this program's own; do not change it, or
// remembered sign-ins already written can no longer be read.
constexpr char kAlphabet[] = "h0zLstAmkajylRVE/WXCZ9iKo7n1QOwcG2+6efB5YpPrqJU84bdxNuHMDSITvF3g";
// 64 digits plus the terminating null.
static_assert(sizeof kAlphabet == 64 + 1);

int alphabetIndex(QChar c)
{
    for (int i = 0; i < 64; ++i) {
        if (c == QLatin1Char(kAlphabet[i]))
            return i;
    }
    return -1;
}

} // namespace

QString PasswordCodec::encode(const QString &text)
{
    QString encoded;
    unsigned accumulator = 0;
    int bits = 0;
    for (const QChar c : text) {
        accumulator = (accumulator << 8) | (c.unicode() & 0xFFu);
        bits += 8;
        while (bits >= 6) {
            bits -= 6;
            // "A" (65) gives index 65>>2 = 16 with 1 bit left. The tail below gives 1<<4 = 16, so
            // the result is digits 16 and 16. Decoding them gives 1040>>4 = 65 again, and the last
            // 4 bits are dropped.
            encoded += QLatin1Char(kAlphabet[accumulator >> bits]);
            accumulator &= (1u << bits) - 1;
        }
    }
    if (bits > 0)
        encoded += QLatin1Char(kAlphabet[accumulator << (6 - bits)]);
    return encoded;
}

QString PasswordCodec::decode(const QString &encoded)
{
    QString text;
    unsigned accumulator = 0;
    int bits = 0;
    for (const QChar c : encoded) {
        const int index = alphabetIndex(c);
        if (index < 0)
            break;
        accumulator = (accumulator << 6) | unsigned(index);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            text += QChar((accumulator >> bits) & 0xFFu);
            accumulator &= (1u << bits) - 1;
        }
    }
    return text;
}

} // namespace kovra::signin
