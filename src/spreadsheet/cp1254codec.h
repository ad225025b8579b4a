#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace kovra::spreadsheet {

// Text in Windows code page 1254 (Turkish), the code page that Turkish Windows programs read and
// write plain files in. A character the code page lacks becomes "?"; the seven bytes without a
// character become U+FFFD.
class Cp1254Codec
{
public:
    static QByteArray encode(const QString &text);
    static QString decode(QByteArrayView bytes);
    // The byte for one character, or '?' when the code page lacks it.
    static char byteFor(char32_t character);
};

} // namespace kovra::spreadsheet
