/*
 * Runs each worked invoice through the store the way the program posts it. First comes a header
 * with the withholding ratio, then each line passed with its quantity, price, discount rate, VAT
 * rate and status. Then come the header inputs, each followed by its recomputation. The test
 * compares the line and header amounts, as text, with the expected figures, checks that ISLEM is
 * 0, and calls expectConsistent. StoreFixture supplies the helpers that create rows, run the
 * recomputations and read rows back.
 */
#include "support/storefixture.h"

#include "data/fieldvalue.h"

#include <QList>

namespace kovra::testsupport {
namespace {

struct LineInput
{
    double quantity;
    double price;
    double discountRate;
    int vatRate;
    // KDV_DURUM: as the figures of examples A and B show, 1 marks a price without VAT and 2 a
    // price that includes it.
    int vatStatus;
};

// TUTAR, ISK_TUTAR, ALT_ISK_TUTAR, MATRAH, KDV_TUTARI, KDVLI_MATRAH.
using LineFigures = QList<QString>;

struct WorkedExample
{
    const char *name;
    QList<LineInput> lines;
    // Header inputs typed after the lines, in this order; each runs its recomputation.
    QList<QPair<QString, QVariant>> headerInputs;
    // Go into TEVKIFAT_PAY and TEVKIFAT_PAYDA on the header; 0 and 0 leave TEVKIFAT at 0.00.
    int withholdingNumerator;
    int withholdingDenominator;
    QList<LineFigures> expectedLines;
    // TOPLAM, ISKONTO_TOPLAM, MATRAH, KDV_TOPLAM, TEVKIFAT, GENEL_TOPLAM, ALT_ISK_TUTAR.
    QList<QString> expectedHeader;
};

// In A, 3 × 12.50 = 37.50 plus 20% gives 45.00, and 2.5 × 8.40 = 21.00 less 10% (2.10) gives
// 18.90, plus 10% (1.89) giving 20.79. In B the price includes VAT: 7 × 9.99 = 69.93, divided by
// 1.20, splits into 58.28 and 11.65. In C, a 5% ALT_ISK_ORAN on 30.03 is 1.50, spread as 0.50 on
// each line.
const QList<WorkedExample> workedExamples = {
    {"A_price_without_vat_and_line_discount",
     {{3, 12.50, 0, 20, 1}, {2.5, 8.40, 10, 10, 1}},
     {},
     0,
     0,
     {{"37.50", "0.00", "0.00", "37.50", "7.50", "45.00"},
      {"21.00", "2.10", "0.00", "18.90", "1.89", "20.79"}},
     {"58.50", "2.10", "56.40", "9.39", "0.00", "65.79", "0.00"}},
    {"B_price_with_vat",
     {{7, 9.99, 0, 20, 2}, {1, 118, 0, 18, 2}},
     {},
     0,
     0,
     {{"58.28", "0.00", "0.00", "58.28", "11.65", "69.93"},
      {"100.00", "0.00", "0.00", "100.00", "18.00", "118.00"}},
     {"158.28", "0.00", "158.28", "29.65", "0.00", "187.93", "0.00"}},
    {"C_sub_discount_rate_spread_evenly",
     {{1, 10.01, 0, 20, 1}, {1, 10.01, 0, 20, 1}, {1, 10.01, 0, 10, 1}},
     {{"ALT_ISK_ORAN", 5.0}},
     0,
     0,
     {{"10.01", "0.00", "0.50", "9.51", "1.90", "11.41"},
      {"10.01", "0.00", "0.50", "9.51", "1.90", "11.41"},
      {"10.01", "0.00", "0.50", "9.51", "0.95", "10.46"}},
     {"30.03", "1.50", "28.53", "4.75", "0.00", "33.28", "1.50"}},
    {"D_typed_sub_discount_withholding_rounding_and_levy",
     {{4, 25.125, 5, 20, 1}, {3, 33.333333, 0, 20, 1}},
     {{"ALT_ISK_TUTAR", 10.0}, {"YUVARLA", -0.04}, {"ALAN_VERGISI", 2.50}},
     5,
     10,
     {{"100.50", "5.03", "4.88", "90.59", "18.12", "108.71"},
      {"100.00", "0.00", "5.12", "94.88", "18.98", "113.86"}},
     {"200.50", "15.03", "185.47", "37.10", "18.55", "206.48", "10.00"}},
    // Amounts far above what a product in 64 bits of kurus held: every amount the columns can
    // hold computes exactly.
    {"E_one_line_of_950_million",
     {{1, 950000000, 0, 20, 1}},
     {},
     0,
     0,
     {{"950000000.00", "0.00", "0.00", "950000000.00", "190000000.00", "1140000000.00"}},
     {"950000000.00", "0.00", "950000000.00", "190000000.00", "0.00", "1140000000.00", "0.00"}},
    {"F_10000_times_100000_with_vat",
     {{10000, 100000, 0, 20, 2}},
     {},
     0,
     0,
     {{"833333333.33", "0.00", "0.00", "833333333.33", "166666666.67", "1000000000.00"}},
     {"833333333.33", "0.00", "833333333.33", "166666666.67", "0.00", "1000000000.00", "0.00"}},
    {"G_100_million_with_a_10_percent_sub_discount",
     {{1, 100000000, 0, 20, 1}},
     {{"ALT_ISK_ORAN", 10.0}},
     0,
     0,
     {{"100000000.00", "0.00", "10000000.00", "90000000.00", "18000000.00", "108000000.00"}},
     {"100000000.00", "10000000.00", "90000000.00", "18000000.00", "0.00", "108000000.00",
      "10000000.00"}},
    {"H_a_line_near_the_largest_amount",
     {{10000, 9000000000000, 0, 2, 1}},
     {},
     0,
     0,
     {{"90000000000000000.00", "0.00", "0.00", "90000000000000000.00", "1800000000000000.00",
       "91800000000000000.00"}},
     {"90000000000000000.00", "0.00", "90000000000000000.00", "1800000000000000.00", "0.00",
      "91800000000000000.00", "0.00"}},
    {"I_typed_sub_discount_and_withholding_over_huge_lines_and_a_return",
     {{1000, 9000000000000, 0, 20, 1}, {1000, 9000000000000, 0, 20, 1}, {-1, 1000000, 0, 20, 1}},
     {{"ALT_ISK_TUTAR", 100000000000000.03}},
     5,
     10,
     {{"9000000000000000.00", "0.00", "50000000002777.79", "8949999999997222.21",
       "1789999999999444.44", "10739999999996666.65"},
      {"9000000000000000.00", "0.00", "50000000002777.79", "8949999999997222.21",
       "1789999999999444.44", "10739999999996666.65"},
      {"-1000000.00", "0.00", "-5555.55", "-994444.45", "-198888.89", "-1193333.34"}},
     {"17999999999000000.00", "100000000000000.03", "17899999998999999.97", "3579999999799999.99",
      "1789999999900000.00", "19689999998899999.96", "100000000000000.03"}},
};

class WorkedExamples : public StoreFixture, public ::testing::WithParamInterface<WorkedExample>
{};

TEST_P(WorkedExamples, StoreComputesLinesAndHeaderAsTheProgramPostsThem)
{
    const WorkedExample &example = GetParam();
    // The withholding ratio is set on the header before any line is added.
    const int invoice = newInvoice({{"TEVKIFAT_PAY", example.withholdingNumerator},
                                    {"TEVKIFAT_PAYDA", example.withholdingDenominator}})["ID"]
                            .toInt();
    int lastLine = 0;
    for (const LineInput &input : example.lines) {
        const Row line = linePass(newLine(invoice), {{"MIKTAR", input.quantity},
                                                     {"BIRIM_FIYAT", input.price},
                                                     {"ISKONTO_ORANI", input.discountRate},
                                                     {"KDV_ORANI", input.vatRate},
                                                     {"KDV_DURUM", input.vatStatus}});
        lastLine = line["ID"].toInt();
    }
    // Header inputs run in the listed order: YUVARLA takes the short recomputation, every other
    // column the full one with the last line's ID. In D, the typed ALT_ISK_TUTAR of 10.00 splits
    // by amount after line discount, so 10 × 95.47 / 195.47 gives 4.88 and 10 × 100.00 / 195.47
    // gives 5.12. Withholding is 5/10 of 37.10 = 18.55, and GENEL_TOPLAM is 185.47 + 37.10 − 18.55
    // − 0.04 + 2.50 = 206.48.
    for (const auto &[column, value] : example.headerInputs) {
        if (column == u"YUVARLA")
            shortRecomputation(invoice, column, value);
        else
            fullRecomputation(invoice, column, value, lastLine);
    }

    const QList<Row> lines = rows().lines(invoice);
    // ASSERT stops the test when the counts differ, because the loop below indexes expectedLines
    // by the actual lines.
    ASSERT_EQ(lines.size(), example.expectedLines.size());
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const LineFigures actual = {
            text(lines[i], "TUTAR"),  text(lines[i], "ISK_TUTAR"),  text(lines[i], "ALT_ISK_TUTAR"),
            text(lines[i], "MATRAH"), text(lines[i], "KDV_TUTARI"), text(lines[i], "KDVLI_MATRAH")};
        EXPECT_EQ(actual, example.expectedLines[i]) << "line " << i + 1;
    }
    const Row head = header(invoice);
    const QList<QString> actualHeader = {text(head, "TOPLAM"),       text(head, "ISKONTO_TOPLAM"),
                                         text(head, "MATRAH"),       text(head, "KDV_TOPLAM"),
                                         text(head, "TEVKIFAT"),     text(head, "GENEL_TOPLAM"),
                                         text(head, "ALT_ISK_TUTAR")};
    EXPECT_EQ(actualHeader, example.expectedHeader);
    EXPECT_EQ(data::fieldvalue::toInt(head["ISLEM"]), 0);
    expectConsistent(invoice);
}

// Each example's name becomes its test's name, which is why the names use only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Store, WorkedExamples, ::testing::ValuesIn(workedExamples),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace kovra::testsupport
