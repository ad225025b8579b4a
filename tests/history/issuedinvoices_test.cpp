/*
 * Exercises the issued-invoice history list against the invoices the fixture stores. DatePeriod
 * turns a period choice and today's date into a day range and its filter text. IssuedInvoices
 * reads the module's issuedInvoices dataset under column filters and an order, keeps a lines
 * dataset on the listed invoice, and can move the editor to the chosen row, copy it as a new
 * uncommitted invoice, list its ids or sum its columns. Each IssuedInvoices test stores invoices
 * and opens the editor before building the list, since the list reads through the editing
 * transaction.
 */
#include "historyfixture.h"

#include "data/dataset.h"
#include "data/fieldvalue.h"
#include "data/transaction.h"
#include "format/numberpattern.h"
#include "history/dateperiod.h"
#include "history/issuedinvoices.h"

using namespace kovra;
using data::FilterCondition;
using history::DatePeriod;
using history::IssuedInvoices;
using Kind = data::FilterCondition::Kind;

namespace {

class IssuedInvoicesTest : public historytest::HistoryFixture
{
protected:
    // The rows IssuedInvoices fills live in the module's dataset, so the tests read them here
    // rather than through the IssuedInvoices object.
    data::Dataset &listed() { return module.issuedInvoices(); }
    // Walks from first to eof in the dataset's current order, so the cursor is left past the last
    // row afterwards.
    QList<int> listedIds()
    {
        QList<int> ids;
        for (listed().first(); !listed().eof(); listed().next())
            ids.append(listed().asInt("ID"));
        return ids;
    }
    // A TARIH condition parsed as a Turkish date; the text can be one day, as in "01.01.2030", or
    // a range "from..to" in the form DatePeriod::filterText gives.
    static data::ColumnFilter dates(const QString &text)
    {
        return {"TARIH", FilterCondition(text, Kind::Date, format::turkishLocale())};
    }

    // Ascending by ID: false gives 4, 5, 6, … below, while true gives 12, 10, 8, … in the id-list
    // test.
    const data::ColumnOrder byKey{"ID", Kind::Number, false};
};

// Puts a store value into the same text form the datasets use, so a sum such as MATRAH compares as
// "300.00" on both sides.
QString text(const QVariant &value)
{
    return data::fieldvalue::toText(value);
}

} // namespace

// The periods as the radio items give them, around the turn of a week, of a month and of a year.
TEST(DatePeriodTest, PeriodsAroundWeekMonthAndYearBoundaries)
{
    struct Case
    {
        DatePeriod::Kind kind;
        QDate today;
        Qt::DayOfWeek firstDay;
        QString text;
    };
    using K = DatePeriod::Kind;
    // Wednesday 31.12.2025 with weeks starting on Monday falls in 29.12.2025..04.01.2026, a week
    // that crosses the year. With Sunday as the first day, Sunday 4.1.2026 opens its own week
    // while Saturday 3.1.2026 still belongs to the week from 28.12.2025. 29 February checks a leap
    // month.
    const Case cases[] = {
        {K::Today, {2025, 12, 31}, Qt::Monday, "31.12.2025..31.12.2025"},
        {K::ThisWeek, {2025, 12, 31}, Qt::Monday, "29.12.2025..04.01.2026"},
        {K::ThisWeek, {2026, 1, 4}, Qt::Monday, "29.12.2025..04.01.2026"},
        {K::ThisWeek, {2026, 1, 5}, Qt::Monday, "05.01.2026..11.01.2026"},
        {K::ThisWeek, {2026, 1, 4}, Qt::Sunday, "04.01.2026..10.01.2026"},
        {K::ThisWeek, {2026, 1, 3}, Qt::Sunday, "28.12.2025..03.01.2026"},
        {K::ThisMonth, {2024, 2, 29}, Qt::Monday, "01.02.2024..29.02.2024"},
        {K::ThisMonth, {2025, 12, 1}, Qt::Monday, "01.12.2025..31.12.2025"},
        {K::ThisYear, {2025, 12, 31}, Qt::Monday, "01.01.2025..31.12.2025"},
        {K::ThisYear, {2026, 1, 1}, Qt::Monday, "01.01.2026..31.12.2026"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.today.toString(Qt::ISODate).toStdString());
        const auto range = DatePeriod::range(c.kind, c.today, c.firstDay);
        ASSERT_TRUE(range.has_value());
        EXPECT_EQ(DatePeriod::filterText(range->first, range->second), c.text);
    }
    // "All" has no range, so no date condition is built at all.
    EXPECT_FALSE(DatePeriod::range(K::All, {2026, 1, 1}, Qt::Monday).has_value());
}

