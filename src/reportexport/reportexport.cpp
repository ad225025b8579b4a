/*
 * Turns a prepared report into the bytes of the chosen export format and writes them to disk. The
 * path overload of ReportExport::write looks the format up from the extension and hands over to
 * the format overload. Xls and XmlSpreadsheet are written by a spreadsheet writer from a grid
 * sheet that keeps numbers as numbers. Every other format goes through filesFor, which builds path
 * and data pairs in memory, and only then are those files written one after another by OutputFile.
 * HTML and RTF are first checked with objectImagesFit, so a picture or barcode too large for an
 * image stops the export before any file is written.
 */
#include "reportexport/reportexport.h"

#include "reportexport/gridsheet.h"
#include "reportexport/htmlexport.h"
#include "reportexport/imageexport.h"
#include "reportexport/objectimage.h"
#include "reportexport/pdfexport.h"
#include "reportexport/rtfexport.h"
#include "reportexport/textexport.h"

#include "spreadsheet/csvwriter.h"
#include "spreadsheet/outputfile.h"
#include "spreadsheet/spreadsheetmlwriter.h"
#include "spreadsheet/xlswriter.h"

#include <QFileInfo>

namespace kovra::reportexport {

namespace {

using spreadsheet::Sheet;

// The page grid of the whole report is flattened into one sheet; values picks between texts as
// printed and numbers kept as numbers.
Sheet gridSheet(const report::PreparedReport &report, GridSheet::Values values)
{
    return GridSheet::build(PageGrid(report), values);
}

template <typename Writer>
bool writeSheets(Writer writer, const QVector<Sheet> &sheets, const QString &path, QString *error)
{
    // The writer reports its own failure, and its message is copied only when the caller asked for
    // one.
    if (writer.write(sheets, path))
        return true;
    if (error)
        *error = writer.errorString();
    return false;
}

// HTML and RTF keep each picture and barcode as a PNG at ObjectImage::dpi.
bool objectImagesFit(const report::PreparedReport &report, QString *error)
{
    using report::ObjectKind;
    // Page numbers in the message count from 1, hence i + 1.
    for (int i = 0; i < report.pages.size(); ++i) {
        for (const report::PlacedObject &placed : report.pages[i].objects) {
            const report::ReportObject &object = placed.object;
            // Only foreground pictures and barcodes are checked. The first one too large stops the
            // loop, with its page and kind written to *error, so error must not be null here;
            // filesFor always passes one.
            if (placed.background ||
                (object.kind != ObjectKind::Picture && object.kind != ObjectKind::Barcode))
                continue;
            const QString tooLarge = ObjectImage::sizeError(object);
            if (!tooLarge.isEmpty()) {
                *error = QStringLiteral("Sayfa %1: %2 resim olarak yazılamaz: %3")
                             .arg(i + 1)
                             .arg(object.kind == ObjectKind::Picture ? QStringLiteral("resim")
                                                                     : QStringLiteral("barkod"))
                             .arg(tooLarge);
                return false;
            }
        }
    }
    return true;
}

// Nothing, and the reason in *error, when the format cannot hold the report.
ExportFiles filesFor(const report::PreparedReport &report, ExportFormat format, const QString &path,
                     QString *error)
{
    switch (format) {
    case ExportFormat::Pdf:
        // The PDF title is the file name without its directory and last extension, so
        // "/tmp/fatura.pdf" gives "fatura".
        return {{path, PdfExport::encoded(report, QFileInfo(path).completeBaseName())}};
    case ExportFormat::Html:
        if (!objectImagesFit(report, error))
            return {};
        return HtmlExport::files(report, path);
    case ExportFormat::Rtf:
        if (!objectImagesFit(report, error))
            return {};
        return {{path, RtfExport::encoded(report)}};
    case ExportFormat::Text:
        return {{path, TextExport::encoded(report)}};
    case ExportFormat::Csv:
        return {{path, spreadsheet::CsvWriter().encoded(
                           gridSheet(report, GridSheet::Values::TextsAsPrinted))}};
    case ExportFormat::Bmp:
    case ExportFormat::Jpeg:
    case ExportFormat::Tiff:
    case ExportFormat::Png:
        // Image formats may produce several files and report their own errors through error.
        return ImageExport::files(report, format, path, error);
    case ExportFormat::Xls:
    case ExportFormat::XmlSpreadsheet:
        // These two are written by write() before filesFor is reached, so here they only leave an
        // empty list.
        break;
    }
    return {};
}

} // namespace

bool ReportExport::write(const report::PreparedReport &report, const QString &path, QString *error)
{
    const ExportFilter *filter = ExportFilters::forPath(path);
    if (!filter) {
        if (error) {
            *error = QStringLiteral("Bu dosya türüne aktarılamaz: %1\nGeçerli uzantılar: %2")
                         .arg(path, ExportFilters::extensionList());
        }
        return false;
    }
    return write(report, filter->format, path, error);
}

bool ReportExport::write(const report::PreparedReport &report, ExportFormat format,
                         const QString &path, QString *error)
{
    const auto numbers = GridSheet::Values::NumbersAsNumbers;
    if (format == ExportFormat::Xls)
        return writeSheets(spreadsheet::XlsWriter(), {gridSheet(report, numbers)}, path, error);
    if (format == ExportFormat::XmlSpreadsheet) {
        return writeSheets(spreadsheet::SpreadsheetMlWriter(), {gridSheet(report, numbers)}, path,
                           error);
    }
    QString problem;
    // Failure shows as a non-empty problem rather than as an empty list, and is copied to *error
    // only when error is given.
    const ExportFiles files = filesFor(report, format, path, &problem);
    if (!problem.isEmpty()) {
        if (error)
            *error = problem;
        return false;
    }
    // Each file is written in turn; the first failure stops the loop with OutputFile's message in
    // *error.
    for (const ExportFile &file : files) {
        if (!spreadsheet::OutputFile::write(file.path, file.data, error))
            return false;
    }
    return true;
}

} // namespace kovra::reportexport
