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
    // With the background, the form background comes first and the background objects with
    // the others, in their place.
    static void paint(QPainter &painter, const PreparedPage &page, double pixelsPerMm,
                      bool withBackground);
    // The form background alone, at its opacity; nothing when its picture is missing.
    static void paintForm(QPainter &painter, const FormBackground &form, double pixelsPerMm);
    // A picture is held whole in memory, 4 bytes a pixel, so a page or object that would need
    // more pixels than this at the chosen resolution is refused rather than filling the memory.
    static constexpr qint64 largestImagePixels = 40'000'000;
    // Empty when an image of sizeMm at dpi stays within largestImagePixels, otherwise the reason
    // in Turkish ("5000 × 5000 mm, 150 dpi'de 29528 × 29528 nokta; …").
    static QString imageSizeError(const QSizeF &sizeMm, double dpi);
    // The page as a white picture at `dpi` dots per inch; null when the page is larger than
    // imageSizeError allows.
    static QImage image(const PreparedPage &page, double dpi, bool withBackground);
};

} // namespace kovra::report
