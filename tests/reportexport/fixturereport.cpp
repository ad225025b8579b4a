/*
 * Builds the shared test report: a two-page invoice whose objects are placed in millimetres on A4
 * pages. Small helpers create text and shape objects and an in-memory PNG picture. The page
 * content is chosen to exercise exports. It has aligned columns and rows, Turkish-formatted
 * numbers, a text with a semicolon, a text with a control character, a number-like code with
 * leading zeros, a picture, and one object flagged as background.
 */
#include "fixturereport.h"

#include <QBuffer>
#include <QImage>

namespace kovra::reportexport {

namespace {

using report::HorizontalAlignment;
using report::ObjectKind;
using report::PlacedObject;
using report::ReportObject;

// Text objects are 6 mm tall with a 9 pt font. Rows placed 6 mm apart therefore touch without
// overlapping.
PlacedObject text(double x, double y, double width, const QString &value,
                  HorizontalAlignment alignment = HorizontalAlignment::Left, bool bold = false)
{
    ReportObject object;
    object.kind = ObjectKind::Text;
    object.rect = QRectF(x, y, width, 6);
    object.text = value;
    object.style.horizontalAlignment = alignment;
    object.style.bold = bold;
    object.style.fontSize = 9;
    // The second member is the background flag, as the background object further down shows, so
    // helper objects count as printed content.
    return {object, false};
}

PlacedObject shape(ObjectKind kind, const QRectF &rect)
{
    ReportObject object;
    object.kind = kind;
    object.rect = rect;
    return {object, false};
}

// Encodes a 20 by 20 red image as PNG bytes. Picture exports can then be checked by sampling for
// red.
QByteArray redSquarePng()
{
    QImage image(20, 20, QImage::Format_RGB32);
    image.fill(Qt::red);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return buffer.data();
}

} // namespace

report::PreparedReport fixtureReport()
{
    const auto right = HorizontalAlignment::Right;
    report::PreparedPage first;
    // The size is in millimetres, which is A4 portrait.
    first.size = QSizeF(210, 297);
    first.objects << text(120, 10, 70, QStringLiteral("FATURA"), right, true)
                  << text(10, 10, 60, QStringLiteral("Seri / Sıra No"), HorizontalAlignment::Left,
                          true)
                  << text(70, 10, 30, QStringLiteral("000123"))
                  << text(10, 30, 110, QStringLiteral("ÖRNEK GIDA SANAYİ A.Ş."))
                  << text(10, 60, 60, QStringLiteral("Ürün Adı"), HorizontalAlignment::Left, true)
                  << text(70, 60, 20, QStringLiteral("Miktar"), right, true)
                  << text(90, 60, 30, QStringLiteral("Tutar"), right, true)
                  << text(10, 66, 60, QStringLiteral("Tükenmez Kalem"))
                  << text(70, 66, 20, QStringLiteral("2"), right)
                  << text(90, 66, 30, QStringLiteral("1.234,56"), right)
                  << text(10, 72, 60, QStringLiteral("Zımba; Büyük"))
                  << text(70, 72, 20, QStringLiteral("1"), right)
                  << text(90, 72, 30, QStringLiteral("87,50"), right)
                  << text(10, 90, 110, QStringLiteral("Açıklama\a: Şubat"))
                  << shape(ObjectKind::Line, QRectF(10, 78, 110, 0))
                  << shape(ObjectKind::Rectangle, QRectF(8, 58, 114, 22));
    ReportObject picture;
    picture.kind = ObjectKind::Picture;
    picture.rect = QRectF(150, 30, 20, 20);
    picture.pictureData = redSquarePng();
    picture.pictureFormat = report::PictureFormat::Png;
    first.objects << PlacedObject{picture, false};
    // Flagged as background, this text must appear in no exported output.
    PlacedObject background = text(10, 200, 100, QStringLiteral("ARKA PLAN FORMU"));
    background.background = true;
    first.objects << background;

    report::PreparedPage second;
    second.size = QSizeF(210, 297);
    second.objects << text(10, 20, 60, QStringLiteral("GENEL TOPLAM"), HorizontalAlignment::Left,
                           true)
                   << text(90, 20, 30, QStringLiteral("1.322,06"), right)
                   << text(120, 280, 70, QStringLiteral("Sayfa 2 / 2"), right);

    report::PreparedReport report;
    report.pages << first << second;
    return report;
}

} // namespace kovra::reportexport
