/*
 * Checks conversion in both directions between date-times and Excel day serials: the 1900 calendar
 * with its serial 60 for a day that does not exist, the 1904 system, time as a fraction of a day,
 * and the values that give no result.
 */
#include "spreadsheet/exceldate.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kovra::spreadsheet {
namespace {

TEST(ExcelDateTest, DayNumbersFollowExcelsCalendar)
{
    const struct
    {
        QDateTime value;
        // nullopt marks date-times that have no serial: those before day zero and invalid ones.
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

TEST(ExcelDateTest, DayNumbersGiveBackTheirDates)
{
    const struct
    {
        double serial;
        bool date1904;
        // nullopt marks serials outside the range that can be shown or that are not numbers at
        // all.
        std::optional<QDateTime> value;
    } cases[] = {
        {1, false, QDateTime(QDate(1900, 1, 1), QTime(0, 0))},
        {59, false, QDateTime(QDate(1900, 2, 28), QTime(0, 0))},
        {60, false, QDateTime(QDate(1900, 2, 28), QTime(0, 0))},
        {61, false, QDateTime(QDate(1900, 3, 1), QTime(0, 0))},
        {45296, false, QDateTime(QDate(2024, 1, 5), QTime(0, 0))},
        {45351.3369097222, false, QDateTime(QDate(2024, 2, 29), QTime(8, 5, 9))},
        {0.5, false, QDateTime(ExcelDate::dayZero(), QTime(12, 0))},
        {0.99999999999, false, QDateTime(QDate(1900, 1, 1), QTime(0, 0))},
        {2958465.5, false, QDateTime(QDate(9999, 12, 31), QTime(12, 0))},
        {0, true, QDateTime(QDate(1904, 1, 1), QTime(0, 0))},
        {43834, true, QDateTime(QDate(2024, 1, 5), QTime(0, 0))},
        {2958466, false, std::nullopt},
        {-1, false, std::nullopt},
        {std::nan(""), false, std::nullopt},
        {1e300, false, std::nullopt},
    };
    for (const auto &x : cases) {
        EXPECT_EQ(ExcelDate::fromSerial(x.serial, x.date1904), x.value)
            << x.serial << (x.date1904 ? " (1904)" : "");
    }
}

} // namespace
} // namespace kovra::spreadsheet
