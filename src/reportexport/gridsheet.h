#pragma once

#include "reportexport/pagegrid.h"
#include "spreadsheet/sheet.h"

namespace kovra::reportexport {

// A page grid as one worksheet: a cell per grid cell, column widths from the page, bold texts
// bold. Objects that share a cell share it with a blank between their texts.
class GridSheet
{
public:
    enum class Values {
        NumbersAsNumbers, // texts that read as Turkish numbers become number cells
        TextsAsPrinted    // every cell keeps the text the page shows
    };

    static spreadsheet::Sheet build(const PageGrid &grid, Values values,
                                    const QString &name = QStringLiteral("Sayfa1"));
};

} // namespace kovra::reportexport
