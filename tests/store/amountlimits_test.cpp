/*
 * Runs one store test for each entry of refusals. Each test gives a fresh invoice one small line
 * and then feeds in the entry's lines, plus an optional header value, until the store throws a
 * DatabaseError. The header and line snapshot is taken again just before every step, so after the
 * throw it holds the state that the refused step started from. The test then requires that a
 * refusal happened, that its message matches the entry exactly, that the header and lines equal
 * the snapshot, and that expectConsistent passes.
 */
#include "support/storefixture.h"

#include "data/databaseerror.h"

#include <QList>

#include <optional>

namespace kovra::testsupport {
namespace {

// One line's inputs, written as MIKTAR, BIRIM_FIYAT, ISKONTO_ORANI and KDV_ORANI, with KDV_DURUM
// set to 1 for every line.
struct LimitLine
{
    double quantity;
    double price;
    double discountRate;
    int vatRate;
};

// A result that no column of its kind can hold is refused before anything is written, with
// the rule's own message naming the field; smaller invoices in the same store stay as they were.
struct Refusal
{
    // Used as the instance's test name by the lambda in INSTANTIATE_TEST_SUITE_P, so each name
    // must be unique and valid as a test-name suffix.
    const char *name;
    QList<LimitLine> lines;
    // Typed into the header after the lines, when set.
    std::optional<QPair<QString, QVariant>> headerInput;
    // Read as UTF-8 and compared exactly, character for character, with the DatabaseError message.
    const char *message;
};

const QList<Refusal> refusals = {
    {"quantity_times_price_beyond_the_amount",
     {{922337203685477, 9223372036854, 0, 20}},
     std::nullopt,
     "Satırın Tutar değeri sığmayacak kadar büyük; miktarı, fiyatı ya da oranları "
     "küçültün."},
    {"vat_included_total_beyond_the_line_total",
     {{10000, 9000000000000, 0, 100}},
     std::nullopt,
     "Satırın Satır Toplamı değeri sığmayacak kadar büyük; miktarı, fiyatı ya da oranları "
     "küçültün."},
    {"negative_discount_beyond_the_net",
     {{10000, 9000000000000, -100, 0}},
     std::nullopt,
     "Satırın İskonto Tutarı değeri sığmayacak kadar büyük; miktarı, fiyatı ya da oranları "
     "küçültün."},
    {"two_lines_beyond_the_invoice_total",
     {{10000, 5000000000000, 0, 0}, {10000, 5000000000000, 0, 0}},
     std::nullopt,
     "Faturanın Toplam değeri sığmayacak kadar büyük; satırların tutarlarını ya da alt iskontoyu "
     "küçültün."},
    {"levy_beyond_the_grand_total",
     {{10000, 9000000000000, 0, 2}},
     QPair<QString, QVariant>{"ALAN_VERGISI", 1e15},
     "Faturanın Genel Toplam değeri sığmayacak kadar büyük; satırların tutarlarını ya da girilen "
     "tutarları küçültün."},
    {"typed_sub_discount_whose_rate_cannot_be_held",
     {{1, 0.01, 0, 0}},
     QPair<QString, QVariant>{"ALT_ISK_TUTAR", 1e14},
     "Faturanın Alt İskonto değeri sığmayacak kadar büyük; satırların tutarlarını ya da alt "
     "iskontoyu küçültün."},
};

class AmountLimits : public StoreFixture, public ::testing::WithParamInterface<Refusal>
{};

TEST_P(AmountLimits, AResultNoColumnCanHoldIsRefusedNamingTheFieldAndNothingIsWritten)
{
    const Refusal &refusal = GetParam();
    const int invoice = newInvoice()["ID"].toInt();
    // A small line first, so that a refused step has something to leave alone.
    const int first =
        linePass(newLine(invoice), {{"MIKTAR", 2.0}, {"BIRIM_FIYAT", 10.0}})["ID"].toInt();

    // Set only by the catch, so if no step throws, the ASSERT below fails the test.
    std::optional<QString> refused;
    Row before;
    QList<Row> linesBefore;
    try {
        for (const LimitLine &input : refusal.lines) {
            // The snapshot is taken after newLine, so the blank new line belongs to linesBefore;
            // only what linePass writes has to stay out after a refusal.
            const Row line = newLine(invoice);
            before = header(invoice);
            linesBefore = rows().lines(invoice);
            linePass(line, {{"MIKTAR", input.quantity},
                            {"BIRIM_FIYAT", input.price},
                            {"ISKONTO_ORANI", input.discountRate},
                            {"KDV_ORANI", input.vatRate},
                            {"KDV_DURUM", 1}});
        }
        // Reached only if every line passed; the small line's ID goes in as the last argument.
        if (refusal.headerInput) {
            before = header(invoice);
            linesBefore = rows().lines(invoice);
            fullRecomputation(invoice, refusal.headerInput->first, refusal.headerInput->second,
                              first);
        }
    } catch (const data::DatabaseError &error) {
        // The first throw ends both loops, so before and linesBefore still hold the state from
        // just before the refused step.
        refused = error.message();
    }
    ASSERT_TRUE(refused.has_value()) << "nothing was refused";
    EXPECT_EQ(*refused, QString::fromUtf8(refusal.message));
    EXPECT_EQ(header(invoice), before);
    EXPECT_EQ(rows().lines(invoice), linesBefore);
    expectConsistent(invoice);
}

INSTANTIATE_TEST_SUITE_P(Store, AmountLimits, ::testing::ValuesIn(refusals),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace kovra::testsupport
