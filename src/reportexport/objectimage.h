#pragma once

#include "report/reportobject.h"

#include <QByteArray>

namespace kovra::reportexport {

// One picture or barcode object drawn alone, for formats that keep pictures as PNG files.
class ObjectImage
{
public:
    static constexpr double dpi = 300;

    static QByteArray png(const report::ReportObject &object);
};

} // namespace kovra::reportexport
