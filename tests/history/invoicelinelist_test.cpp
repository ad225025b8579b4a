#include "historyfixture.h"

#include "data/dataset.h"
#include "data/statement.h"
#include "data/transaction.h"
#include "format/numberpattern.h"
#include "history/invoicelinelist.h"
#include "store/companystatements.h"

using namespace kovra;
using data::FilterCondition;
using Kind = data::FilterCondition::Kind;

namespace {
class InvoiceLineListTest : public historytest::HistoryFixture
{};
} // namespace

// Every line with its invoice's texts, the invoice's date as TARIH; a line whose invoice is gone
// is listed with empty invoice columns; a typed product code narrows the list in the store.
TEST_F(InvoiceLineListTest, ListsEveryLineWithItsInvoiceAndFiltersInTheStore)
{
    storeInvoices(3, {2026, 3, 1});
    store.execute({"insert into satis_faturasi_alt (id, fatura_id, stok_kodu, tarih, miktar, "
                   "birim_fiyat, kdv_orani, kdv_durum) values (99, 77, 'YETİM', '2020-01-01', "
                   "1, 5, 20, 1)"});
    history::InvoiceLineList list(module);
    list.read({}, {"ID", Kind::Number, false});
    data::Dataset &lines = list.lines();
    EXPECT_TRUE(list.statement().startsWith(store::CompanyStatements::lineList()));
    EXPECT_EQ(lines.recordCount(), 7);
    ASSERT_TRUE(lines.locate("ID", 21));
    EXPECT_EQ(lines.asText("UNVANI"), "İSTANBUL GIDA");
    EXPECT_EQ(lines.asText("EVRAK_NO"), "998");
    EXPECT_EQ(lines.asDateTime("TARIH").date(), QDate(2026, 3, 2)) << "the invoice's date";
    ASSERT_TRUE(lines.locate("ID", 99));
    EXPECT_TRUE(lines.isNull("UNVANI"));
    EXPECT_TRUE(lines.isNull("TARIH"));
    EXPECT_EQ(lines.asText("STOK_KODU"), "YETİM");

    list.read({{"STOK_KODU", FilterCondition("urn-3", Kind::Text, format::turkishLocale())}},
              {"TARIH", Kind::Date, true});
    EXPECT_TRUE(list.statement().contains("satis_faturasi_alt.STOK_KODU"));
    QList<int> ids;
    for (lines.first(); !lines.eof(); lines.next())
        ids.append(lines.asInt("ID"));
    EXPECT_EQ(ids, QList<int>({23})) << "URN-3 is on invoice 2 only";
    list.read({{"TARIH", FilterCondition("1.3.2026", Kind::Date, format::turkishLocale())}},
              {"ID", Kind::Number, true});
    EXPECT_EQ(lines.recordCount(), 2);
    EXPECT_EQ(lines.asInt("ID"), 12) << "the invoice's date, highest line key first";
}

// In the order of the line key the first lines come through the line table's index, without the
// store sorting every line of every invoice first.
TEST_F(InvoiceLineListTest, InKeyOrderTheFirstLinesComeWithoutSortingAll)
{
    history::InvoiceLineList list(module);
    list.read({}, {"ID", Kind::Number, false});
    data::Transaction transaction(module.connection());
    data::Statement statement(transaction, list.statement());
    EXPECT_TRUE(statement.plan().startsWith("PLAN JOIN (SATIS_FATURASI_ALT ORDER"))
        << statement.plan().toStdString();
    transaction.commit();
}
