/*
 * Checks the picture exports. Each page is rendered at 150 dpi and written as a separate numbered
 * file. BMP and JPEG must match the page without its background object, and TIFF must match pixel
 * for pixel. Too large pages or barcodes are refused with a reason. LibTiff reads TIFF files back
 * by loading the system library with dlopen, and the TIFF test is skipped when that library or any
 * needed symbol is missing. The expected pictures come from PagePainter::image, the same renderer
 * the export is compared against.
 */
#include "fixturereport.h"

#include "reportexport/imageexport.h"
#include "reportexport/reportexport.h"

#include "report/pagepainter.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <vector>

namespace kovra::reportexport {
namespace {

// Reads a TIFF file through the system's libtiff, loaded at run time since Qt here has no TIFF
// plugin and the library's headers are not installed.
class LibTiff
{
public:
    // RTLD_NOW resolves all symbols at load time, so a broken library fails here instead of at the
    // first call.
    LibTiff() : m_handle(dlopen("libtiff.so.6", RTLD_NOW))
    {
        if (m_handle) {
            m_open = reinterpret_cast<Open>(dlsym(m_handle, "TIFFOpen"));
            m_getField = reinterpret_cast<GetField>(dlsym(m_handle, "TIFFGetField"));
            m_read = reinterpret_cast<ReadRgba>(dlsym(m_handle, "TIFFReadRGBAImageOriented"));
            m_close = reinterpret_cast<Close>(dlsym(m_handle, "TIFFClose"));
        }
    }
    ~LibTiff()
    {
        if (m_handle)
            dlclose(m_handle);
    }
    // All four entry points must resolve. read calls them without further checks, so callers must
    // test this first.
    bool available() const { return m_open && m_getField && m_read && m_close; }

    QImage read(const QString &path) const
    {
        // libtiff takes a path in the local 8-bit encoding.
        void *tiff = m_open(path.toLocal8Bit().constData(), "r");
        if (!tiff)
            return {};
        uint32_t width = 0;
        uint32_t height = 0;
        // Tags 256 and 257 are the TIFF standard's ImageWidth and ImageLength. If either is
        // missing, it stays 0, the raster is empty, and the read call gets a zero size.
        m_getField(tiff, 256, &width);
        m_getField(tiff, 257, &height);
        // The pixel count is computed in size_t so that width times height cannot overflow 32
        // bits.
        std::vector<uint32_t> raster(size_t(width) * height);
        QImage image;
        if (m_read(tiff, width, height, raster.data(), 1 /* top left */, 1)) {
            image = QImage(int(width), int(height), QImage::Format_RGB32);
            for (uint32_t y = 0; y < height; ++y) {
                for (uint32_t x = 0; x < width; ++x) {
                    // libtiff packs RGBA pixels with red in the lowest byte, so red, green and
                    // blue come from bits 0, 8 and 16. Alpha is dropped.
                    const uint32_t abgr = raster[size_t(y) * width + x];
                    image.setPixel(int(x), int(y),
                                   qRgb(abgr & 0xff, (abgr >> 8) & 0xff, (abgr >> 16) & 0xff));
                }
            }
        }
        // The handle is closed on both the success and the failure path. When decoding fails, a
        // null image is returned.
        m_close(tiff);
        return image;
    }

private:
    using Open = void *(*)(const char *, const char *);
    using GetField = int (*)(void *, uint32_t, ...);
    using ReadRgba = int (*)(void *, uint32_t, uint32_t, uint32_t *, int, int);
    using Close = void (*)(void *);

    void *m_handle;
    Open m_open = nullptr;
    GetField m_getField = nullptr;
    ReadRgba m_read = nullptr;
    Close m_close = nullptr;
};

TEST(ImageExport, EveryPageBecomesAPictureFileBesideTheGivenName)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("fatura.bmp"));
    QString error;
    ASSERT_TRUE(ReportExport::write(fixtureReport(), path, &error)) << qPrintable(error);
    // For picture formats a multi-page report does not write the given name itself. Each page gets
    // the base name with "-1", "-2" and so on before the extension.
    EXPECT_FALSE(QFileInfo::exists(path));
    for (const QString &name : {QStringLiteral("fatura-1.bmp"), QStringLiteral("fatura-2.bmp")}) {
        // 210 mm / 25.4 × 150 = 1240.2, which rounds to 1240. 297 mm gives 1753.9, which rounds to
        // 1754.
        const QImage page(folder.filePath(name));
        ASSERT_FALSE(page.isNull()) << qPrintable(name);
        // A4 at 150 dpi.
        EXPECT_EQ(page.size(), QSize(1240, 1754));
    }
}

