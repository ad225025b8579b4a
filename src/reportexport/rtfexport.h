#pragma once

#include "report/preparedreport.h"

#include <QByteArray>

namespace kovra::reportexport {

// Writes the pages as an RTF document that keeps the page look: one section per page of the
// paper's size, each text a frame at its position with its font, lines and rectangles as
// drawing objects, pictures and barcodes as embedded PNG.
class RtfExport
{
public:
    static QByteArray encoded(const report::PreparedReport &report);
};

} // namespace kovra::reportexport
