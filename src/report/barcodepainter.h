#pragma once

#include "report/reportobject.h"

#include <QPainter>

namespace kovra::report {

// Draws a barcode through libzint's vector output, scaled into a rectangle. Data the
// symbology cannot encode (e.g. letters in an EAN-13) draws nothing.
class BarcodePainter
{
public:
    static bool paint(QPainter &painter, const QRectF &rect, BarcodeType type, const QString &data,
                      bool showText);
};

} // namespace kovra::report