// The date query includes both days; days in the wrong order list nothing; the list is the
// editing transaction's, uncommitted invoices included.
TEST_F(IssuedInvoicesTest, DateConditionsIncludeBothBoundsAndSeeUncommittedInvoices)
{
    // Of these ten, invoices 4, 5 and 6 are the ones dated from 31.12.2025 to 02.01.2026.
    storeInvoices(10, {2025, 12, 28});
    openEditor();
    // A posted but uncommitted header dated 2.1.2026; its key is above every stored one, so with
    // byKey it is listed last.
    header().append();
    header().setValue("TARIH", QDate(2026, 1, 2));
    header().setValue("EVRAK_NO", "999999");
    header().post();

    IssuedInvoices invoices(module);
    invoices.read({dates("31.12.2025..02.01.2026")}, byKey);
    // The lines dataset is on the first listed row, invoice 4, which has two lines.
    EXPECT_EQ(invoices.lines().asInt("FATURA_ID"), 4) << "the lines follow the listed invoice";
    EXPECT_EQ(invoices.lines().recordCount(), 2);
    EXPECT_EQ(listedIds(), QList<int>({4, 5, 6, header().asInt("ID")}));
    // A reversed range is not swapped; it matches no day.
    invoices.read({dates("02.01.2026..31.12.2025")}, byKey);
    EXPECT_TRUE(listed().isEmpty());
    // With no order given, the first row is EVRAK_NO 990, not the lowest key.
    invoices.read({}, {});
    EXPECT_EQ(listed().asText("EVRAK_NO"), "990") << "unsorted: by EVRAK_NO";
}

// "&Kapat" moves the editor to the chosen invoice; with nothing listed it stays where it was.
TEST_F(IssuedInvoicesTest, ChoosingMovesTheEditorOnlyToAListedInvoice)
{
    storeInvoices(5, {2026, 3, 1});
    openEditor();
    const int first = header().asInt("ID");
    {
        // Scoped so this list is gone before the second one reuses the same module datasets.
        IssuedInvoices invoices(module);
        invoices.read({dates("01.01.2030")}, byKey);
        // Nothing is listed, so the editor keeps its invoice, and both the list and its lines are
        // closed.
        invoices.showChosen();
        EXPECT_EQ(header().asInt("ID"), first);
        EXPECT_FALSE(listed().isOpen());
        EXPECT_FALSE(invoices.lines().isOpen());
    }
    IssuedInvoices invoices(module);
    invoices.read({}, byKey);
    ASSERT_TRUE(listed().locate("ID", 4));
    invoices.showChosen();
    EXPECT_EQ(header().asInt("ID"), 4);
    EXPECT_EQ(lines().recordCount(), 2) << "the lines follow the editor's invoice";
}

