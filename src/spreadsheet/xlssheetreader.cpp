/*
 * Adapts XlsReader to the SheetReader interface. open() opens the workbook, using the part size
 * limit as the file size limit. readRows() walks the requested rows of one sheet, filling each
 * cell from FreeXL and, where FreeXL gives nothing, from the formula results that the workbook
 * stream gathers once for the whole range.
 */
#include "spreadsheet/xlssheetreader.h"

#include <algorithm>

namespace kovra::spreadsheet {

XlsSheetReader::XlsSheetReader(const QString &path, const Limits &limits)
    : SheetReader(path, limits)
{}

bool XlsSheetReader::open()
{
    if (!m_reader.open(path(), limits().partBytes))
        return failWithMessage(m_reader.errorString());
    opened();
    return true;
}

QStringList XlsSheetReader::sheetNames()
{
    return m_reader.sheetNames();
}

bool XlsSheetReader::readRows(int sheet, int first, int last, int columnCount,
                              const RowVisitor &visit)
{
    if (!checkRange(sheet, int(m_reader.sheetNames().size()), first, last, columnCount))
        return false;
    // The sheet is switched only when it differs from the current one.
    if (m_reader.currentSheet() != sheet && !m_reader.selectSheet(sheet))
        return fail(QStringLiteral("%1. çalışma sayfası okunamadı").arg(sheet + 1));

    const int columns = std::min(columnCount, m_reader.columnCount());
    // Rows past the used area are not asked of FreeXL. On an empty sheet lastFilled is -1 and the
    // loop is skipped.
    const int lastFilled = std::min(last, m_reader.rowCount() - 1);
    const QHash<quint64, CellValue> formulas =
        m_reader.workbookStream().formulaResults(sheet, first, lastFilled, columns);
    QVector<CellValue> cells;
    for (int row = first; row <= lastFilled; ++row) {
        cells.resize(columns);
        for (int column = 0; column < columns; ++column) {
            cells[column] = m_reader.value(row, column);
            if (cells[column].isEmpty())
                cells[column] = formulas.value(XlsWorkbookStream::key(row, column));
        }
        // Trailing empty cells are dropped, so an empty row reaches the visitor as an empty
        // vector.
        while (!cells.isEmpty() && cells.last().isEmpty())
            cells.removeLast();
        // A visitor returning false ends the read early; that is a stop, not a failure, hence
        // true.
        if (!visit(row, cells))
            return true;
    }
    // Requested rows beyond the used area go to visitEmptyRows; std::max keeps them from starting
    // before first.
    visitEmptyRows(std::max(first, lastFilled + 1), last, visit);
    return true;
}

} // namespace kovra::spreadsheet
