/*
 * Tests TableWriter, which writes a captioned table as .xls, .xlsx or .csv by file extension and
 * asks a row callback to fill each row. The callback gets the zero-based data row and one Cell per
 * column; cells it leaves alone stay empty. Written workbooks are read back through SheetFile to
 * check kinds and values, and the CSV bytes are compared directly. Further tests cover splitting a
 * long .xls table over sheets, cancelling or failing without touching an existing file, and
 * refused extensions.
 */
#include "spreadsheet/sheetfile.h"
#include "spreadsheet/tablewriter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "support/qstringprinter.h"

namespace kovra::spreadsheet {
namespace {

// A list like the issued invoices: number, title, date, amount.
const QVector<TableWriter::Column> columns = {
    {QStringLiteral("Fatura No"), {}, 0},
    {QStringLiteral("Ünvanı"), {}, 30},
    {QStringLiteral("Tarih"), {}, 0},
    {QStringLiteral("Genel Toplam"), QStringLiteral("#,##0.00"), 0},
};

// Data row 0 gets invoice number 1, and odd rows get a text that starts like a formula. Dates run
// from 2024-01-01, one day per row. Rows divisible by 3 get no amount, so row 1 gets -1234.5 - 1 =
// -1235.5.
void invoiceRow(int row, QVector<Cell> &cells)
{
    cells[0] = Cell::number(row + 1);
    cells[1] = row % 2 ? Cell::text(QStringLiteral("=HYPERLINK(\"x\") Şirketi"))
                       : Cell::text(QStringLiteral("Örnek Gıda A.Ş."));
    cells[2] = Cell::date(QDate(2024, 1, 1).addDays(row % 366));
    cells[3] = row % 3 ? Cell::number(-1234.5 - row) : Cell();
}

// Reads rows 0 to rows-1 of one sheet, four columns wide; a failure to open or read becomes a test
// failure and returns what was read so far.
QVector<QVector<CellValue>> readBack(const QString &path, int sheet, int rows)
{
    QString error;
    const std::unique_ptr<SheetReader> reader = SheetFile::open(path, &error);
    EXPECT_TRUE(reader) << error.toStdString();
    QVector<QVector<CellValue>> result;
    if (reader) {
        EXPECT_TRUE(reader->readRows(sheet, 0, rows - 1, 4,
                                     [&](int, const QVector<CellValue> &cells) {
                                         result << cells;
                                         return true;
                                     }))
            << reader->errorString().toStdString();
    }
    return result;
}

TEST(TableWriterTest, NumbersStayNumbersAndDatesDatesInEveryFormat)
{
    QTemporaryDir dir;
    for (const QString &name : {QStringLiteral("liste.xls"), QStringLiteral("liste.xlsx")}) {
        SCOPED_TRACE(name.toStdString());
        const QString path = dir.filePath(name);
        TableWriter writer(QStringLiteral("Faturalar"), columns);
        ASSERT_TRUE(writer.write(path, 3, invoiceRow)) << writer.errorString().toStdString();
        EXPECT_EQ(writer.sheetCount(), 1);
        EXPECT_TRUE(writer.notice().isEmpty());

        // Asking for five rows of a file with a caption row and three data rows shows that a row
        // past the end comes back as an empty vector.
        const auto rows = readBack(path, 0, 5);
        ASSERT_EQ(rows.size(), 5);
        EXPECT_EQ(rows[0].value(0).displayText(), QStringLiteral("Fatura No"));
        EXPECT_EQ(rows[0].value(1).displayText(), QStringLiteral("Ünvanı"));
        EXPECT_EQ(rows[1].value(0).kind(), CellValue::Kind::Number);
        // Sheet row 1 is data row 0, so the number is 1 and the amount is empty.
        EXPECT_EQ(rows[1].value(0).number(), 1);
        EXPECT_EQ(rows[1].value(1).displayText(), QStringLiteral("Örnek Gıda A.Ş."));
        EXPECT_EQ(rows[2].value(1).displayText(), QStringLiteral("=HYPERLINK(\"x\") Şirketi"))
            << "a workbook holds texts as texts, never as formulas";
        EXPECT_EQ(rows[2].value(2).kind(), CellValue::Kind::Date);
        // Sheet row 2 is data row 1: 2024-01-01 plus one day, at midnight.
        EXPECT_EQ(rows[2].value(2).dateTime(), QDateTime(QDate(2024, 1, 2), QTime(0, 0)));
        EXPECT_EQ(rows[2].value(3).kind(), CellValue::Kind::Number);
        EXPECT_EQ(rows[2].value(3).number(), -1235.5);
        EXPECT_TRUE(rows[1].value(3).isEmpty());
        EXPECT_TRUE(rows[4].isEmpty());
    }
}

TEST(TableWriterTest, CsvIsSemicolonsInCodePage1254WithTextsGuardedAgainstFormulas)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("liste.csv"));
    TableWriter writer(QStringLiteral("Faturalar"), columns);
    ASSERT_TRUE(writer.write(path, 3, invoiceRow)) << writer.errorString().toStdString();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Each row is one line ending in CR LF, with fields separated by semicolons and no trailing
    // separator. Row 0's missing amount is an empty field, dates are dd.mm.yyyy, and amounts use
    // Turkish grouping and a decimal comma. The formula-like text gets a leading apostrophe and is
    // quoted, with its quotes doubled.
    EXPECT_EQ(file.readAll(),
              QByteArray("Fatura No;\xDCnvan\xFD;Tarih;Genel Toplam\r\n"
                         "1;\xD6rnek G\xFD\x64\x61 A.\xDE.;01.01.2024;\r\n"
                         "2;\"'=HYPERLINK(\"\"x\"\") \xDEirketi\";02.01.2024;-1.235,50\r\n"
                         "3;\xD6rnek G\xFD\x64\x61 A.\xDE.;03.01.2024;-1.236,50\r\n"));
}

