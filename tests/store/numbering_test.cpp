/*
 * Checks how StoreFixture's newInvoice numbers an invoice from settings row 1 of TANIMLAR and the
 * invoices already stored. Each NumberingCase writes SERI and FATURA_NO into that row, stores the
 * listed invoices with their own series and number, and then expects the next invoice's series and
 * number. By the cases, the number is the larger of the settings number and one more than the
 * highest numeric EVRAK_NO in exactly the same series, zero-padded to six digits. The other tests
 * check that a given series, number, date and time are kept, and that a new invoice is stamped
 * with the current time.
 */
#include "support/storefixture.h"

#include <QDate>
#include <QTime>

namespace kovra::testsupport {
namespace {

struct NumberingCase
{
    const char *name;
    // A QVariant, so that a null series can be stored in the settings row.
    QVariant settingsSeries;
    int settingsNumber;
    // Series and number of the invoices already in the store.
    QList<QPair<QString, QString>> existing;
    // Both expected as the text newInvoice returns, including the zero padding.
    const char *expectedSeries;
    const char *expectedNumber;
};

class Numbering : public StoreFixture, public ::testing::WithParamInterface<NumberingCase>
{};

TEST_P(Numbering, NewInvoiceTakesTheNextNumberOfTheSettingsSeries)
{
    const NumberingCase &numbering = GetParam();
    // Read, change and post back row 1, so the other settings columns keep their values.
    Row settings = rows().read("TANIMLAR", 1);
    settings["SERI"] = numbering.settingsSeries;
    settings["FATURA_NO"] = numbering.settingsNumber;
    rows().post("TANIMLAR", settings);
    // Each invoice is stored with exactly the series and number given, even ones that are not
    // numbers.
    for (const auto &[series, number] : numbering.existing)
        newInvoice({{"SERI", series}, {"EVRAK_NO", number}});

    const Row invoice = newInvoice();
    EXPECT_EQ(text(invoice, "SERI"), numbering.expectedSeries);
    EXPECT_EQ(text(invoice, "EVRAK_NO"), numbering.expectedNumber);

    // The settings row is only read: its number stays as the user set it.
    EXPECT_EQ(text(rows().read("TANIMLAR", 1), "FATURA_NO"),
              QString::number(numbering.settingsNumber));
}

// Worked cases: settings 500 against a highest of 41 gives 000500. Compared as text, "99" would
// beat "100", but the numbers give 101. "AB" and "A " are not series "A". 999999 + 1 is 1000000,
// since padding only fills up to six digits. A null settings series matches only the invoice with
// an empty series: 2 + 1 = 000003.
INSTANTIATE_TEST_SUITE_P(
    Store, Numbering,
    ::testing::Values(
        NumberingCase{"empty_store", QStringLiteral("A"), 1, {}, "A", "000001"},
        NumberingCase{
            "settings_number_higher", QStringLiteral("A"), 500, {{"A", "000041"}}, "A", "000500"},
        NumberingCase{"one_more_than_the_highest",
                      QStringLiteral("A"),
                      1,
                      {{"A", "000041"}, {"A", "000009"}, {"A", "000040"}},
                      "A",
                      "000042"},
        NumberingCase{"compared_as_numbers_not_text",
                      QStringLiteral("A"),
                      1,
                      {{"A", "99"}, {"A", "100"}},
                      "A",
                      "000101"},
        NumberingCase{"other_series_ignored",
                      QStringLiteral("A"),
                      1,
                      {{"B", "000900"}, {"A", "000003"}},
                      "A",
                      "000004"},
        NumberingCase{"series_sharing_a_beginning_ignored",
                      QStringLiteral("A"),
                      1,
                      {{"AB", "000900"}, {"A", "000003"}, {"A ", "000800"}},
                      "A",
                      "000004"},
        NumberingCase{"numbers_that_are_no_numbers_ignored",
                      QStringLiteral("A"),
                      1,
                      {{"A", "A-77"}, {"A", "12b"}},
                      "A",
                      "000001"},
        NumberingCase{
            "more_than_six_digits", QStringLiteral("A"), 1, {{"A", "999999"}}, "A", "1000000"},
        NumberingCase{"settings_without_series",
                      QVariant(),
                      1,
                      {{"A", "000005"}, {"", "000002"}},
                      "",
                      "000003"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(StoreFixture, CopiedInvoiceKeepsItsSourcesSeriesNumberAndDate)
{
    const Row source = newInvoice();
    // The copy repeats the source's series and number, and newInvoice keeps them even though they
    // duplicate an existing invoice.
    const Row copy = newInvoice({{"SERI", text(source, "SERI")},
                                 {"EVRAK_NO", text(source, "EVRAK_NO")},
                                 {"TARIH", QDate(2023, 5, 4)},
                                 {"SAAT", QTime(9, 30)}});
    EXPECT_EQ(text(copy, "SERI"), "A");
    EXPECT_EQ(text(copy, "EVRAK_NO"), "000001");
    EXPECT_EQ(copy["TARIH"].toDate(), QDate(2023, 5, 4));
    EXPECT_EQ(copy["SAAT"].toTime(), QTime(9, 30));
    // The next new invoice goes on from there.
    EXPECT_EQ(text(newInvoice(), "EVRAK_NO"), "000002");
}

TEST_F(StoreFixture, NewInvoiceIsDatedNow)
{
    // The one-second margin on each side leaves room for the call's own run time around the stamp.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    const Row invoice = newInvoice();
    const QDateTime after = QDateTime::currentDateTime().addSecs(1);
    const QDateTime stamped(invoice["TARIH"].toDate(), invoice["SAAT"].toTime());
    EXPECT_LE(before, stamped);
    EXPECT_LE(stamped, after);
}

} // namespace
} // namespace kovra::testsupport
