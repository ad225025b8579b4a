#include "report/reportexporter.h"

#include "report/pagepainter.h"

#include <QFileInfo>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

namespace kovra::report {

namespace {

QPageLayout pageLayout(const PreparedPage &page)
{
    return QPageLayout(QPageSize(page.size, QPageSize::Millimeter), QPageLayout::Portrait,
                       QMarginsF());
}

} // namespace

bool ReportExporter::toPdf(const PreparedReport &report, const QString &path, QString *error)
{
    QPdfWriter writer(path);
    writer.setCreator(QStringLiteral("Kovra Fatura"));
    writer.setTitle(QFileInfo(path).completeBaseName());
    if (!report.pages.isEmpty())
        writer.setPageLayout(pageLayout(report.pages.first()));
    QPainter painter;
    if (!painter.begin(&writer)) {
        if (error)
            *error = QStringLiteral("PDF dosyası yazılamadı: %1").arg(path);
        return false;
    }
    const double pixelsPerMm = writer.resolution() / 25.4;
    for (int i = 0; i < report.pages.size(); ++i) {
        if (i > 0) {
            writer.setPageLayout(pageLayout(report.pages[i]));
            writer.newPage();
        }
        PagePainter::paint(painter, report.pages[i], pixelsPerMm, false);
    }
    return painter.end();
}

QStringList ReportExporter::pngFileNames(const QString &path, int pageCount)
{
    if (pageCount == 1)
        return {path};
    const QFileInfo info(path);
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
    for (int i = 0; i < report.pages.size(); ++i) {
        if (!pageImage(report.pages[i], dpi, false).save(names[i], "PNG")) {
            if (error)
                *error = QStringLiteral("Resim dosyası yazılamadı: %1").arg(names[i]);
            return false;
        }
    }
    return true;
}

QImage ReportExporter::pageImage(const PreparedPage &page, double dpi, bool withBackground)
{
    const double pixelsPerMm = dpi / 25.4;
    QImage image(qMax(1, qRound(page.size.width() * pixelsPerMm)),
                 qMax(1, qRound(page.size.height() * pixelsPerMm)), QImage::Format_RGB32);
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
    if (report.pages.isEmpty())
        return;
    printer.setFullPage(true);
    printer.setPageLayout(pageLayout(report.pages.first()));
    QPainter painter;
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