TEST(TableWriterTest, AnXlsSheetFullOfRowsGoesOnWithTheCaptionsOnTheNextSheet)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("buyuk.xls"));
    // 70000 data rows plus one caption row per sheet: the first sheet takes the caption and 65535
    // rows, the second the caption and the other 4465.
    const int rowCount = 70000;
    TableWriter writer(QStringLiteral("Faturalar"), columns);
    // No dates: FreeXL, reading them back, would walk each one day by day from 1900.
    ASSERT_TRUE(writer.write(path, rowCount, [](int row, QVector<Cell> &cells) {
        cells[0] = Cell::number(row + 1);
        cells[1] = Cell::text(QStringLiteral("Örnek Gıda A.Ş."));
    })) << writer.errorString().toStdString();
    // The notice reports the per-sheet limit, the row count and the number of sheets.
    EXPECT_EQ(writer.sheetCount(), 2);
    EXPECT_EQ(
        writer.notice(),
        QStringLiteral("Excel 97-2003 (.xls) dosyasının bir sayfası en çok 65.536 satır alır. "
                       "70.000 satır, başlık satırı her sayfada yinelenerek 2 sayfaya "
                       "yazıldı."));

    QString error;
    const std::unique_ptr<SheetReader> reader = SheetFile::open(path, &error);
    ASSERT_TRUE(reader) << error.toStdString();
    EXPECT_EQ(reader->sheetNames(),
              QStringList({QStringLiteral("Faturalar"), QStringLiteral("Faturalar (2)")}));
    QVector<double> numbers;
    QStringList captions;
    for (int sheet = 0; sheet < 2; ++sheet) {
        // Reads only the first column of each sheet up to the last possible row; rows past the
        // data in the second sheet come back empty and are skipped.
        ASSERT_TRUE(reader->readRows(sheet, 0, 65535, 1, [&](int row, const QVector<CellValue> &c) {
            if (row == 0)
                captions << c.value(0).displayText();
            else if (!c.isEmpty())
                numbers << c[0].number();
            return true;
        }));
    }
    EXPECT_EQ(captions, QStringList({QStringLiteral("Fatura No"), QStringLiteral("Fatura No")}));
    // The numbers must run from 1 to 70000 in order across both sheets, so no row is lost or
    // repeated at the split.
    ASSERT_EQ(numbers.size(), rowCount) << "every row is written once";
    for (int i = 0; i < rowCount; ++i)
        ASSERT_EQ(numbers[i], i + 1);
}

TEST(TableWriterTest, AFailedOrCancelledWriteLeavesTheOldFile)
{
    QTemporaryDir dir;
    for (const QString &name :
         {QStringLiteral("eski.xls"), QStringLiteral("eski.xlsx"), QStringLiteral("eski.csv")}) {
        SCOPED_TRACE(name.toStdString());
        const QString path = dir.filePath(name);
        {
            QFile old(path);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("eski dosya");
        }
        TableWriter writer(QStringLiteral("Faturalar"), columns);
        // Progress returns false once 50 rows are done, cancelling a 100-row write in each format.
        EXPECT_FALSE(writer.write(path, 100, invoiceRow, [](int done, int) { return done < 50; }));
        EXPECT_TRUE(writer.wasCancelled());
        EXPECT_TRUE(writer.errorString().isEmpty());
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::ReadOnly));
        EXPECT_EQ(old.readAll(), QByteArray("eski dosya"));
        // Hidden is included so that a dot-named temporary file would also be counted.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1)
            << "no temporary file is left beside it";
        QFile::remove(path);

        const QString missing = dir.filePath(QStringLiteral("yok/") + name);
        // The folder "yok" does not exist; this failed write also clears the cancelled state of
        // the earlier call.
        EXPECT_FALSE(writer.write(missing, 10, invoiceRow));
        EXPECT_FALSE(writer.wasCancelled());
        EXPECT_EQ(writer.errorString(),
                  QStringLiteral("\"%1\" dosyası yazılamadı: klasör bulunamadı.").arg(missing));
    }

    TableWriter writer(QStringLiteral("Faturalar"), columns);
    const QString pdf = dir.filePath(QStringLiteral("liste.pdf"));
    // Any extension other than .xls, .xlsx and .csv is refused, with a message listing the three.
    EXPECT_FALSE(writer.write(pdf, 10, invoiceRow));
    EXPECT_EQ(writer.errorString(),
              QStringLiteral("\"%1\" dosyası yazılamadı: dosya uzantısı .xls, .xlsx ya da .csv "
                             "olmalı.")
                  .arg(pdf));
}

} // namespace
} // namespace kovra::spreadsheet
