/*
 * Builds one grid from all pages. Columns come from the left edges of text objects on every page,
 * clustered by tolerance. Rows are clustered per page from top edges and appended page after page.
 * Each object goes to the last row and column start that is not beyond its edge.
 */
#include "reportexport/pagegrid.h"

#include <algorithm>

namespace kovra::reportexport {

namespace {

bool isCellObject(const report::PlacedObject &placed)
{
    // Texts that are only whitespace count as empty.
    return !placed.background && placed.object.kind == report::ObjectKind::Text &&
           !placed.object.text.trimmed().isEmpty();
}

// Sorted values, each cluster of values closer than the tolerance to its first one kept once.
QList<double> clustered(QList<double> values)
{
    std::sort(values.begin(), values.end());
    QList<double> starts;
    for (double value : values) {
        // Each value is compared with the cluster's first value, not the previous one, so a
        // cluster cannot drift: with tolerance 2, the values 0, 1.5 and 3.0 give the starts 0 and
        // 3.0.
        if (starts.isEmpty() || value - starts.last() >= PageGrid::tolerance)
            starts << value;
    }
    return starts;
}

int clusterIndex(const QList<double> &starts, double value)
{
    // The epsilon keeps a value equal to a start in that start's cluster despite rounding. A value
    // before the first start maps to 0.
    const auto after = std::upper_bound(starts.begin(), starts.end(), value + 1e-9);
    return int(std::max<qsizetype>(0, after - starts.begin() - 1));
}

} // namespace

PageGrid::PageGrid(const report::PreparedReport &report)
{
    QList<double> lefts;
    double rightmost = 0;
    for (const report::PreparedPage &page : report.pages) {
        for (const report::PlacedObject &placed : page.objects) {
            if (isCellObject(placed)) {
                lefts << placed.object.rect.left();
                rightmost = std::max(rightmost, placed.object.rect.right());
            }
        }
    }
    m_columnLefts = clustered(lefts);
    for (int i = 0; i < m_columnLefts.size(); ++i) {
        const double end = i + 1 < m_columnLefts.size() ? m_columnLefts[i + 1] : rightmost;
        // A column ends at the next column's start, and the last one ends at the rightmost object
        // edge. Lefts of 10 and 40 with a rightmost edge of 55 give widths 30 and 15. No width
        // goes below tolerance.
        m_columnWidths << std::max(end - m_columnLefts[i], tolerance);
    }

    for (int pageIndex = 0; pageIndex < report.pages.size(); ++pageIndex) {
        const report::PreparedPage &page = report.pages[pageIndex];
        QList<const report::ReportObject *> objects;
        QList<double> tops;
        for (const report::PlacedObject &placed : page.objects) {
            if (isCellObject(placed)) {
                objects << &placed.object;
                tops << placed.object.rect.top();
            }
        }
        const QList<double> rowTops = clustered(tops);
        const int firstRow = int(m_rows.size());
        for (int i = 0; i < rowTops.size(); ++i) {
            // The page's last row gets height 0 here and is widened in the loop below.
            const double next = i + 1 < rowTops.size() ? rowTops[i + 1] : rowTops[i];
            m_rows << Row{pageIndex, rowTops[i], next - rowTops[i]};
        }
        QList<Item> pageItems;
        for (const report::ReportObject *object : objects) {
            const int row = firstRow + clusterIndex(rowTops, object->rect.top());
            pageItems << Item{row, columnAt(object->rect.left()), object};
            if (row == int(m_rows.size()) - 1)
                m_rows.last().height = std::max(m_rows.last().height, object->rect.height());
        }
        // The stable sort keeps page order for objects that share a cell, and GridSheet joins
        // their texts in that order.
        std::stable_sort(pageItems.begin(), pageItems.end(), [](const Item &a, const Item &b) {
            return a.row != b.row ? a.row < b.row : a.column < b.column;
        });
        m_items << pageItems;
    }
}

int PageGrid::columnAt(double left) const
{
    return clusterIndex(m_columnLefts, left);
}

} // namespace kovra::reportexport
