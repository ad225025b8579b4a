/*
 * Feeds SheetFile broken, hostile and oversized input and checks that each failure comes back as
 * one Turkish sentence naming the file, while large legitimate input is read row by row within
 * limits. Fixture files come from the source tree named by KOVRA_SOURCE_DIR; the rest are built in
 * temporary folders: a named pipe, a link to /dev/zero, an .xls from XlsWriter and generated CSV
 * files. Errors arise at two stages: SheetFile::open returns null and fills the error, or readRows
 * leaves its message in errorString.
 */
#include "spreadsheet/sheetfile.h"
#include "spreadsheet/xlswriter.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "support/qstringprinter.h"

namespace kovra::spreadsheet {
namespace {

QString hostile(const QString &name)
{
    // The source folder is read from the environment on every call.
    return qEnvironmentVariable("KOVRA_SOURCE_DIR") +
           QStringLiteral("/tests/spreadsheet/fixtures/hostile/") + name;
}

// Opens the file and reads its first sheet's first 100 rows of 10 columns; the message of the
// first failure, or empty when all went well.
QString failureOf(const QString &path, const SheetReader::Limits &limits = {})
{
    QString error;
    // A null reader means opening failed, and error then holds the full message.
    const std::unique_ptr<SheetReader> reader = SheetFile::open(path, &error, limits);
    if (!reader)
        return error;
    // Arguments are sheet, first row, last row (inclusive) and column count; the callback keeps
    // reading by returning true, and an empty errorString means the read went through.
    reader->readRows(0, 0, 99, 10, [](int, const QVector<CellValue> &) { return true; });
    return reader->errorString();
}

TEST(HostileFileTest, BrokenAndHostileFilesGiveATurkishErrorNamingTheFile)
{
    // Each limit is lowered on its own copy, with the other defaults kept, to make that one limit
    // trip on a small fixture.
    SheetReader::Limits smallParts;
    smallParts.partBytes = 1 << 20;
    SheetReader::Limits fewStrings;
    fewStrings.sharedStrings = 1000;
    const QString notXlsx = QStringLiteral("dosya bir Excel çalışma kitabı (.xlsx) değil");
    const struct
    {
        QString file;
        SheetReader::Limits limits;
        // An empty message means the file must open and read without error.
        QString message;
    } cases[] = {
        {QStringLiteral("yarim.xlsx"), {}, QStringLiteral("açılamadı: zip yapısı bozuk")},
        {QStringLiteral("yarim.ods"), {}, QStringLiteral("açılamadı: zip yapısı bozuk")},
        {QStringLiteral("yarim.xls"),
         {},
         QStringLiteral("açılamadı: dosya bozuk ya da okunamayan bir biçimde")},
        {QStringLiteral("metin.xlsx"), {}, QStringLiteral("açılamadı: ") + notXlsx},
        {QStringLiteral("metin.xls"),
         {},
         QStringLiteral("açılamadı: dosya bir Excel 97-2003 çalışma kitabı (.xls) değil")},
        {QStringLiteral("metin.ods"),
         {},
         QStringLiteral("açılamadı: dosya bir OpenDocument hesap tablosu (.ods) değil")},
        {QStringLiteral("ikili.csv"),
         {},
         QStringLiteral("açılamadı: dosya bir metin (CSV) dosyası değil")},
        // 20 MB of spaces are one token: refused before they are held.
        {QStringLiteral("bosluk-bombasi.xlsx"),
         {},
         QStringLiteral("okunamadı: \"xl/worksheets/sheet1.xml\" bölümü: tek bir XML öğesi 8 MB "
                        "sınırını aşıyor")},
        // The first 100 rows lie in the first megabyte: a read stops where it has what it needs.
        {QStringLiteral("satir-bombasi.xlsx"), smallParts, QString()},
        {QStringLiteral("varlik-bombasi.xlsx"),
         {},
         QStringLiteral("okunamadı: \"xl/worksheets/sheet1.xml\" bölümü: XML belge türü tanımı "
                        "(DTD) içeriyor")},
        {QStringLiteral("dis-varlik.xlsx"),
         {},
         QStringLiteral("okunamadı: \"xl/sharedStrings.xml\" bölümü: XML belge türü tanımı (DTD) "
                        "içeriyor")},
        {QStringLiteral("paylasilan-sayisi.xlsx"), {}, QString()},
        {QStringLiteral("paylasilan-cok.xlsx"), fewStrings,
         QStringLiteral("okunamadı: \"xl/sharedStrings.xml\" bölümü: paylaşılan metin tablosu "
                        "sınırı aşıyor (en çok 1000 metin, 134217728 karakter)")},
        {QStringLiteral("sirasiz-satir.xlsx"),
         {},
         QStringLiteral("okunamadı: \"xl/worksheets/sheet1.xml\" bölümü: satır numaraları sırasız "
                        "(2)")},
        {QStringLiteral("kayit-tasmasi.xls"),
         {},
         QStringLiteral("açılamadı: dosya bozuk ya da okunamayan bir biçimde")},
        // Legitimate, but FreeXL would read past its records for a text this long.
        {QStringLiteral("uzun-metin.xls"),
         {},
         QStringLiteral(
             "açılamadı: dosya bozuk ya da bu biçimde okunamayacak kadar uzun bir metin "
             "içeriyor; dosyayı Excel çalışma kitabı (.xlsx) olarak kaydedip onu seçin")},
        {QStringLiteral("sst-sayisi.xls"),
         {},
         QStringLiteral("açılamadı: dosya bozuk ya da okunamayan bir biçimde")},
        {QStringLiteral("yok.xlsx"), {}, QStringLiteral("açılamadı: dosya bulunamadı")},
    };
    for (const auto &x : cases) {
        const QString path = hostile(x.file);
        // Every message is wrapped as "\"<path>\" dosyası <message>." so the file's full path
        // always opens the sentence and a period ends it.
        const QString expected = x.message.isEmpty()
                                     ? QString()
                                     : QStringLiteral("\"%1\" dosyası %2.").arg(path, x.message);
        EXPECT_EQ(failureOf(path, x.limits), expected) << x.file.toStdString();
    }
}

TEST(HostileFileTest, OnlyRegularFilesAreRead)
{
    // A pipe would wait for a writer for ever, a device give bytes without end.
    QTemporaryDir dir;
    const QString pipe = dir.filePath(QStringLiteral("boru.csv"));
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString zero = dir.filePath(QStringLiteral("sifir.xlsx"));
    // A link named .xlsx that leads to a device is refused too, so the check looks at what the
    // path points to, not at the link.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), zero));
    // The directory itself is the third case.
    for (const QString &path : {pipe, zero, dir.path()}) {
        EXPECT_EQ(failureOf(path),
                  QStringLiteral("\"%1\" dosyası açılamadı: bu bir dosya değil.").arg(path));
    }
}

TEST(HostileFileTest, APartLargerThanItsLimitIsRefusedOnceReadThatFar)
{
    SheetReader::Limits limits;
    limits.partBytes = 1 << 20;
    QString error;
    const QString path = hostile(QStringLiteral("satir-bombasi.xlsx"));
    const std::unique_ptr<SheetReader> reader = SheetFile::open(path, &error, limits);
    ASSERT_TRUE(reader) << error.toStdString();
    int rows = 0;
    // Asks for 300,000 rows in one column; reading stops with false once the part grows past 1 MB.
    EXPECT_FALSE(reader->readRows(0, 0, 299999, 1, [&](int, const QVector<CellValue> &) {
        ++rows;
        return true;
    }));
    EXPECT_EQ(reader->errorString(),
              QStringLiteral("\"%1\" dosyası okunamadı: \"xl/worksheets/sheet1.xml\" bölümü: bir "
                             "bölümü açıldığında 1 MB sınırını aşıyor.")
                  .arg(path));
    // Rows before the limit still reach the callback, so the count is above zero and below the
    // request.
    EXPECT_GT(rows, 0);
    EXPECT_LT(rows, 300000);
}

TEST(HostileFileTest, AMillionRepeatedRowsCostOneRowEach)
{
    QString error;
    const QString path = hostile(QStringLiteral("milyon-satir.ods"));
    const std::unique_ptr<SheetReader> reader = SheetFile::open(path, &error);
    ASSERT_TRUE(reader) << error.toStdString();
    EXPECT_EQ(reader->sheetNames(), QStringList{QStringLiteral("Milyon")});

    // A preview reads 20 rows of 16,384 cells as 20 rows of the columns it shows.
    int rows = 0;
    // Repeated cells are expanded only up to the six columns asked for, and the sixth holds the
    // number 7.
    ASSERT_TRUE(reader->readRows(0, 0, 19, 6, [&](int, const QVector<CellValue> &cells) {
        EXPECT_EQ(cells.size(), 6);
        EXPECT_EQ(cells.value(5).number(), 7);
        ++rows;
        return true;
    }));
    EXPECT_EQ(rows, 20);

    // An import of all of them holds one row at a time.
    rows = 0;
    ASSERT_TRUE(reader->readRows(0, 0, 999999, 2, [&](int row, const QVector<CellValue> &cells) {
        // Counts a row only when it arrives in order with exactly two cells, so any gap, repeat or
        // wrong width stops the count short of a million.
        rows += row == rows && cells.size() == 2 ? 1 : 0;
        return true;
    }));
    EXPECT_EQ(rows, 1000000);

    // A last row of 2,000,000 is past the cap of 1,048,576 rows, so the read fails with a message
    // naming that cap.
    EXPECT_FALSE(
        reader->readRows(0, 0, 2000000, 2, [](int, const QVector<CellValue> &) { return true; }));
    EXPECT_EQ(
        reader->errorString(),
        QStringLiteral("\"%1\" dosyası okunamadı: en çok 1048576 satır okunabilir.").arg(path));
}

TEST(HostileFileTest, DatesThatWouldKeepFreeXlBusyForHoursAreRefused)
{
    // FreeXL walks each date day by day from 1900: 65,535 cells of 31.12.9999 would take it some
    // 190 billion steps.
    Sheet sheet;
    // 65,535 cells dated in year 9999 are written through XlsWriter, so the file is a valid .xls
    // that opening must still refuse.
    for (int row = 0; row < 65535; ++row)
        sheet.appendRow({Cell::date(QDate(9999, 12, 31))});
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tarihler.xls"));
    XlsWriter writer;
    ASSERT_TRUE(writer.write({sheet}, path)) << writer.errorString().toStdString();
    EXPECT_EQ(failureOf(path),
              QStringLiteral("\"%1\" dosyası açılamadı: tarih hücreleri çok fazla ya da çok ileri "
                             "tarihli, bu biçimde okunması çok uzun sürer; dosyayı Excel çalışma "
                             "kitabı (.xlsx) olarak kaydedip onu seçin.")
                  .arg(path));
}

TEST(HostileFileTest, AMillionCsvRowsReadOnDemand)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("milyon.csv"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        QByteArray chunk;
        // Rows are written in chunks of about 1 MB, so the million rows are never held in memory
        // at once.
        for (int row = 0; row < 1000000; ++row) {
            chunk += QByteArray::number(row + 1) + ";\xC7"
                                                   "ay;12,50\r\n";
            if (chunk.size() > (1 << 20)) {
                file.write(chunk);
                chunk.clear();
            }
        }
        file.write(chunk);
    }
    QString error;
    const std::unique_ptr<SheetReader> reader = SheetFile::open(path, &error);
    ASSERT_TRUE(reader) << error.toStdString();
    QStringList last;
    // Rows are numbered from 0, so row 999998 holds the number 999999; rows past the end of the
    // file come back with empty cells rather than failing the read.
    ASSERT_TRUE(reader->readRows(0, 999998, 1000001, 3, [&](int row, const QVector<CellValue> &c) {
        last << QStringLiteral("%1:%2").arg(row).arg(c.value(0).displayText() +
                                                     c.value(1).displayText());
        return true;
    }));
    EXPECT_EQ(last,
              QStringList({QStringLiteral("999998:999999Çay"), QStringLiteral("999999:1000000Çay"),
                           QStringLiteral("1000000:"), QStringLiteral("1000001:")}));

    SheetReader::Limits limits;
    limits.cellCharacters = 100;
    const QString quote = dir.filePath(QStringLiteral("tirnak.csv"));
    {
        QFile file(quote);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("a;\"a quote that never ends\r\n" + QByteArray(1000, 'x'));
    }
    EXPECT_EQ(failureOf(quote, limits),
              QStringLiteral("\"%1\" dosyası okunamadı: 1. satırda bir hücre 100 karakteri aşıyor.")
                  .arg(quote));
}

} // namespace
} // namespace kovra::spreadsheet
