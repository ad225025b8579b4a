/*
 * Checks that the layout reader and writer agree with each other and that the reader rejects bad
 * input with a message that says where the fault is. A real layout is read, written and read again
 * to show that the written text is stable and that bands and objects come through unchanged. A
 * hand-built layout shows which attributes the writer leaves out and how it escapes text. A
 * parameterised suite feeds malformed documents and checks each message. Truncated copies of a
 * real file and picture files inside and outside the layout's folder test the reader's limits.
 */
#include "report/layoutreader.h"
#include "report/layoutwriter.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kovra::report;

namespace {

// KOVRA_SOURCE_DIR must point at the source tree, or every test that uses this path fails to open
// the file.
QString standardInvoicePath()
{
    return qEnvironmentVariable("KOVRA_SOURCE_DIR") + QStringLiteral("/Rapor/5.fr3");
}

// Wraps the content in a minimal version 1 document with one A4 page, so each malformed case shows
// only the part at fault. The content begins on the fourth line of the result, which matches the
// line expected in the unknown band case.
QByteArray pageWith(const QByteArray &content, const QByteArray &pageAttributes = "paper=\"A4\"")
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<report version=\"1\">\n<page " +
           pageAttributes + ">\n" + content + "\n</page>\n</report>\n";
}

TEST(LayoutFile, WritingWhatWasReadGivesTheSameLayoutAndTheSameText)
{
    LayoutReader reader;
    const auto original = reader.readFile(standardInvoicePath());
    ASSERT_TRUE(original) << reader.errorMessage().toStdString();
    const QByteArray written = LayoutWriter::write(*original);
    // read takes the raw bytes plus the folder that picture file names are resolved against.
    const auto reread = reader.read(written, QDir::tempPath());
    ASSERT_TRUE(reread) << reader.errorMessage().toStdString();
    // Writing the reread layout must give the very same bytes as the first write, so the writer's
    // output is stable after one round. The first write itself may differ from the file on disk.
    EXPECT_EQ(LayoutWriter::write(*reread), written);
    EXPECT_EQ(reread->name, QStringLiteral("Fatura Standart (A4)"));
    // Bands and objects are compared field by field on what shapes the printed page, in their
    // stored order.
    ASSERT_EQ(reread->bands.size(), original->bands.size());
    for (size_t i = 0; i < original->bands.size(); ++i) {
        const Band &before = original->bands[i];
        const Band &after = reread->bands[i];
        EXPECT_EQ(after.type, before.type);
        EXPECT_EQ(after.height, before.height);
        EXPECT_EQ(after.printOnFirstPage, before.printOnFirstPage);
        ASSERT_EQ(after.objects.size(), before.objects.size());
        for (int j = 0; j < before.objects.size(); ++j) {
            EXPECT_EQ(after.objects[j].rect, before.objects[j].rect);
            EXPECT_EQ(after.objects[j].text, before.objects[j].text);
            EXPECT_EQ(after.objects[j].style, before.objects[j].style);
            EXPECT_EQ(after.objects[j].frame, before.objects[j].frame);
            EXPECT_EQ(after.objects[j].fill, before.objects[j].fill);
            EXPECT_EQ(after.objects[j].printWhen, before.objects[j].printWhen);
        }
    }
}

