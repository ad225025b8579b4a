/*
 * Writes prepared pages to PDF, PNG files or a printer. Every page gets its own page layout, sized
 * exactly to the page with no margins, so the painter's origin is the paper's corner as
 * PagePainter requires. Pages are painted through PagePainter without the background layer; images
 * are first checked against largestImagePixels.
 */
#include "report/reportexporter.h"

#include "report/pagepainter.h"

#include <QFileInfo>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

#include <climits>
#include <cmath>

namespace kovra::report {

namespace {

// Rounds mm × dpi / 25.4 and clamps to 1..INT_MAX; A4 at 150 dpi gives 210 × 5.906 ≈ 1240 by 297 ×
// 5.906 ≈ 1754 pixels, about 2.2 million.
QSize imagePixels(const QSizeF &sizeMm, double dpi)
{
    const double pixelsPerMm = dpi / 25.4;
    const auto pixels = [&](double mm) {
        return int(qBound(1.0, std::round(mm * pixelsPerMm), double(INT_MAX)));
    };
    return QSize(pixels(sizeMm.width()), pixels(sizeMm.height()));
}

QPageLayout pageLayout(const PreparedPage &page)
{
    // The page size already has its orientation applied, so it is given as portrait with width and
    // height as they stand.
    return QPageLayout(QPageSize(page.size, QPageSize::Millimeter), QPageLayout::Portrait,
                       QMarginsF());
}

} // namespace

bool ReportExporter::toPdf(const PreparedReport &report, const QString &path, QString *error)
{
    QPdfWriter writer(path);
    writer.setCreator(QStringLiteral("Kovra Fatura"));
    writer.setTitle(QFileInfo(path).completeBaseName());
    // The first layout must be set before begin(), which opens the first page; later pages set
    // theirs just before newPage().
    if (!report.pages.isEmpty())
        writer.setPageLayout(pageLayout(report.pages.first()));
    QPainter painter;
    if (!painter.begin(&writer)) {
        if (error)
            *error = QStringLiteral("PDF dosyası yazılamadı: %1").arg(path);
        return false;
    }
    // The writer's resolution turns millimetres into its device units.
    const double pixelsPerMm = writer.resolution() / 25.4;
    for (int i = 0; i < report.pages.size(); ++i) {
        if (i > 0) {
            writer.setPageLayout(pageLayout(report.pages[i]));
            writer.newPage();
        }
        PagePainter::paint(painter, report.pages[i], pixelsPerMm, false);
    }
    // The result of end() tells whether the file was finished.
    return painter.end();
}

QStringList ReportExporter::pngFileNames(const QString &path, int pageCount)
{
    // A single page keeps the path exactly as given, whatever its extension.
    if (pageCount == 1)
        return {path};
    const QFileInfo info(path);
    // The extension is dropped and .png is always added: "/out/bill.pdf" with 3 pages gives
    // /out/bill-1.png to /out/bill-3.png; zero pages give an empty list.
    QString stem = info.path() + QLatin1Char('/') + info.completeBaseName();
    QStringList names;
    for (int i = 1; i <= pageCount; ++i)
        names << QStringLiteral("%1-%2.png").arg(stem).arg(i);
    return names;
}

bool ReportExporter::toPng(const PreparedReport &report, const QString &path, double dpi,
                           QString *error)
{
    const QStringList names = pngFileNames(path, int(report.pages.size()));
    // Every page is checked before the first file is written.
    for (int i = 0; i < report.pages.size(); ++i) {
        const QString tooLarge = imageSizeError(report.pages[i].size, dpi);
        if (!tooLarge.isEmpty()) {
            if (error)
                *error =
                    QStringLiteral("Sayfa %1 resim olarak yazılamaz: %2").arg(i + 1).arg(tooLarge);
            return false;
        }
    }
    // With no pages nothing is written and the call succeeds.
    for (int i = 0; i < report.pages.size(); ++i) {
        if (!pageImage(report.pages[i], dpi, false).save(names[i], "PNG")) {
            if (error)
                *error = QStringLiteral("Resim dosyası yazılamadı: %1").arg(names[i]);
            return false;
        }
    }
    return true;
}

QString ReportExporter::imageSizeError(const QSizeF &sizeMm, double dpi)
{
    const QSize pixels = imagePixels(sizeMm, dpi);
    // A non-finite dpi is always refused; the pixel product is taken in 64 bits so large sizes
    // cannot wrap.
    if (std::isfinite(dpi) && qint64(pixels.width()) * pixels.height() <= largestImagePixels)
        return {};
    return QStringLiteral("%1 × %2 mm, %3 dpi'de %4 × %5 nokta eder; bir resim en çok %6 milyon "
                          "nokta olabilir")
        .arg(sizeMm.width())
        .arg(sizeMm.height())
        .arg(dpi)
        .arg(pixels.width())
        .arg(pixels.height())
        .arg(largestImagePixels / 1'000'000);
}

QImage ReportExporter::pageImage(const PreparedPage &page, double dpi, bool withBackground)
{
    if (!imageSizeError(page.size, dpi).isEmpty())
        return {};
    const double pixelsPerMm = dpi / 25.4;
    const QSize pixels = imagePixels(page.size, dpi);
    // RGB32 has no alpha, which is why the image is filled white before painting.
    QImage image(pixels, QImage::Format_RGB32);
    if (image.isNull())
        return image;
    // The resolution is stored in the image so a saved PNG carries its dpi: 150 dpi is 5.906
    // px/mm, stored as 5906 dots per metre.
    const int dotsPerMetre = qRound(pixelsPerMm * 1000);
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    image.fill(Qt::white);
    QPainter painter(&image);
    PagePainter::paint(painter, page, pixelsPerMm, withBackground);
    return image;
}

void ReportExporter::print(const PreparedReport &report, QPrinter &printer)
{
    // An empty report leaves the printer untouched.
    if (report.pages.isEmpty())
        return;
    // Full-page mode puts the painter's origin at the paper's corner rather than inside the
    // printer's margins.
    printer.setFullPage(true);
    printer.setPageLayout(pageLayout(report.pages.first()));
    QPainter painter;
    // When the printer cannot be opened the call returns without any sign of failure.
    if (!painter.begin(&printer))
        return;
    const double pixelsPerMm = printer.resolution() / 25.4;
    for (int i = 0; i < report.pages.size(); ++i) {
        if (i > 0) {
            printer.setPageLayout(pageLayout(report.pages[i]));
            printer.newPage();
        }
        PagePainter::paint(painter, report.pages[i], pixelsPerMm, false);
    }
    painter.end();
}

} // namespace kovra::report
