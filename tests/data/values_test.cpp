/*
 * Checks the value types the data layer passes around. Decimal must read and write text exactly
 * and rescale with rounding. fieldvalue converts QVariants holding decimals, numbers, text, dates
 * or nothing. ColumnDefaults turns a column's DEFAULT clause into a value. Each test is a case
 * table or a list of single checks that stand alone.
 */
#include "data/columndefaults.h"
#include "data/decimal.h"
#include "data/fieldvalue.h"

#include <QDate>

#include <gtest/gtest.h>

using namespace kovra::data;

TEST(Decimal, TextIsReadAndWrittenExactly)
{
    struct Case
    {
        QString text;
        // Empty when the text must be refused; otherwise it holds the text toText has to give
        // back.
        std::optional<QString> canonical;
    };
    // A comma is taken as the decimal point. The digits of 92233720368547758.07 are exactly
    // INT64_MAX, so it is kept. Those of 922337203685477580.8 are one more, so it is refused.
    const Case cases[] = {
        {"12.345", "12.345"},
        {"-0,5", "-0.5"},
        {".5", "0.5"},
        {"+7", "7"},
        {"92233720368547758.07", "92233720368547758.07"},
        {"922337203685477580.8", std::nullopt},
        {"1.2.3", std::nullopt},
        {"", std::nullopt},
        {"12a", std::nullopt},
    };
    for (const Case &c : cases) {
        const auto decimal = Decimal::fromText(c.text);
        EXPECT_EQ(decimal.has_value(), c.canonical.has_value()) << c.text.toStdString();
        // Compared only when both sides hold a value, so a wrongly refused text fails once, on the
        // check above.
        if (decimal && c.canonical) {
            EXPECT_EQ(decimal->toText(), *c.canonical) << c.text.toStdString();
        }
    }
}

TEST(Decimal, RescalingRoundsHalfAwayFromZero)
{
    struct Case
    {
        Decimal value;
        int scale;
        QString expected;
    };
    // {1005, 3} is 1.005. Dropping one digit leaves a remainder of exactly half, which rounds away
    // from zero to 1.01, or to -1.01 for the negative. -0.0001 becomes 0.00 with no sign, and
    // rescaling up pads with zeros.
    const Case cases[] = {
        {{1005, 3}, 2, "1.01"}, {{-1005, 3}, 2, "-1.01"}, {{1004, 3}, 2, "1.00"},
        {{15, 1}, 0, "2"},      {{5, 0}, 4, "5.0000"},    {{-1, 4}, 2, "0.00"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.value.rescaled(c.scale)->toText(), c.expected)
            << c.value.toText().toStdString();
    // Two more places multiply the digits by 100, which overflows INT64_MAX / 10, so rescaling
    // gives no value.
    EXPECT_FALSE(Decimal(INT64_MAX / 10, 0).rescaled(2).has_value());
}

TEST(FieldValue, ConversionsFollowTheValueNotItsType)
{
    const QVariant amount = QVariant::fromValue(Decimal(-12345, 2));
    EXPECT_EQ(fieldvalue::toInt(amount), -123);
    EXPECT_DOUBLE_EQ(fieldvalue::toDouble(amount), -123.45);
    EXPECT_EQ(fieldvalue::toText(amount), "-123.45");
    // The double 1.005 is expected to become a decimal that still rounds up to 1.01 at two places.
    EXPECT_EQ(fieldvalue::toDecimal(1.005)->rescaled(2)->toText(), "1.01");
    EXPECT_EQ(fieldvalue::toInt(QVariant()), 0);
    EXPECT_EQ(fieldvalue::toText(QVariant()), "");
    EXPECT_EQ(fieldvalue::toDateTime(QDate(2026, 3, 1)).date(), QDate(2026, 3, 1));
    // Equality goes by value, so 5.00 held as a Decimal equals the int 5. Text is compared with
    // its case, and a null does not equal even zero.
    EXPECT_TRUE(fieldvalue::equal(QVariant::fromValue(Decimal(500, 2)), 5));
    EXPECT_FALSE(fieldvalue::equal("Adet", "adet"));
    EXPECT_FALSE(fieldvalue::equal(QVariant(), 0));
}

TEST(ColumnDefaults, DeclaredClausesBecomeValues)
{
    // A whole number becomes a qint64 and one with a fraction a Decimal. A quoted default becomes
    // its text with doubled quotes undone. An expression in parentheses gives an invalid QVariant,
    // unlike the null one from DEFAULT NULL.
    EXPECT_EQ(ColumnDefaults::evaluate("DEFAULT 0"), QVariant(qint64(0)));
    EXPECT_EQ(ColumnDefaults::evaluate("default 18.5").value<Decimal>().toText(), "18.5");
    EXPECT_EQ(ColumnDefaults::evaluate("DEFAULT 'Adet'"), QVariant("Adet"));
    EXPECT_EQ(ColumnDefaults::evaluate("DEFAULT 'O''Neil'"), QVariant("O'Neil"));
    EXPECT_TRUE(ColumnDefaults::evaluate("DEFAULT NULL").isNull());
    EXPECT_EQ(ColumnDefaults::evaluate("DEFAULT CURRENT_DATE"), QVariant(QDate::currentDate()));
    EXPECT_FALSE(ColumnDefaults::evaluate("DEFAULT (1 + 2)").isValid());
}
