/*
 * These table tests pin three amount-in-words forms for the same double. liraInWords gives
 * "whole.TL / cents.Kr ", foreignAmountInWords gives "whole VE %cents ", and englishAmountInWords
 * gives "words %cents" with a chosen number of decimals. The tables show that the Turkish forms
 * truncate the cents while the English form rounds. For 1234.567 the Turkish forms print 56 and
 * the English form prints %57. For 5.999 the Turkish forms keep five and ninety-nine cents, while
 * the English form carries the rounding into "six %00". The remaining tests fix each function's
 * valid range and englishNumberInWords over the whole qint32 range.
 */
#include "printing/amountinwords.h"

#include <gtest/gtest.h>

#include <limits>

namespace kovra::printing {
namespace {

// The expected texts are UTF-8 literals, so fromUtf8 keeps letters such as İ and Ü intact.
QString utf8(const char *text)
{
    return QString::fromUtf8(text);
}

// One row of the table: an amount and the exact text each of the three functions must return for
// it.
struct WorkedExample
{
    double amount;
    const char *lira;
    const char *foreign;
    const char *english;
};

// gtest prints a failing parameter through PrintTo. Seventeen significant digits show the exact
// double, e.g. 1234567.89 as it is stored.
void PrintTo(const WorkedExample &e, std::ostream *os)
{
    *os << std::setprecision(17) << e.amount;
}

class AmountInWords : public testing::TestWithParam<WorkedExample>
{};

TEST_P(AmountInWords, MatchesWorkedExample)
{
    const WorkedExample &e = GetParam();
    EXPECT_EQ(liraInWords(e.amount), utf8(e.lira));
    EXPECT_EQ(foreignAmountInWords(e.amount), utf8(e.foreign));
    // Two decimals are used for every English example.
    EXPECT_EQ(englishAmountInWords(e.amount, 2), utf8(e.english));
}

// Zero gives empty Turkish words but "zero" in English. The foreign form adds " VE %NN" only when
// cents are non-zero: 1 gives "BİR  " and 0.05 gives " VE %05 ".
INSTANTIATE_TEST_SUITE_P(
    Table, AmountInWords,
    testing::Values(
        WorkedExample{0, ".TL / .Kr ", "  ", "zero %00"},
        WorkedExample{1, "BİR.TL / .Kr ", "BİR  ", "one %00"},
        WorkedExample{11, "ONBİR.TL / .Kr ", "ONBİR  ", "eleven %00"},
        WorkedExample{100, "YÜZ.TL / .Kr ", "YÜZ  ", "one hundred %00"},
        WorkedExample{1000, "BİN.TL / .Kr ", "BİN  ", "one thousand %00"},
        WorkedExample{1001, "BİNBİR.TL / .Kr ", "BİNBİR  ", "one thousand one %00"},
        WorkedExample{2000, "İKİBİN.TL / .Kr ", "İKİBİN  ", "two thousand %00"},
        WorkedExample{21000, "YİRMİBİRBİN.TL / .Kr ", "YİRMİBİRBİN  ", "twenty one thousand %00"},
        WorkedExample{101000, "YÜZBİRBİN.TL / .Kr ", "YÜZBİRBİN  ", "one hundred one thousand %00"},
        WorkedExample{1000000, "BİRMİLYON.TL / .Kr ", "BİRMİLYON  ", "one million %00"},
        WorkedExample{1001000, "BİRMİLYONBİN.TL / .Kr ", "BİRMİLYONBİN  ",
                      "one million one thousand %00"},
        WorkedExample{1234567.89, "BİRMİLYONİKİYÜZOTUZDÖRTBİNBEŞYÜZALTMIŞYEDİ.TL / SEKSENDOKUZ.Kr ",
                      "BİRMİLYONİKİYÜZOTUZDÖRTBİNBEŞYÜZALTMIŞYEDİ VE %89 ",
                      "one million two hundred thirty four thousand five hundred sixty seven %89"},
        WorkedExample{-1234.5, "EKSİ BİNİKİYÜZOTUZDÖRT.TL / ELLİ.Kr ",
                      "EKSİ BİNİKİYÜZOTUZDÖRT VE %50 ",
                      "minus one thousand two hundred thirty four %50"},
        WorkedExample{0.05, ".TL / BEŞ.Kr ", " VE %05 ", "zero %05"},
        WorkedExample{0.1, ".TL / ON.Kr ", " VE %10 ", "zero %10"},
        WorkedExample{1234.567, "BİNİKİYÜZOTUZDÖRT.TL / ELLİALTI.Kr ", "BİNİKİYÜZOTUZDÖRT VE %56 ",
                      "one thousand two hundred thirty four %57"}));

// -0.0 prints no sign, while -0.001 keeps "EKSİ" in the Turkish forms. In English it rounds to
// "zero %00" with no minus. 999999999999999 is inside the Turkish range but beyond qint32, so its
// English text is empty.
INSTANTIATE_TEST_SUITE_P(
    EdgeCases, AmountInWords,
    testing::Values(
        WorkedExample{-0.0, ".TL / .Kr ", "  ", "zero %00"},
        WorkedExample{150, "YÜZELLİ.TL / .Kr ", "YÜZELLİ  ", "one hundred fifty %00"},
        WorkedExample{0.5, ".TL / ELLİ.Kr ", " VE %50 ", "zero %50"},
        WorkedExample{-0.5, "EKSİ .TL / ELLİ.Kr ", "EKSİ  VE %50 ", "minus zero %50"},
        WorkedExample{-0.001, "EKSİ .TL / .Kr ", "EKSİ   ", "zero %00"},
        WorkedExample{5.999, "BEŞ.TL / DOKSANDOKUZ.Kr ", "BEŞ VE %99 ", "six %00"},
        WorkedExample{1001001001, "BİRMİLYARBİRMİLYONBİNBİR.TL / .Kr ",
                      "BİRMİLYARBİRMİLYONBİNBİR  ", "one billion one million one thousand one %00"},
        WorkedExample{0.0001, ".TL / .Kr ", "  ", "zero %00"},
        WorkedExample{999999999999999,
                      "DOKUZYÜZDOKSANDOKUZTRİLYONDOKUZYÜZDOKSANDOKUZMİLYAR"
                      "DOKUZYÜZDOKSANDOKUZMİLYONDOKUZYÜZDOKSANDOKUZBİN"
                      "DOKUZYÜZDOKSANDOKUZ.TL / .Kr ",
                      "DOKUZYÜZDOKSANDOKUZTRİLYONDOKUZYÜZDOKSANDOKUZMİLYAR"
                      "DOKUZYÜZDOKSANDOKUZMİLYONDOKUZYÜZDOKSANDOKUZBİNDOKUZYÜZDOKSANDOKUZ  ",
                      ""},
        WorkedExample{12.34, "ONİKİ.TL / OTUZDÖRT.Kr ", "ONİKİ VE %34 ",
                      "twelve %34"}, // 12.34 - 12 is 0.3399999...: read from the decimal text
        WorkedExample{2147483647.994,
                      "İKİMİLYARYÜZKIRKYEDİMİLYONDÖRTYÜZSEKSENÜÇBİNALTIYÜZKIRKYEDİ"
                      ".TL / DOKSANDOKUZ.Kr ",
                      "İKİMİLYARYÜZKIRKYEDİMİLYONDÖRTYÜZSEKSENÜÇBİNALTIYÜZKIRKYEDİ VE %99 ",
                      "two billion one hundred forty seven million four hundred eighty three "
                      "thousand six hundred forty seven %99"}));

// Out-of-range input gives a null QString, not the ".TL / .Kr " text that zero produces. For
// Turkish the range ends below 1e15 in size, and 0.0001 is still inside it while 1e-5 is not.
TEST(AmountInWords, OutsideTheRangesGivesEmptyText)
{
    const double outsideTurkish[] = {1e15,
                                     -1e15,
                                     999999999999999.9,
                                     1e-5,
                                     -0.00009,
                                     1e300,
                                     std::numeric_limits<double>::quiet_NaN(),
                                     std::numeric_limits<double>::infinity()};
    for (const double amount : outsideTurkish) {
        EXPECT_EQ(liraInWords(amount), QString()) << amount;
        EXPECT_EQ(foreignAmountInWords(amount), QString()) << amount;
    }
    // The English limit applies after rounding: 2147483647.994 rounds down and is still valid,
    // while 2147483647.995 rounds up past the qint32 maximum.
    const double outsideEnglish[] = {2147483648.0,
                                     -2147483648.0,
                                     2147483647.995,
                                     1e300,
                                     -std::numeric_limits<double>::infinity(),
                                     std::numeric_limits<double>::quiet_NaN()};
    for (const double amount : outsideEnglish)
        EXPECT_EQ(englishAmountInWords(amount, 2), QString()) << amount;
    // Zero decimals and ten decimals are both refused.
    EXPECT_EQ(englishAmountInWords(1, 0), QString());
    EXPECT_EQ(englishAmountInWords(1, 10), QString());
    // With one decimal, .25 becomes 2.5 tenths and rounds to %3. With three decimals it reads
    // %250.
    EXPECT_EQ(englishAmountInWords(1.25, 1), QStringLiteral("one %3"));
    EXPECT_EQ(englishAmountInWords(1.25, 3), QStringLiteral("one %250"));
}

TEST(NumberInEnglish, WholeNumbers)
{
    const struct
    {
        qint32 number;
        const char *words;
    } cases[] = {
        {0, "zero"},
        {7, "seven"},
        {10, "ten"},
        {19, "nineteen"},
        {20, "twenty"},
        {99, "ninety nine"},
        {110, "one hundred ten"},
        {999, "nine hundred ninety nine"},
        {1000, "one thousand"},
        {11000, "eleven thousand"},
        {100000, "one hundred thousand"},
        {1000001, "one million one"},
        {1000001000, "one billion one thousand"},
        {-1, "minus one"},
        {-1000, "minus one thousand"},
        {std::numeric_limits<qint32>::max(),
         "two billion one hundred forty seven million four hundred eighty three thousand six "
         "hundred forty seven"},
        {std::numeric_limits<qint32>::min(),
         "minus two billion one hundred forty seven million four hundred eighty three thousand "
         "six hundred forty eight"},
    };
    // The minimum qint32 is read in full, ending in "forty eight", one more than the maximum's
    // last word.
    for (const auto &c : cases)
        EXPECT_EQ(englishNumberInWords(c.number), utf8(c.words)) << c.number;
}

} // namespace
} // namespace kovra::printing
