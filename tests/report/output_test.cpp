// What prepared pages look like when drawn: background layer, pictures, barcodes, rotation.
#include "report/layoutreader.h"
#include "report/pagepainter.h"
#include "report/reportengine.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kovra::report;

namespace {

// At 254 dots per inch a millimetre is 254 / 25.4 = 10 pixels, so the helpers below turn
// millimetre coordinates into pixels by multiplying by 10.
constexpr double dpi = 254.0; // 10 pixels per mm

// Encodes an 8 by 8 image of one colour as PNG bytes, so a picture object can carry it inline as
// base64 and every pixel it is scaled to has that colour.
QByteArray pngOf(const QColor &colour)
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return data;
}

// Wraps the given objects in a single custom page of 100 by 60 mm with zero margins, so object
// coordinates are page coordinates. A read or prepare failure is only an expectation, not an
// assertion: an empty layout or a default page is used instead, and the caller's pixel checks then
// fail rather than crash.
PreparedPage prepareSingle(const QByteArray &pageContent)
{
    const QByteArray xml = "<report version=\"1\"><page paper=\"custom\" width=\"100\" "
                           "height=\"60\" marginLeft=\"0\" marginTop=\"0\" marginRight=\"0\" "
                           "marginBottom=\"0\">" +
                           pageContent + "</page></report>";
    LayoutReader reader;
    const auto layout = reader.read(xml, QDir::tempPath());
    EXPECT_TRUE(layout) << reader.errorMessage().toStdString();
    ReportEngine engine(layout.value_or(ReportLayout()));
    const PreparedReport report = engine.prepare();
    EXPECT_EQ(report.pages.size(), 1);
    return report.pages.value(0);
}

// Share of dark pixels within a rectangle given in mm.
double darkShare(const QImage &image, const QRectF &mm)
{
    // Scales the millimetre rectangle to pixels. For example, (10, 5, 8, 50) becomes columns 100
    // to 179 and rows 50 to 549; the loops include right and bottom, which are left + width - 1. A
    // pixel whose grey value is below 128 counts as dark.
    const QRect area = QRectF(mm.topLeft() * 10, mm.size() * 10).toRect();
    int dark = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            dark += qGray(image.pixel(x, y)) < 128;
    }
    return double(dark) / (area.width() * area.height());
}

QColor colourAt(const QImage &image, double xMm, double yMm)
{
    // Truncates to the pixel that holds the point, so 10.1 mm is pixel 101, one pixel inside a
    // line that starts at 10 mm.
    return image.pixelColor(int(xMm * 10), int(yMm * 10));
}

TEST(PageOutput, BackgroundIsShownOnScreenButNeverPrintedOrExported)
{
    const PreparedPage page = prepareSingle(
        "<background><rectangle x=\"10\" y=\"10\" width=\"30\" height=\"30\" fill=\"#000000\"/>"
        "</background>"
        "<rectangle x=\"60\" y=\"10\" width=\"30\" height=\"30\" fill=\"#000000\"/>");
    // The third argument decides whether the background layer is painted. The left square exists
    // only in the background, so it is black on screen and white in the export. The right square
    // lies on the page itself, so it stays black in the export.
    const QImage screen = PagePainter::image(page, dpi, true);
    const QImage exported = PagePainter::image(page, dpi, false);
    EXPECT_EQ(colourAt(screen, 25, 25), QColor(Qt::black));
    EXPECT_EQ(colourAt(exported, 25, 25), QColor(Qt::white));
    EXPECT_EQ(colourAt(exported, 75, 25), QColor(Qt::black));
}

TEST(PageOutput, PicturesFromPngAndSvgFillTheirPlace)
{
    const QByteArray svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\">"
                           "<rect width=\"10\" height=\"10\" fill=\"#0000ff\"/></svg>";
    const PreparedPage page =
        prepareSingle("<picture x=\"0\" y=\"0\" width=\"20\" height=\"20\" format=\"png\">" +
                      pngOf(Qt::red).toBase64() +
                      "</picture>"
                      "<picture x=\"30\" y=\"0\" width=\"20\" height=\"20\" format=\"svg\">" +
                      svg.toBase64() + "</picture>");
    const QImage image = PagePainter::image(page, dpi, false);
    EXPECT_EQ(colourAt(image, 10, 10), QColor(Qt::red));
    EXPECT_EQ(colourAt(image, 40, 10), QColor(Qt::blue));
    // 25 mm falls in the gap between the pictures (0 to 20 and 30 to 50 mm), so white there shows
    // that neither picture spills out of its frame.
    EXPECT_EQ(colourAt(image, 25, 10), QColor(Qt::white));
}

