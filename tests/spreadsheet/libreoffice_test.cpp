/*
 * Writes one small sheet with both workbook writers, has LibreOffice convert each file to CSV, and
 * checks what LibreOffice reads back. The sheet has a header row, a number column formatted
 * "0.00", Turkish letters, a date, and a third row holding one text of 40000 characters. The same
 * checks run for the .xls and the SpreadsheetML file, except for the long text's length: the .xls
 * keeps 32767 characters of it.
 */
#include "spreadsheet/spreadsheetmlwriter.h"
#include "spreadsheet/xlswriter.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

#include "support/qstringprinter.h"

namespace kovra::spreadsheet {
namespace {

// LibreOffice opens both workbook formats and saves their first sheet as CSV (";" separated,
// UTF-8). Runs only where LibreOffice is installed.
TEST(LibreOfficeTest, OpensWrittenWorkbooksAndReadsTheirValues)
{
    // Either executable name is accepted. The test is skipped rather than failed when neither is
    // found on the PATH.
    QString office = QStandardPaths::findExecutable(QStringLiteral("libreoffice"));
    if (office.isEmpty())
        office = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (office.isEmpty())
        GTEST_SKIP() << "LibreOffice is not installed";

    Sheet sheet(QStringLiteral("Faturalar"));
    sheet.setHeaderRowCount(1);
    // Column index 2 is "Tutar", so 1234.5 is expected back with two decimals.
    sheet.setColumnFormat(2, QStringLiteral("0.00"));
    sheet.appendRow({Cell::text(QStringLiteral("No")), Cell::text(QStringLiteral("Ünvanı")),
                     Cell::text(QStringLiteral("Tutar")), Cell::text(QStringLiteral("Tarih"))});
    sheet.appendRow({Cell::number(1001), Cell::text(QStringLiteral("ĞÜŞİÖÇ ğüşıöç")),
                     Cell::number(1234.5), Cell::date(QDate(2024, 1, 5))});
    // A text longer than an .xls cell holds is cut, and spans several string records.
    sheet.appendRow({Cell::text(QString(40000, u'a'))});
    // The temporary directory holds the two workbooks, the CSV output and a LibreOffice profile.
    // All of them are removed when it goes out of scope.
    QTemporaryDir dir;
    const QString xls = dir.filePath(QStringLiteral("fatura.xls"));
    const QString xml = dir.filePath(QStringLiteral("fatura-xml.xml"));
    XlsWriter xlsWriter;
    ASSERT_TRUE(xlsWriter.write({sheet}, xls));
    SpreadsheetMlWriter xmlWriter;
    ASSERT_TRUE(xmlWriter.write({sheet}, xml));

    for (const QString &input : {xls, xml}) {
        QProcess process;
        process.setProgram(office);
        // A fresh profile under the temporary directory keeps the conversion from reading or
        // changing the user's own LibreOffice profile.
        process.setArguments(
            {QStringLiteral("-env:UserInstallation=") +
                 QUrl::fromLocalFile(dir.filePath(QStringLiteral("profile"))).toString(),
             QStringLiteral("--headless"), QStringLiteral("--convert-to"),
             QStringLiteral("csv:Text - txt - csv (StarCalc):59,34,76"), QStringLiteral("--outdir"),
             dir.filePath(QStringLiteral("csv")), input});
        process.start();
        // The wait is in milliseconds, so 300000 allows five minutes for each conversion.
        ASSERT_TRUE(process.waitForFinished(300000)) << input.toStdString();
        // LibreOffice names the CSV after the input's complete base name, so "fatura-xml.xml"
        // becomes "csv/fatura-xml.csv". The two inputs therefore never overwrite each other's
        // output.
        const QString csvPath = dir.filePath(
            QStringLiteral("csv/") + QFileInfo(input).completeBaseName() + QStringLiteral(".csv"));
        QFile csv(csvPath);
        // If no CSV appeared, LibreOffice's standard error is printed to explain why.
        ASSERT_TRUE(csv.open(QIODevice::ReadOnly))
            << input.toStdString() << ": " << process.readAllStandardError().toStdString();
        const QStringList lines = QString::fromUtf8(csv.readAll()).split(u'\n');
        ASSERT_GE(lines.size(), 2) << input.toStdString();
        EXPECT_EQ(lines[0].trimmed(), QStringLiteral("No;Ünvanı;Tutar;Tarih"))
            << input.toStdString();
        const QStringList values = lines[1].trimmed().split(u';');
        ASSERT_EQ(values.size(), 4) << lines[1].toStdString();
        EXPECT_EQ(values[0], QStringLiteral("1001"));
        EXPECT_EQ(values[1], QStringLiteral("ĞÜŞİÖÇ ğüşıöç"));
        // Either decimal separator is accepted, because the test does not fix which one
        // LibreOffice writes.
        EXPECT_TRUE(values[2] == QStringLiteral("1234.50") ||
                    values[2] == QStringLiteral("1234,50"))
            << values[2].toStdString();
        EXPECT_EQ(values[3], QStringLiteral("05.01.2024"));
        // The third line holds the long text. Its first field's length shows whether the writer
        // cut it.
        ASSERT_GE(lines.size(), 3) << input.toStdString();
        // The row's other, empty cells follow as separators.
        EXPECT_EQ(lines[2].trimmed().section(u';', 0, 0).size(), input == xls ? 32767 : 40000)
            << input.toStdString();
    }
}

} // namespace
} // namespace kovra::spreadsheet
