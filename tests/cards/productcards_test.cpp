#include "cardsfixture.h"

#include "cards/productcards.h"
#include "data/dataset.h"
#include "data/fieldvalue.h"
#include "data/transaction.h"

using namespace kovra;
using cards::ProductCards;

namespace {

class ProductCardsTest : public cardstest::CardsFixture
{
protected:
    ProductCardsTest() { products().open(); }

    data::Dataset &products() { return module.products(); }
    void setDefaults(int rate, int status)
    {
        data::Dataset &settings = module.settings();
        settings.edit();
        settings.setValue("VARSAYILAN_KDV", rate);
        settings.setValue("VARSAYILAN_KDV_DURUM", status);
    }

    ProductCards list{module, host};
};

QString text(const QVariant &value)
{
    return data::fieldvalue::toText(value);
}

} // namespace

// A new card takes the default VAT rate and status of the settings as they stand.
TEST_F(ProductCardsTest, ANewCardTakesTheSettingsDefaults)
{
    setDefaults(8, 2);
    list.add();
    EXPECT_EQ(products().asInt("KDV"), 8);
    EXPECT_EQ(products().asInt("KDV_DURUM"), 2);
    EXPECT_EQ(host.events(), QStringList({"focus STOK_KODU"}));
    const int id = products().asInt("ID");
    EXPECT_EQ(
        store.queryRows(QString("select kdv, kdv_durum from stok_karti where id = %1").arg(id)),
        QStringList())
        << "stored inside the cards' transaction, not committed";
}

// Each pick adds one line: committed cards first, then the new-line steps, FATURA_ID and
// STOK_KART_ID 0, then KDV_DURUM 1, the card's key and MIKTAR 1 in one post; the store fills the
// product in; the lines are read again and the VAT totals opened afresh.
TEST_F(ProductCardsTest, EachPickAddsOneLineThatTheStoreFillsFromTheCard)
{
    setDefaults(18, 2);
    ASSERT_TRUE(products().locate("ID", 2));
    for (int pick = 1; pick <= 3; ++pick) {
        SCOPED_TRACE(pick);
        const QStringList statements = traced([&] { EXPECT_TRUE(list.pick()); });
        EXPECT_EQ(testsupport::writesOf(statements),
                  QStringList({"COMMIT RETAINING", "insert line", "update line", "update line",
                               "update line"}));
        EXPECT_EQ(statements.first(), "select product");
        EXPECT_EQ(statements.last(), "select vat");
        QList<data::TraceEntry> updates;
        for (const data::TraceEntry &entry : module.connection().trace()) {
            if (entry.startsWith("UPDATE SATIS_FATURASI_ALT"))
                updates.append(entry);
        }
        ASSERT_EQ(updates.size(), 3);
        EXPECT_EQ(updates[0].parameter("KDV_ORANI"), QVariant(18)) << "the new-line defaults";
        EXPECT_EQ(updates[1].parameter("FATURA_ID"), QVariant(1));
        EXPECT_EQ(updates[1].parameter("STOK_KART_ID"), QVariant(0));
        EXPECT_EQ(updates[2].parameter("KDV_DURUM"), QVariant(1));
        EXPECT_EQ(updates[2].parameter("STOK_KART_ID"), QVariant(2));
        EXPECT_EQ(updates[2].parameter("MIKTAR"), QVariant(1));
        EXPECT_EQ(lines().recordCount(), pick);
        EXPECT_EQ(lines().currentRow(), pick - 1) << "the new line is the last and current one";
    }
    for (lines().first(); !lines().eof(); lines().next()) {
        EXPECT_EQ(lines().asText("STOK_KODU"), "SOM-02");
        EXPECT_EQ(lines().asText("BIRIM"), "Kutu");
        EXPECT_EQ(text(lines().value("MIKTAR")), "1.0000");
    }
    data::Dataset &vat = module.vatTotals();
    ASSERT_EQ(vat.recordCount(), 1);
    EXPECT_EQ(text(vat.value("MATRAH")), text(header().value("MATRAH")));
    EXPECT_TRUE(store.queryRows("select id from satis_faturasi_alt").isEmpty())
        << "the lines belong to the invoice's uncommitted transaction";
}

// Cancelling the card window after a pick keeps the lines, and a card edited before the pick
// stays as edited: the pick committed it, and the line was filled from it.
TEST_F(ProductCardsTest, CancelAfterAPickKeepsTheLinesAndTheCommittedCardEdit)
{
    ASSERT_TRUE(products().locate("ID", 1));
    products().edit();
    products().setValue("BIRIM_FIYAT", 12.5);
    ASSERT_TRUE(list.pick());
    list.add();
    list.cancel();
    EXPECT_EQ(lines().recordCount(), 1);
    EXPECT_EQ(text(lines().value("BIRIM_FIYAT")), "12.500000");
    EXPECT_EQ(text(store.queryValue("select birim_fiyat from stok_karti where id = 1")),
              "12.500000");
    EXPECT_EQ(store.queryValue("select count(*) from stok_karti").toInt(), 2)
        << "the card added after the pick is gone";
}

TEST_F(ProductCardsTest, PickOnAnEmptyListDoesNothing)
{
    store.execute({"delete from stok_karti"});
    products().fullRefresh();
    EXPECT_FALSE(list.pick());
    EXPECT_TRUE(lines().isEmpty());
}
