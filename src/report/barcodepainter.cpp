/*
 * Draws a barcode from zint's vector output, scaled into a rectangle. The type is mapped to a zint
 * symbology, the data is encoded as UTF-8, and each bar and label is painted in black between
 * save() and restore(). Returns false without drawing for empty data or rect, a failed create, or
 * an encoding error.
 */
#include "report/barcodepainter.h"

#include <zint.h>

#include <memory>

namespace kovra::report {

namespace {

int symbology(BarcodeType type)
{
    switch (type) {
    case BarcodeType::Code128:
        return BARCODE_CODE128;
    case BarcodeType::Ean13:
        return BARCODE_EANX;
    case BarcodeType::QrCode:
        return BARCODE_QRCODE;
    }
    // A value outside the switch falls back to Code 128.
    return BARCODE_CODE128;
}

} // namespace

bool BarcodePainter::paint(QPainter &painter, const QRectF &rect, BarcodeType type,
                           const QString &data, bool showText)
{
    if (data.isEmpty() || rect.isEmpty())
        return false;
    std::unique_ptr<zint_symbol, decltype(&ZBarcode_Delete)> symbol(ZBarcode_Create(),
                                                                    &ZBarcode_Delete);
    if (!symbol)
        return false;
    symbol->symbology = symbology(type);
    symbol->input_mode = UNICODE_MODE;
    // Only linear codes can show their human-readable text; a QR code never does.
    symbol->show_hrt = showText && type != BarcodeType::QrCode ? 1 : 0;
    const QByteArray utf8 = data.toUtf8();
    const int status = ZBarcode_Encode_and_Buffer_Vector(
        symbol.get(), reinterpret_cast<const unsigned char *>(utf8.constData()), utf8.size(), 0);
    const zint_vector *vector = symbol->vector;
    // Zint warnings, which are below ZINT_ERROR, still draw.
    if (status >= ZINT_ERROR || !vector || vector->width <= 0 || vector->height <= 0)
        return false;

    // Linear codes are stretched on each axis to fill rect; a 100×50 symbol in a 50×20 rect gives
    // scaleX 0.5 and scaleY 0.4.
    double scaleX = rect.width() / vector->width;
    double scaleY = rect.height() / vector->height;
    QPointF origin = rect.topLeft();
    // A QR code keeps square modules and is centred. A 21×21 symbol in a 42×30 rect takes scale
    // 30/21, is 30 wide and is offset (42−30)/2 = 6 in x.
    if (type == BarcodeType::QrCode) {
        scaleX = scaleY = qMin(scaleX, scaleY);
        origin += QPointF((rect.width() - vector->width * scaleX) / 2,
                          (rect.height() - vector->height * scaleY) / 2);
    }
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    for (auto *box = vector->rectangles; box; box = box->next) {
        if (box->colour == 8)
            continue;
        painter.drawRect(QRectF(origin.x() + box->x * scaleX, origin.y() + box->y * scaleY,
                                box->width * scaleX, box->height * scaleY));
    }
    painter.setPen(Qt::black);
    for (auto *text = vector->strings; text; text = text->next) {
        QFont font(QStringLiteral("Liberation Sans"));
        // The label size follows the vertical scale and is kept at least 1 pixel so a tiny rect
        // still gets a valid font.
        font.setPixelSize(qMax(1, int(text->fsize * scaleY)));
        painter.setFont(font);
        const QString label =
            QString::fromUtf8(reinterpret_cast<const char *>(text->text), text->length);
        const double width = QFontMetricsF(font).horizontalAdvance(label);
        double x = origin.x() + text->x * scaleX;
        // halign 0 centres the label on x and 2 ends it at x; any other value starts it at x.
        if (text->halign == 0)
            x -= width / 2;
        else if (text->halign == 2)
            x -= width;
        painter.drawText(QPointF(x, origin.y() + text->y * scaleY), label);
    }
    painter.restore();
    return true;
}

} // namespace kovra::report