TEST(LayoutFile, LeavesDefaultsOutAndNamesEnumerations)
{
    ReportLayout layout;
    // Custom landscape paper of 100 by 150 with one margin changed. Only these non-default
    // settings should appear in the page tag.
    layout.page.paper = PaperSize::Custom;
    layout.page.orientation = Orientation::Landscape;
    layout.page.customSize = QSizeF(100, 150);
    layout.page.marginLeft = 5;
    Band title;
    title.type = BandType::ReportTitle;
    title.height = 12.5;
    ReportObject plain;
    plain.rect = QRectF(0, 0, 50, 6);
    plain.text = QStringLiteral("Başlık & \"alt\"\nsatır");
    ReportObject styled = plain;
    styled.style.horizontalAlignment = HorizontalAlignment::Right;
    styled.style.bold = true;
    styled.frame = FrameLeft | FrameBottom;
    styled.barcodeType = BarcodeType::QrCode; // not a barcode: not written
    title.objects << plain << styled;
    layout.bands.push_back(title);

    const QString text = QString::fromUtf8(LayoutWriter::write(layout));
    // The page tag holds just the changed settings, in this order. Unchanged margins and other
    // defaults are absent.
    EXPECT_TRUE(text.contains(
        QStringLiteral("<page paper=\"custom\" orientation=\"landscape\" width=\"100\" "
                       "height=\"150\" marginLeft=\"5\">")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("<reportTitle height=\"12.5\">")));
    // The ampersand, the quotes and the newline are escaped as entities, so the text survives as a
    // single attribute value.
    EXPECT_TRUE(text.contains(QStringLiteral("<text x=\"0\" y=\"0\" width=\"50\" height=\"6\" "
                                             "text=\"Başlık &amp; &quot;alt&quot;&#10;satır\"/>")))
        << text.toStdString();
    EXPECT_TRUE(
        text.contains(QStringLiteral("bold=\"true\" align=\"right\" frame=\"left bottom\"/>")));
    // No object is written with a type attribute, so the barcode type set on the text object is
    // dropped.
    EXPECT_FALSE(text.contains(QStringLiteral("type=")));

    LayoutReader reader;
    const auto reread = reader.read(text.toUtf8(), QDir::tempPath());
    ASSERT_TRUE(reread) << reader.errorMessage().toStdString();
    // Landscape swaps the custom size: 100 by 150 reads back as a page size of 150 by 100.
    EXPECT_EQ(reread->page.size(), QSizeF(150, 100));
    EXPECT_EQ(reread->bands.front().objects[0].text, plain.text);
}

// One malformed document: a label for failure output and the test name, the XML given to the
// reader, and a fragment that the error message must contain.
struct MalformedCase
{
    const char *description;
    QByteArray xml;
    const char *messagePart;
};

class MalformedLayout : public ::testing::TestWithParam<MalformedCase>
{};

TEST_P(MalformedLayout, IsRejectedWithAMessageNamingTheFault)
{
    const MalformedCase &c = GetParam();
    LayoutReader reader;
    EXPECT_FALSE(reader.read(c.xml, QDir::tempPath())) << c.description;
    const QString message = reader.errorMessage();
    // Every rejection shares this prefix, which is followed by the line where the fault was found.
    EXPECT_TRUE(message.startsWith(QStringLiteral("Rapor tasarımı okunamadı: satır ")))
        << message.toStdString();
    EXPECT_TRUE(message.contains(QString::fromUtf8(c.messagePart)))
        << c.description << ": " << message.toStdString();
}

// Builds a title band with 40 nested child bands, which the last malformed case expects to be
// refused as nesting too deep.
QByteArray deeplyNestedChildren()
{
    QByteArray xml = "<reportTitle height=\"5\">";
    for (int i = 0; i < 40; ++i)
        xml += "<child height=\"5\">";
    for (int i = 0; i < 40; ++i)
        xml += "</child>";
    return xml + "</reportTitle>";
}

