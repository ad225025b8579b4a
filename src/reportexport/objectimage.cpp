/*
 * Draws one report object alone at 300 dpi. It wraps the object in a page of exactly the object's
 * size and moves the object to that page's top-left corner.
 */
#include "reportexport/objectimage.h"

#include "report/pagepainter.h"
#include "report/preparedreport.h"

#include <QBuffer>
#include <QImage>

namespace kovra::reportexport {

QString ObjectImage::sizeError(const report::ReportObject &object)
{
    return report::PagePainter::imageSizeError(object.rect.size(), dpi);
}

QByteArray ObjectImage::png(const report::ReportObject &object)
{
    report::PreparedPage page;
    page.size = object.rect.size();
    report::PlacedObject placed{object, false};
    // Only the copy inside placed is moved, so the caller's object keeps its position.
    placed.object.rect.moveTopLeft(QPointF(0, 0));
    page.objects << placed;
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    report::PagePainter::image(page, dpi, false).save(&buffer, "PNG");
    return buffer.data();
}

} // namespace kovra::reportexport
