/*
 * Exports the shared fixture report to PDF, HTML, RTF and plain text through ReportExport::write,
 * which gets only the file name, and checks each result from outside. PDF goes through the
 * pdftotext and pdfinfo tools, HTML through an XML reader, and RTF and text by their bytes. The
 * checks expect two pages, known Turkish texts and amounts, one red picture, and a background text
 * that never appears. One test instead builds a page by hand and inspects RtfExport::encoded for
 * the shapes that fills and lines become.
 */
#include "fixturereport.h"
#include "support/filebytes.h"

#include "reportexport/reportexport.h"
#include "reportexport/rtfexport.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace kovra::reportexport {
namespace {

using testsupport::fileBytes;

// Waits up to 60 seconds and returns standard output as UTF-8. A tool that does not start yields
// an empty string, so the content checks fail instead of hanging.
QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

class DocumentExport : public ::testing::Test
{
protected:
    // A failed write is only recorded. The path is still returned, so the caller's checks show
    // what is missing.
    QString exported(const QString &name)
    {
        const QString path = m_folder.filePath(name);
        QString error;
        EXPECT_TRUE(ReportExport::write(fixtureReport(), path, &error)) << qPrintable(error);
        return path;
    }

    QTemporaryDir m_folder;
};

TEST_F(DocumentExport, PdfShowsTheTurkishTextsAndNumbersOnTheirPagesAndNamesTheProgram)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    const QString path = exported(QStringLiteral("fatura.pdf"));
    const QString text =
        run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    // pdftotext separates pages with form feeds, so each piece is the text of one page.
    const QStringList pages = text.split(QLatin1Char('\f'));
    ASSERT_GE(pages.size(), 2);
    for (const char *expected : {"FATURA", "ÖRNEK GIDA SANAYİ A.Ş.", "Tükenmez Kalem", "1.234,56",
                                 "87,50", "Zımba; Büyük", "000123"})
        EXPECT_TRUE(pages[0].contains(QString::fromUtf8(expected))) << expected;
    EXPECT_TRUE(pages[1].contains(QStringLiteral("GENEL TOPLAM")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("1.322,06")));
    // The background layer must not reach the PDF text at all.
    EXPECT_FALSE(text.contains(QStringLiteral("ARKA PLAN")));

    const QString info = run(QStringLiteral("pdfinfo"), {path});
    // pdfinfo gives the page count and creator from the document information. With -meta it prints
    // the XMP metadata, so the program's name is checked in both places.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n"))));
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Creator:\\s+Kovra Fatura"))));
    const QString metadata = run(QStringLiteral("pdfinfo"), {QStringLiteral("-meta"), path});
    EXPECT_TRUE(metadata.contains(QStringLiteral("<dc:creator><rdf:Seq><rdf:li>Kovra Fatura")));
    EXPECT_TRUE(metadata.contains(QStringLiteral("Kovra Fatura raporu")));
}

TEST_F(DocumentExport, HtmlIsWellFormedXmlWithPlacedTextsAndThePictureBesideIt)
{
    const QString path = exported(QStringLiteral("fatura.html"));
    // Reading the whole file with QXmlStreamReader without an error shows the HTML is well-formed
    // XML. Meanwhile the loop gathers text nodes and picture sources, and counts elements of class
    // "page".
    QXmlStreamReader xml(fileBytes(path));
    QStringList texts;
    QStringList pictures;
    int pages = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isCharacters() && !xml.isWhitespace())
            texts << xml.text().toString();
        if (xml.isStartElement() && xml.name() == QLatin1String("img"))
            pictures << xml.attributes().value(QStringLiteral("src")).toString();
        if (xml.isStartElement() &&
            xml.attributes().value(QStringLiteral("class")) == QLatin1String("page"))
            ++pages;
    }
    ASSERT_FALSE(xml.hasError()) << qPrintable(xml.errorString());
    EXPECT_EQ(pages, 2);
    for (const char *expected :
         {"ÖRNEK GIDA SANAYİ A.Ş.", "Tükenmez Kalem", "1.234,56", "GENEL TOPLAM", "1.322,06"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(expected))) << expected;
    EXPECT_FALSE(texts.contains(QStringLiteral("ARKA PLAN FORMU")));

    // The picture is a PNG file written beside the HTML and named relative to it. Its centre must
    // be red.
    ASSERT_EQ(pictures, QStringList{QStringLiteral("fatura-resim-1.png")});
    const QImage picture(QFileInfo(path).dir().filePath(pictures.first()));
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.pixelColor(picture.width() / 2, picture.height() / 2), QColor(Qt::red));
}

