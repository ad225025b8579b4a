#pragma once

#include "report/preparedreport.h"

#include <QPointF>

namespace kovra::reportpreview {

// The page printed to calibrate a printer for pre-printed forms: a millimetre grid over the
// whole paper, five marked points with their distances from the paper's left and top edges, and
// how to turn measured distances into the printer's offset.
class CalibrationPage
{
public:
    static constexpr double markInset = 20.0; // mm from the paper's edges

    // paper in mm as it lies; offset is the one the page is printed with, named on it.
    static report::PreparedPage page(const QSizeF &paper, const QString &printerName,
                                     const QPointF &offset);
    // The marked points, in mm from the paper's top left corner.
    static QList<QPointF> marks(const QSizeF &paper);
};

} // namespace kovra::reportpreview
