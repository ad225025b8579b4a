/*
 * Draws prepared pages onto any QPainter and renders them into images. paint can lay the scanned
 * form underneath, then scales the painter from millimetres to TextMeasurer units, builds fonts
 * for the device's dpi through TextMeasurer and draws each object according to its kind. image
 * first checks the pixel count, then paints onto a white image whose resolution matches the
 * requested dpi. Objects marked as background are drawn only when withBackground is set.
 */
#include "report/pagepainter.h"

#include "report/barcodepainter.h"
#include "report/textmeasurer.h"

#include <QImage>
#include <QPaintDevice>
#include <QSvgRenderer>

#include <climits>
#include <cmath>

namespace kovra::report {

namespace {

QSize imagePixels(const QSizeF &sizeMm, double dpi)
{
    const double pixelsPerMm = dpi / 25.4;
    const auto pixels = [&](double mm) {
        // Rounds each side and clamps it to [1, INT_MAX], so A4 at 300 dpi becomes 2480 × 3508
        // pixels and no side is zero or overflows an int.
        return int(qBound(1.0, std::round(mm * pixelsPerMm), double(INT_MAX)));
    };
    return QSize(pixels(sizeMm.width()), pixels(sizeMm.height()));
}

// Drawing works in these units, so rectangles and pen widths are multiplied by this factor.
constexpr double units = TextMeasurer::unitsPerMm;

QRectF toUnits(const QRectF &rect)
{
    return QRectF(rect.x() * units, rect.y() * units, rect.width() * units, rect.height() * units);
}

QPen outlinePen(const ReportObject &object)
{
    // Flat caps end a line exactly at its endpoints, and miter joins keep corners sharp.
    QPen pen(object.lineColor, object.lineWidth * units);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

void paintFrame(QPainter &painter, const ReportObject &object, const QRectF &r)
{
    if (object.frame == 0 || object.lineWidth <= 0)
        return;
    QPen pen = outlinePen(object);
    // Square caps extend each frame side by half the pen width, so adjacent sides meet at the
    // corners without a notch.
    pen.setCapStyle(Qt::SquareCap);
    painter.setPen(pen);
    if (object.frame & FrameLeft)
        painter.drawLine(r.topLeft(), r.bottomLeft());
    if (object.frame & FrameTop)
        painter.drawLine(r.topLeft(), r.topRight());
    if (object.frame & FrameRight)
        painter.drawLine(r.topRight(), r.bottomRight());
    if (object.frame & FrameBottom)
        painter.drawLine(r.bottomLeft(), r.bottomRight());
}

// Consecutive texts mostly share a style; building the font once for them saves time.
class FontCache
{
public:
    explicit FontCache(double dpi) : m_dpi(dpi) {}

    const QFont &font(const TextStyle &style)
    {
        // m_valid stops the first call from matching the default style held before any font has
        // been built.
        if (!m_valid || !(style == m_style)) {
            m_style = style;
            m_font = TextMeasurer::font(style, m_dpi);
            m_valid = true;
        }
        return m_font;
    }

private:
    double m_dpi;
    bool m_valid = false;
    TextStyle m_style;
    QFont m_font;
};

void paintText(QPainter &painter, const ReportObject &object, const QRectF &r, FontCache &fonts)
{
    // The fill goes first so that the text and the frame are drawn on top of it.
    if (object.fill.isValid())
        painter.fillRect(r, object.fill);
    const TextStyle &style = object.style;
    // An empty text skips the font work but still gets its fill and frame.
    if (!object.text.isEmpty()) {
        painter.setFont(fonts.font(style));
        painter.setPen(style.color);
        const double padding = style.padding * units;
        QRectF inner = r.adjusted(padding, padding, -padding, -padding);
        const int flags = TextMeasurer::alignmentFlags(style);
        // Only a rotation of 90 is turned; the origin moves to the inner box's bottom-left, and
        // -90 makes x run upwards, so a 10 × 40 inner box is drawn into a 40 × 10 rectangle read
        // from bottom to top.
        if (style.rotation == 90) {
            painter.save();
            painter.translate(inner.bottomLeft());
            painter.rotate(-90);
            painter.drawText(QRectF(0, 0, inner.height(), inner.width()), flags, object.text);
            painter.restore();
        } else {
            painter.drawText(inner, flags, object.text);
        }
    }
    paintFrame(painter, object, r);
}

void paintPicture(QPainter &painter, const ReportObject &object, const QRectF &r)
{
    if (object.pictureData.isEmpty())
        return;
    if (object.pictureFormat == PictureFormat::Svg) {
        QSvgRenderer renderer(object.pictureData);
        QRectF target = r;
        // Fits the picture's default size into the box and centres it; 200 × 100 into a 50 × 50
        // box gives 50 × 25, placed 12.5 from the top.
        if (object.keepAspect && !renderer.defaultSize().isEmpty()) {
            const QSizeF size =
                QSizeF(renderer.defaultSize()).scaled(r.size(), Qt::KeepAspectRatio);
            target = QRectF(r.center() - QPointF(size.width() / 2, size.height() / 2), size);
        }
        renderer.render(&painter, target);
        return;
    }
    // QImage detects the raster format from the bytes themselves; data it cannot decode draws
    // nothing.
    const QImage image = QImage::fromData(object.pictureData);
    if (image.isNull())
        return;
    QRectF target = r;
    if (object.keepAspect) {
        const QSizeF size = QSizeF(image.size()).scaled(r.size(), Qt::KeepAspectRatio);
        target = QRectF(r.center() - QPointF(size.width() / 2, size.height() / 2), size);
    }
    painter.drawImage(target, image);
}

} // namespace

void PagePainter::paintForm(QPainter &painter, const FormBackground &form, double pixelsPerMm)
{
    if (form.image.isNull())
        return;
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Multiplying keeps any opacity the caller has already set on the painter.
    painter.setOpacity(painter.opacity() * form.opacity);
    painter.scale(pixelsPerMm, pixelsPerMm);
    // Combined with the millimetre scale, pictureToPaper maps picture pixels to millimetres on the
    // paper.
    painter.setTransform(form.pictureToPaper(), true);
    painter.drawImage(QPointF(0, 0), form.image);
    painter.restore();
}

void PagePainter::paint(QPainter &painter, const PreparedPage &page, double pixelsPerMm,
                        bool withBackground)
{
    if (withBackground)
        paintForm(painter, page.form, pixelsPerMm);
    painter.save();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                           QPainter::SmoothPixmapTransform);
    // From here on, one unit equals pixelsPerMm / units device pixels.
    painter.scale(pixelsPerMm / units, pixelsPerMm / units);
    FontCache fonts(painter.device()->logicalDpiY());
    for (const PlacedObject &placed : page.objects) {
        if (placed.background && !withBackground)
            continue;
        const ReportObject &object = placed.object;
        const QRectF r = toUnits(object.rect);
        switch (object.kind) {
        case ObjectKind::Text:
            paintText(painter, object, r, fonts);
            break;
        case ObjectKind::Line:
            if (object.lineWidth > 0) {
                painter.setPen(outlinePen(object));
                // The rectangle holds the line's direction and is not normalised, so a negative
                // width or height draws the line leftwards or upwards.
                painter.drawLine(r.topLeft(), r.topLeft() + QPointF(r.width(), r.height()));
            }
            break;
        case ObjectKind::Rectangle:
            painter.setPen(object.lineWidth > 0 ? outlinePen(object) : QPen(Qt::NoPen));
            painter.setBrush(object.fill.isValid() ? QBrush(object.fill) : QBrush(Qt::NoBrush));
            painter.drawRect(r);
            // The brush is reset so that no later drawing picks up this fill.
            painter.setBrush(Qt::NoBrush);
            break;
        case ObjectKind::Picture:
            paintPicture(painter, object, r);
            break;
        case ObjectKind::Barcode:
            BarcodePainter::paint(painter, r, object.barcodeType, object.text,
                                  object.showBarcodeText);
            break;
        }
    }
    painter.restore();
}

QString PagePainter::imageSizeError(const QSizeF &sizeMm, double dpi)
{
    const QSize pixels = imagePixels(sizeMm, dpi);
    // Non-finite dpi values are rejected, and the product is taken in qint64 because 50000 × 50000
    // would overflow an int.
    if (std::isfinite(dpi) && qint64(pixels.width()) * pixels.height() <= largestImagePixels)
        return {};
    return QStringLiteral("%1 × %2 mm, %3 dpi'de %4 × %5 nokta eder; bir resim en çok %6 milyon "
                          "nokta olabilir")
        .arg(sizeMm.width())
        .arg(sizeMm.height())
        .arg(dpi)
        .arg(pixels.width())
        .arg(pixels.height())
        .arg(largestImagePixels / 1'000'000);
}

QImage PagePainter::image(const PreparedPage &page, double dpi, bool withBackground)
{
    // Too large a page gives a null image; imageSizeError gives the reason.
    if (!imageSizeError(page.size, dpi).isEmpty())
        return {};
    const double pixelsPerMm = dpi / 25.4;
    QImage image(imagePixels(page.size, dpi), QImage::Format_RGB32);
    // Allocation can still fail, in which case the null image is returned.
    if (image.isNull())
        return image;
    // 300 dpi is 11.811 pixels per mm, which gives 11811 dots per metre.
    const int dotsPerMetre = qRound(pixelsPerMm * 1000);
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    // Format_RGB32 has no alpha channel, so the image starts as white paper.
    image.fill(Qt::white);
    QPainter painter(&image);
    paint(painter, page, pixelsPerMm, withBackground);
    return image;
}

} // namespace kovra::report
