#pragma once

#include "reportexport/exportfile.h"

#include "report/preparedreport.h"

namespace kovra::reportexport {

// Writes the pages as one XHTML-clean HTML file: each page a box of the paper's size, each
// object placed at its position in millimetres with its font, frame and fill; pictures and
// barcodes as PNG files beside the page ("name-resim-1.png", ...).
class HtmlExport
{
public:
    static ExportFiles files(const report::PreparedReport &report, const QString &path);
};

} // namespace kovra::reportexport
