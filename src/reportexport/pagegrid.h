#pragma once

#include "report/preparedreport.h"

#include <QList>

namespace kovra::reportexport {

// The text objects of prepared pages laid into one grid of rows and columns, the way a
// spreadsheet or a plain text file shows a page. Columns start where objects start on any page
// (starts closer than the tolerance share a column); each page adds its own rows, one per
// distinct top edge, so the pages follow one another down the grid.
class PageGrid
{
public:
    static constexpr double tolerance = 2.0; // mm

    struct Row
    {
        int page;
        double top;    // mm on its page
        double height; // mm to the next row, or the tallest object of the page's last row
    };

    struct Item
    {
        int row;
        int column;
        const report::ReportObject *object;
    };

    // Background objects and empty texts are left out. The report must outlive the grid.
    explicit PageGrid(const report::PreparedReport &report);

    const QList<double> &columnLefts() const { return m_columnLefts; }   // mm
    const QList<double> &columnWidths() const { return m_columnWidths; } // mm
    const QList<Row> &rows() const { return m_rows; }
    // In row order, and left to right within a row.
    const QList<Item> &items() const { return m_items; }

private:
    int columnAt(double left) const;

    QList<double> m_columnLefts;
    QList<double> m_columnWidths;
    QList<Row> m_rows;
    QList<Item> m_items;
};

} // namespace kovra::reportexport
