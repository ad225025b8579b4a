/*
 * Opens the spreadsheet fixtures through SheetFile::open and checks both the raw cells a
 * SheetReader gives and the cards SheetImport builds from them. One sheet, saved as xlsx, ods, xls
 * and two CSV encodings, must give equal product and customer cards. Other tests cover cell kinds
 * and shown texts per format, formula results in an xls, CSV encoding and separator detection,
 * format detection by content over extension, and how readRows limits columns and stops.
 */
#include "spreadsheet/csvreader.h"
#include "spreadsheet/sheetfile.h"
#include "spreadsheet/sheetimport.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "support/qstringprinter.h"

namespace kovra::spreadsheet {
namespace {

// Fixtures are found under KOVRA_SOURCE_DIR, so the tests need it set.
QString fixture(const QString &name)
{
    return qEnvironmentVariable("KOVRA_SOURCE_DIR") +
           QStringLiteral("/tests/spreadsheet/fixtures/") + name;
}

// The same sheet, written from kartlar.fods by LibreOffice in every format read.
const QStringList sameSheet = {
    QStringLiteral("kartlar.xlsx"),
    QStringLiteral("kartlar.ods"),
    QStringLiteral("kartlar.xls"),
    QStringLiteral("kartlar-noktalivirgul-utf8.csv"),
    QStringLiteral("kartlar-virgul-1254.csv"),
};

using Card = QVector<QVariant>;

// Gives one line per card, with values joined by " | ", each as type:value or NULL; a card {18,
// null} becomes "int:18 | NULL". Comparing these lines shows types and which card differs.
QString shown(const QVector<Card> &cards)
{
    QStringList lines;
    for (const Card &card : cards) {
        QStringList values;
        for (const QVariant &value : card)
            values << (value.isValid()
                           ? QStringLiteral("%1:%2").arg(value.typeName(), value.toString())
                           : QStringLiteral("NULL"));
        lines << values.join(QStringLiteral(" | "));
    }
    return lines.join(u'\n');
}

// Runs SheetImport over rows firstRow to lastRow, pairing fields with columns in order, and
// collects each card. An open failure is recorded and yields no cards, so the caller's comparison
// fails too.
QVector<Card> imported(const QString &file, const QVector<SheetImport::Field> &fields,
                       const QVector<int> &columns, int firstRow, int lastRow)
{
    QString error;
    const std::unique_ptr<SheetReader> reader = SheetFile::open(fixture(file), &error);
    EXPECT_TRUE(reader) << error.toStdString();
    if (!reader)
        return {};
    QVector<Card> cards;
    SheetImport import(*reader, fields, columns);
    const SheetImport::Result result =
        import.run(firstRow, lastRow, [&](int, const QVector<QVariant> &values, QString *) {
            cards << values;
            return true;
        });
    EXPECT_EQ(result, SheetImport::Result::Done) << import.errorString().toStdString();
    return cards;
}

TEST(SheetFileTest, EveryFormatGivesTheSameProductCards)
{
    const QVariant null;
    // Rows 2 to 6 give five cards, in row order.
    const QVector<Card> expected = {
        {QStringLiteral("1001"), QStringLiteral("Çay İçecek ğüşıöç"), 18, QStringLiteral("Adet"),
         12.5, null},
        {QStringLiteral("A-7"), QStringLiteral("Şeker; 1 kg \"toz\""), 8, QStringLiteral("Kg"),
         1234.56, QStringLiteral("=Özel")},
        {null, null, null, null, null, null},
        {QStringLiteral("1002"), QStringLiteral("Çok\nsatırlı"), 1, null, 6.5,
         QStringLiteral("iki  boşluk")},
        // Below the sheet's last row: a card of NULLs, as every row of the range becomes one.
        {null, null, null, null, null, null},
    };
    for (const QString &file : sameSheet) {
        // Code 1001 comes first for row 2, column 1, while readRows gives it at row 1, cell 0;
        // SheetImport counts rows and columns from one.
        const QVector<Card> cards =
            imported(file, SheetImport::productFields(), {1, 2, 3, 4, 5, 6}, 2, 6);
        EXPECT_EQ(shown(cards), shown(expected)) << file.toStdString();
    }
}

TEST(SheetFileTest, EveryFormatGivesTheSameCustomerCards)
{
    const QVariant null;
    // Tax numbers stay all digits, numeric or text; a date in a text column reads as Turkish
    // Windows showed it.
    const QVector<Card> expected = {
        {QStringLiteral("Çay İçecek ğüşıöç"), QStringLiteral("Adet"), null,
         QStringLiteral("05.01.2024"), QStringLiteral("12345678901")},
        {QStringLiteral("Şeker; 1 kg \"toz\""), QStringLiteral("Kg"), QStringLiteral("=Özel"), null,
         QStringLiteral("0123456789")},
    };
    for (const QString &file : sameSheet) {
        const QVector<Card> cards =
            imported(file, SheetImport::customerFields(), {2, 4, 6, 8, 7}, 2, 3);
        EXPECT_EQ(shown(cards), shown(expected)) << file.toStdString();
    }
}

TEST(SheetFileTest, CellsKeepTheirKindsAndShownTexts)
{
    using Kind = CellValue::Kind;
    const struct
    {
        QString file;
        Kind code, name, price, date;
        QString priceShown, dateShown;
        QStringList sheets;
    } cases[] = {
        {QStringLiteral("kartlar.xlsx"),
         Kind::Number,
         Kind::Text,
         Kind::Number,
         Kind::Date,
         QStringLiteral("12,50"),
         QStringLiteral("05/01/2024"),
         {QStringLiteral("Kartlar"), QStringLiteral("İkinci")}},
        {QStringLiteral("kartlar.ods"),
         Kind::Number,
         Kind::Text,
         Kind::Number,
         Kind::Date,
         QStringLiteral("12,50"),
         QStringLiteral("05.01.2024"),
         {QStringLiteral("Kartlar"), QStringLiteral("İkinci")}},
        // FreeXL gives no number formats: a number shows as "General".
        {QStringLiteral("kartlar.xls"),
         Kind::Number,
         Kind::Text,
         Kind::Number,
         Kind::Date,
         QStringLiteral("12,5"),
         QStringLiteral("5.01.2024"),
         {QStringLiteral("Kartlar"), QStringLiteral("İkinci")}},
        {QStringLiteral("kartlar-virgul-1254.csv"),
         Kind::Text,
         Kind::Text,
         Kind::Text,
         Kind::Text,
         QStringLiteral("12,50"),
         QStringLiteral("05.01.2024"),
         {QStringLiteral("kartlar-virgul-1254")}},
    };
    for (const auto &x : cases) {
        SCOPED_TRACE(x.file.toStdString());
        QString error;
        const std::unique_ptr<SheetReader> reader = SheetFile::open(fixture(x.file), &error);
        ASSERT_TRUE(reader) << error.toStdString();
        EXPECT_EQ(reader->sheetNames(), x.sheets);
        QVector<QVector<CellValue>> rows;
        // Reads only row 1 of the first sheet with nine columns. The visitor must run once, with
        // row 1 and exactly nine cells.
        ASSERT_TRUE(reader->readRows(0, 1, 1, 9, [&](int row, const QVector<CellValue> &cells) {
            EXPECT_EQ(row, 1);
            rows << cells;
            return true;
        })) << reader->errorString().toStdString();
        ASSERT_EQ(rows.size(), 1);
        const QVector<CellValue> &cells = rows[0];
        ASSERT_EQ(cells.size(), 9);
        EXPECT_EQ(cells[0].kind(), x.code);
        EXPECT_EQ(cells[0].displayText(), QStringLiteral("1001"));
        EXPECT_EQ(cells[1].kind(), x.name);
        EXPECT_EQ(cells[4].kind(), x.price);
        EXPECT_EQ(cells[4].displayText(), x.priceShown);
        // Cell 5 is blank in every format and must read as empty, not as an empty text.
        EXPECT_TRUE(cells[5].isEmpty());
        EXPECT_EQ(cells[7].kind(), x.date);
        EXPECT_EQ(cells[7].displayText(), x.dateShown);
        // Only readers that give a Date kind are checked for the value; the CSV gives text.
        if (x.date == Kind::Date) {
            EXPECT_EQ(cells[7].dateTime(), QDateTime(QDate(2024, 1, 5), QTime(0, 0)));
        }
    }
}

TEST(SheetFileTest, FormulaCellsOfAnXlsGiveTheirResults)
{
    // FreeXL leaves formula cells empty; their results come from the workbook stream. Rows of
    // the same formulas are shared formulas, whose definitions lie between a cell and its text.
    QString error;
    const std::unique_ptr<SheetReader> reader =
        SheetFile::open(fixture(QStringLiteral("formuller.xls")), &error);
    ASSERT_TRUE(reader) << error.toStdString();
    QStringList rows;
    // Rows 0 to 3 and six columns of the first sheet hold the formula results.
    ASSERT_TRUE(reader->readRows(0, 0, 3, 6, [&](int, const QVector<CellValue> &cells) {
        QStringList shown;
        for (const CellValue &cell : cells)
            shown << QStringLiteral("%1 %2").arg(int(cell.kind())).arg(cell.displayText());
        rows << shown.join(QStringLiteral(" | "));
        return true;
    })) << reader->errorString().toStdString();
    // Kinds: 1 text, 2 number, 4 boolean.
    EXPECT_EQ(rows, QStringList({
                        QStringLiteral("2 1 | 1 Çay 1 | 2 1,5 | 1 Çay 1-ş | 4 YANLIŞ | 2 -0,5"),
                        QStringLiteral("2 2 | 1 Çay 2 | 2 3 | 1 Çay 2-ş | 4 YANLIŞ | 2 -1"),
                        QStringLiteral("2 3 | 1 Çay 3 | 2 4,5 | 1 Çay 3-ş | 4 DOĞRU | 1 #DIV/0!"),
                        QStringLiteral("2 4 | 1 Çay 4 | 2 6 | 1 Çay 4-ş | 4 DOĞRU | 2 1"),
                    }));
}

TEST(SheetFileTest, CsvEncodingAndSeparatorAreTold)
{
    const struct
    {
        QString file;
        CsvReader::Encoding encoding;
        QChar separator;
    } cases[] = {
        {QStringLiteral("kartlar-noktalivirgul-utf8.csv"), CsvReader::Encoding::Utf8, u';'},
        {QStringLiteral("kartlar-virgul-1254.csv"), CsvReader::Encoding::Cp1254, u','},
    };
    for (const auto &x : cases) {
        CsvReader reader(fixture(x.file), {});
        // Encoding and separator are asked only after a successful open.
        ASSERT_TRUE(reader.open()) << reader.errorString().toStdString();
        EXPECT_EQ(reader.encoding(), x.encoding) << x.file.toStdString();
        EXPECT_EQ(reader.separator(), x.separator) << x.file.toStdString();
    }
}

TEST(SheetFileTest, ContentDecidesTheFormatOverTheExtension)
{
    QTemporaryDir dir;
    const struct
    {
        QString source, copy;
        SheetFile::Format format;
    } cases[] = {
        {QStringLiteral("kartlar.xlsx"), QStringLiteral("aslinda-xlsx.xls"),
         SheetFile::Format::Xlsx},
        {QStringLiteral("kartlar.xls"), QStringLiteral("aslinda-xls.xlsx"), SheetFile::Format::Xls},
        {QStringLiteral("kartlar.ods"), QStringLiteral("aslinda-ods.xlsx"), SheetFile::Format::Ods},
        {QStringLiteral("kartlar-virgul-1254.csv"), QStringLiteral("liste.txt"),
         SheetFile::Format::Csv},
    };
    for (const auto &x : cases) {
        // Each copy gets another format's extension, so only the content can lead detect to the
        // right format.
        const QString path = dir.filePath(x.copy);
        ASSERT_TRUE(QFile::copy(fixture(x.source), path));
        EXPECT_EQ(SheetFile::detect(path), x.format) << x.copy.toStdString();
        QString error;
        const std::unique_ptr<SheetReader> reader = SheetFile::open(path, &error);
        ASSERT_TRUE(reader) << error.toStdString();
        QString code;
        // Reading row 1's first cell as "1001" shows the file was read with the detected format.
        ASSERT_TRUE(reader->readRows(0, 1, 1, 1, [&](int, const QVector<CellValue> &cells) {
            code = cells.value(0).displayText();
            return true;
        }));
        EXPECT_EQ(code, QStringLiteral("1001")) << x.copy.toStdString();
    }
}

TEST(SheetFileTest, ReadsStopWhenAskedAndKeepOnlyTheAskedColumns)
{
    for (const QString &file : sameSheet) {
        SCOPED_TRACE(file.toStdString());
        QString error;
        const std::unique_ptr<SheetReader> reader = SheetFile::open(fixture(file), &error);
        ASSERT_TRUE(reader) << error.toStdString();

        QVector<int> rows;
        QVector<qsizetype> widths;
        // Rows 2 to 7 are each visited, even empty ones and ones past the sheet's last row. A row
        // with nothing in the two asked columns comes back with no cells; the others come back
        // with exactly two.
        ASSERT_TRUE(reader->readRows(0, 2, 7, 2, [&](int row, const QVector<CellValue> &cells) {
            rows << row;
            widths << cells.size();
            return true;
        }));
        EXPECT_EQ(rows, QVector<int>({2, 3, 4, 5, 6, 7}));
        EXPECT_EQ(widths, QVector<qsizetype>({2, 0, 2, 0, 0, 0}));

        rows.clear();
        // The visitor returns false at row 1, so row 2 is never visited, yet readRows still
        // reports success.
        ASSERT_TRUE(reader->readRows(0, 0, 100, 9, [&](int row, const QVector<CellValue> &) {
            rows << row;
            return row < 1;
        }));
        EXPECT_EQ(rows, QVector<int>({0, 1})) << "the visitor stops the read";
    }
}

} // namespace
} // namespace kovra::spreadsheet
