/*
 * Tests formatNumber, which renders a double through a pattern of up to three sections (positive,
 * negative, zero) in a given locale, and parseNumber, which reads typed text back. Each table case
 * runs through one parameterised test.
 */
#include "format/numberpattern.h"

#include <gtest/gtest.h>

#include <limits>

namespace kovra::format {
namespace {

struct FormatCase
{
    double value;
    const char *pattern;
    const char *expected;
};

// gtest finds this PrintTo by argument-dependent lookup and uses it to show a failing case by its
// value and pattern.
void PrintTo(const FormatCase &c, std::ostream *os)
{
    *os << c.value << " with \"" << c.pattern << "\"";
}

class TurkishFormat : public testing::TestWithParam<FormatCase>
{};

TEST_P(TurkishFormat, GivesExpectedText)
{
    const FormatCase &c = GetParam();
    EXPECT_EQ(formatNumber(c.value, QString::fromUtf8(c.pattern), turkishLocale()),
              QString::fromUtf8(c.expected));
}

// A leading "," turns on grouping with the locale's dot, and each section's trailing space appears
// in the output. The case 999.5 rounds to 1.000, carrying into a new group.
INSTANTIATE_TEST_SUITE_P(
    SettingsPatterns, TurkishFormat,
    testing::Values(FormatCase{1234.4, ",0 ;-,0 ", "1.234 "},
                    FormatCase{-1234.4, ",0 ;-,0 ", "-1.234 "},
                    FormatCase{1234.4, ",0;-,0", "1.234"}, FormatCase{0, ",0 ;-,0 ", "0 "},
                    FormatCase{1234567.891, ",0.00 ;-,0.00 ", "1.234.567,89 "},
                    FormatCase{-1234567.891, ",0.00 ;-,0.00 ", "-1.234.567,89 "},
                    FormatCase{999.5, ",0 ;-,0 ", "1.000 "},
                    FormatCase{0.5, ",0.000000 ;-,0.000000 ", "0,500000 "},
                    FormatCase{12.3456, ",0.0000 ;-,0.0000 ", "12,3456 "},
                    FormatCase{100, ",0.0 ;-,0.0 ", "100,0 "},
                    FormatCase{123, ",0.00 ;-,0.00 ", "123,00 "},
                    FormatCase{1e15, ",0 ;-,0 ", "1.000.000.000.000.000 "}));

// As doubles, 1.005 and 0.285 are stored just below the half (1.005 is 1.00499999…), yet the
// expected text rounds them away from zero. Meanwhile 1.004999 and 0.0049 stay down.
INSTANTIATE_TEST_SUITE_P(
    RoundingHalfAwayFromZero, TurkishFormat,
    testing::Values(FormatCase{0.5, ",0 ;-,0 ", "1 "}, FormatCase{-0.5, ",0 ;-,0 ", "-1 "},
                    FormatCase{2.5, ",0 ;-,0 ", "3 "}, FormatCase{1.005, ",0.00", "1,01"},
                    FormatCase{-1.005, ",0.00", "-1,01"}, FormatCase{0.285, "0.00", "0,29"},
                    FormatCase{1.004999, "0.00", "1,00"}, FormatCase{9.995, "0.00", "10,00"},
                    FormatCase{0.0095, "0.00", "0,01"}, FormatCase{0.0049, "0.00", "0,00"}));

// A value that rounds to zero is written without a minus. With a third section, -0.004 rounds to
// zero and takes that section's text.
INSTANTIATE_TEST_SUITE_P(NoNegativeZero, TurkishFormat,
                         testing::Values(FormatCase{-0.4, ",0 ;-,0 ", "0 "},
                                         FormatCase{-0.0, ",0 ;-,0 ", "0 "},
                                         FormatCase{-0.001, ",0.00 ;-,0.00 ", "0,00 "},
                                         FormatCase{-0.004, "0.00", "0,00"},
                                         FormatCase{-0.004, "0.00;-0.00;'sıfır'", "sıfır"}));

// A negative section supplies its own sign, so "(1234,50)" has no minus. Quoted text is copied as
// is, even a ";". A pattern with no digit placeholders prints only its text, and an empty pattern
// gives the shortest plain form. In "0;;" the empty sections fall back to the first, with the
// locale's minus.
INSTANTIATE_TEST_SUITE_P(
    Notation, TurkishFormat,
    testing::Values(FormatCase{-1234.5, ",0.00", "-1.234,50"},       // one section: locale's minus
                    FormatCase{-1234.5, "0.00;(0.00)", "(1234,50)"}, // negative brings its sign
                    FormatCase{1234.5, "0.00", "1234,50"},           // no "," no grouping
                    FormatCase{1234.5, "#,##0.##", "1.234,5"},
                    FormatCase{1234, "#,##0.##", "1.234"}, FormatCase{7, "000", "007"},
                    FormatCase{0.25, "#.00", ",25"}, FormatCase{1234.5, ",0.00 TL", "1.234,50 TL"},
                    FormatCase{12, "\"No: \"0", "No: 12"}, FormatCase{12, "'%'0';'", "%12;"},
                    FormatCase{5, "abc", "abc"}, FormatCase{1234.5, "", "1234,5"},
                    FormatCase{-0.0, "", "0"}, FormatCase{1.5, "0;;", "2"},
                    FormatCase{-1.5, "0;;", "-2"}));

TEST(TurkishFormat, HugeAndTinyMagnitudesKeepAllDigits)
{
    const QLocale tr = turkishLocale();
    EXPECT_EQ(formatNumber(1e20, "0", tr), QStringLiteral("100000000000000000000"));
    EXPECT_EQ(formatNumber(1e-20, "0.00", tr), QStringLiteral("0,00"));
    const QString largest = formatNumber(std::numeric_limits<double>::max(), ",0", tr);
    // The expectation keeps fifteen significant digits of the largest double and fills the rest
    // with zeros, grouped in threes.
    EXPECT_TRUE(largest.startsWith(QStringLiteral("179.769.313.486.232.000.")))
        << largest.toStdString();
    EXPECT_TRUE(largest.endsWith(QStringLiteral(".000"))) << largest.toStdString();
    // NaN only has to produce some text, not any particular text.
    EXPECT_FALSE(formatNumber(std::numeric_limits<double>::quiet_NaN(), ",0", tr).isEmpty());
}

TEST(OtherLocale, UsesItsSeparators)
{
    const QLocale en(QLocale::English, QLocale::UnitedStates);
    // The same pattern under a US locale swaps the separators: commas group and a dot marks the
    // decimals.
    EXPECT_EQ(formatNumber(-1234567.891, ",0.00 ;-,0.00 ", en), QStringLiteral("-1,234,567.89 "));
}

struct ParseCase
{
    const char *text;
    std::optional<double> expected;
};

void PrintTo(const ParseCase &c, std::ostream *os)
{
    *os << "\"" << c.text << "\"";
}

class TurkishParse : public testing::TestWithParam<ParseCase>
{};

TEST_P(TurkishParse, ReadsTypedNumber)
{
    EXPECT_EQ(parseNumber(QString::fromUtf8(GetParam().text), turkishLocale()),
              GetParam().expected);
}

// Grouping dots and surrounding spaces are accepted. Empty text, letters or two decimal commas
// give nullopt.
INSTANTIATE_TEST_SUITE_P(Typed, TurkishParse,
                         testing::Values(ParseCase{"1.234,5", 1234.5}, ParseCase{"1234,5", 1234.5},
                                         ParseCase{"-1.234,5", -1234.5}, ParseCase{" 1.234 ", 1234},
                                         ParseCase{"0,25", 0.25},
                                         ParseCase{"1.234.567,89", 1234567.89}, ParseCase{"12", 12},
                                         ParseCase{"", std::nullopt},
                                         ParseCase{"abc", std::nullopt},
                                         ParseCase{"1,2,3", std::nullopt}));

} // namespace
} // namespace kovra::format
