/*
 * Tests the code page 1254 codec against glibc's iconv converter, and the CSV writer's field
 * quoting, formula guarding and file output. glibcByte runs one code point through iconv to get
 * the expected byte for every character of the Basic Multilingual Plane, and the decode test does
 * the reverse for all 256 bytes. The CsvWriter cases fix a semicolon separator, CRLF row ends,
 * quoting only where a field needs it, and an apostrophe before texts that a spreadsheet would run
 * as formulas.
 */
#include "spreadsheet/cp1254codec.h"
#include "spreadsheet/csvwriter.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <iconv.h>

#include "support/qstringprinter.h"

namespace kovra::spreadsheet {
namespace {

// The byte glibc's own converter gives for one character, or nothing when CP1254 lacks it.
std::optional<char> glibcByte(char32_t character)
{
    // A fresh converter for each character; when glibc has none, the result is nullopt, which the
    // first test asserts against.
    iconv_t converter = iconv_open("CP1254", "UTF-32LE");
    if (converter == iconv_t(-1))
        return std::nullopt;
    // The code point is laid out least significant byte first, as UTF-32LE input requires.
    char in[4] = {char(character & 0xFF), char((character >> 8) & 0xFF),
                  char((character >> 16) & 0xFF), char(character >> 24)};
    char out[4] = {};
    char *inPointer = in;
    char *outPointer = out;
    size_t inLeft = 4, outLeft = 4;
    const size_t result = iconv(converter, &inPointer, &inLeft, &outPointer, &outLeft);
    iconv_close(converter);
    // Success must take exactly one output byte (outLeft going from 4 to 3); a character iconv
    // cannot map makes it fail, giving nullopt.
    if (result == size_t(-1) || outLeft != 3)
        return std::nullopt;
    return out[0];
}

TEST(Cp1254CodecTest, AgreesWithGlibcOnTheBasicMultilingualPlane)
{
    ASSERT_TRUE(glibcByte(U'Ğ').has_value()) << "glibc's CP1254 converter is needed";
    // Starts at 1, leaving out the null character, and runs to 0xFFFF.
    for (char32_t character = 1; character < 0x10000; ++character) {
        // Surrogate code points are not characters by themselves and are not compared.
        if (character >= 0xD800 && character < 0xE000)
            continue;
        // Characters glibc cannot map are expected as '?', the marker encode uses.
        const char expected = glibcByte(character).value_or('?');
        // ASSERT stops at the first mismatch instead of reporting thousands.
        ASSERT_EQ(Cp1254Codec::byteFor(character), expected)
            << "U+" << std::hex << unsigned(character);
    }
}

// The third case joins a letter with a following combining mark into one byte; in the fourth, the
// emoji, a surrogate pair, becomes a single '?' while each missing character gives one '?'.
TEST(Cp1254CodecTest, EncodesTurkishTextComposedAndMarksMissingCharacters)
{
    const struct
    {
        QString text;
        QByteArray bytes;
    } cases[] = {
        {QStringLiteral("ĞÜŞİÖÇ ğüşıöç"),
         QByteArray("\xD0\xDC\xDE\xDD\xD6\xC7 \xF0\xFC\xFE\xFD\xF6\xE7")},
        {QStringLiteral("1.000 € – “tırnak”"), QByteArray("1.000 \x80 \x96 \x93t\xFDrnak\x94")},
        {QStringLiteral("I\u0307stanbul s\u0327"), QByteArray("\xDDstanbul \xFE")},
        {QStringLiteral("中文 😀 x"), QByteArray("?? ? x")},
    };
    for (const auto &x : cases)
        EXPECT_EQ(Cp1254Codec::encode(x.text), x.bytes) << x.text.toStdString();
}

TEST(Cp1254CodecTest, DecodesEveryByteAsGlibcDoes)
{
    iconv_t converter = iconv_open("UTF-32LE", "CP1254");
    ASSERT_NE(converter, iconv_t(-1)) << "glibc's CP1254 converter is needed";
    for (int byte = 0; byte < 256; ++byte) {
        char in[1] = {char(byte)};
        char32_t out = 0;
        char *inPointer = in;
        char *outPointer = reinterpret_cast<char *>(&out);
        size_t inLeft = 1, outLeft = sizeof out;
        // A byte iconv cannot decode is expected to come back as U+FFFD.
        const bool known =
            iconv(converter, &inPointer, &inLeft, &outPointer, &outLeft) != size_t(-1);
        const QString expected =
            known ? QString::fromUcs4(&out, 1) : QString(QChar::ReplacementCharacter);
        EXPECT_EQ(Cp1254Codec::decode(QByteArray(1, char(byte))), expected) << byte;
    }
    iconv_close(converter);
    // The bytes the encode test expects for the Turkish letters decode back to the same text.
    EXPECT_EQ(Cp1254Codec::decode("\xD0\xDC\xDE\xDD\xD6\xC7 \xF0\xFC\xFE\xFD\xF6\xE7"),
              QStringLiteral("ĞÜŞİÖÇ ğüşıöç"));
}

// The separator is a semicolon, so commas and spaces stay unquoted; quotes are doubled, CR LF and
// lone CR become LF inside quotes, and tab, other control characters, DEL and U+0085 are dropped.
TEST(CsvWriterTest, FieldsAreQuotedOnlyWhenNeededAndControlCharactersLeftOut)
{
    const struct
    {
        QString value, field;
    } cases[] = {
        {QStringLiteral("Kovra Ltd. Şti."), QStringLiteral("Kovra Ltd. Şti.")},
        {QStringLiteral(" boşluklu "), QStringLiteral(" boşluklu ")},
        {QStringLiteral("a,b"), QStringLiteral("a,b")},
        {QStringLiteral("a;b"), QStringLiteral("\"a;b\"")},
        {QStringLiteral("12\" ekran"), QStringLiteral("\"12\"\" ekran\"")},
        {QStringLiteral("satır 1\r\nsatır 2\rsatır 3"),
         QStringLiteral("\"satır 1\nsatır 2\nsatır 3\"")},
        {QStringLiteral("se\tk\x01me\x7F\u0085"), QStringLiteral("sekme")},
        {QString(), QString()},
    };
    for (const auto &x : cases)
        EXPECT_EQ(CsvWriter::field(x.value), x.field) << x.value.toStdString();
}

// A leading =, +, - or @ gets an apostrophe, and quoting then wraps the guarded text when it holds
// quotes or line breaks. Control characters are dropped before the first character is looked at,
// so "\t=1+1" is guarded, while CR and LF become LF behind the apostrophe. Plain numbers such as
// "+5" stay as they are, "-%18" does not count as one, and a trigger that is not the first
// character, as in "A=B" or " =1", is left alone.
TEST(CsvWriterTest, TextsThatWouldRunAsFormulasGetAnApostrophe)
{
    const struct
    {
        QString value, field;
    } cases[] = {
        {QStringLiteral("=HYPERLINK(\"http://x\";\"tıkla\")"),
         QStringLiteral("\"'=HYPERLINK(\"\"http://x\"\";\"\"tıkla\"\")\"")},
        {QStringLiteral("+90 212 555 00 00"), QStringLiteral("'+90 212 555 00 00")},
        {QStringLiteral("-2+3"), QStringLiteral("'-2+3")},
        {QStringLiteral("@SUM(A1)"), QStringLiteral("'@SUM(A1)")},
        {QStringLiteral("\t=1+1"), QStringLiteral("'=1+1")},
        {QStringLiteral("\r=1+1"), QStringLiteral("\"'\n=1+1\"")},
        {QStringLiteral("\n=1+1"), QStringLiteral("\"'\n=1+1\"")},
        // Plain numbers printed as texts are numbers to a spreadsheet, never formulas.
        {QStringLiteral("-1.234,50"), QStringLiteral("-1.234,50")},
        {QStringLiteral("+5"), QStringLiteral("+5")},
        {QStringLiteral("-%18"), QStringLiteral("'-%18")},
        {QStringLiteral("A=B"), QStringLiteral("A=B")},
        {QStringLiteral(" =1"), QStringLiteral(" =1")},
        {QString(), QString()},
    };
    for (const auto &x : cases)
        EXPECT_EQ(CsvWriter::textField(x.value), x.field) << x.value.toStdString();

    Sheet sheet;
    // Only text cells are guarded: the number -12.5 is written with a decimal comma and no
    // apostrophe.
    sheet.appendRow({Cell::text(QStringLiteral("=1+1")), Cell::number(-12.5),
                     Cell::text(QStringLiteral("-12,50"))});
    EXPECT_EQ(CsvWriter().encoded(sheet), QByteArray("'=1+1;-12,5;-12,50\r\n"));
}

TEST(CsvWriterTest, FileHoldsTheSheetInCodePage1254)
{
    // The header row is written as plain text, while column 2's format applies to the rows below
    // it.
    Sheet sheet(QStringLiteral("Liste"));
    sheet.setHeaderRowCount(1);
    sheet.setColumnFormat(2, QStringLiteral("#,##0.00"));
    sheet.appendRow({Cell::text(QStringLiteral("No")), Cell::text(QStringLiteral("Ünvanı")),
                     Cell::text(QStringLiteral("Tutar")), Cell::text(QStringLiteral("Tarih"))});
    sheet.appendRow({Cell::number(1001), Cell::text(QStringLiteral("ĞÜŞİÖÇ; ğüşıöç")),
                     Cell::number(1234.5), Cell::date(QDate(2024, 1, 5))});
    sheet.appendRow({Cell::number(0.1), Cell()});

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("liste.csv"));
    {
        // A longer old file must be replaced whole, with none of its tail left after the new
        // content.
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("eski içerik, daha uzun olan eski dosya içeriği\r\n");
    }
    CsvWriter writer;
    ASSERT_TRUE(writer.write(sheet, path)) << writer.errorString().toStdString();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Numbers use the column format with Turkish separators, dates are written as dd.mm.yyyy, and
    // the short last row is padded with empty fields to the four columns of the widest row.
    EXPECT_EQ(
        file.readAll(),
        QByteArray(
            "No;\xDCnvan\xFD;Tutar;Tarih\r\n"
            "1001;\"\xD0\xDC\xDE\xDD\xD6\xC7; \xF0\xFC\xFE\xFD\xF6\xE7\";1.234,50;05.01.2024\r\n"
            "0,1;;;\r\n"));

    const QString missing = dir.filePath(QStringLiteral("yok/liste.csv"));
    // A folder that does not exist makes write return false, with a Turkish message naming the
    // path.
    EXPECT_FALSE(writer.write(sheet, missing));
    EXPECT_EQ(writer.errorString(),
              QStringLiteral("\"%1\" dosyası yazılamadı: klasör bulunamadı.").arg(missing));
}

} // namespace
} // namespace kovra::spreadsheet
