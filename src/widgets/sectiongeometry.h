#pragma once

#include <QRect>

class QTableView;

namespace kovra::widgets {

// Where a column of a table view lies, in the coordinates of a widget placed right above or below
// the view with the same left edge and width (a filter row, a footer).
class SectionGeometry
{
public:
    // An empty rectangle for a hidden column; height is the strip's height.
    static QRect columnRect(const QTableView *view, int column, int height);
};

} // namespace kovra::widgets
