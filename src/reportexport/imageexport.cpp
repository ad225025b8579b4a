#include "reportexport/imageexport.h"

#include "reportexport/tiffwriter.h"

#include "report/pagepainter.h"

#include <QBuffer>
#include <QFileInfo>

namespace kovra::reportexport {

namespace {

QByteArray encoded(const QImage &image, ExportFormat format)
{
    if (format == ExportFormat::Tiff)
        return TiffWriter::encode(image);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (format == ExportFormat::Jpeg)
        image.save(&buffer, "JPEG", ImageExport::jpegQuality);
    else if (format == ExportFormat::Png)
        image.save(&buffer, "PNG");
    else
        image.save(&buffer, "BMP");
    return buffer.data();
}

} // namespace

QStringList ImageExport::fileNames(const QString &path, int pageCount)
{
    if (pageCount == 1)
        return {path};
    const QFileInfo info(path);
    const QString stem = info.path() + QLatin1Char('/') + info.completeBaseName();
    QStringList names;
    for (int i = 1; i <= pageCount; ++i)
        names << QStringLiteral("%1-%2.%3").arg(stem).arg(i).arg(info.suffix());
    return names;
}

ExportFiles ImageExport::files(const report::PreparedReport &report, ExportFormat format,
                               const QString &path)
{
    const QStringList names = fileNames(path, int(report.pages.size()));
    ExportFiles files;
    for (int i = 0; i < report.pages.size(); ++i) {
        const QImage image = report::PagePainter::image(report.pages[i], dpi, false);
        files << ExportFile{names[i], encoded(image, format)};
    }
    return files;
}

} // namespace kovra::reportexport
