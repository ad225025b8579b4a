#pragma once

#include "report/reportobject.h"

#include <QByteArray>

namespace kovra::reportexport {

// One picture or barcode object drawn alone, for formats that keep pictures as PNG files.
class ObjectImage
{
public:
    static constexpr double dpi = 300;

    // Empty when the object fits in an image, otherwise the reason in Turkish (see
    // PagePainter::imageSizeError); png() gives no data for such an object.
    static QString sizeError(const report::ReportObject &object);
    static QByteArray png(const report::ReportObject &object);
};

} // namespace kovra::reportexport
