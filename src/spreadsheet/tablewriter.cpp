/*
 * Writes a table of captioned columns to an .xls, .xlsx or .csv file, pulling each row from the
 * caller's RowSource into a vector of cells sized to the columns. Every format starts with a
 * header row of the captions; for the workbooks, rows past a sheet's capacity go to further sheets
 * that repeat the header. .xls builds all sheets in memory and hands them to XlsWriter; .xlsx
 * streams cells into an XlsxBook in a temporary folder and copies the result into an OutputFile;
 * .csv encodes and appends parts of csvRowsPerPart rows. write() records format, row count and, on
 * success, sheet count, which notice() reads; a progress callback returning false sets m_cancelled
 * and returns false.
 */
#include "spreadsheet/tablewriter.h"

#include "spreadsheet/csvwriter.h"
#include "spreadsheet/outputfile.h"
#include "spreadsheet/sheet.h"
#include "spreadsheet/sheetnames.h"
#include "spreadsheet/xlswriter.h"
#include "spreadsheet/xlsxbook.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>

#include <algorithm>

namespace kovra::spreadsheet {

namespace {

// Rows of a .csv file encoded and written at a time.
constexpr int csvRowsPerPart = 4096;

double widthOf(const TableWriter::Column &column)
{
    // An explicit width wins; otherwise the caption length plus 2, at least 10: "Birim Fiyat" (11
    // characters) gives 13, "KDV" gives 10.
    return column.width > 0 ? column.width : std::max<double>(10, column.caption.size() + 2);
}

} // namespace

std::optional<TableWriter::Format> TableWriter::formatFor(const QString &path)
{
    // Compared in lower case, so "rapor.XLSX" is Xlsx; any other or missing suffix gives nullopt.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("xls"))
        return Format::Xls;
    if (suffix == QLatin1String("xlsx"))
        return Format::Xlsx;
    if (suffix == QLatin1String("csv"))
        return Format::Csv;
    return std::nullopt;
}

QStringList TableWriter::saveFilters()
{
    return {QStringLiteral("Microsoft Excel Belgesi (*.xls)"),
            QStringLiteral("Excel Çalışma Kitabı (*.xlsx)"),
            QStringLiteral("CSV (noktalı virgülle ayrılmış) (*.csv)")};
}

TableWriter::TableWriter(const QString &sheetName, QVector<Column> columns)
    : m_sheetName(sheetName), m_columns(std::move(columns))
{}

QString TableWriter::notice() const
{
    // Empty unless the rows took more than one sheet, which also holds before a write and after a
    // failed one, since m_sheetCount stays 0 then.
    if (m_sheetCount <= 1)
        return {};
    const QLocale turkish(QLocale::Turkish, QLocale::Turkey);
    const bool xls = m_format == Format::Xls;
    return QStringLiteral("%1 dosyasının bir sayfası en çok %2 satır alır. %3 satır, başlık satırı "
                          "her sayfada yinelenerek %4 sayfaya yazıldı.")
        .arg(xls ? QStringLiteral("Excel 97-2003 (.xls)") : QStringLiteral("Excel (.xlsx)"),
             turkish.toString(xls ? xlsRowsPerSheet : xlsxRowsPerSheet),
             turkish.toString(m_rowCount), QString::number(m_sheetCount));
}

bool TableWriter::fail(const QString &path, const QString &cause)
{
    m_errorString =
        QStringLiteral("\"%1\" dosyası yazılamadı: %2.").arg(QDir::toNativeSeparators(path), cause);
    return false;
}

bool TableWriter::write(const QString &path, int rowCount, const RowSource &rowAt,
                        const Progress &progress)
{
    const std::optional<Format> format = formatFor(path);
    if (!format) {
        // Reset here because the overload that resets them is not reached on this path.
        m_errorString.clear();
        m_cancelled = false;
        return fail(path, QStringLiteral("dosya uzantısı .xls, .xlsx ya da .csv olmalı"));
    }
    return write(path, *format, rowCount, rowAt, progress);
}

bool TableWriter::write(const QString &path, Format format, int rowCount, const RowSource &rowAt,
                        const Progress &progress)
{
    m_errorString.clear();
    m_cancelled = false;
    m_format = format;
    // A negative count writes only the header.
    m_rowCount = std::max(rowCount, 0);
    m_sheetCount = 0;
    switch (format) {
    case Format::Xls:
        return writeXls(path, m_rowCount, rowAt, progress);
    case Format::Xlsx:
        return writeXlsx(path, m_rowCount, rowAt, progress);
    case Format::Csv:
        break;
    }
    return writeCsv(path, m_rowCount, rowAt, progress);
}

bool TableWriter::writeXls(const QString &path, int rowCount, const RowSource &rowAt,
                           const Progress &progress)
{
    if (m_columns.size() > XlsWriter::maximumColumns)
        return fail(path, QStringLiteral("%1 sütun var, bir sayfaya en çok %2 sütun yazılabilir")
                              .arg(m_columns.size())
                              .arg(XlsWriter::maximumColumns));
    QVector<Cell> header;
    for (const Column &column : std::as_const(m_columns))
        header << Cell::text(column.caption);

    // One row of each sheet is the header, so each sheet takes one data row fewer than its limit.
    const int rowsPerSheet = xlsRowsPerSheet - 1;
    QVector<Sheet> sheets;
    QVector<Cell> cells;
    // The isEmpty() test makes a header-only sheet when rowCount is 0; otherwise a new sheet
    // starts each time row is a multiple of rowsPerSheet.
    for (int row = 0; row < rowCount || sheets.isEmpty(); ++row) {
        if (row % rowsPerSheet == 0) {
            Sheet sheet(m_sheetName);
            sheet.setHeaderRowCount(1);
            for (qsizetype c = 0; c < m_columns.size(); ++c) {
                sheet.setColumnWidth(int(c), widthOf(m_columns[c]));
                sheet.setColumnFormat(int(c), m_columns[c].numberFormat);
            }
            sheet.appendRow(header);
            sheets.append(sheet);
        }
        if (row >= rowCount)
            break;
        // Refilled with empty cells each time, so a RowSource that sets only some cells leaves the
        // rest empty rather than those of the row before.
        cells.fill(Cell(), m_columns.size());
        rowAt(row, cells);
        sheets.last().appendRow(cells);
        // Cancelling returns before XlsWriter runs, so nothing is written.
        if (progress && !progress(row + 1, rowCount)) {
            m_cancelled = true;
            return false;
        }
    }
    XlsWriter writer;
    if (!writer.write(sheets, path)) {
        m_errorString = writer.errorString();
        return false;
    }
    m_sheetCount = int(sheets.size());
    return true;
}

bool TableWriter::writeXlsx(const QString &path, int rowCount, const RowSource &rowAt,
                            const Progress &progress)
{
    OutputFile output(path);
    if (!output.open(&m_errorString))
        return false;
    QTemporaryDir folder;
    if (!folder.isValid())
        return fail(path, QStringLiteral("geçici klasör oluşturulamadı"));
    const QString built = folder.filePath(QStringLiteral("tablo.xlsx"));

    const int rowsPerSheet = xlsxRowsPerSheet - 1;
    // Ceiling division with a floor of one sheet: 0 rows give 1 sheet, rowsPerSheet + 1 rows give
    // 2.
    const int sheetCount = std::max(1, (rowCount + rowsPerSheet - 1) / rowsPerSheet);
    // Every sheet asks for the same name; SheetNames numbers the repeats " (2)", " (3)" and so on.
    const QStringList names = SheetNames::forSheets(QVector<Sheet>(sheetCount, Sheet(m_sheetName)));
    {
        XlsxBook book(built, folder.path());
        if (!book.isValid())
            return fail(path, QStringLiteral("Excel dosyası oluşturulamadı"));
        QVector<Cell> cells;
        int row = 0;
        // libxlsxwriter keeps the first failure of a sheet or cell; close() reports it.
        for (int sheet = 0; sheet < sheetCount; ++sheet) {
            book.addSheet(names[sheet]);
            for (qsizetype c = 0; c < m_columns.size(); ++c) {
                book.setColumnWidth(int(c), widthOf(m_columns[c]));
                // Header captions go in row 0, bold.
                book.write(0, int(c), Cell::text(m_columns[c].caption), {}, true);
            }
            const int end = std::min(rowCount, row + rowsPerSheet);
            for (int sheetRow = 1; row < end; ++row, ++sheetRow) {
                cells.fill(Cell(), m_columns.size());
                rowAt(row, cells);
                // Bounded by both sizes in case the RowSource resized the vector.
                for (qsizetype c = 0; c < cells.size() && c < m_columns.size(); ++c) {
                    const Cell &cell = cells[c];
                    if (!cell.isEmpty())
                        book.write(sheetRow, int(c), cell,
                                   Sheet::effectiveFormat(cell, m_columns[c].numberFormat, false),
                                   cell.isBold());
                }
                if (progress && !progress(row + 1, rowCount)) {
                    m_cancelled = true;
                    return false;
                }
            }
        }
        QString cause;
        if (!book.close(&cause))
            return fail(path, cause);
    }

    QFile file(built);
    if (!file.open(QIODevice::ReadOnly))
        return fail(path, QStringLiteral("oluşturulan Excel dosyası okunamadı"));
    // Copied in pieces of 1 MiB; read() returns an empty array both at the end and on error, so
    // the error is checked after the loop.
    for (QByteArray part = file.read(1 << 20); !part.isEmpty(); part = file.read(1 << 20)) {
        if (!output.append(part, &m_errorString))
            return false;
    }
    if (file.error() != QFileDevice::NoError)
        return fail(path, QStringLiteral("oluşturulan Excel dosyası okunamadı"));
    if (!output.commit(&m_errorString))
        return false;
    m_sheetCount = sheetCount;
    return true;
}

bool TableWriter::writeCsv(const QString &path, int rowCount, const RowSource &rowAt,
                           const Progress &progress)
{
    OutputFile output(path);
    if (!output.open(&m_errorString))
        return false;
    const CsvWriter writer;
    QVector<Cell> cells;
    int row = 0;
    // A do-while so that even with no rows one part with the header is encoded and appended.
    do {
        Sheet part;
        // Each part is a fresh Sheet, so the column formats are set again for every part.
        for (qsizetype c = 0; c < m_columns.size(); ++c)
            part.setColumnFormat(int(c), m_columns[c].numberFormat);
        if (row == 0) {
            QVector<Cell> header;
            for (const Column &column : std::as_const(m_columns))
                header << Cell::text(column.caption);
            part.setHeaderRowCount(1);
            part.appendRow(header);
        }
        const int end = std::min(rowCount, row + csvRowsPerPart);
        for (; row < end; ++row) {
            cells.fill(Cell(), m_columns.size());
            rowAt(row, cells);
            part.appendRow(cells);
            if (progress && !progress(row + 1, rowCount)) {
                m_cancelled = true;
                return false;
            }
        }
        // Encoding part by part keeps at most csvRowsPerPart rows in memory.
        if (!output.append(writer.encoded(part), &m_errorString))
            return false;
    } while (row < rowCount);
    if (!output.commit(&m_errorString))
        return false;
    m_sheetCount = 1;
    return true;
}

} // namespace kovra::spreadsheet
