/*
 * Checks NumberFormat::isDate on format codes with bracketed parts, quoted text, escaped letters
 * and an unclosed quote. It also checks NumberFormat::isBuiltInDate on numeric format ids. The
 * cases show that date letters inside quotes or after a backslash do not make a format a date,
 * while elapsed-time brackets such as "[h]" or "[ss]" do.
 */
#include "spreadsheet/numberformat.h"

#include <gtest/gtest.h>

namespace kovra::spreadsheet {
namespace {

TEST(NumberFormatTest, DateFormatsAreToldFromNumberFormats)
{
    const struct
    {
        const char *format;
        bool date;
    } cases[] = {
        {"dd.mm.yyyy", true},
        {"[$-41F]dd/mm/yyyy\\ hh:mm:ss", true},
        {"h:mm AM/PM", true},
        {"[h]:mm", true},
        {"[ss]", true},
        {"General", false},
        {"0.00", false},
        {"#,##0.00 \"TL\"", false},
        {"[$₺-41F] #,##0.00", false},
        {"[Red]-#,##0", false},
        {"0.00E+00", false},
        {"\"Gün\" 0", false},
        {"0\\d", false},
        {"@", false},
        {"\"yarım", false},
    };
    for (const auto &x : cases)
        EXPECT_EQ(NumberFormat::isDate(QString::fromUtf8(x.format)), x.date) << x.format;

    for (const int id : {14, 15, 17, 20, 22, 45, 47})
        EXPECT_TRUE(NumberFormat::isBuiltInDate(id)) << id;
    for (const int id : {0, 1, 4, 10, 11, 13, 37, 48, 49, 164})
        EXPECT_FALSE(NumberFormat::isBuiltInDate(id)) << id;
}

} // namespace
} // namespace kovra::spreadsheet
