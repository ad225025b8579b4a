#pragma once

#include "reportexport/exportfilters.h"

#include "report/preparedreport.h"

#include <QString>

namespace kovra::reportexport {

// Writes prepared pages in one of the export formats. Every filter writes the formatted pages
// (positions, fonts, page breaks), builds the whole output in memory first and then replaces
// the file without asking; a failed export leaves the old file as it was.
//
//     QString error;
//     if (!ReportExport::write(report, QStringLiteral("/tmp/fatura.xls"), &error))
//         Messages::showError(parent, error);
class ReportExport
{
public:
    // The format follows the file's extension (ExportFilters::forPath).
    static bool write(const report::PreparedReport &report, const QString &path, QString *error);
    static bool write(const report::PreparedReport &report, ExportFormat format,
                      const QString &path, QString *error);
};

} // namespace kovra::reportexport
