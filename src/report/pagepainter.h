#pragma once

#include "report/preparedreport.h"

#include <QImage>
#include <QPainter>

namespace kovra::report {

// Draws a prepared page with any QPainter: screen, printer, PDF or image. The painter's origin
// must be the paper's top left corner; pixelsPerMm gives the scale on its device.
class PagePainter
{
public:
    static void paint(QPainter &painter, const PreparedPage &page, double pixelsPerMm,
                      bool withBackground);
    // The page as a white picture at `dpi` dots per inch.
    static QImage image(const PreparedPage &page, double dpi, bool withBackground);
};

} // namespace kovra::report
