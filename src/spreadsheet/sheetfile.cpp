/*
 * Picks a reader for a spreadsheet file by its first bytes, not its extension, and opens it.
 * detect tells a compound file (xls) from a zip, and a zip holding the OpenDocument mimetype (ods)
 * from other zips (xlsx). Anything else counts as CSV. open reports missing or unreadable files,
 * and refuses the CSV reader when the extension names a workbook format, so a damaged workbook is
 * reported instead of being read as text.
 */
#include "spreadsheet/sheetfile.h"

#include "spreadsheet/compoundfile.h"
#include "spreadsheet/csvreader.h"
#include "spreadsheet/odsreader.h"
#include "spreadsheet/xlssheetreader.h"
#include "spreadsheet/xlsxreader.h"
#include "spreadsheet/ziparchive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace kovra::spreadsheet {

namespace {

const QByteArray zipSignature("PK\x03\x04");
const QByteArray emptyZipSignature("PK\x05\x06");
const QByteArray odsMimeType("application/vnd.oasis.opendocument.spreadsheet");

QString failure(const QString &path, const QString &cause)
{
    return QStringLiteral("\"%1\" dosyası açılamadı: %2.")
        .arg(QDir::toNativeSeparators(path), cause);
}

// What a file whose content is no workbook should have been, by its extension; empty when the
// extension promises no workbook.
QString promisedWorkbook(const QString &path)
{
    // The extension is compared in lower case, so "DATA.XLSX" counts as xlsx.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("xls"))
        return QStringLiteral("dosya bir Excel 97-2003 çalışma kitabı (.xls) değil");
    if (suffix == QLatin1String("xlsx") || suffix == QLatin1String("xlsm"))
        return QStringLiteral("dosya bir Excel çalışma kitabı (.xlsx) değil");
    if (suffix == QLatin1String("ods"))
        return QStringLiteral("dosya bir OpenDocument hesap tablosu (.ods) değil");
    return {};
}

template <typename Reader>
std::unique_ptr<SheetReader> opened(std::unique_ptr<Reader> reader, QString *error)
{
    // On failure the reader is dropped and only its message survives, in error.
    if (reader->open())
        return reader;
    *error = reader->errorString();
    return nullptr;
}

} // namespace

std::optional<SheetFile::Format> SheetFile::detect(const QString &path)
{
    QFile file(path);
    // A directory, or a file that cannot be opened, gives nullopt.
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // The start is read as long as the compound file signature, and the zip signatures are matched
    // against its beginning.
    const QByteArray start = file.read(CompoundFile::signature().size());
    file.close();
    if (start.startsWith(CompoundFile::signature()))
        return Format::Xls;
    // Any start that is neither a compound file nor a zip is taken as CSV, an empty file included.
    if (!start.startsWith(zipSignature) && !start.startsWith(emptyZipSignature))
        return Format::Csv;
    ZipArchive zip;
    // The mimetype part is read up to 256 bytes and trimmed. A zip that fails to open, or lacks
    // that text, is taken as xlsx.
    if (zip.open(path) &&
        zip.readSmallPart(QStringLiteral("mimetype"), 256).trimmed().startsWith(odsMimeType))
        return Format::Ods;
    return Format::Xlsx;
}

std::unique_ptr<SheetReader> SheetFile::open(const QString &path, QString *error,
                                             const SheetReader::Limits &limits)
{
    const QFileInfo info(path);
    // Each case gets its own message: the file is missing, is not a regular file, or cannot be
    // read.
    if (!info.exists()) {
        *error = failure(path, QStringLiteral("dosya bulunamadı"));
        return nullptr;
    }
    if (!info.isFile()) {
        *error = failure(path, QStringLiteral("bu bir dosya değil"));
        return nullptr;
    }
    const std::optional<Format> format = detect(path);
    if (!format) {
        *error = failure(path, QStringLiteral("dosya okunamıyor"));
        return nullptr;
    }
    switch (*format) {
    case Format::Xls:
        return opened(std::make_unique<XlsSheetReader>(path, limits), error);
    case Format::Xlsx:
        return opened(std::make_unique<XlsxReader>(path, limits), error);
    case Format::Ods:
        return opened(std::make_unique<OdsReader>(path, limits), error);
    case Format::Csv:
        // CSV leaves the switch so the extension check below can refuse it.
        break;
    }
    const QString promised = promisedWorkbook(path);
    // A file named .xls, .xlsx, .xlsm or .ods whose bytes matched no workbook is refused rather
    // than read as CSV.
    if (!promised.isEmpty()) {
        *error = failure(path, promised);
        return nullptr;
    }
    return opened(std::make_unique<CsvReader>(path, limits), error);
}

QStringList SheetFile::openFilters()
{
    // The filter names are Turkish, and the CSV filter takes both .csv and .txt files.
    return {QStringLiteral("Excel 97-2003 Çalışma Kitabı (*.xls)"),
            QStringLiteral("Excel Çalışma Kitabı (*.xlsx)"),
            QStringLiteral("OpenDocument Hesap Tablosu (*.ods)"),
            QStringLiteral("CSV Dosyası (*.csv *.txt)")};
}

} // namespace kovra::spreadsheet
