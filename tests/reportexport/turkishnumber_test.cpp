/*
 * Checks TurkishNumber::parse. Texts in Turkish number notation, with '.' grouping and ','
 * decimals, give a value and a display format that shows the value the same way. Texts that only
 * resemble numbers give no result.
 */
#include "reportexport/turkishnumber.h"

#include <gtest/gtest.h>

namespace kovra::reportexport {
namespace {

TEST(TurkishNumber, PrintedNumbersReadBackWithAFormatThatShowsThemAlike)
{
    const struct
    {
        const char *text;
        double value;
        const char *format;
    } numbers[] = {
        {"1.234,56", 1234.56, "#,##0.00"},
        {"-18", -18, "#,##0"},
        {"0,5", 0.5, "#,##0.0"},
        {"1.000.000", 1000000, "#,##0"},
        {"1234567,125", 1234567.125, "0.000"},
        {" 87,50 ", 87.5, "#,##0.00"},
        {"0", 0, "#,##0"},
    };
    for (const auto &n : numbers) {
        const auto number = TurkishNumber::parse(QString::fromUtf8(n.text));
        ASSERT_TRUE(number) << n.text;
        EXPECT_DOUBLE_EQ(number->value, n.value) << n.text;
        EXPECT_EQ(number->format, QString::fromUtf8(n.format)) << n.text;
    }
}

TEST(TurkishNumber, TextsThatOnlyLookLikeNumbersStayTexts)
{
    // These stay texts: leading zeros, a dot group that is not three digits, English notation,
    // percent signs, a trailing comma, a 16-digit number, codes, and a number followed by a unit.
    for (const char *text : {"000123", "12.34", "1,234.56", "% 18", "18 %", "1.2345", "", "-",
                             "12,", "1234567890123456", "STK-0001", "3,5 Adet"}) {
        EXPECT_FALSE(TurkishNumber::parse(QString::fromUtf8(text))) << text;
    }
}

} // namespace
} // namespace kovra::reportexport
