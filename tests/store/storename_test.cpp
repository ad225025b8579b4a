#include "store/storename.h"

#include "support/qstringprinter.h"

#include <QDateTime>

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

INSTANTIATE_TEST_SUITE_P(
    Moments, StoreNames,
    ::testing::Values(Moment{QDateTime(QDate(2024, 3, 3), QTime(14, 5, 9)), "2024_14_05_09"},
                      Moment{QDateTime(QDate(2031, 12, 31), QTime(9, 7, 3)), "2031_09_07_03"},
                      Moment{QDateTime(QDate(2025, 1, 1), QTime(0, 0, 0)), "2025_00_00_00"}));

} // namespace
} // namespace kovra::store