// The copy, as the store sees it and as it stands afterwards: same series and number, today's
// date and time, the withholding ratio of the settings with its code, the exemption and levy
// codes of the source, the texts of the source, one new line
// per source line; no e-document identity (a copy is a new document); nothing committed, and the
// editor's cancel removes it all.
TEST_F(IssuedInvoicesTest, CopyMakesANewUncommittedInvoiceWithItsOwnLines)
{
    storeInvoices(5, {2026, 3, 1});
    // Gives the source an e-document identity, a 2/10 withholding with code 624 and exemption and
    // levy codes, written straight to the store.
    store.execute({"update satis_faturasi_ust set ettn = 'F47AC10B-58CC-4372-A567-0E02B2C3D479', "
                   "ebelge_no = 'KVR2026000000005', tevkifat_pay = 2, tevkifat_payda = 10, "
                   "tevkifat_kodu = '624', istisna_kodu = '351', alan_vergisi_kodu = '8001' "
                   "where id = 5"});
    openEditor();
    // The copy must take this 7/10 ratio and code 603 from the settings, not the source's 2/10 and
    // 624.
    data::Dataset &settings = module.settings();
    settings.edit();
    settings.setValue("TEVKIFAT_PAY", 7);
    settings.setValue("TEVKIFAT_PAYDA", 10);
    settings.setValue("TEVKIFAT_KODU", "603");
    settings.post();

    IssuedInvoices invoices(module);
    invoices.read({}, byKey);
    ASSERT_TRUE(listed().locate("ID", 5));
    // A fixed time, so date and time on the copy can be checked exactly.
    const QDateTime now(QDate(2026, 12, 13), QTime(14, 25, 40));
    bool copied = false;
    // traced records every statement run inside the callback; the writes are one header insert,
    // one header update and one insert per source line, and the VAT totals are read last, after
    // the lines exist.
    const QStringList statements = traced([&] { copied = invoices.copyChosen(now); });
    ASSERT_TRUE(copied);
    EXPECT_EQ(testsupport::writesOf(statements),
              QStringList({"insert header ISLEM=0", "update header ISLEM=0", "insert line",
                           "insert line", "insert line"}));
    EXPECT_EQ(statements.last(), "select vat");

    // The copy is the editor's current record, still in Edit, under a new key.
    const int copy = header().asInt("ID");
    EXPECT_GT(copy, 1000);
    EXPECT_EQ(header().state(), data::Dataset::State::Edit);
    EXPECT_EQ(header().asText("SERI"), "A");
    EXPECT_EQ(header().asText("EVRAK_NO"), "995");
    EXPECT_EQ(header().asDateTime("TARIH").date(), now.date());
    EXPECT_EQ(header().value("SAAT").toTime(), now.time());
    EXPECT_EQ(header().asInt("TEVKIFAT_PAY"), 7);
    EXPECT_EQ(header().asInt("TEVKIFAT_PAYDA"), 10);
    EXPECT_EQ(header().asText("TEVKIFAT_KODU"), "603") << "the code that goes with the ratio";
    EXPECT_EQ(header().asText("ISTISNA_KODU"), "351") << "kept with the copied lines";
    EXPECT_EQ(header().asText("ALAN_VERGISI_KODU"), "8001");
    EXPECT_EQ(header().asText("UNVANI"), "IŞIK TİCARET");
    EXPECT_EQ(header().asText("ACIKLAMA"), "Not 5");
    EXPECT_EQ(header().asText("OZEL_ALAN_1"), "Özel 5");
    // MATRAH is recomputed from the three copied lines.
    EXPECT_EQ(text(header().value("MATRAH")), "300.00") << "the totals of the copied lines";
    EXPECT_TRUE(header().value("ETTN").isNull());
    EXPECT_TRUE(header().value("EBELGE_NO").isNull());
    EXPECT_TRUE(module.unsavedChanges());
    EXPECT_FALSE(listed().isOpen());

    QList<int> lineIds;
    for (lines().first(); !lines().eof(); lines().next()) {
        EXPECT_EQ(lines().asInt("FATURA_ID"), copy);
        lineIds.append(lines().asInt("ID"));
    }
    ASSERT_EQ(lineIds.size(), 3);
    EXPECT_GT(lineIds.first(), 100000) << "new keys";
    EXPECT_EQ(lines().asText("STOK_KODU"), "URN-3");
    EXPECT_EQ(module.vatTotals().recordCount(), 1);
    // Counted on the store's own connection, which cannot see the editing transaction's
    // uncommitted rows.
    EXPECT_EQ(store.queryValue("select count(*) from satis_faturasi_ust").toInt(), 5)
        << "nothing committed";

    // Cancelling the edit and rolling back the editing transaction removes the header and its
    // lines; the refreshes show both gone, with 11 stored lines left.
    header().cancel();
    module.editingTransaction().rollbackRetaining();
    header().fullRefresh();
    EXPECT_FALSE(header().locate("ID", copy));
    lines().fullRefresh();
    EXPECT_EQ(store.queryValue("select count(*) from satis_faturasi_alt").toInt(), 11);
}

// With an empty list the copy returns false and runs not one statement.
TEST_F(IssuedInvoicesTest, CopyWithNothingListedDoesNothing)
{
    storeInvoices(2, {2026, 3, 1});
    openEditor();
    IssuedInvoices invoices(module);
    invoices.read({dates("01.01.2030")}, byKey);
    EXPECT_EQ(traced([&] { EXPECT_FALSE(invoices.copyChosen(QDateTime::currentDateTime())); }),
              QStringList());
}

// "e-Belge Oluştur" takes exactly the invoices the filtered list holds, in its order.
TEST_F(IssuedInvoicesTest, ListedIdsAreTheFilteredInvoicesInListOrder)
{
    // "gıda" matches the even-numbered invoices; descending by ID gives 12 down to 2.
    storeInvoices(12, {2026, 3, 1});
    openEditor();
    IssuedInvoices invoices(module);
    invoices.read({{"UNVANI", FilterCondition("gıda", Kind::Text, format::turkishLocale())}},
                  {"ID", Kind::Number, true});
    EXPECT_EQ(invoices.listedIds(), QList<int>({12, 10, 8, 6, 4, 2}));
}

// The count and sums under the list are the store's own, to the kuruş.
TEST_F(IssuedInvoicesTest, TotalsAreTheStoresSums)
{
    // The count is 6 even invoices, and each summed column is compared as text with the store's
    // own sum over even ids, so its scale must match too.
    storeInvoices(12, {2026, 3, 1});
    openEditor();
    IssuedInvoices invoices(module);
    invoices.read({{"UNVANI", FilterCondition("gıda", Kind::Text, format::turkishLocale())}},
                  byKey);
    const auto totals = invoices.totals();
    EXPECT_EQ(totals.count, 6);
    for (const QString &column : IssuedInvoices::summedColumns())
        EXPECT_EQ(totals.sums.value(column).toText(),
                  text(store.queryValue(
                      QString("select sum(%1) from satis_faturasi_ust where mod(id, 2) = 0")
                          .arg(column))))
            << column.toStdString();
}
