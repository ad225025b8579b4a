/*
 * Checks the spreadsheet-like exports of the fixture report, each read back from a temporary
 * folder. XLS is read back through XlsReader and located by cell text. XML Spreadsheet is parsed
 * with QXmlStreamReader for its typed Data elements. CSV is compared byte for byte. The tests
 * cover layout, number typing, background exclusion, code page encoding, quoting, and guarding
 * against formulas.
 */
#include "fixturereport.h"
#include "support/filebytes.h"

#include "reportexport/reportexport.h"
#include "spreadsheet/xlsreader.h"

#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace kovra::reportexport {
namespace {

using testsupport::fileBytes;

using spreadsheet::Cell;

// -1 in both fields marks a text that was not found.
struct Position
{
    int row = -1;
    int column = -1;
};

// Scans row by row and returns the first text cell equal to the text. Number cells never match, so
// a text turned into a number reads as not found.
Position find(const spreadsheet::XlsReader &reader, const QString &text)
{
    for (int row = 0; row < reader.rowCount(); ++row) {
        for (int column = 0; column < reader.columnCount(); ++column) {
            if (reader.cell(row, column).kind() == Cell::Kind::Text &&
                reader.cell(row, column).text() == text)
                return {row, column};
        }
    }
    return {};
}

TEST(SpreadsheetExport, XlsKeepsThePageGridWithNumbersAsNumbersAndTextsAsTexts)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("fatura.xls"));
    QString error;
    ASSERT_TRUE(ReportExport::write(fixtureReport(), path, &error)) << qPrintable(error);

    spreadsheet::XlsReader reader;
    ASSERT_TRUE(reader.open(path)) << qPrintable(reader.errorString());
    const Position product = find(reader, QStringLiteral("Ürün Adı"));
    const Position amount = find(reader, QStringLiteral("Tutar"));
    const Position pen = find(reader, QStringLiteral("Tükenmez Kalem"));
    const Position stapler = find(reader, QStringLiteral("Zımba; Büyük"));
    const Position total = find(reader, QStringLiteral("GENEL TOPLAM"));
    const Position customer = find(reader, QStringLiteral("ÖRNEK GIDA SANAYİ A.Ş."));
    ASSERT_GE(product.row, 0);
    ASSERT_GE(amount.row, 0);
    ASSERT_GE(pen.row, 0);
    ASSERT_GE(total.row, 0);

    // Rows follow the page from top to bottom, page 2 below page 1; columns follow the x
    // positions: texts that start at the same place share a column.
    EXPECT_EQ(customer.column, product.column);
    EXPECT_LT(customer.row, product.row);
    // The item rows at 66 and 72 mm follow the header at 60 mm directly, with no empty rows in
    // between.
    EXPECT_EQ(pen.row, product.row + 1);
    EXPECT_EQ(stapler.row, pen.row + 1);
    EXPECT_EQ(total.column, product.column);
    EXPECT_GT(total.row, stapler.row);
    EXPECT_EQ(amount.row, product.row);
    EXPECT_GT(amount.column, product.column);

    const struct
    {
        int row;
        double value;
    } numbers[] = {{pen.row, 1234.56}, {stapler.row, 87.5}, {total.row, 1322.06}};
    for (const auto &n : numbers) {
        const Cell cell = reader.cell(n.row, amount.column);
        ASSERT_EQ(cell.kind(), Cell::Kind::Number) << n.value;
        EXPECT_DOUBLE_EQ(cell.number(), n.value);
    }
    // The quantity "2" sits one column left of the amount and is also a number.
    EXPECT_EQ(reader.cell(pen.row, amount.column - 1).kind(), Cell::Kind::Number);
    // "000123" would lose its leading zeros as a number, so it must stay a text cell.
    EXPECT_GE(find(reader, QStringLiteral("000123")).row, 0);
    // The background text is not exported.
    EXPECT_LT(find(reader, QStringLiteral("ARKA PLAN FORMU")).row, 0);
}

