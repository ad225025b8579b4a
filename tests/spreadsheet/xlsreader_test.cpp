/*
 * Writes a two-sheet workbook with XlsWriter in SetUp and checks what XlsReader makes of it. It
 * checks sheet names, the size of the selected sheet, and each cell as a Cell, as locale-formatted
 * text and as a number. The reader works on one selected sheet at a time, starting with the first.
 * A failed open empties it of any earlier file, which the failure test checks by opening the good
 * file before each bad one.
 */
#include "spreadsheet/exceldate.h"
#include "spreadsheet/xlsreader.h"
#include "spreadsheet/xlswriter.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "support/qstringprinter.h"

namespace kovra::spreadsheet {
namespace {

class XlsReaderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Sheet cards(QStringLiteral("Stok Kartları"));
        cards.setHeaderRowCount(1);
        // The caption row has five cells but row 1 has six, so the sheet is six columns wide.
        cards.appendRow({Cell::text(QStringLiteral("Stok Kodu")),
                         Cell::text(QStringLiteral("Stok Adı")), Cell::text(QStringLiteral("Kdv")),
                         Cell::text(QStringLiteral("Birim Fiyat")),
                         Cell::text(QStringLiteral("Tarih"))});
        // The last cell holds only a time on day zero, with a time format.
        cards.appendRow({Cell::number(1001), Cell::text(QStringLiteral("Çay İçecek ğüşıöç")),
                         Cell::number(18), Cell::number(1234.5, QStringLiteral("#,##0.00")),
                         Cell::date(QDate(2024, 1, 5)),
                         Cell::dateTime(QDateTime(ExcelDate::dayZero(), QTime(8, 5, 9)),
                                        QStringLiteral("hh:mm:ss"))});
        cards.appendRow({Cell::text(QStringLiteral("A-7")), Cell(), Cell::number(-0.25),
                         Cell::number(1e20),
                         Cell::dateTime(QDateTime(QDate(2024, 2, 29), QTime(8, 5, 9)))});
        // The second sheet has one cell, at row 2, column 3, so it is three rows by four columns.
        Sheet second(QStringLiteral("İkinci"));
        second.setCell(2, 3, Cell::text(QStringLiteral("son")));
        m_path = m_dir.filePath(QStringLiteral("kartlar.xls"));
        XlsWriter writer;
        ASSERT_TRUE(writer.write({cards, second}, m_path)) << writer.errorString().toStdString();
    }

    QTemporaryDir m_dir;
    QString m_path;
};

