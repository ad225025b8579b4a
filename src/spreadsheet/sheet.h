#pragma once

#include "spreadsheet/cell.h"

#include <QString>
#include <QVector>

namespace kovra::spreadsheet {

// A table to be written as one worksheet: rows of cells, column widths (in characters of the
// default font), a number format per column for its numbers and a number of bold header rows at
// the top.
class Sheet
{
public:
    explicit Sheet(const QString &name = {});

    const QString &name() const { return m_name; }
    void setName(const QString &name);

    // 0 means the default width.
    double columnWidth(int column) const;
    void setColumnWidth(int column, double characters);
    QString columnFormat(int column) const;
    void setColumnFormat(int column, const QString &format);

    int headerRowCount() const { return m_headerRowCount; }
    void setHeaderRowCount(int count);

    void appendRow(const QVector<Cell> &cells);
    void setCell(int row, int column, const Cell &cell);
    Cell cell(int row, int column) const;
    const QVector<QVector<Cell>> &rows() const { return m_rows; }
    int rowCount() const { return int(m_rows.size()); }
    // The widest row, or the last column with a width or format, whichever is further right.
    int columnCount() const;

    // The cell's own format; else for a number outside the header rows the column's, for a date
    // "dd.mm.yyyy" (with " hh:mm:ss" when it has a time).
    QString effectiveFormat(int row, int column) const;
    static QString effectiveFormat(const Cell &cell, const QString &columnFormat, bool header);
    bool isBold(int row, int column) const;

private:
    QString m_name;
    QVector<double> m_columnWidths;
    QVector<QString> m_columnFormats;
    int m_headerRowCount = 0;
    QVector<QVector<Cell>> m_rows;
};

} // namespace kovra::spreadsheet
