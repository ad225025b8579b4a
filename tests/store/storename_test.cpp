/*
 * Checks that StoreName::at turns a moment into the year followed by the zero-padded hour, minute
 * and second, joined by underscores. It also checks that fileName adds ".FDB", that the name does
 * not change with the default QLocale, and that firstFree adds the first numeric suffix the given
 * predicate does not report as taken.
 */
#include "store/storename.h"

#include "support/qstringprinter.h"

#include <QDateTime>
#include <QLocale>

#include <gtest/gtest.h>

namespace kovra::store {
namespace {

struct Moment
{
    QDateTime at;
    const char *storeName;
};

class StoreNames : public ::testing::TestWithParam<Moment>
{};

TEST_P(StoreNames, AreTheYearAndTheTimeOfDayWithUnderscores)
{
    EXPECT_EQ(StoreName::at(GetParam().at), GetParam().storeName);
    EXPECT_EQ(StoreName::fileName(StoreName::at(GetParam().at)),
              QString::fromLatin1(GetParam().storeName) + ".FDB");
}

// The day and month never reach the name. For example, 3 March 2024 at 14:05:09 gives
// 2024_14_05_09, and midnight gives 2025_00_00_00.
INSTANTIATE_TEST_SUITE_P(
    Moments, StoreNames,
    ::testing::Values(Moment{QDateTime(QDate(2024, 3, 3), QTime(14, 5, 9)), "2024_14_05_09"},
                      Moment{QDateTime(QDate(2031, 12, 31), QTime(9, 7, 3)), "2031_09_07_03"},
                      Moment{QDateTime(QDate(2025, 1, 1), QTime(0, 0, 0)), "2025_00_00_00"}));

// The name does not follow the system's regional formats: a 12-hour clock with AM/PM or a date
// written month first would give names with blanks or the wrong year.
TEST(StoreName, IsTheSameUnderEveryRegionalFormat)
{
    // The default locale is saved and restored after the loop, because setDefault changes it for
    // the whole process and later tests would otherwise run under the last locale set.
    const QLocale before;
    const QDateTime evening(QDate(2024, 3, 3), QTime(21, 5, 9));
    for (const QLocale &locale : {QLocale(QLocale::Turkish, QLocale::Turkey),
                                  QLocale(QLocale::English, QLocale::UnitedStates),
                                  QLocale(QLocale::Arabic, QLocale::Egypt)}) {
        QLocale::setDefault(locale);
        EXPECT_EQ(StoreName::at(evening), "2024_21_05_09") << locale.name().toStdString();
    }
    QLocale::setDefault(before);
}

TEST(StoreName, FirstFreeAddsTheFirstSuffixNotTaken)
{
    const struct
    {
        QStringList taken;
        const char *expected;
    } cases[] = {
        {{}, "2024_14_05_09"},
        {{"2024_14_05_09"}, "2024_14_05_09_2"},
        {{"2024_14_05_09", "2024_14_05_09_2", "2024_14_05_09_3"}, "2024_14_05_09_4"},
        {{"2024_14_05_09_2"}, "2024_14_05_09"},
    };
    // The base name is returned whenever it is not taken, even when a suffixed name is, as the
    // last case shows.
    for (const auto &c : cases) {
        EXPECT_EQ(StoreName::firstFree(QStringLiteral("2024_14_05_09"),
                                       [&](const QString &name) { return c.taken.contains(name); }),
                  c.expected)
            << c.taken.join(u',').toStdString();
    }
}

} // namespace
} // namespace kovra::store
