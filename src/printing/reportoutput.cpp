#include "printing/reportoutput.h"

#include "reportexport/exportfilters.h"
#include "reportexport/reportexport.h"

#include <QFileInfo>

namespace kovra::printing {

namespace {

// PNG is no export filter of the preview, but a picture per page is handy in batch use.
const QString png = QStringLiteral("png");

} // namespace

bool ReportOutput::write(const report::PreparedReport &report, const QString &path, QString *error)
{
    if (QFileInfo(path).suffix().compare(png, Qt::CaseInsensitive) == 0)
        return reportexport::ReportExport::write(report, reportexport::ExportFormat::Png, path,
                                                 error);
    if (!reportexport::ExportFilters::forPath(path)) {
        *error = QStringLiteral("Çıktı dosyasının uzantısı tanınmıyor: %1 (kullanılabilenler: %2)")
                     .arg(path, extensionList());
        return false;
    }
    return reportexport::ReportExport::write(report, path, error);
}

QString ReportOutput::extensionList()
{
    return reportexport::ExportFilters::extensionList() + QStringLiteral(", ") + png;
}

} // namespace kovra::printing
