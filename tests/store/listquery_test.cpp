#include "store/listquery.h"

#include "data/dataset.h"
#include "data/fieldvalue.h"
#include "data/statement.h"
#include "data/transaction.h"
#include "format/numberpattern.h"
#include "store/companystore.h"
#include "support/temporarycompanystore.h"

#include <gtest/gtest.h>

using namespace kovra;
using data::ColumnFilter;
using data::ColumnOrder;
using data::FilterCondition;
using store::ListQuery;
using Kind = data::FilterCondition::Kind;

namespace {

FilterCondition typed(const QString &text, Kind kind)
{
    return FilterCondition(text, kind, format::turkishLocale());
}

class ListQueryTest : public ::testing::Test
{
protected:
    // 30 invoices: invoice i is dated 2025-01-i, numbered 100 - i, titled "IŞIK TİCARET",
    // "Işıklar Ltd" or "Demir AŞ" for i mod 3 = 0, 1, 2, and has i lines of 1 × 10.25 at 20 %.
    // "ışık" with MATRAH over 100 are the invoices from 10 on but those with i mod 3 = 2.
    void SetUp() override
    {
        const QStringList titles = {"IŞIK TİCARET", "Işıklar Ltd", "Demir AŞ"};
        QStringList statements;
        for (int id = 1; id <= 30; ++id) {
            statements.append(QString("insert into satis_faturasi_ust (id, tarih, evrak_no, "
                                      "unvani) values (%1, '2025-01-%2', '%3', '%4')")
                                  .arg(id)
                                  .arg(id)
                                  .arg(100 - id)
                                  .arg(titles[id % 3]));
            for (int line = 1; line <= id; ++line)
                statements.append(QString("insert into satis_faturasi_alt (id, fatura_id, "
                                          "miktar, birim_fiyat, kdv_orani, kdv_durum) values "
                                          "(%1, %2, 1, 10.25, 20, 1)")
                                      .arg(id * 100 + line)
                                      .arg(id));
        }
        store.execute(statements);
        module.open(store.path(), store.user(), store.password());
    }

    QList<int> walkIds(data::Dataset &dataset)
    {
        QList<int> ids;
        for (dataset.first(); !dataset.eof(); dataset.next())
            ids.append(dataset.asInt("ID"));
        return ids;
    }

    testsupport::TemporaryCompanyStore store;
    store::CompanyStore module;
};

const QString kSelect = "select * from satis_faturasi_ust";

} // namespace

// The dataset itself holds the rows that pass, in the order asked for; the typed text reaches
// the store only as a parameter; the totals are the store's own sums.
TEST_F(ListQueryTest, TheStoreAnswersConditionsOrderAndTotals)
{
    data::Dataset &invoices = module.issuedInvoices();
    ListQuery query(invoices, kSelect, "EVRAK_NO");
    query.apply({{"UNVANI", typed("ışık", Kind::Text)}, {"MATRAH", typed(">100", Kind::Number)}},
                {"TARIH", Kind::Date, true});
    EXPECT_EQ(walkIds(invoices),
              QList<int>({30, 28, 27, 25, 24, 22, 21, 19, 18, 16, 15, 13, 12, 10}));
    EXPECT_FALSE(query.statement().contains("ışık"));
    EXPECT_FALSE(query.statement().contains("100"));

    const ListQuery::Totals totals = query.totals({"MATRAH", "GENEL_TOPLAM"});
    EXPECT_EQ(totals.count, 14);
    EXPECT_EQ(
        totals.sums.value("MATRAH").toText(),
        data::fieldvalue::toText(store.queryValue(
            "select sum(matrah) from satis_faturasi_ust where id >= 10 and mod(id, 3) <> 2")));
    EXPECT_EQ(totals.sums.value("GENEL_TOPLAM").toText(), "3444.00");

    query.apply({}, {});
    EXPECT_EQ(invoices.asText("EVRAK_NO"), "70") << "without an order the select's own";
    EXPECT_EQ(invoices.recordCount(), 30);
}

// A column the store is not asked about is filtered in the program: the same rows, the same
// totals.
TEST_F(ListQueryTest, ConditionsTheStoreCannotAnswerAreKeptInTheProgram)
{
    data::Dataset &invoices = module.issuedInvoices();
    ListQuery query(invoices, kSelect, "EVRAK_NO");
    query.setExpression("UNVANI", "");
    query.apply({{"UNVANI", typed("ışık", Kind::Text)}, {"MATRAH", typed(">100", Kind::Number)}},
                {"ID", Kind::Number, false});
    EXPECT_FALSE(query.statement().contains("UNVANI"));
    EXPECT_EQ(walkIds(invoices),
              QList<int>({10, 12, 13, 15, 16, 18, 19, 21, 22, 24, 25, 27, 28, 30}));
    const ListQuery::Totals totals = query.totals({"MATRAH", "GENEL_TOPLAM"});
    EXPECT_EQ(totals.count, 14);
    EXPECT_EQ(totals.sums.value("GENEL_TOPLAM").toText(), "3444.00");

    query.apply({{"UNVANI", typed("ışık", Kind::Text)}}, {"UNVANI", Kind::Text, false});
    EXPECT_EQ(invoices.asInt("ID"), 30) << "an order on such a column is the select's own";
}

// A pending edit goes into the store before the rows are read again; the dataset gets its own
// select back when the query ends.
TEST_F(ListQueryTest, FinishesAPendingEditAndGivesTheSelectBack)
{
    data::Dataset &cards = module.customers();
    const QString original = cards.selectSql();
    {
        ListQuery query(cards, "select * from cari_kart", "ID");
        query.apply({}, {});
        cards.append();
        cards.setValue("UNVANI", "Yeni Kart");
        query.apply({{"UNVANI", typed("YENİ", Kind::Text)}}, {});
        EXPECT_EQ(cards.recordCount(), 1);
        EXPECT_EQ(cards.asText("UNVANI"), "Yeni Kart");
    }
    EXPECT_FALSE(cards.isOpen());
    EXPECT_EQ(cards.selectSql(), original);
}

// Ordered by the key alone, the store reads the rows in its index's order and gives the first of
// them at once; any other order keeps the key as the tie-break.
TEST_F(ListQueryTest, OrderByTheKeyReadsThroughTheIndex)
{
    data::Dataset &invoices = module.issuedInvoices();
    ListQuery query(invoices, kSelect, "EVRAK_NO");
    data::Transaction transaction(module.connection());
    const auto planOf = [&](const data::ColumnOrder &order) {
        query.apply({{"UNVANI", typed("ışık", Kind::Text)}}, order);
        data::Statement statement(transaction, query.statement());
        return statement.plan();
    };
    EXPECT_TRUE(planOf({"ID", Kind::Number, false}).startsWith("PLAN (SATIS_FATURASI_UST ORDER"));
    EXPECT_TRUE(planOf({"TARIH", Kind::Date, false}).startsWith("PLAN SORT"));
    EXPECT_TRUE(query.statement().endsWith(", ID"));
    transaction.commit();
}
