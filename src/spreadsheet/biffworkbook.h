#pragma once

#include "spreadsheet/sheet.h"

#include <QByteArray>
#include <QVector>

namespace kovra::spreadsheet {

// The "Workbook" stream of an Excel 97-2003 file (BIFF8): the workbook globals with fonts,
// number formats, cell formats, sheet list and shared strings, then one substream per sheet.
// The sheets must already be within BIFF8's limits (65536 rows, 256 columns).
class BiffWorkbook
{
public:
    // Longer texts are cut to this length, as Excel does.
    static constexpr int maximumTextLength = 32767;

    static QByteArray stream(const QVector<Sheet> &sheets);
};

} // namespace kovra::spreadsheet