TEST(PageOutput, BarcodesAreDrawnAndUnencodableDataDrawsNothing)
{
    // Three barcodes that can be encoded: the default type, an ean13 of twelve digits, and a qr
    // code. The fourth is an ean13 made of letters, which cannot be encoded.
    const PreparedPage page = prepareSingle(
        "<barcode x=\"0\" y=\"0\" width=\"40\" height=\"15\" text=\"FTR-000123\"/>"
        "<barcode x=\"50\" y=\"0\" width=\"40\" height=\"15\" type=\"ean13\" "
        "text=\"869000000001\"/>"
        "<barcode x=\"0\" y=\"20\" width=\"25\" height=\"25\" type=\"qr\" "
        "text=\"https://example.com/fatura/A000123\"/>"
        "<barcode x=\"50\" y=\"20\" width=\"40\" height=\"15\" type=\"ean13\" text=\"ABC\"/>");
    const QImage image = PagePainter::image(page, dpi, false);
    for (const QRectF &drawn :
         {QRectF(0, 0, 40, 15), QRectF(50, 0, 40, 15), QRectF(0, 20, 25, 25)}) {
        // Bars and gaps mix, so a drawn code must be between 20% and 80% dark; a solid block or an
        // empty frame fails one of the bounds.
        const double share = darkShare(image, drawn);
        EXPECT_GT(share, 0.2) << drawn.x() << "," << drawn.y();
        EXPECT_LT(share, 0.8) << drawn.x() << "," << drawn.y();
    }
    // Data that cannot be encoded leaves its frame completely blank, with no placeholder.
    EXPECT_EQ(darkShare(image, QRectF(50, 20, 40, 15)), 0.0);
}

TEST(PageOutput, RotatedTextRunsUpwardsInsideItsFrame)
{
    const PreparedPage page = prepareSingle(
        "<text x=\"10\" y=\"5\" width=\"8\" height=\"50\" rotation=\"90\" size=\"20\" "
        "text=\"DİKEY YAZI\"/>"
        "<text x=\"30\" y=\"5\" width=\"50\" height=\"8\" size=\"20\" text=\"DİKEY YAZI\"/>");
    const QImage image = PagePainter::image(page, dpi, false);
    // The rotated frame spans x 10 to 18 mm. It must hold some ink, while the strips on either
    // side stay empty over the full page height, with half a millimetre of tolerance.
    EXPECT_GT(darkShare(image, QRectF(10, 5, 8, 50)), 0.05);
    EXPECT_EQ(darkShare(image, QRectF(0, 0, 9.5, 60)), 0.0);
    EXPECT_EQ(darkShare(image, QRectF(18.5, 0, 10, 60)), 0.0);
    // The same words horizontally take as much length as the rotated ones.
    auto extent = [&](bool vertical) {
        int first = -1;
        int last = -1;
        // Vertical mode walks each pixel row across columns 100 to 179, the rotated frame.
        // Horizontal mode walks each pixel column across rows 50 to 129, the height of the
        // horizontal frame. The result is the distance between the first and last dark line, which
        // is 0 if there is no ink.
        const int span = vertical ? image.height() : image.width();
        for (int i = 0; i < span; ++i) {
            bool dark = false;
            for (int j = 0; j < 80; ++j) {
                const int x = vertical ? 100 + j : i;
                const int y = vertical ? i : 50 + j;
                dark = dark || qGray(image.pixel(x, y)) < 128;
            }
            if (dark) {
                last = i;
                if (first < 0)
                    first = i;
            }
        }
        return last - first;
    };
    // Three pixels is 0.3 mm, so rotation may not change the run length of the text by more than
    // that.
    EXPECT_NEAR(extent(true), extent(false), 3);
}

TEST(PageOutput, FramesAndFillsFollowTheObject)
{
    const PreparedPage page =
        prepareSingle("<text x=\"10\" y=\"10\" width=\"40\" height=\"20\" frame=\"left bottom\" "
                      "lineWidth=\"1\" fill=\"#00ff00\"/>");
    const QImage image = PagePainter::image(page, dpi, false);
    EXPECT_EQ(colourAt(image, 30, 20), QColor(Qt::green));
    // Only the left and bottom sides are framed. Points just inside x = 10 and y = 30 hit the 1 mm
    // black line, while points near the right and top edges still show the green fill.
    EXPECT_EQ(colourAt(image, 10.1, 20), QColor(Qt::black));
    EXPECT_EQ(colourAt(image, 30, 29.9), QColor(Qt::black));
    EXPECT_EQ(colourAt(image, 49.9, 20), QColor(Qt::green));
    EXPECT_EQ(colourAt(image, 30, 10.1), QColor(Qt::green));
}

TEST(EngineRobustness, LayoutsBuiltInCodeWithFaultsPrepareWithWarnings)
{
    // Built in code without LayoutReader, so the engine meets faults that reading might otherwise
    // catch.
    ReportLayout layout;
    Band title;
    title.type = BandType::ReportTitle;
    title.height = 10;
    ReportObject broken;
    broken.rect = QRectF(0, 0, 50, 5);
    broken.text = QStringLiteral("Toplam [SUM(]");
    ReportObject unclosed = broken;
    unclosed.text = QStringLiteral("Açık [1 +");
    title.objects << broken << unclosed;
    Band lines;
    lines.type = BandType::Data;
    lines.dataset = QStringLiteral("Olmayan");
    lines.height = 5;
    layout.bands.push_back(title);
    layout.bands.push_back(lines);

    ReportEngine engine(layout);
    const PreparedReport report = engine.prepare();
    ASSERT_EQ(report.pages.size(), 1);
    // An expression with an unbalanced bracket empties the text, and the warning quotes the
    // expression. Text whose bracket is never closed is kept as written.
    EXPECT_EQ(report.pages[0].objects[0].object.text, QString());
    EXPECT_EQ(report.pages[0].objects[1].object.text, QStringLiteral("Açık [1 +"));
    EXPECT_TRUE(report.warnings.join('\n').contains(QStringLiteral("[SUM(]")));
    // A data band naming a dataset that was never added still yields the single title page, plus a
    // warning naming the dataset.
    EXPECT_TRUE(report.warnings.contains(QStringLiteral("\"Olmayan\" veri kümesi yok")));
}

} // namespace
