/*
 * Tests how DisplayFormats sets the digits and patterns of the money and quantity NumberFormat
 * from the settings row of a temporary company store, and how the resulting money format shows a
 * number with the Turkish locale.
 */
#include "format/numberpattern.h"
#include "store/companystore.h"
#include "store/displayformats.h"
#include "support/temporarycompanystore.h"

#include <gtest/gtest.h>

using namespace kovra;
using kovra::store::DisplayFormats;

// The money and quantity formats follow the settings row's digits within their ranges; an
// empty value or a missing row reads as 0, any other count keeps the format as it was.
TEST(DisplayFormats, SettingsDigitsSetTheMoneyAndQuantityFormats)
{
    struct Case
    {
        const char *name;
        QString setting; // SQL value of PARA_ONDALIK and MIKTAR_ONDALIK
        bool deleteRow;
        format::NumberFormat money;
        format::NumberFormat quantity;
    };
    const format::NumberFormat initialMoney = DisplayFormats::initialMoneyFormat();
    const format::NumberFormat initialQuantity = DisplayFormats::initialQuantityFormat();
    // The zero-digit format's last pattern has no trailing blank, unlike its display pattern and
    // unlike the last pattern of the other formats.
    const format::NumberFormat none{0, ",0 ;-,0 ", ",0;-,0"};
    const format::NumberFormat two{2, ",0.00 ;-,0.00 ", ",0.00 ;-,0.00 "};
    const format::NumberFormat four{4, ",0.0000 ;-,0.0000 ", ",0.0000 ;-,0.0000 "};
    const format::NumberFormat six{6, ",0.000000 ;-,0.000000 ", ",0.000000 ;-,0.000000 "};
    const Case cases[] = {
        {"0", "0", false, none, none},
        {"2", "2", false, two, two},
        {"4", "4", false, four, four},
        {"6: money only", "6", false, six, initialQuantity},
        {"7: neither", "7", false, initialMoney, initialQuantity},
        {"-1: neither", "-1", false, initialMoney, initialQuantity},
        {"empty", "null", false, none, none},
        {"no settings row", "2", true, none, none},
    };
    // The starting formats have 3 and 0 digits and empty patterns, which the out-of-range cases
    // must leave as they were.
    EXPECT_EQ(initialMoney, format::NumberFormat({3, {}, {}}));
    EXPECT_EQ(initialQuantity, format::NumberFormat({0, {}, {}}));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh store, so deleting the settings row does not carry over to later
        // cases.
        testsupport::TemporaryCompanyStore store;
        store.execute(
            {QString("update tanimlar set para_ondalik = %1, miktar_ondalik = %1").arg(c.setting)});
        if (c.deleteRow)
            store.execute({"delete from tanimlar"});
        store::CompanyStore module;
        module.open(store.path(), store.user(), store.password());
        // The digits are read from the settings dataset, so it must be open before the apply
        // calls.
        module.settings().open();
        format::NumberFormat money = initialMoney;
        format::NumberFormat quantity = initialQuantity;
        DisplayFormats::applyMoneyDigits(module.settings(), money);
        DisplayFormats::applyQuantityDigits(module.settings(), quantity);
        EXPECT_EQ(money, c.money);
        EXPECT_EQ(quantity, c.quantity);
    }
}

// A change pending in the settings row already counts; with 0 digits a price of 1234.4 shows
// in Turkish as "1.234 ".
TEST(DisplayFormats, PendingSettingCountsAndShowsWithTheLocale)
{
    testsupport::TemporaryCompanyStore store;
    store::CompanyStore module;
    module.open(store.path(), store.user(), store.password());
    module.settings().open();
    // The value is set but never posted, so only the pending edit holds 0.
    module.settings().edit();
    module.settings().setValue("PARA_ONDALIK", 0);
    format::NumberFormat money = DisplayFormats::initialMoneyFormat();
    DisplayFormats::applyMoneyDigits(module.settings(), money);
    EXPECT_EQ(format::formatNumber(1234.4, money.displayPattern, format::turkishLocale()),
              "1.234 ");
    // The negative value uses the pattern's part after the semicolon, which starts with a minus
    // sign.
    EXPECT_EQ(format::formatNumber(-1234.4, money.displayPattern, format::turkishLocale()),
              "-1.234 ");
}
