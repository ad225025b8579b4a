#pragma once

#include "report/preparedreport.h"

#include <QString>

namespace kovra::printing {

// Writes prepared pages to a file whose extension picks the format: any of the preview's export
// filters, or PNG pictures (one per page, "name-1.png", "name-2.png"... for several pages).
class ReportOutput
{
public:
    // False with a Turkish error text when the extension names no format or the file cannot be
    // written.
    static bool write(const report::PreparedReport &report, const QString &path, QString *error);
    // "pdf, xls, ..., png" for help and messages.
    static QString extensionList();
};

} // namespace kovra::printing