TEST_F(DocumentExport, RtfHasOneSectionPerPageAndTheTurkishLettersAsUnicode)
{
    const QByteArray rtf = fileBytes(exported(QStringLiteral("fatura.rtf")));
    // The braces walk checks that no group closes before it opens and that all groups close by the
    // end.
    ASSERT_TRUE(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1254"));
    int depth = 0;
    for (char byte : rtf) {
        depth += byte == '{' ? 1 : byte == '}' ? -1 : 0;
        ASSERT_GE(depth, 0);
    }
    EXPECT_EQ(depth, 0);
    // Each page starts a section with \sectd, so two pages give exactly two.
    EXPECT_EQ(rtf.count("\\sectd"), 2);
    // "ÖRNEK GIDA SANAYİ A.Ş." with Ö, İ and Ş as Unicode escapes.
    EXPECT_TRUE(rtf.contains("\\u214?RNEK GIDA SANAY\\u304? A.\\u350?."));
    EXPECT_TRUE(rtf.contains("1.234,56"));
    EXPECT_TRUE(rtf.contains("\\pngblip"));
    EXPECT_TRUE(rtf.contains("\\dprect"));
    EXPECT_FALSE(rtf.contains("ARKA PLAN"));
    for (char byte : rtf)
        EXPECT_TRUE(uchar(byte) < 0x80 && byte != '\a');
}

// White captions on a dark band (a filled rectangle under them, or the fill of the text itself)
// stay readable: every fill goes out as a page shape behind the text, which readers that ignore
// old drawing objects and frame shading (LibreOffice) still draw.
TEST(RtfExport, FillsGoBehindTheTextsAsShapes)
{
    // A hand-built page in millimetres holds a dark filled band, a white caption on it, a white
    // total with its own fill, and a blue line.
    report::PreparedPage page;
    page.size = QSizeF(210, 297);
    report::ReportObject band;
    band.kind = report::ObjectKind::Rectangle;
    band.rect = QRectF(10, 20, 190, 6);
    band.fill = QColor(0x1f, 0x38, 0x64);
    band.lineWidth = 0;
    report::ReportObject caption;
    caption.rect = QRectF(10, 20, 40, 6);
    caption.text = QStringLiteral("Kod");
    caption.style.color = Qt::white;
    report::ReportObject total = caption;
    total.rect = QRectF(150, 40, 50, 6);
    total.text = QStringLiteral("GENEL TOPLAM");
    total.fill = QColor(0x40, 0x20, 0x10);
    report::ReportObject rule;
    rule.kind = report::ObjectKind::Line;
    rule.rect = QRectF(10, 50, 190, 0);
    rule.lineColor = QColor(0, 0, 255);
    page.objects << report::PlacedObject{band, false} << report::PlacedObject{caption, false}
                 << report::PlacedObject{total, false} << report::PlacedObject{rule, false};
    report::PreparedReport report;
    report.pages << page;
    const QString rtf = QString::fromLatin1(RtfExport::encoded(report));

    // Captures each shape's left, top, right and bottom, its shapeType, and the properties that
    // follow fBehindDocument 1 up to the result group. found records each as "type
    // left,top-right,bottom properties".
    const QRegularExpression shapes(QStringLiteral(
        R"(\{\\shp\{\\\*\\shpinst\\shpleft(\d+)\\shptop(\d+)\\shpright(\d+)\\shpbottom(\d+).*?)"
        R"(\{\\sn shapeType\}\{\\sv (\d+)\}\}\{\\sp\{\\sn fBehindDocument\}\{\\sv 1\}\}(.*?)\}\{\\shprslt)"));
    QStringList found;
    for (auto match = shapes.globalMatch(rtf); match.hasNext();) {
        const auto m = match.next();
        found << QStringLiteral("%1 %2,%3-%4,%5 %6")
                     .arg(m.captured(5), m.captured(1), m.captured(2), m.captured(3), m.captured(4),
                          m.captured(6));
    }
    const QString noLine = QStringLiteral("{\\sp{\\sn fLine}{\\sv 0}}");
    // Coordinates are in twips, 1440 per inch: 10 mm gives 567, 20 mm gives 1134 and 200 mm gives
    // 11339. The caption has no fill, so it makes no shape. The zero-height line has equal top and
    // bottom, 2835.
    EXPECT_EQ(found.join(u'\n').toStdString(),
              (QStringList{// the band: 0x64381f is 1f3864 as blue-green-red
                           QStringLiteral("1 567,1134-11339,1474 {\\sp{\\sn fFilled}{\\sv 1}}"
                                          "{\\sp{\\sn fillColor}{\\sv %1}}")
                                   .arg(0x64381f) +
                               noLine,
                           QStringLiteral("1 8504,2268-11339,2608 {\\sp{\\sn fFilled}{\\sv 1}}"
                                          "{\\sp{\\sn fillColor}{\\sv %1}}")
                                   .arg(0x102040) +
                               noLine,
                           QStringLiteral(
                               "20 567,2835-11339,2835 {\\sp{\\sn fLine}{\\sv 1}}"
                               "{\\sp{\\sn lineColor}{\\sv %1}}{\\sp{\\sn lineWidth}{\\sv 7200}}")
                               .arg(0xff0000)})
                  .join(u'\n')
                  .toStdString());
    // The texts follow their fills, so they lie on top.
    EXPECT_LT(rtf.indexOf(QStringLiteral("fillColor}{\\sv %1}").arg(0x102040)),
              rtf.indexOf(QStringLiteral("GENEL TOPLAM")));
}

TEST_F(DocumentExport, PlainTextKeepsThePlacesOfTextsAndDropsEmptyLinesAndColumns)
{
    const QByteArray bytes = fileBytes(exported(QStringLiteral("fatura.txt")));
    ASSERT_TRUE(bytes.contains("T\xFCkenmez Kalem")); // code page 1254
    ASSERT_TRUE(bytes.contains("\xD6RNEK GIDA SANAY\xDD A.\xDE."));
    // Form feeds separate the pages, and the fixture must give exactly two.
    const QList<QByteArray> pages = bytes.split('\f');
    ASSERT_EQ(pages.size(), 2);

    QList<QByteArray> lines = pages[0].split('\n');
    // Every line, the last included, ends in CR LF, so splitting on LF leaves an empty final piece
    // and a CR on each line.
    ASSERT_EQ(lines.takeLast(), QByteArray());
    bool someLineStartsAtTheLeft = false;
    for (QByteArray &line : lines) {
        ASSERT_TRUE(line.endsWith('\r'));
        line.chop(1);
        EXPECT_FALSE(line.trimmed().isEmpty());
        EXPECT_FALSE(line.endsWith(' '));
        // At least one line starting in column 0 shows that the empty columns on the left were
        // dropped.
        someLineStartsAtTheLeft = someLineStartsAtTheLeft || !line.startsWith(' ');
    }
    EXPECT_TRUE(someLineStartsAtTheLeft);

    // Returns the first line holding the needle, or an empty array if none does.
    auto lineWith = [&](const char *needle) {
        for (const QByteArray &line : lines) {
            if (line.contains(needle))
                return line;
        }
        return QByteArray();
    };
    // Right-aligned amounts end in the same column; the rows keep their order.
    const QByteArray pen = lineWith("Kalem");
    const QByteArray stapler = lineWith("87,50");
    EXPECT_TRUE(pen.endsWith("1.234,56")) << pen.constData();
    // Equal lengths mean the amount in the pen row and in the stapler row end in the same column.
    EXPECT_EQ(pen.size(), stapler.size());
    EXPECT_LT(lines.indexOf(pen), lines.indexOf(stapler));
    EXPECT_LT(lines.indexOf(lineWith("FATURA")), lines.indexOf(pen));
    EXPECT_TRUE(lineWith("Tutar").endsWith("Tutar"));
    EXPECT_EQ(lineWith("Tutar").size(), pen.size());
    // No line uses the columns between the amounts and the title: one blank stays of them.
    EXPECT_TRUE(lineWith("FATURA").endsWith(" FATURA"));
    // The title line runs exactly " FATURA" past the amount column, so the unused columns between
    // them collapse to one blank.
    EXPECT_EQ(lineWith("FATURA").size(), pen.size() + QByteArray(" FATURA").size());
    EXPECT_TRUE(pages[1].contains("GENEL TOPLAM"));
    EXPECT_FALSE(bytes.contains("ARKA PLAN"));
    // No bell character may appear anywhere in the text export.
    EXPECT_FALSE(bytes.contains('\a'));
}

} // namespace
} // namespace kovra::reportexport
