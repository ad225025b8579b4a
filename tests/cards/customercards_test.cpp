#include "cardsfixture.h"

#include "cards/customercards.h"
#include "data/databaseerror.h"
#include "data/dataset.h"
#include "data/fieldvalue.h"
#include "format/numberpattern.h"
#include "store/listquery.h"

using namespace kovra;
using cards::CustomerCards;
using messages::MessageAnswer;

namespace {

class CustomerCardsTest : public cardstest::CardsFixture
{
protected:
    CustomerCardsTest() { customers().open(); }

    data::Dataset &customers() { return module.customers(); }
    // The CARI_KART_ID each update of the invoice header wrote.
    QVariantList customerKeysWritten(const std::function<void()> &operation)
    {
        tracedTexts(operation);
        QVariantList keys;
        for (const data::TraceEntry &entry : module.connection().trace()) {
            if (entry.startsWith("UPDATE SATIS_FATURASI_UST"))
                keys.append(entry.parameter("CARI_KART_ID"));
        }
        return keys;
    }

    CustomerCards list{module, host};
};

} // namespace

// "<< Kayıt Seç": the edited card is committed before the invoice is touched, the header is
// posted with CARI_KART_ID 0 and then with the card's key, and the store fills the customer's
// texts in from the card as it now is.
TEST_F(CustomerCardsTest, PickCommitsTheCardsFirstThenWritesZeroAndTheKey)
{
    ASSERT_TRUE(customers().locate("ID", 1));
    customers().edit();
    customers().setValue("UNVANI", "IŞIK TİCARET A.Ş.");
    bool closes = false;
    EXPECT_EQ(
        traced([&] { closes = list.pick(); }),
        QStringList({"update customer", "reread customer", "reread customer", "COMMIT RETAINING",
                     "reread header", "update header ISLEM=0", "reread header",
                     "update header ISLEM=0", "reread header", "reread header"}));
    EXPECT_TRUE(closes);
    EXPECT_EQ(header().asInt("CARI_KART_ID"), 1);
    EXPECT_EQ(header().asText("UNVANI"), "IŞIK TİCARET A.Ş.");
    EXPECT_EQ(header().asText("ADRES_1"), "Atatürk Bulvarı 12");
    EXPECT_EQ(header().asText("ADRES_2"), "Çankaya / ANKARA");
    EXPECT_EQ(header().asText("VERGI_DAIRESI"), "Kavaklıdere");
    EXPECT_EQ(header().asText("VERGI_NO"), "4560012345");
    EXPECT_TRUE(module.unsavedChanges());
    EXPECT_EQ(store.queryValue("select unvani from cari_kart where id = 1").toString(),
              "IŞIK TİCARET A.Ş.")
        << "the card is committed";
    EXPECT_TRUE(
        store.queryValue("select cari_kart_id from satis_faturasi_ust where id = 1").isNull())
        << "the invoice is not";
}

TEST_F(CustomerCardsTest, PickingTheSameCardAgainStillWritesZeroFirst)
{
    ASSERT_TRUE(customers().locate("ID", 2));
    EXPECT_EQ(customerKeysWritten([&] { list.pick(); }), QVariantList({0, 2}));
    EXPECT_EQ(customerKeysWritten([&] { list.pick(); }), QVariantList({0, 2}));
    EXPECT_EQ(header().asText("UNVANI"), "İSTANBUL GIDA");
}

TEST_F(CustomerCardsTest, PickOnAnEmptyListDoesNothing)
{
    store.execute({"delete from cari_kart"});
    customers().fullRefresh();
    bool closes = true;
    EXPECT_EQ(traced([&] { closes = list.pick(); }), QStringList());
    EXPECT_FALSE(closes);
    EXPECT_TRUE(host.messages().isEmpty());
}

// A card another workstation deleted after it was chosen is not replaced by its neighbour.
TEST_F(CustomerCardsTest, PickDoesNotTakeAnotherCardWhenTheChosenOneIsGone)
{
    ASSERT_TRUE(customers().locate("ID", 1));
    store.execute({"delete from cari_kart where id = 1"});
    EXPECT_FALSE(list.pick());
    EXPECT_TRUE(header().isNull("CARI_KART_ID"));
}