TEST_F(XlsReaderTest, ReadsSheetsAndCellsOfAWrittenWorkbook)
{
    XlsReader reader;
    ASSERT_TRUE(reader.open(m_path)) << reader.errorString().toStdString();
    EXPECT_EQ(reader.sheetNames(),
              QStringList({QStringLiteral("Stok Kartları"), QStringLiteral("İkinci")}));
    EXPECT_EQ(reader.currentSheet(), 0);
    EXPECT_EQ(reader.rowCount(), 3);
    EXPECT_EQ(reader.columnCount(), 6);

    const QLocale turkish(QLocale::Turkish, QLocale::Turkey);
    const QLocale c = QLocale::c();
    // Each case gives the Cell expected back, the text in the Turkish and C locales, and the
    // number, if any.
    const struct
    {
        int row, column;
        Cell cell;
        QString turkishText, cText;
        std::optional<double> number;
    } cases[] = {
        {0,
         1,
         Cell::text(QStringLiteral("Stok Adı")),
         QStringLiteral("Stok Adı"),
         QStringLiteral("Stok Adı"),
         {}},
        {1, 0, Cell::number(1001), QStringLiteral("1001"), QStringLiteral("1001"), 1001},
        {1,
         1,
         Cell::text(QStringLiteral("Çay İçecek ğüşıöç")),
         QStringLiteral("Çay İçecek ğüşıöç"),
         QStringLiteral("Çay İçecek ğüşıöç"),
         {}},
        {1, 3, Cell::number(1234.5), QStringLiteral("1234,5"), QStringLiteral("1234.5"), 1234.5},
        {1, 4, Cell::date(QDate(2024, 1, 5)),
         turkish.toString(QDate(2024, 1, 5), QLocale::ShortFormat),
         c.toString(QDate(2024, 1, 5), QLocale::ShortFormat), 45296},
        {1, 5, Cell::dateTime(QDateTime(ExcelDate::dayZero(), QTime(8, 5, 9))),
         turkish.toString(QTime(8, 5, 9), QLocale::ShortFormat),
         c.toString(QTime(8, 5, 9), QLocale::ShortFormat), (8 * 3600 + 5 * 60 + 9) / 86400.0},
        {2, 0, Cell::text(QStringLiteral("A-7")), QStringLiteral("A-7"), QStringLiteral("A-7"), {}},
        {2, 1, Cell(), QString(), QString(), {}},
        {2, 2, Cell::number(-0.25), QStringLiteral("-0,25"), QStringLiteral("-0.25"), -0.25},
        {2, 3, Cell::number(1e20), QStringLiteral("1E+20"), QStringLiteral("1e+20"), 1e20},
        {2, 4, Cell::dateTime(QDateTime(QDate(2024, 2, 29), QTime(8, 5, 9))),
         turkish.toString(QDateTime(QDate(2024, 2, 29), QTime(8, 5, 9)), QLocale::ShortFormat),
         c.toString(QDateTime(QDate(2024, 2, 29), QTime(8, 5, 9)), QLocale::ShortFormat),
         45351 + (8 * 3600 + 5 * 60 + 9) / 86400.0},
        {3, 0, Cell(), QString(), QString(), {}},
        {0, 5, Cell(), QString(), QString(), {}},
        {0, 6, Cell(), QString(), QString(), {}},
        {-1, 0, Cell(), QString(), QString(), {}},
    };
    // The format written on 1234.5 is not in the expected Cell, and the text has no grouping:
    // 1234,5 in Turkish, 1234.5 in C. Dates give their serial as a number: 2024-01-05 is 45296,
    // and 2024-02-29, 55 days later, is 45351 plus 29109/86400 of a day for 08:05:09. A time on
    // day zero is shown as the time alone. Positions with no data give an empty cell, empty text
    // and no number.
    for (const auto &x : cases) {
        const Cell read = reader.cell(x.row, x.column);
        EXPECT_TRUE(read == x.cell) << x.row << "," << x.column << ": kind " << int(read.kind())
                                    << " " << read.text().toStdString() << read.number();
        EXPECT_EQ(reader.text(x.row, x.column, turkish), x.turkishText) << x.row << "," << x.column;
        EXPECT_EQ(reader.text(x.row, x.column, c), x.cText) << x.row << "," << x.column;
        EXPECT_EQ(reader.number(x.row, x.column), x.number) << x.row << "," << x.column;
    }

    // selectSheet changes the sheet that rowCount, columnCount and cell lookups use.
    ASSERT_TRUE(reader.selectSheet(1));
    EXPECT_EQ(reader.rowCount(), 3);
    EXPECT_EQ(reader.columnCount(), 4);
    EXPECT_EQ(reader.text(2, 3), QStringLiteral("son"));
    // Index 2 does not exist, so the call fails and the second sheet stays selected.
    EXPECT_FALSE(reader.selectSheet(2));
    EXPECT_EQ(reader.currentSheet(), 1);
}

TEST_F(XlsReaderTest, FailuresNameTheFileAndTheCause)
{
    const QString text = m_dir.filePath(QStringLiteral("metin.xls"));
    {
        QFile file(text);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // 2048 letters, which do not make a compound document.
        file.write(QByteArray(2048, 'a'));
    }
    const QString cut = m_dir.filePath(QStringLiteral("yarım.xls"));
    {
        QFile whole(m_path);
        ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
        QFile file(cut);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The first kilobyte of a real workbook: its start is valid, but the rest is missing.
        file.write(whole.read(1024));
    }
    const QString missing = m_dir.filePath(QStringLiteral("yok.xls"));
    const struct
    {
        QString path, message;
    } cases[] = {
        {missing, QStringLiteral("\"%1\" dosyası açılamadı: dosya bulunamadı ya da okunamıyor.")
                      .arg(missing)},
        {text, QStringLiteral(
                   "\"%1\" dosyası açılamadı: dosya bir Excel 97-2003 çalışma kitabı (.xls) değil.")
                   .arg(text)},
        {cut, QStringLiteral("\"%1\" dosyası açılamadı: dosya bozuk ya da okunamayan bir biçimde.")
                  .arg(cut)},
    };
    XlsReader reader;
    for (const auto &x : cases) {
        // Opening the good file first lets each case check that a failed open drops the sheets and
        // cells of the previous file.
        ASSERT_TRUE(reader.open(m_path));
        EXPECT_FALSE(reader.open(x.path));
        EXPECT_EQ(reader.errorString(), x.message);
        EXPECT_FALSE(reader.isOpen()) << "a failed open leaves nothing of the previous file";
        EXPECT_TRUE(reader.sheetNames().isEmpty());
        EXPECT_TRUE(reader.cell(0, 0).isEmpty());
    }
}

} // namespace
} // namespace kovra::spreadsheet
