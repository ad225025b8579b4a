#include "spreadsheet/exceldate.h"

#include <gtest/gtest.h>

namespace kovra::spreadsheet {
namespace {

TEST(ExcelDateTest, DayNumbersFollowExcelsCalendar)
{
    const struct
    {
        QDateTime value;
        std::optional<double> serial;
    } cases[] = {
        {QDateTime(QDate(1900, 1, 1), QTime(0, 0)), 1},
        {QDateTime(QDate(1900, 2, 28), QTime(0, 0)), 59},
        {QDateTime(QDate(1900, 3, 1), QTime(0, 0)), 61}, // Excel's 60 is 29.02.1900
        {QDateTime(QDate(2024, 1, 5), QTime(0, 0)), 45296},
        {QDateTime(QDate(2024, 1, 5), QTime(18, 0)), 45296.75},
        {QDateTime(ExcelDate::dayZero(), QTime(12, 0)), 0.5},
        {QDateTime(QDate(1899, 12, 31), QTime(0, 0)), std::nullopt},
        {QDateTime(QDate(1850, 6, 1), QTime(0, 0)), std::nullopt},
        {QDateTime(), std::nullopt},
    };
    for (const auto &x : cases)
        EXPECT_EQ(ExcelDate::serial(x.value), x.serial) << x.value.toString().toStdString();
}

} // namespace
} // namespace kovra::spreadsheet
