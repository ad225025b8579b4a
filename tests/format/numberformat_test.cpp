/*
 * Checks moneyFormat and quantityFormat against a table of decimal counts from 0 to 6, where each
 * row gives a display pattern and an edit pattern. Money covers all seven rows, quantity only
 * counts up to 4, and any count outside the table gives nullopt from both.
 */
#include "format/numberformat.h"

#include <gtest/gtest.h>

namespace kovra::format {
namespace {

struct TableRow
{
    int n;
    const char *display;
    const char *edit;
};

class SettingsTable : public testing::TestWithParam<TableRow>
{};

TEST_P(SettingsTable, MoneyAndQuantityFollowTheRow)
{
    const TableRow &row = GetParam();
    const NumberFormat expected{row.n, QString::fromLatin1(row.display),
                                QString::fromLatin1(row.edit)};
    EXPECT_EQ(moneyFormat(row.n), expected);
    // Counts 5 and 6 exist for money only, so quantityFormat returns nullopt for them.
    if (row.n <= 4)
        EXPECT_EQ(quantityFormat(row.n), expected);
    else
        EXPECT_EQ(quantityFormat(row.n), std::nullopt);
}

// Row 0 is the only row whose edit pattern drops the trailing spaces that its display pattern has.
INSTANTIATE_TEST_SUITE_P(
    Rows, SettingsTable,
    testing::Values(TableRow{0, ",0 ;-,0 ", ",0;-,0"}, TableRow{1, ",0.0 ;-,0.0 ", ",0.0 ;-,0.0 "},
                    TableRow{2, ",0.00 ;-,0.00 ", ",0.00 ;-,0.00 "},
                    TableRow{3, ",0.000 ;-,0.000 ", ",0.000 ;-,0.000 "},
                    TableRow{4, ",0.0000 ;-,0.0000 ", ",0.0000 ;-,0.0000 "},
                    TableRow{5, ",0.00000 ;-,0.00000 ", ",0.00000 ;-,0.00000 "},
                    TableRow{6, ",0.000000 ;-,0.000000 ", ",0.000000 ;-,0.000000 "}));

TEST(SettingsTable, CountsOutsideTheTableGiveNothing)
{
    for (int n : {-1, 7, 100}) {
        EXPECT_EQ(moneyFormat(n), std::nullopt) << n;
        EXPECT_EQ(quantityFormat(n), std::nullopt) << n;
    }
    EXPECT_EQ(quantityFormat(5), std::nullopt);
}

} // namespace
} // namespace kovra::format
