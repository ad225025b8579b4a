#pragma once

#include "report/preparedreport.h"

#include <QPainter>

namespace kovra::report {

// Draws a prepared page with any QPainter: screen, printer, PDF or image. The painter's origin
// must be the paper's top left corner; pixelsPerMm gives the scale on its device.
class PagePainter
{
public:
    static void paint(QPainter &painter, const PreparedPage &page, double pixelsPerMm,
                      bool withBackground);
};

} // namespace kovra::report
