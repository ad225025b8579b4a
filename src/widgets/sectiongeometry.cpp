/*
 * Places a header section in a strip beside the table by adding the viewport's left offset within
 * the view to the section's scrolled position.
 */
#include "widgets/sectiongeometry.h"

#include <QHeaderView>
#include <QTableView>

namespace kovra::widgets {

QRect SectionGeometry::columnRect(const QTableView *view, int column, int height)
{
    const QHeaderView *header = view->horizontalHeader();
    if (header->isSectionHidden(column))
        return {};
    const int viewportLeft = view->viewport()->geometry().left();
    // For example, a viewport at x 20 and a section scrolled to 100 give a rectangle that starts
    // at 120 and is as wide as the section.
    const int left = viewportLeft + header->sectionViewportPosition(column);
    return QRect(left, 0, header->sectionSize(column), height);
}

} // namespace kovra::widgets
