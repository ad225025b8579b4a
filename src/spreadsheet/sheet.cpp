/*
 * Holds a worksheet's contents in memory before it is written: rows of cells that grow on demand,
 * per-column widths and number formats, and a count of header rows. effectiveFormat decides the
 * format each cell is written with, and isBold makes every header row bold.
 */
#include "spreadsheet/sheet.h"

#include <algorithm>

namespace kovra::spreadsheet {

namespace {
const QString dateFormat = QStringLiteral("dd.mm.yyyy");
const QString dateTimeFormat = QStringLiteral("dd.mm.yyyy hh:mm:ss");
} // namespace

Sheet::Sheet(const QString &name) : m_name(name) {}

void Sheet::setName(const QString &name)
{
    m_name = name;
}

double Sheet::columnWidth(int column) const
{
    return m_columnWidths.value(column, 0);
}

void Sheet::setColumnWidth(int column, double characters)
{
    // Negative columns are ignored. A column past the end pads the columns between with width 0,
    // the default, and a negative width is stored as 0.
    if (column < 0)
        return;
    if (column >= m_columnWidths.size())
        m_columnWidths.resize(column + 1, 0);
    m_columnWidths[column] = std::max(characters, 0.0);
}

QString Sheet::columnFormat(int column) const
{
    return m_columnFormats.value(column);
}

void Sheet::setColumnFormat(int column, const QString &format)
{
    if (column < 0)
        return;
    // Columns in between get an empty format.
    if (column >= m_columnFormats.size())
        m_columnFormats.resize(column + 1);
    m_columnFormats[column] = format;
}

void Sheet::setHeaderRowCount(int count)
{
    m_headerRowCount = std::max(count, 0);
}

void Sheet::appendRow(const QVector<Cell> &cells)
{
    m_rows.append(cells);
}

void Sheet::setCell(int row, int column, const Cell &cell)
{
    // Negative positions are ignored. The row list, then that row, grow as needed, so untouched
    // rows and cells in between stay default Cells.
    if (row < 0 || column < 0)
        return;
    if (row >= m_rows.size())
        m_rows.resize(row + 1);
    QVector<Cell> &cells = m_rows[row];
    if (column >= cells.size())
        cells.resize(column + 1);
    cells[column] = cell;
}

Cell Sheet::cell(int row, int column) const
{
    if (row < 0 || row >= m_rows.size())
        return Cell();
    // value() gives a default Cell for a column past the row's end.
    return m_rows[row].value(column);
}

int Sheet::columnCount() const
{
    // Widths and formats count even for columns no row reaches. Rows of three cells plus a format
    // on column 5 report 6 columns.
    qsizetype count = std::max(m_columnWidths.size(), m_columnFormats.size());
    for (const QVector<Cell> &cells : m_rows)
        count = std::max(count, cells.size());
    return int(count);
}

QString Sheet::effectiveFormat(int row, int column) const
{
    return effectiveFormat(cell(row, column), columnFormat(column), row < m_headerRowCount);
}

QString Sheet::effectiveFormat(const Cell &cell, const QString &columnFormat, bool header)
{
    // The cell's own format wins. A date gets the fixed day-month-year text, and the column format
    // applies only to numbers outside the header rows, so a number in a header row gets no format.
    if (!cell.format().isEmpty())
        return cell.format();
    if (cell.kind() == Cell::Kind::Date)
        return cell.hasTime() ? dateTimeFormat : dateFormat;
    if (cell.kind() == Cell::Kind::Number && !header)
        return columnFormat;
    return {};
}

bool Sheet::isBold(int row, int column) const
{
    return row < m_headerRowCount || cell(row, column).isBold();
}

} // namespace kovra::spreadsheet