// A card added and then cancelled is gone; one added and saved stays, with its key from the
// generator; the focus goes to its first cell.
TEST_F(CustomerCardsTest, AddedCardsStayOnlyWhenSaved)
{
    EXPECT_EQ(traced([&] { list.add(); }),
              QStringList({"key customer", "insert customer", "reread customer"}));
    EXPECT_EQ(host.events(), QStringList({"focus UNVANI"}));
    const int added = customers().asInt("ID");
    EXPECT_GT(added, 100);
    list.cancel();
    EXPECT_EQ(store.queryValue("select count(*) from cari_kart").toInt(), 2);
    customers().fullRefresh();
    EXPECT_FALSE(customers().locate("ID", added));

    list.add();
    customers().edit();
    customers().setValue("UNVANI", "Yeni Müşteri");
    list.save();
    EXPECT_EQ(store
                  .queryValue("select unvani from cari_kart where id = " +
                              QString::number(customers().asInt("ID")))
                  .toString(),
              "Yeni Müşteri");
}

// The deletions ask first and act only on Yes; with no card they say there is nothing to delete.
TEST_F(CustomerCardsTest, DeletionsAskAndSayWhenThereIsNothing)
{
    host.answerNext(MessageAnswer::No);
    list.remove();
    EXPECT_EQ(customers().recordCount(), 2);
    list.remove();
    EXPECT_EQ(customers().recordCount(), 1);
    EXPECT_EQ(store.queryValue("select count(*) from cari_kart").toInt(), 2) << "not committed";
    list.removeAll();
    EXPECT_TRUE(customers().isEmpty());
    list.remove();
    list.removeAll();
    EXPECT_EQ(host.events(), QStringList({"Dikkat: Bu kaydı silmek istiyor musunuz?",
                                          "Dikkat: Bu kaydı silmek istiyor musunuz?",
                                          "Dikkat: Tüm kayıtları silmek istiyor musunuz?",
                                          "Uyarı: Silinecek kayıt bulunamadı !",
                                          "Uyarı: Silinecek kayıt bulunamadı !"}));
    const messages::Message &question = host.messages().first();
    EXPECT_EQ(question.icon, messages::MessageIcon::Warning);
    EXPECT_EQ(question.buttons, messages::MessageButtons::YesNo);
    EXPECT_EQ(question.defaultAnswer, MessageAnswer::Yes);
    const messages::Message &notice = host.messages().last();
    EXPECT_EQ(notice.icon, messages::MessageIcon::Warning);
    EXPECT_EQ(notice.buttons, messages::MessageButtons::Ok);
}

// "Tümünü Sil" deletes the cards that pass the filter, and only those.
TEST_F(CustomerCardsTest, DeletingAllDeletesOnlyTheFilteredCards)
{
    store::ListQuery query(customers(), "select * from cari_kart", "ID");
    const data::FilterCondition condition("ışık", data::FilterCondition::Kind::Text,
                                          format::turkishLocale());
    query.apply({{"UNVANI", condition}}, {});
    list.removeAll();
    list.save();
    EXPECT_EQ(store.queryRows("select id from cari_kart"), QStringList({"2"}));
}

// Errors of another workstation's making are told in Turkish, naming the conflict.
TEST(CardListExplain, NamesTheConflictAndKeepsTheDatabaseText)
{
    const QString lock = cards::CardList::explain(
        data::UpdateConflictError("lock conflict on no wait transaction\n-deadlock", "40001"));
    EXPECT_TRUE(lock.contains("kilit çakışması"));
    EXPECT_TRUE(lock.contains("lock conflict on no wait transaction"));
    EXPECT_TRUE(cards::CardList::explain(data::RowConflictError(false, QStringLiteral("müşteri kartı")))
                    .contains("başka bir kullanıcı tarafından değiştirildi"));
    EXPECT_EQ(cards::CardList::explain(data::DatabaseError("arithmetic exception")),
              "arithmetic exception");
}