// The cases cover XML syntax, the root element and version, the page count, unknown elements and
// attributes, lengths that are negative, NaN, infinite or not numbers, and bad enumerations,
// flags, colours and expressions. They also cover structural rules and picture sources.
INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedLayout,
    ::testing::Values(
        MalformedCase{"empty", "", "XML hatası"}, MalformedCase{"not xml", "Fatura", "XML hatası"},
        MalformedCase{"unclosed", "<report version=\"1\"><page paper=\"A4\">", "XML hatası"},
        MalformedCase{"other root", "<layout version=\"1\"/>", "<layout>: kök öğe <report>"},
        MalformedCase{"no version", "<report><page/></report>", "\"version\" özelliği eksik"},
        MalformedCase{"newer version", "<report version=\"2\"><page/></report>",
                      "desteklenmeyen biçim sürümü \"2\""},
        MalformedCase{"no page", "<report version=\"1\"/>", "<page> öğesi eksik"},
        MalformedCase{"two pages",
                      "<report version=\"1\"><page paper=\"A4\"/><page paper=\"A4\"/></report>",
                      "yalnız bir <page>"},
        MalformedCase{"unknown band", pageWith("<table height=\"5\"/>"),
                      "satır 4, <table>: <page> içinde bilinmeyen öğe"},
        MalformedCase{"group outside data", pageWith("<group condition=\"1\"/>"),
                      "<group>: <page> içinde bilinmeyen öğe"},
        MalformedCase{"unknown attribute", pageWith("<reportTitle height=\"5\" colour=\"red\"/>"),
                      "<reportTitle>: bilinmeyen özellik \"colour\""},
        MalformedCase{"bad length",
                      pageWith("<reportTitle height=\"5\"><text x=\"1\" y=\"0\" width=\"abc\" "
                               "height=\"5\"/></reportTitle>"),
                      "<text>: \"width\" özelliğinde \"abc\" geçerli bir uzunluk"},
        MalformedCase{"negative height", pageWith("<reportTitle height=\"-5\"/>"),
                      "\"height\" özelliğinde \"-5\" geçerli bir uzunluk"},
        MalformedCase{"band height not a number", pageWith("<data dataset=\"A\" height=\"nan\"/>"),
                      "<data>: \"height\" özelliğinde \"nan\" geçerli bir uzunluk"},
        MalformedCase{"margin not a number", pageWith("", "paper=\"A4\" marginTop=\"NaN\""),
                      "<page>: \"marginTop\" özelliğinde \"NaN\" geçerli"},
        MalformedCase{"custom paper not a number",
                      pageWith("", "paper=\"custom\" width=\"nan\" height=\"100\""),
                      "\"width\" özelliğinde \"nan\""},
        MalformedCase{"position not a number",
                      pageWith("<reportTitle height=\"5\"><line x=\"-nan\" y=\"0\" "
                               "width=\"5\" height=\"0\"/></reportTitle>"),
                      "<line>: \"x\" özelliğinde \"-nan\""},
        MalformedCase{"infinite size",
                      pageWith("<reportTitle height=\"5\"><text x=\"0\" y=\"0\" width=\"5\" "
                               "height=\"5\" size=\"inf\"/></reportTitle>"),
                      "\"size\" özelliğinde \"inf\""},
        MalformedCase{"padding not a number",
                      pageWith("<reportTitle height=\"5\"><text x=\"0\" y=\"0\" width=\"5\" "
                               "height=\"5\" padding=\"nan\"/></reportTitle>"),
                      "\"padding\" özelliğinde \"nan\""},
        MalformedCase{"line width not a number",
                      pageWith("<reportTitle height=\"5\"><rectangle x=\"0\" y=\"0\" "
                               "width=\"5\" height=\"5\" lineWidth=\"nan\"/></reportTitle>"),
                      "\"lineWidth\" özelliğinde \"nan\""},
        MalformedCase{"unknown alignment",
                      pageWith("<reportTitle height=\"5\"><text x=\"0\" y=\"0\" width=\"5\" "
                               "height=\"5\" align=\"middle\"/></reportTitle>"),
                      "bilinmeyen değer \"middle\""},
        MalformedCase{"bad flag", pageWith("<reportTitle height=\"5\" canGrow=\"yes\"/>"),
                      "\"yes\" yerine true ya da false"},
        MalformedCase{"bad colour",
                      pageWith("<reportTitle height=\"5\"><rectangle x=\"0\" y=\"0\" "
                               "width=\"5\" height=\"5\" fill=\"kırmızı\"/></reportTitle>"),
                      "\"kırmızı\" geçerli bir renk değil"},
        MalformedCase{"bad expression",
                      pageWith("<reportTitle height=\"5\"><text x=\"0\" y=\"0\" width=\"5\" "
                               "height=\"5\" text=\"Toplam [Fr_FU.TOPLAM +]\"/></reportTitle>"),
                      "\"[Fr_FU.TOPLAM +]\" ifadesinde"},
        MalformedCase{"bad condition",
                      pageWith("<reportTitle height=\"5\" printWhen=\"Page &lt;\"/>"),
                      "\"Page <\" ifadesinde"},
        MalformedCase{"data without dataset", pageWith("<data height=\"5\"/>"),
                      "<data>: \"dataset\" özelliği eksik"},
        MalformedCase{"two footers",
                      pageWith("<data dataset=\"A\" height=\"5\"><footer height=\"1\"/>"
                               "<footer height=\"1\"/></data>"),
                      "bir kez olabilir"},
        MalformedCase{"text inside object",
                      pageWith("<reportTitle height=\"5\"><text x=\"0\" y=\"0\" width=\"5\" "
                               "height=\"5\">metin</text></reportTitle>"),
                      "beklenmeyen metin \"metin\""},
        MalformedCase{"margins larger than paper",
                      pageWith("", "paper=\"A5\" marginLeft=\"80\" marginRight=\"80\""),
                      "kenar boşlukları kâğıttan büyük"},
        MalformedCase{"custom paper without size", pageWith("", "paper=\"custom\""),
                      "özel kâğıtta"},
        MalformedCase{"picture outside the folder",
                      pageWith("<picture x=\"0\" y=\"0\" width=\"5\" height=\"5\" "
                               "file=\"../../etc/logo.png\"/>"),
                      "tasarımın klasöründe olmalı"},
        MalformedCase{"picture by absolute path",
                      pageWith("<picture x=\"0\" y=\"0\" width=\"5\" height=\"5\" "
                               "file=\"/etc/passwd\"/>"),
                      "tasarımın klasöründe olmalı"},
        MalformedCase{"embedded picture not base64",
                      pageWith("<picture x=\"0\" y=\"0\" width=\"5\" height=\"5\" "
                               "format=\"png\">**</picture>"),
                      "base64"},
        MalformedCase{"embedded picture not an image",
                      pageWith("<picture x=\"0\" y=\"0\" width=\"5\" height=\"5\" "
                               "format=\"png\">QUJD</picture>"),
                      "resim okunamadı"},
        MalformedCase{"nesting too deep", pageWith(deeplyNestedChildren()), "çok derin"}),
    [](const auto &info) {
        // Test names cannot contain spaces, so "not xml" becomes not_xml.
        std::string name = info.param.description;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

TEST(LayoutFile, AnyTruncationOfARealLayoutIsRejectedOrReadWithoutCrashing)
{
    QFile file(standardInvoicePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray whole = file.readAll();
    LayoutReader reader;
    // Prefixes of every thirteenth length are tried, from empty to just short of the whole file. A
    // prefix may still be accepted, but a rejected one must leave a non-empty message, and any
    // crash fails the test.
    for (int length = 0; length < whole.size(); length += 13) {
        if (!reader.read(whole.left(length), QDir::tempPath())) {
            EXPECT_FALSE(reader.errorMessage().isEmpty());
        }
    }
}

TEST(LayoutFile, ReadsPicturesBesideTheLayoutAndLeavesMissingOnesEmpty)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QImage logo(4, 4, QImage::Format_RGB32);
    logo.fill(Qt::red);
    // The image sits beside the layout file, so the relative name logo.png resolves against the
    // layout's folder.
    ASSERT_TRUE(logo.save(folder.filePath(QStringLiteral("logo.png"))));
    const QString path = folder.filePath(QStringLiteral("fatura.fr3"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(pageWith("<picture x=\"0\" y=\"0\" width=\"5\" height=\"5\" file=\"logo.png\"/>\n"
                        "<picture x=\"0\" y=\"5\" width=\"5\" height=\"5\" file=\"yok.png\"/>"));
    file.close();

    LayoutReader reader;
    const auto layout = reader.readFile(path);
    ASSERT_TRUE(layout) << reader.errorMessage().toStdString();
    // Both pictures are page-level objects. The missing yok.png is kept with empty data instead of
    // failing the read.
    ASSERT_EQ(layout->pageObjects.size(), 2);
    EXPECT_EQ(layout->pageObjects[0].pictureFormat, PictureFormat::Png);
    EXPECT_EQ(QImage::fromData(layout->pageObjects[0].pictureData).pixelColor(1, 1),
              QColor(Qt::red));
    EXPECT_TRUE(layout->pageObjects[1].pictureData.isEmpty());
    // The writer keeps the file reference and adds the picture format it detected.
    const QString written = QString::fromUtf8(LayoutWriter::write(*layout));
    EXPECT_TRUE(written.contains(QStringLiteral("file=\"logo.png\" format=\"png\"/>")))
        << written.toStdString();
}

// Links are followed before the folder is checked, and only a normal file of sensible size is
// read. (A pipe or a device is refused as well; the fuzzer's hostile cases run those, since
// reading one could hang or fill the memory.)
TEST(LayoutFile, PicturesAreReadFromTheLayoutsFolderOnlyAndWithinASize)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QDir outside(root.path());
    ASSERT_TRUE(outside.mkdir(QStringLiteral("tasarim")));
    const QDir folder(outside.filePath(QStringLiteral("tasarim")));
    QImage logo(4, 4, QImage::Format_RGB32);
    logo.fill(Qt::red);
    // One copy of the image lies outside the layout folder and one inside. The links created next
    // go out of the folder, stay inside it, and point a second name at the folder itself.
    ASSERT_TRUE(logo.save(outside.filePath(QStringLiteral("disarida.png"))));
    ASSERT_TRUE(logo.save(folder.filePath(QStringLiteral("logo.png"))));
    ASSERT_TRUE(QFile::link(QStringLiteral("../disarida.png"),
                            folder.filePath(QStringLiteral("disari.png"))));
    ASSERT_TRUE(QFile::link(QStringLiteral("logo.png"), folder.filePath(QStringLiteral("ic.png"))));
    ASSERT_TRUE(QFile::link(folder.path(), outside.filePath(QStringLiteral("kisayol"))));
    QFile big(folder.filePath(QStringLiteral("buyuk.png")));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    // 17 << 20 is 17 × 1,048,576 bytes, just over the 16 MB limit in the expected message. The
    // file is not a valid image, yet the size message is the one expected.
    ASSERT_TRUE(big.resize(17 << 20));
    big.close();

    // disari.png is a link inside the folder that leads out of it, and it is refused. ic.png links
    // to a file inside and is read. logo.png reached through kisayol, a link to the folder, is
    // read, so the folder is resolved by links just as the picture is.
    const struct
    {
        const char *file;
        QString layoutFolder;
        const char *error; // null: read
    } cases[] = {
        {"disari.png", folder.path(), "resim dosyası tasarımın klasöründe olmalı: \"disari.png\""},
        {"ic.png", folder.path(), nullptr},
        {"logo.png", outside.filePath(QStringLiteral("kisayol")), nullptr},
        {"buyuk.png", folder.path(), "resim dosyası 16 MB'tan büyük olamaz: \"buyuk.png\""},
    };
    for (const auto &c : cases) {
        LayoutReader reader;
        const auto layout =
            reader.read(pageWith("<picture x=\"0\" y=\"0\" width=\"5\" height=\"5\" file=\"" +
                                 QByteArray(c.file) + "\"/>"),
                        c.layoutFolder);
        if (c.error) {
            EXPECT_FALSE(layout) << c.file;
            // endsWith is used because the message starts with the prefix and the location.
            EXPECT_TRUE(reader.errorMessage().endsWith(QString::fromUtf8(c.error)))
                << reader.errorMessage().toStdString();
        } else {
            ASSERT_TRUE(layout) << c.file << ": " << reader.errorMessage().toStdString();
            EXPECT_EQ(QImage::fromData(layout->pageObjects[0].pictureData).pixelColor(1, 1),
                      QColor(Qt::red));
        }
    }
}

TEST(LayoutFile, MissingFileGivesAMessage)
{
    LayoutReader reader;
    EXPECT_FALSE(reader.readFile(QStringLiteral("/yok/26.fr3")));
    // A file that cannot be opened gets its own message naming the path, separate from the
    // read-failure prefix.
    EXPECT_EQ(reader.errorMessage(), QStringLiteral("Rapor tasarımı açılamadı: /yok/26.fr3"));
}

} // namespace
