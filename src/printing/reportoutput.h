#pragma once

#include "report/preparedreport.h"

#include <QString>

namespace kovra::printing {

// Writes prepared pages to a file whose extension picks the format.
class ReportOutput
{
public:
    // False with a Turkish error text when the extension names no format or the file cannot be
    // written. dpi is the resolution of picture formats.
    static bool write(const report::PreparedReport &report, const QString &path, double dpi,
                      QString *error);
    // "pdf, png" for help and messages.
    static QString extensionList();
};

} // namespace kovra::printing
