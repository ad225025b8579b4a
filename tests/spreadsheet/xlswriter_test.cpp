/*
 * Checks files written by XlsWriter by reading them with FreeXL, a separate reader of the Excel
 * 97-2003 format. FreeXlFile wraps a FreeXL handle, opened in its constructor and closed in its
 * destructor. It turns each cell into an XlsCell holding FreeXL's cell type and an int, double or
 * text value. The tests compare these with expectations built by expect and same, covering value
 * kinds, long texts split over CONTINUE records, large files that need several FAT or DIFAT
 * sectors, sheet name clean-up, and write failures.
 */
#include "spreadsheet/exceldate.h"
#include "spreadsheet/xlswriter.h"

#include <QFile>
#include <QTemporaryDir>
#include <freexl.h>
#include <gtest/gtest.h>

#include "support/qstringprinter.h"

#include <cmath>
#include <limits>
#include <variant>

namespace kovra::spreadsheet {
namespace {

// What FreeXL, an independent reader, makes of one cell.
struct XlsCell
{
    // FreeXL's cell type, or -1 when FreeXL refuses the cell.
    int type = FREEXL_CELL_NULL;
    // The alternative held matters: same compares the variant, so an int 42 and a double 42.0
    // differ.
    std::variant<std::monostate, int, double, QString> value;
};

class FreeXlFile
{
public:
    explicit FreeXlFile(const QString &path)
    {
        // The status is kept rather than asserted so each test can check it; encodeName gives the
        // path in the local file system encoding.
        m_status = freexl_open(QFile::encodeName(path).constData(), &m_handle);
    }
    ~FreeXlFile() { freexl_close(m_handle); }

    int status() const { return m_status; }

    unsigned info(unsigned short what) const
    {
        // Stays 0 if FreeXL cannot give the value.
        unsigned value = 0;
        freexl_get_info(m_handle, what, &value);
        return value;
    }

    QString sheetName(int index) const
    {
        const char *name = nullptr;
        if (freexl_get_worksheet_name(m_handle, quint16(index), &name) != FREEXL_OK)
            return QStringLiteral("<hata>");
        return QString::fromUtf8(name);
    }

    void select(int index)
    {
        ASSERT_EQ(freexl_select_active_worksheet(m_handle, quint16(index)), FREEXL_OK);
    }

    std::pair<unsigned, unsigned> dimensions() const
    {
        unsigned rows = 0;
        unsigned short columns = 0;
        freexl_worksheet_dimensions(m_handle, &rows, &columns);
        return {rows, columns};
    }

    XlsCell cell(unsigned row, unsigned short column) const
    {
        FreeXL_CellValue value;
        XlsCell result;
        // Fails, for example, for a cell outside the worksheet; type -1 matches no expectation.
        if (freexl_get_cell_value(m_handle, row, column, &value) != FREEXL_OK) {
            result.type = -1;
            return result;
        }
        result.type = value.type;
        switch (value.type) {
        case FREEXL_CELL_INT:
            result.value = value.value.int_value;
            break;
        case FREEXL_CELL_DOUBLE:
            result.value = value.value.double_value;
            break;
        case FREEXL_CELL_NULL:
            break;
        default:
            // Every text-carrying type, including dates and times, which FreeXL gives as formatted
            // text.
            result.value = QString::fromUtf8(value.value.text_value);
        }
        return result;
    }

private:
    const void *m_handle = nullptr;
    int m_status = FREEXL_OK;
};

QString describe(const XlsCell &cell)
{
    QString text = QStringLiteral("type %1 ").arg(cell.type);
    if (const int *i = std::get_if<int>(&cell.value))
        text += QString::number(*i);
    else if (const double *d = std::get_if<double>(&cell.value))
        text += QString::number(*d, 'g', 17);
    else if (const QString *s = std::get_if<QString>(&cell.value))
        text += *s;
    return text;
}

XlsCell expect(int type, std::variant<std::monostate, int, double, QString> value = {})
{
    return XlsCell{type, value};
}

bool same(const XlsCell &a, const XlsCell &b)
{
    // Compares the type and the variant, including which alternative it holds.
    return a.type == b.type && a.value == b.value;
}

class XlsWriterTest : public ::testing::Test
{
protected:
    QString path(const QString &name) const { return m_dir.filePath(name); }

