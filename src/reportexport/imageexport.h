#pragma once

#include "reportexport/exportfile.h"
#include "reportexport/exportfilters.h"

#include "report/preparedreport.h"

namespace kovra::reportexport {

// Writes one picture per page: the path itself for a one-page report, otherwise "name-1.bmp",
// "name-2.bmp", ... beside it.
class ImageExport
{
public:
    static constexpr double dpi = 150;
    static constexpr int jpegQuality = 90;

    // Nothing, and the reason in *error, when a page has more pixels than
    // report::PagePainter::largestImagePixels or a picture cannot be encoded.
    static ExportFiles files(const report::PreparedReport &report, ExportFormat format,
                             const QString &path, QString *error);
    static QStringList fileNames(const QString &path, int pageCount);
};

} // namespace kovra::reportexport