TEST(SpreadsheetExport, XmlSpreadsheetIsWellFormedWithTypedCells)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("fatura.xml"));
    QString error;
    ASSERT_TRUE(ReportExport::write(fixtureReport(), path, &error)) << qPrintable(error);

    QXmlStreamReader xml(fileBytes(path));
    QMap<QString, QString> typeOfValue;
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement &&
            xml.name() == QLatin1String("Data")) {
            const QString type = xml.attributes().value(QStringLiteral("ss:Type")).toString();
            // The map goes from an element's text to its ss:Type. A value appearing twice keeps
            // the type of the last occurrence.
            typeOfValue.insert(xml.readElementText(), type);
        }
    }
    ASSERT_FALSE(xml.hasError()) << qPrintable(xml.errorString());
    // Numbers are written in the XML with a dot as the decimal separator, not as the page prints
    // them.
    EXPECT_EQ(typeOfValue.value(QStringLiteral("1234.56")), QStringLiteral("Number"));
    EXPECT_EQ(typeOfValue.value(QStringLiteral("1322.06")), QStringLiteral("Number"));
    EXPECT_EQ(typeOfValue.value(QStringLiteral("ÖRNEK GIDA SANAYİ A.Ş.")),
              QStringLiteral("String"));
    EXPECT_EQ(typeOfValue.value(QStringLiteral("000123")), QStringLiteral("String"));
    EXPECT_FALSE(typeOfValue.contains(QStringLiteral("ARKA PLAN FORMU")));
}

TEST(SpreadsheetExport, CsvIsCodePage1254WithSemicolonsAndTheTextsAsPrinted)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("fatura.csv"));
    QString error;
    ASSERT_TRUE(ReportExport::write(fixtureReport(), path, &error)) << qPrintable(error);

    const QByteArray bytes = fileBytes(path);
    // "Tükenmez" with ü as 0xFC; the numbers exactly as the page shows them.
    EXPECT_TRUE(bytes.contains(QByteArray("T\xFCkenmez Kalem;2;1.234,56")));
    // Only a field holding the separator is quoted.
    EXPECT_TRUE(bytes.contains(QByteArray("\"Z\xFDmba; B\xFCy\xFCk\";1;87,50")));
    // The two quotes around the stapler field are the only ones in the file, so no other field is
    // quoted.
    EXPECT_EQ(bytes.count('"'), 2);
    // The bell character of the remark is left out.
    EXPECT_TRUE(bytes.contains(QByteArray("A\xE7\xFDklama: \xDEubat")));
    EXPECT_TRUE(bytes.contains(QByteArray("\xD6RNEK GIDA SANAY\xDD A.\xDE.")));
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    EXPECT_FALSE(bytes.contains("ARKA PLAN"));
    // Apart from line ends, no byte below 0x20 may remain, which covers the dropped bell
    // character.
    for (char byte : bytes) {
        if (byte != '\r' && byte != '\n') {
            EXPECT_GE(uchar(byte), 0x20) << int(byte);
        }
    }
}

TEST(SpreadsheetExport, CsvGuardsTextsThatASpreadsheetWouldRunAsFormulas)
{
    // A helper that makes 40 mm wide text objects. Two x positions and two y positions give a
    // two-by-two grid.
    auto text = [](double x, double y, const QString &value) {
        report::ReportObject object;
        object.kind = report::ObjectKind::Text;
        object.rect = QRectF(x, y, 40, 6);
        object.text = value;
        return report::PlacedObject{object, false};
    };
    report::PreparedPage page;
    page.size = QSizeF(210, 297);
    page.objects << text(10, 10, QStringLiteral("=HYPERLINK(\"http://x\")"))
                 << text(60, 10, QStringLiteral("-1.234,50"))
                 << text(10, 20, QStringLiteral("@SUM(A1:A9)"))
                 << text(60, 20, QStringLiteral("+90 212 555 00 00"));
    report::PreparedReport report;
    report.pages << page;

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("liste.csv"));
    QString error;
    ASSERT_TRUE(ReportExport::write(report, path, &error)) << qPrintable(error);
    // A field starting with '=', '@' or '+' gets a leading apostrophe. The '=' field also contains
    // quotes, so it is quoted and its inner quotes doubled. "-1.234,50" reads as a Turkish number
    // and is left unchanged despite its minus sign. The phone number with a leading '+' is not a
    // number and is guarded.
    EXPECT_EQ(fileBytes(path), QByteArray("\"'=HYPERLINK(\"\"http://x\"\")\";-1.234,50\r\n"
                                          "'@SUM(A1:A9);'+90 212 555 00 00\r\n"));
}

} // namespace
} // namespace kovra::reportexport