    QTemporaryDir m_dir;
};

TEST_F(XlsWriterTest, CellsReadBackWithTheirValuesAndTypes)
{
    const QString turkish = QStringLiteral("ĞÜŞİÖÇ ğüşıöç");
    // Each case puts its description in column 0 and its cell in column 1 of its own row. In BIFF8
    // an RK value holds a whole number in 30 signed bits, so 2^29 - 1 = 536870911 is the largest
    // that FreeXL sees as INT, while 1e12, whole but beyond that range, is expected as DOUBLE.
    const struct
    {
        const char *what;
        Cell cell;
        XlsCell read;
    } cases[] = {
        {"small whole number", Cell::number(42), expect(FREEXL_CELL_INT, 42)},
        {"negative whole number", Cell::number(-3), expect(FREEXL_CELL_INT, -3)},
        {"largest compact whole number", Cell::number((1 << 29) - 1),
         expect(FREEXL_CELL_INT, (1 << 29) - 1)},
        {"whole number beyond the compact range", Cell::number(1e12),
         expect(FREEXL_CELL_DOUBLE, 1e12)},
        {"fraction", Cell::number(1234.56), expect(FREEXL_CELL_DOUBLE, 1234.56)},
        {"fraction with a column format", Cell::number(0.1, QStringLiteral("#,##0.00")),
         expect(FREEXL_CELL_DOUBLE, 0.1)},
        {"Turkish text", Cell::text(turkish), expect(FREEXL_CELL_SST_TEXT, turkish)},
        {"Latin-1 text", Cell::text(QStringLiteral("Kdv %18 – ½ café")),
         expect(FREEXL_CELL_SST_TEXT, QStringLiteral("Kdv %18 – ½ café"))},
        {"text with a line break", Cell::text(QStringLiteral("satır 1\nsatır 2")),
         expect(FREEXL_CELL_SST_TEXT, QStringLiteral("satır 1\nsatır 2"))},
        {"repeated Turkish text", Cell::text(turkish), expect(FREEXL_CELL_SST_TEXT, turkish)},
        {"date", Cell::date(QDate(2024, 1, 5)),
         expect(FREEXL_CELL_DATE, QStringLiteral("2024-01-05"))},
        {"date before March 1900", Cell::date(QDate(1900, 2, 28)),
         expect(FREEXL_CELL_DATE, QStringLiteral("1900-02-28"))},
        {"date and time", Cell::dateTime(QDateTime(QDate(2024, 12, 31), QTime(13, 45, 30))),
         expect(FREEXL_CELL_DATETIME, QStringLiteral("2024-12-31 13:45:30"))},
        {"time of day alone",
         Cell::dateTime(QDateTime(ExcelDate::dayZero(), QTime(8, 5, 9)),
                        QStringLiteral("hh:mm:ss")),
         expect(FREEXL_CELL_TIME, QStringLiteral("08:05:09"))},
        {"date before 1900 as text", Cell::date(QDate(1899, 12, 31)),
         expect(FREEXL_CELL_SST_TEXT, QStringLiteral("31.12.1899"))},
        {"empty", Cell(), expect(FREEXL_CELL_NULL)},
        {"empty text", Cell::text(QString()), expect(FREEXL_CELL_NULL)},
        {"not a number", Cell::number(std::numeric_limits<double>::quiet_NaN()),
         expect(FREEXL_CELL_NULL)},
        {"bold whole number", Cell::number(7).setBold(true), expect(FREEXL_CELL_INT, 7)},
    };

    // 1900-02-28 lies before the 29 February 1900 that Excel counts though it never existed.
    // 1899-12-31 is expected as dd.mm.yyyy text, while a time alone on day zero reads as TIME.
    // Empty text and NaN both give an empty cell, and bold does not change the type.
    Sheet sheet(QStringLiteral("Değerler"));
    // The format on column 1 applies to every value cell, so whole numbers must still come back as
    // INT with it.
    sheet.setColumnFormat(1, QStringLiteral("#,##0.00"));
    for (const auto &c : cases)
        sheet.appendRow({Cell::text(QString::fromUtf8(c.what)), c.cell});
    XlsWriter writer;
    ASSERT_TRUE(writer.write({sheet}, path(QStringLiteral("değerler.xls"))))
        << writer.errorString().toStdString();

    FreeXlFile file(path(QStringLiteral("değerler.xls")));
    ASSERT_EQ(file.status(), FREEXL_OK);
    // FREEXL_BIFF_VER_8 is the BIFF version of Excel 97-2003 files.
    EXPECT_EQ(file.info(FREEXL_BIFF_VERSION), unsigned(FREEXL_BIFF_VER_8));
    EXPECT_EQ(file.sheetName(0), QStringLiteral("Değerler"));
    file.select(0);
    // The row index equals the case index because each case was appended as one row.
    for (unsigned row = 0; row < std::size(cases); ++row) {
        const XlsCell read = file.cell(row, 1);
        EXPECT_TRUE(same(read, cases[row].read))
            << cases[row].what << ": " << describe(read).toStdString() << " instead of "
            << describe(cases[row].read).toStdString();
    }
}

// A text that does not fit into the rest of its string record goes on in a CONTINUE record.
// (FreeXL reads a text over two records only, so each workbook here stays within that.)
TEST_F(XlsWriterTest, TextsGoOnInContinueRecords)
{
    // In BIFF8 a record carries at most 8224 bytes of data; the shared string table starts with 8
    // bytes of counts, and each text has a 3-byte header. 8300 one-byte or 5000 two-byte
    // characters cannot fit in one record. 8210 one-byte characters use 8 + 3 + 8210 = 8221 bytes,
    // leaving 3: room for the next header but not for a two-byte ğ. With 8209 characters, 4 bytes
    // are left, enough for the header and one d.
    const struct
    {
        const char *what;
        QStringList texts;
    } cases[] = {
        {"one-byte text", {QString(8300, u'b')}},
        {"two-byte text", {QStringLiteral("ğ").repeated(5000)}},
        {"surrogate pair at the record boundary", {QStringLiteral("x😀").repeated(2700)}},
        {"no room for the next text's first character",
         {QString(8210, u'c'), QStringLiteral("ğğ")}},
        {"room for the next text's first character only",
         {QString(8209, u'c'), QStringLiteral("dd")}},
    };
    for (const auto &c : cases) {
        // Each case writes a fresh file to the same path, replacing the one before.
        Sheet sheet;
        for (const QString &text : c.texts)
            sheet.appendRow({Cell::text(text)});
        const QString file = path(QStringLiteral("uzun.xls"));
        XlsWriter writer;
        ASSERT_TRUE(writer.write({sheet}, file)) << writer.errorString().toStdString();
        FreeXlFile read(file);
        ASSERT_EQ(read.status(), FREEXL_OK) << c.what;
        read.select(0);
        for (int row = 0; row < c.texts.size(); ++row)
            EXPECT_TRUE(same(read.cell(row, 0), expect(FREEXL_CELL_SST_TEXT, c.texts[row])))
                << c.what << " row " << row;
    }
}

// Ten thousand rows of unique texts make a shared string table that spans many CONTINUE
// records and a file whose FAT needs several sectors.
TEST_F(XlsWriterTest, LargeWorkbookWithSeveralSheetsReadsBackCompletely)
{
    // 10000 rows per sheet, the caption row included, in each of three sheets.
    const int rows = 10000;
    QVector<Sheet> sheets;
    for (int s = 0; s < 3; ++s) {
        Sheet sheet(QStringLiteral("Liste %1").arg(s + 1));
        sheet.setHeaderRowCount(1);
        sheet.setColumnWidth(1, 40);
        sheet.setColumnFormat(2, QStringLiteral("#,##0.00"));
        sheet.appendRow({Cell::text(QStringLiteral("No")), Cell::text(QStringLiteral("Ürün Adı")),
                         Cell::text(QStringLiteral("Tutar")), Cell::text(QStringLiteral("Tarih"))});
        for (int r = 1; r < rows; ++r)
            sheet.appendRow({Cell::number(r),
                             Cell::text(QStringLiteral("Ürün ğüşıöç %1/%2").arg(s).arg(r)),
                             Cell::number(r * 1.25 + s), Cell::date(QDate(2020, 1, 1).addDays(r))});
        sheets.append(sheet);
    }
    const QString file = path(QStringLiteral("büyük.xls"));
    XlsWriter writer;
    ASSERT_TRUE(writer.write(sheets, file)) << writer.errorString().toStdString();
    // A 512-byte FAT sector lists 128 sectors, or 64 KiB, so a larger file needs more than one FAT
    // sector.
    ASSERT_GT(QFile(file).size(), 512 * 128) << "the FAT must span several sectors";

    FreeXlFile read(file);
    ASSERT_EQ(read.status(), FREEXL_OK);
    ASSERT_EQ(read.info(FREEXL_BIFF_SHEET_COUNT), 3u);
    for (int s = 0; s < 3; ++s) {
        EXPECT_EQ(read.sheetName(s), QStringLiteral("Liste %1").arg(s + 1));
        read.select(s);
        // dimensions are rows by columns: 10000 by 4.
        EXPECT_EQ(read.dimensions(), std::make_pair(unsigned(rows), 4u));
        EXPECT_TRUE(
            same(read.cell(0, 1), expect(FREEXL_CELL_SST_TEXT, QStringLiteral("Ürün Adı"))));
        for (int r = 1; r < rows; ++r) {
            const XlsCell cells[] = {read.cell(r, 0), read.cell(r, 1), read.cell(r, 2),
                                     read.cell(r, 3)};
            // r * 1.25 + s is whole when r is a multiple of 4: r = 4, s = 1 gives 6 as INT, while
            // r = 1 gives 1.25 + s as DOUBLE. Dates come back as ISO text.
            const XlsCell wanted[] = {
                expect(FREEXL_CELL_INT, r),
                expect(FREEXL_CELL_SST_TEXT, QStringLiteral("Ürün ğüşıöç %1/%2").arg(s).arg(r)),
                std::floor(r * 1.25 + s) == r * 1.25 + s
                    ? expect(FREEXL_CELL_INT, int(r * 1.25 + s))
                    : expect(FREEXL_CELL_DOUBLE, r * 1.25 + s),
                expect(FREEXL_CELL_DATE, QDate(2020, 1, 1).addDays(r).toString(Qt::ISODate))};
            for (int c = 0; c < 4; ++c)
                ASSERT_TRUE(same(cells[c], wanted[c]))
                    << "sheet " << s << " row " << r << " column " << c << ": "
                    << describe(cells[c]).toStdString();
        }
    }
}

// More than 109 FAT sectors: the rest of the FAT is listed in DIFAT sectors.
TEST_F(XlsWriterTest, WorkbookBeyondTheHeaderFatListReadsBack)
{
    // maximumRows rows of ten numbers, each r + c/10 + 0.01 with a fraction from 0.01 to 0.91, so
    // every cell is stored as a double.
    const int rows = XlsWriter::maximumRows;
    Sheet sheet(QStringLiteral("Büyük"));
    for (int r = 0; r < rows; ++r) {
        QVector<Cell> cells;
        for (int c = 0; c < 10; ++c)
            cells.append(Cell::number(r + c / 10.0 + 0.01));
        sheet.appendRow(cells);
    }
    const QString file = path(QStringLiteral("çok-büyük.xls"));
    XlsWriter writer;
    ASSERT_TRUE(writer.write({sheet}, file)) << writer.errorString().toStdString();
    // The compound file header lists at most 109 FAT sectors; a file above 109 × 128 × 512 =
    // 7,143,424 bytes needs more, listed in DIFAT sectors.
    ASSERT_GT(QFile(file).size(), qint64(109) * 128 * 512);

    FreeXlFile read(file);
    ASSERT_EQ(read.status(), FREEXL_OK);
    read.select(0);
    EXPECT_EQ(read.dimensions(), std::make_pair(unsigned(rows), 10u));
    // Samples the first, second, middle and last two rows, in the first and last columns.
    for (int r : {0, 1, rows / 2, rows - 2, rows - 1}) {
        for (int c : {0, 9})
            EXPECT_TRUE(same(read.cell(r, c), expect(FREEXL_CELL_DOUBLE, r + c / 10.0 + 0.01)))
                << "row " << r << " column " << c;
    }
}

TEST_F(XlsWriterTest, SheetNamesAreMadeValidAndUnique)
{
    const struct
    {
        QString given;
        QString written;
    } cases[] = {
        {QStringLiteral("Faturalar"), QStringLiteral("Faturalar")},
        {QStringLiteral("faturalar"), QStringLiteral("faturalar (2)")},
        {QStringLiteral("Ocak/Şubat [2024]: *?"), QStringLiteral("Ocak_Şubat _2024__ __")},
        {QString(), QStringLiteral("Sayfa4")},
        {QStringLiteral("'Çok uzun bir sayfa adı, otuz bir harften uzun'"),
         QStringLiteral("Çok uzun bir sayfa adı, otuz bi")},
        {QStringLiteral("Çok uzun bir sayfa adı, otuz bir harften uzun"),
         QStringLiteral("Çok uzun bir sayfa adı, otu (2)")},
    };
    QVector<Sheet> sheets;
    for (const auto &c : cases)
        sheets.append(Sheet(c.given));
    const QString file = path(QStringLiteral("adlar.xls"));
    XlsWriter writer;
    ASSERT_TRUE(writer.write(sheets, file)) << writer.errorString().toStdString();

    FreeXlFile read(file);
    ASSERT_EQ(read.status(), FREEXL_OK);
    for (int i = 0; i < int(std::size(cases)); ++i)
        EXPECT_EQ(read.sheetName(i), cases[i].written) << i;
}

TEST_F(XlsWriterTest, ExistingFileIsReplacedAndFailuresNameFileAndCause)
{
    const QString file = path(QStringLiteral("eski.xls"));
    {
        QFile old(file);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        // Reading back "yeni" afterwards shows that the old contents were replaced.
        old.write(QByteArray(100000, 'x'));
    }
    Sheet sheet;
    sheet.appendRow({Cell::text(QStringLiteral("yeni"))});
    XlsWriter writer;
    ASSERT_TRUE(writer.write({sheet}, file)) << writer.errorString().toStdString();
    FreeXlFile read(file);
    ASSERT_EQ(read.status(), FREEXL_OK);
    read.select(0);
    EXPECT_TRUE(same(read.cell(0, 0), expect(FREEXL_CELL_SST_TEXT, QStringLiteral("yeni"))));

    Sheet tooLong(QStringLiteral("Satırlar"));
    // A cell at row maximumRows makes maximumRows + 1 rows: the message gives 65537 against the
    // limit 65536, and the column at maximumColumns likewise gives 257 against 256.
    tooLong.setCell(XlsWriter::maximumRows, 0, Cell::number(1));
    Sheet tooWide(QStringLiteral("Sütunlar"));
    tooWide.setCell(0, XlsWriter::maximumColumns, Cell::number(1));
    const QString missingFolder = path(QStringLiteral("yok/dosya.xls"));
    const struct
    {
        QVector<Sheet> sheets;
        QString path;
        QString message;
    } failures[] = {
        {{sheet},
         missingFolder,
         QStringLiteral("\"%1\" dosyası yazılamadı: klasör bulunamadı.").arg(missingFolder)},
        {{sheet},
         m_dir.path(),
         QStringLiteral("\"%1\" dosyası yazılamadı: bu adda bir klasör var.").arg(m_dir.path())},
        {{tooLong},
         file,
         QStringLiteral("\"%1\" dosyası yazılamadı: \"Satırlar\" sayfasında 65537 satır var, bir "
                        "sayfaya en çok 65536 satır yazılabilir.")
             .arg(file)},
        {{tooWide},
         file,
         QStringLiteral("\"%1\" dosyası yazılamadı: \"Sütunlar\" sayfasında 257 sütun var, bir "
                        "sayfaya en çok 256 sütun yazılabilir.")
             .arg(file)},
    };
    // Besides a missing folder, a path that is itself a folder is refused with its own message.
    for (const auto &f : failures) {
        EXPECT_FALSE(writer.write(f.sheets, f.path));
        EXPECT_EQ(writer.errorString(), f.message);
    }
    // The two over-limit cases targeted file, which must still open as a workbook afterwards.
    FreeXlFile unchanged(file);
    EXPECT_EQ(unchanged.status(), FREEXL_OK) << "a refused write leaves the file as it was";
}

} // namespace
} // namespace kovra::spreadsheet
