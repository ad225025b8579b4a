#pragma once

#include <QByteArray>
#include <QColor>
#include <QRectF>
#include <QString>

namespace kovra::report {

enum class ObjectKind { Text, Line, Rectangle, Picture, Barcode };
enum class HorizontalAlignment { Left, Center, Right, Justify };
enum class VerticalAlignment { Top, Center, Bottom };
enum class BarcodeType { Code128, Ean13, QrCode };
enum class PictureFormat { None, Png, Svg };

enum FrameSide { FrameLeft = 1, FrameTop = 2, FrameRight = 4, FrameBottom = 8, FrameAll = 15 };

struct TextStyle
{
    QString fontFamily = QStringLiteral("Liberation Sans");
    double fontSize = 10.0; // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    QColor color = Qt::black;
    HorizontalAlignment horizontalAlignment = HorizontalAlignment::Left;
    VerticalAlignment verticalAlignment = VerticalAlignment::Top;
    bool wordWrap = true;
    int rotation = 0;     // 0 or 90 (reads upwards)
    double padding = 0.5; // mm on every side

    bool operator==(const TextStyle &) const = default;
};

// An object of a band or of the page. Lengths are millimetres; a band's objects are placed
// relative to the band's top left corner, a page's objects relative to the paper's corner.
struct ReportObject
{
    ObjectKind kind = ObjectKind::Text;
    QString name;
    QRectF rect;
    QString printWhen; // expression; empty prints always

    // Text, and the data of a barcode, with expressions in [ ].
    QString text;
    TextStyle style;
    QString numberFormat;
    QString dateFormat;
    bool hideZero = false;
    bool canGrow = false;
    bool canShrink = false;

    // Frame sides (FrameSide bits), line or rectangle outline, fill.
    int frame = 0;
    double lineWidth = 0.2; // mm
    QColor lineColor = Qt::black;
    QColor fill; // invalid: no fill

    // Picture: a file beside the layout or embedded data.
    QString pictureFile;
    QByteArray pictureData;
    PictureFormat pictureFormat = PictureFormat::None;
    bool keepAspect = true;

    BarcodeType barcodeType = BarcodeType::Code128;
    bool showBarcodeText = true;

    bool operator==(const ReportObject &) const = default;
};

} // namespace kovra::report
