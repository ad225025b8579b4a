/*
 * Keeps the fixed table of export filters and the lookups the export code runs on it: by format,
 * by a path's suffix, and as a joined list of extensions. The table is a function-local static
 * built on first use, so the references and pointers these lookups return stay valid for the rest
 * of the program run.
 */
#include "reportexport/exportfilters.h"

#include <QFileInfo>

namespace kovra::reportexport {

QString ExportFilter::dialogFilter() const
{
    QStringList patterns;
    // Each extension becomes a glob, so Html gives "HTML Sayfası (*.html *.htm)".
    for (const QString &extension : extensions)
        patterns << QStringLiteral("*.") + extension;
    return QStringLiteral("%1 (%2)").arg(name, patterns.join(QLatin1Char(' ')));
}

const QList<ExportFilter> &ExportFilters::all()
{
    // Png has no entry here, so of() must only be called with one of the ten formats listed.
    static const QList<ExportFilter> filters = {
        {ExportFormat::Pdf, QStringLiteral("PDF Dosyası"), {QStringLiteral("pdf")}},
        {ExportFormat::Xls, QStringLiteral("Excel Tablosu"), {QStringLiteral("xls")}},
        {ExportFormat::XmlSpreadsheet,
         QStringLiteral("XML Excel Tablosu"),
         {QStringLiteral("xml")}},
        {ExportFormat::Html,
         QStringLiteral("HTML Sayfası"),
         {QStringLiteral("html"), QStringLiteral("htm")}},
        {ExportFormat::Rtf, QStringLiteral("RTF Belgesi"), {QStringLiteral("rtf")}},
        {ExportFormat::Text, QStringLiteral("Düz Metin"), {QStringLiteral("txt")}},
        {ExportFormat::Csv, QStringLiteral("CSV Dosyası"), {QStringLiteral("csv")}},
        {ExportFormat::Bmp, QStringLiteral("BMP Resmi"), {QStringLiteral("bmp")}},
        {ExportFormat::Jpeg,
         QStringLiteral("JPEG Resmi"),
         {QStringLiteral("jpg"), QStringLiteral("jpeg")}},
        {ExportFormat::Tiff,
         QStringLiteral("TIFF Resmi"),
         {QStringLiteral("tif"), QStringLiteral("tiff")}},
    };
    return filters;
}

const ExportFilter &ExportFilters::of(ExportFormat format)
{
    for (const ExportFilter &filter : all()) {
        if (filter.format == format)
            return filter;
    }
    Q_UNREACHABLE();
}

const ExportFilter *ExportFilters::forPath(const QString &path)
{
    // Only the text after the last dot counts, lowercased: "Rapor.TAR.TIFF" gives "tiff" and the
    // Tiff filter, and a path with no suffix gives nullptr.
    const QString suffix = QFileInfo(path).suffix().toLower();
    for (const ExportFilter &filter : all()) {
        if (filter.extensions.contains(suffix))
            return &filter;
    }
    return nullptr;
}

QString ExportFilters::extensionList()
{
    QStringList extensions;
    // Extensions keep table order, so the text starts "pdf, xls, xml, html, htm".
    for (const ExportFilter &filter : all())
        extensions << filter.extensions;
    return extensions.join(QStringLiteral(", "));
}

} // namespace kovra::reportexport
