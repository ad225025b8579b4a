/*
 * Renders each page to an image at a fixed dpi and encodes it as TIFF, JPEG, PNG or BMP, giving
 * one in-memory file per page. Every page size is checked before any page is drawn, so one
 * oversized page fails the export before any rendering starts. Any failure returns an empty list,
 * never a partial one.
 */
#include "reportexport/imageexport.h"

#include "reportexport/tiffwriter.h"

#include "report/pagepainter.h"

#include <QBuffer>
#include <QFileInfo>

namespace kovra::reportexport {

namespace {

// Empty when the image cannot be encoded.
QByteArray encoded(const QImage &image, ExportFormat format)
{
    if (image.isNull())
        return {};
    if (format == ExportFormat::Tiff)
        return TiffWriter::encode(image);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    bool saved = false;
    if (format == ExportFormat::Jpeg)
        saved = image.save(&buffer, "JPEG", ImageExport::jpegQuality);
    else if (format == ExportFormat::Png)
        saved = image.save(&buffer, "PNG");
    else
        saved = image.save(&buffer, "BMP");
    return saved ? buffer.data() : QByteArray();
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
                               const QString &path, QString *error)
{
    using report::PagePainter;
    for (int i = 0; i < report.pages.size(); ++i) {
        const QString tooLarge = PagePainter::imageSizeError(report.pages[i].size, dpi);
        if (!tooLarge.isEmpty()) {
            *error = QStringLiteral("Sayfa %1 resim olarak yazılamaz: %2").arg(i + 1).arg(tooLarge);
            return {};
        }
    }
    const QStringList names = fileNames(path, int(report.pages.size()));
    ExportFiles files;
    for (int i = 0; i < report.pages.size(); ++i) {
        const QByteArray data = encoded(PagePainter::image(report.pages[i], dpi, false), format);
        // Empty data means the page could not be encoded. The export stops and drops the pages
        // already encoded.
        if (data.isEmpty()) {
            *error = QStringLiteral("Sayfa %1 resme dönüştürülemedi: %2").arg(i + 1).arg(names[i]);
            return {};
        }
        files << ExportFile{names[i], data};
    }
    return files;
}

} // namespace kovra::reportexport
