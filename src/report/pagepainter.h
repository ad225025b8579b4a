#pragma once

#include "report/preparedreport.h"

#include <QPainter>

namespace kovra::report {

// Draws a prepared page with any QPainter: screen, printer, PDF or image. The painter's origin
// must be the paper's top left corner; pixelsPerMm gives the scale on its device.
class PagePainter
{
public:
    // With the background, the form background comes first and the background objects with
    // the others, in their place.
    static void paint(QPainter &painter, const PreparedPage &page, double pixelsPerMm,
                      bool withBackground);
    // The form background alone, at its opacity; nothing when its picture is missing.
    static void paintForm(QPainter &painter, const FormBackground &form, double pixelsPerMm);
};

} // namespace kovra::report
