#pragma once

#include <QString>

namespace kovra::signin {

// The text encoding in which the sign-in window keeps its remembered value in Acilis.ini:
// Base64-style packing of 8-bit character codes into 6-bit digits of the program's own
// alphabet, with no padding. Only character codes 0 to 255 survive a round trip; a character
// above 255 is taken by its low 8 bits.
class PasswordCodec
{
public:
    // ceil(8 × length / 6) characters; the empty text gives the empty text.
    static QString encode(const QString &text);
    // Stops at the first character outside the alphabet (such as Base64's "=") and returns what
    // was decoded before it; leftover bits at the end are dropped.
    static QString decode(const QString &encoded);
};

} // namespace kovra::signin
