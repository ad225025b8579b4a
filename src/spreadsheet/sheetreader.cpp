/*
 * Holds the path, limits and last error shared by the concrete readers, with helpers to check a
 * requested range and word a failure.
 */
#include "spreadsheet/sheetreader.h"

#include <QDir>

namespace kovra::spreadsheet {

SheetReader::SheetReader(const QString &path, const Limits &limits) : m_path(path), m_limits(limits)
{}

bool SheetReader::checkRange(int sheet, int sheetCount, int first, int last, int columnCount)
{
    // Cleared first, so a passing check leaves errorString() empty; last is checked only against
    // the row limit.
    m_errorString.clear();
    if (sheet < 0 || sheet >= sheetCount)
        return fail(QStringLiteral("%1. çalışma sayfası yok").arg(sheet + 1));
    if (first < 0 || last >= m_limits.rows)
        return fail(QStringLiteral("en çok %1 satır okunabilir").arg(m_limits.rows));
    if (columnCount < 0 || columnCount > m_limits.columns)
        return fail(QStringLiteral("en çok %1 sütun okunabilir").arg(m_limits.columns));
    return true;
}

bool SheetReader::fail(const QString &cause)
{
    // Before opened() a failure says the file could not be opened, afterwards that it could not be
    // read.
    const QString pattern = m_opened ? QStringLiteral("\"%1\" dosyası okunamadı: %2.")
                                     : QStringLiteral("\"%1\" dosyası açılamadı: %2.");
    m_errorString = pattern.arg(QDir::toNativeSeparators(m_path), cause);
    return false;
}

bool SheetReader::failWithMessage(const QString &message)
{
    m_errorString = message;
    return false;
}

void SheetReader::visitEmptyRows(int first, int last, const RowVisitor &visit)
{
    // One empty vector serves every row, so all their cells read as empty.
    const QVector<CellValue> none;
    for (int row = first; row <= last; ++row) {
        if (!visit(row, none))
            return;
    }
}

} // namespace kovra::spreadsheet