TEST(ImageExport, BmpAndJpegShowThePageAndNotItsBackground)
{
    report::PreparedReport report = fixtureReport();
    report.pages.removeLast();
    // The reference is rendered without the background object, as the test expects the export to
    // be.
    const QImage expected = report::PagePainter::image(report.pages[0], 150, false);
    QTemporaryDir folder;
    for (const char *name : {"sayfa.bmp", "sayfa.jpg"}) {
        const QString path = folder.filePath(QString::fromLatin1(name));
        QString error;
        ASSERT_TRUE(ReportExport::write(report, path, &error)) << qPrintable(error);
        const QImage image(path);
        ASSERT_FALSE(image.isNull()) << name;
        ASSERT_EQ(image.size(), expected.size()) << name;
        // The red picture at 150..170 mm, 30..50 mm; the background text area stays white.
        const QColor picture = image.pixelColor(qRound(160 / 25.4 * 150), qRound(40 / 25.4 * 150));
        // 160 mm and 40 mm come to pixels 945 and 236, inside the red square. JPEG is lossy, so
        // only strong red and weak green are required.
        EXPECT_GT(picture.red(), 200) << name;
        EXPECT_LT(picture.green(), 60) << name;
        // 10 mm and 200 mm come to pixels 59 and 1181. The 300 by 30 pixel box covers where the
        // background text would be drawn.
        const QRect backgroundText(qRound(10 / 25.4 * 150), qRound(200 / 25.4 * 150), 300, 30);
        // Sampling every third pixel is enough to catch drawn glyphs, and the 240 grey threshold
        // allows for JPEG noise.
        for (int y = backgroundText.top(); y <= backgroundText.bottom(); y += 3) {
            for (int x = backgroundText.left(); x <= backgroundText.right(); x += 3)
                ASSERT_GT(qGray(image.pixel(x, y)), 240) << name;
        }
    }
}

TEST(ImageExport, TiffReadsBackPixelForPixelThroughLibTiff)
{
    const LibTiff libTiff;
    if (!libTiff.available())
        GTEST_SKIP() << "libtiff is not installed";
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("fatura.tif"));
    QString error;
    const report::PreparedReport report = fixtureReport();
    ASSERT_TRUE(ReportExport::write(report, path, &error)) << qPrintable(error);
    for (int page = 0; page < 2; ++page) {
        const QImage image =
            libTiff.read(folder.filePath(QStringLiteral("fatura-%1.tif").arg(page + 1)));
        ASSERT_FALSE(image.isNull());
        // The reference is converted to RGB32, the format read() produces, so the equality check
        // compares pixels in matching formats.
        const QImage expected = report::PagePainter::image(report.pages[page], 150, false)
                                    .convertToFormat(QImage::Format_RGB32);
        // Exact equality is required because TIFF is expected to be lossless here.
        EXPECT_EQ(image, expected) << "page " << page + 1;
    }
}

// A page or a picture with more pixels than an image may hold is refused with the reason, and
// no file is left, instead of filling the memory or writing an empty file.
TEST(ImageExport, RefusesPicturesOverThePixelLimitWithTheReason)
{
    report::PreparedReport largePage;
    // One empty 1500 mm square page, only to exceed the picture size limit.
    largePage.pages.append(report::PreparedPage{QSizeF(1500, 1500), {}, {}});
    report::PreparedReport largeBarcode = fixtureReport();
    report::ReportObject barcode;
    barcode.kind = report::ObjectKind::Barcode;
    barcode.text = QStringLiteral("123456");
    // A 700 mm barcode on page 2 (index 1). The message therefore names page 2.
    barcode.rect = QRectF(0, 0, 700, 700);
    largeBarcode.pages[1].objects.append({barcode, false});
    const struct
    {
        // The cases hold references to the two reports, which outlive the array.
        const report::PreparedReport &report;
        const char *file;
        const char *message;
    } cases[] = {
        {largePage, "buyuk.bmp",
         "Sayfa 1 resim olarak yazılamaz: 1500 × 1500 mm, 150 dpi'de "
         "8858 × 8858 nokta eder; bir resim en çok 40 milyon nokta "
         "olabilir"},
        {largePage, "buyuk.jpg", "Sayfa 1 resim olarak yazılamaz"},
        {largePage, "buyuk.tif", "Sayfa 1 resim olarak yazılamaz"},
        {largeBarcode, "barkod.html", "Sayfa 2: barkod resim olarak yazılamaz: 700 × 700 mm"},
        {largeBarcode, "barkod.rtf", "Sayfa 2: barkod resim olarak yazılamaz"},
    };
    QTemporaryDir folder;
    for (const auto &c : cases) {
        const QString path = folder.filePath(QString::fromLatin1(c.file));
        QString error;
        EXPECT_FALSE(ReportExport::write(c.report, path, &error)) << c.file;
        EXPECT_TRUE(error.startsWith(QString::fromUtf8(c.message))) << qPrintable(error);
        // The folder must still be empty after each refused case, so no partial or empty file is
        // left.
        EXPECT_TRUE(QDir(folder.path()).isEmpty()) << c.file;
    }
    QString error;
    // Png is not among the menu filters, so the overload that takes the format explicitly is used.
    EXPECT_FALSE(
        ReportExport::write(largePage, ExportFormat::Png, folder.filePath("buyuk.png"), &error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("Sayfa 1 resim olarak yazılamaz")))
        << qPrintable(error);
    // The renderer itself returns a null image for such a page, rather than allocating it.
    EXPECT_TRUE(report::PagePainter::image(largePage.pages[0], 150, false).isNull());
    // PDF accepts the same 700 mm barcode, so the limit applies only to outputs that turn the
    // barcode into a picture.
    EXPECT_TRUE(ReportExport::write(largeBarcode, folder.filePath("barkod.pdf"), &error))
        << qPrintable(error);
}

} // namespace
} // namespace kovra::reportexport
