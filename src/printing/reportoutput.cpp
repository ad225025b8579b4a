#include "printing/reportoutput.h"

#include "report/reportexporter.h"

#include <QFileInfo>

namespace kovra::printing {

bool ReportOutput::write(const report::PreparedReport &report, const QString &path, double dpi,
                         QString *error)
{
    const QString extension = QFileInfo(path).suffix().toLower();
    if (extension == QLatin1String("pdf"))
        return report::ReportExporter::toPdf(report, path, error);
    if (extension == QLatin1String("png"))
        return report::ReportExporter::toPng(report, path, dpi, error);
    *error = QStringLiteral("Çıktı dosyasının uzantısı tanınmıyor: %1 (kullanılabilenler: %2)")
                 .arg(path, extensionList());
    return false;
}

QString ReportOutput::extensionList()
{
    return QStringLiteral("pdf, png");
}

} // namespace kovra::printing
