/*
 * Checks how DisplayText renders numbers and date-times from spreadsheet format codes in a Turkish
 * locale and in the C locale, and which format DisplayText::of picks for a cell: its own, its
 * column's, or its kind's default.
 */
#include "spreadsheet/displaytext.h"

#include <gtest/gtest.h>

#include "support/qstringprinter.h"

#include <limits>

namespace kovra::spreadsheet {
namespace {

// Supplies the grouping and decimal signs and the month and day names in the expected texts.
const QLocale turkish(QLocale::Turkish, QLocale::Turkey);

TEST(DisplayTextTest, NumbersFollowTheirFormatInTheLocale)
{
    // An empty or General format gives the shortest form, so 0.1 + 0.2 shows as 0,3. A value that
    // rounds to zero loses its minus sign (-0.001 gives 0,00), % multiplies by 100, and quoted or
    // backslash-escaped literals appear without their marks. Only the first section of a
    // ;-separated format is used for a positive value, and [$-41F] and _) add nothing visible; NaN
    // gives an empty text.
    const struct
    {
        double value;
        const char *format;
        QString turkishText, cText;
    } cases[] = {
        {1234.5, "", "1234,5", "1234.5"},
        {1001, "General", "1001", "1001"},
        {0.1 + 0.2, "", "0,3", "0.3"},
        {1234.5, "#,##0.00", "1.234,50", "1,234.50"},
        {1234567.891, "#,##0", "1.234.568", "1,234,568"},
        {1234.5, "0.000", "1234,500", "1234.500"},
        {-1234.5, "#,##0.00", "-1.234,50", "-1,234.50"},
        {-0.001, "#,##0.00", "0,00", "0.00"},
        {0.18, "0%", "18%", "18%"},
        {0.185, "0.0%", "18,5%", "18.5%"},
        {1234.5, "#,##0.00 \"TL\"", "1.234,50 TL", "1,234.50 TL"},
        {1234.5, "\\$ #,##0.00;[Red]-\\$ #,##0.00", "$ 1.234,50", "$ 1,234.50"},
        {7, "[$-41F]0_);(0)", "7", "7"},
        {std::numeric_limits<double>::quiet_NaN(), "#,##0.00", "", ""},
    };
    for (const auto &x : cases) {
        const QString format = QString::fromUtf8(x.format);
        EXPECT_EQ(DisplayText::number(x.value, format, turkish), x.turkishText) << x.format;
        // The same format code follows the C locale's signs: comma for grouping, point for
        // decimals.
        EXPECT_EQ(DisplayText::number(x.value, format, QLocale::c()), x.cText) << x.format;
    }
}

TEST(DisplayTextTest, DatesFollowTheirFormatInTheLocale)
{
    const QDateTime value(QDate(2024, 1, 5), QTime(13, 4, 9, 250));
    const struct
    {
        // mm is minutes after hh or before ss and the month otherwise; mmm and mmmm give short and
        // full month names, dddd the day name, .000 the milliseconds, and the ;@ text section is
        // ignored.
        const char *format;
        QString text;
    } cases[] = {
        {"dd.mm.yyyy", "05.01.2024"},
        {"d.m.yy", "5.1.24"},
        {"dd.mm.yyyy hh:mm:ss", "05.01.2024 13:04:09"},
        {"hh:mm", "13:04"},
        {"mm:ss", "04:09"},
        {"d mmmm yyyy dddd", "5 Ocak 2024 Cuma"},
        {"dd mmm", "05 Oca"},
        {"yyyy-mm-dd\"T\"hh:mm:ss.000", "2024-01-05T13:04:09.250"},
        {"[$-41F]dd/mm/yyyy;@", "05/01/2024"},
    };
    for (const auto &x : cases)
        EXPECT_EQ(DisplayText::dateTime(value, QString::fromUtf8(x.format), turkish), x.text)
            << x.format;
    // AM/PM switches to a 12-hour clock and shows the locale's own PM text.
    EXPECT_EQ(DisplayText::dateTime(value, QStringLiteral("h:mm AM/PM"), turkish),
              QStringLiteral("1:04 ") + turkish.pmText());
}

TEST(DisplayTextTest, CellsTakeTheirOwnColumnOrKindFormat)
{
    Sheet sheet;
    sheet.setHeaderRowCount(1);
    // Column 0's number format skips the header row and applies only to number cells without a
    // format of their own.
    sheet.setColumnFormat(0, QStringLiteral("#,##0.00"));
    sheet.appendRow({Cell::number(2024)});
    sheet.appendRow({Cell::number(1234.5)});
    sheet.appendRow({Cell::number(1234.5, QStringLiteral("0"))});
    sheet.appendRow({Cell::date(QDate(2024, 1, 5))});
    sheet.appendRow({Cell::dateTime(QDateTime(QDate(2024, 1, 5), QTime(9, 8, 7)))});
    sheet.appendRow({Cell::date(QDate(2024, 1, 5), QStringLiteral("mmmm yyyy"))});
    sheet.appendRow({Cell::text(QStringLiteral("1234,5"))});
    sheet.appendRow({Cell()});
    const QString expected[] = {
        "2024", "1.234,50", "1235", "05.01.2024", "05.01.2024 09:08:07", "Ocak 2024", "1234,5", ""};
    for (int row = 0; row < sheet.rowCount(); ++row)
        EXPECT_EQ(DisplayText::of(sheet, row, 0, turkish), expected[row]) << row;
}

} // namespace
} // namespace kovra::spreadsheet
