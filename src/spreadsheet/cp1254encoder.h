#pragma once

#include <QByteArray>
#include <QString>

namespace kovra::spreadsheet {

// Encodes text in Windows code page 1254 (Turkish), the code page that Turkish Windows programs
// read plain files in. A character the code page lacks becomes "?".
class Cp1254Encoder
{
public:
    static QByteArray encode(const QString &text);
    // The byte for one character, or '?' when the code page lacks it.
    static char byteFor(char32_t character);
};

} // namespace kovra::spreadsheet
