/*
 * Checks every sheet against the .xls row and column limits before any bytes are produced. It then
 * builds the BIFF workbook stream, puts it as the single "Workbook" stream of a compound file and
 * hands the bytes to OutputFile::write along with m_errorString. Each write clears the previous
 * error first, and a failed check leaves a Turkish reason that names the file.
 */
#include "spreadsheet/xlswriter.h"

#include "spreadsheet/biffworkbook.h"
#include "spreadsheet/compoundfile.h"
#include "spreadsheet/outputfile.h"

#include <QDir>

namespace kovra::spreadsheet {

namespace {

// Returns the reason for the first sheet, in order, that breaks a limit; rows are checked before
// columns, so a sheet over both reports its rows. An empty string means every sheet fits, which is
// also the case with no sheets.
QString limitExceeded(const QVector<Sheet> &sheets)
{
    for (const Sheet &sheet : sheets) {
        if (sheet.rowCount() > XlsWriter::maximumRows)
            return QStringLiteral("\"%1\" sayfasında %2 satır var, bir sayfaya en çok %3 satır "
                                  "yazılabilir")
                .arg(sheet.name())
                .arg(sheet.rowCount())
                .arg(XlsWriter::maximumRows);
        if (sheet.columnCount() > XlsWriter::maximumColumns)
            return QStringLiteral("\"%1\" sayfasında %2 sütun var, bir sayfaya en çok %3 sütun "
                                  "yazılabilir")
                .arg(sheet.name())
                .arg(sheet.columnCount())
                .arg(XlsWriter::maximumColumns);
    }
    return {};
}

} // namespace

bool XlsWriter::write(const QVector<Sheet> &sheets, const QString &path)
{
    m_errorString.clear();
    const QString limit = limitExceeded(sheets);
    if (!limit.isEmpty()) {
        m_errorString = QStringLiteral("\"%1\" dosyası yazılamadı: %2.")
                            .arg(QDir::toNativeSeparators(path), limit);
        return false;
    }
    // Only reached when every sheet fits, so encoded is never given sheets beyond the limits.
    return OutputFile::write(path, encoded(sheets), &m_errorString);
}

QByteArray XlsWriter::encoded(const QVector<Sheet> &sheets)
{
    return CompoundFile::withSingleStream(QStringLiteral("Workbook"), BiffWorkbook::stream(sheets));
}

} // namespace kovra::spreadsheet
