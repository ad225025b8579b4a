#include "cardsfixture.h"

#include "cards/customercards.h"
#include "data/databaseerror.h"
#include "data/dataset.h"
#include "support/temporarydatabase.h"
#include "support/testserver.h"

#include <QFile>

using namespace kovra;

// Two workstations on one company store through the server edit the same card. The second one
// is refused at once while the first holds the card uncommitted, and again once the first has
// committed another value: each time it learns why in Turkish, its own edit stays on its screen,
// and the first one's edit is what the store keeps.
TEST(CardConflict, TwoWorkstationsEditingOneCardLoseNothingSilently)
{
    const auto server = testsupport::testServer();
    if (!server)
        GTEST_SKIP() << "KOVRA_TEST_SERVER is not set";
    testsupport::TemporaryCompanyStore source;
    testsupport::TemporaryDatabase database(server->host, server->password);
    QFile::remove(database.filePath());
    ASSERT_TRUE(QFile::copy(source.path(), database.filePath()));
    QFile::setPermissions(database.filePath(), QFile::ReadOwner | QFile::WriteOwner |
                                                   QFile::ReadGroup | QFile::WriteGroup |
                                                   QFile::ReadOther | QFile::WriteOther);
    database.execute({"insert into cari_kart (id, unvani) values (1, 'İlk Ünvan')"});

    store::CompanyStore first;
    store::CompanyStore second;
    first.open(database.databaseString(), database.user(), database.password());
    second.open(database.databaseString(), database.user(), database.password());
    cardstest::RecordingCardHost firstHost;
    cardstest::RecordingCardHost secondHost;
    cards::CustomerCards firstList(first, firstHost);
    cards::CustomerCards secondList(second, secondHost);
    data::Dataset &mine = first.customers();
    data::Dataset &theirs = second.customers();
    mine.open();
    theirs.open();

    mine.edit();
    mine.setValue("UNVANI", "Birinci Kullanıcı");
    mine.post();

    theirs.edit();
    theirs.setValue("VERGI_NO", "1112223334");
    try {
        theirs.post();
        FAIL() << "the card is held by the first workstation";
    } catch (const data::UpdateConflictError &error) {
        const QString told = cards::CardList::explain(error);
        EXPECT_TRUE(told.contains("kilit çakışması")) << told.toStdString();
        EXPECT_TRUE(told.contains(error.message()));
    }
    EXPECT_EQ(theirs.state(), data::Dataset::State::Edit);
    EXPECT_EQ(theirs.asText("VERGI_NO"), "1112223334");

    firstList.save();
    try {
        theirs.post();
        FAIL() << "the card changed since the second workstation read it";
    } catch (const data::RowConflictError &error) {
        EXPECT_TRUE(cards::CardList::explain(error).contains("değiştirildi"));
    }
    EXPECT_EQ(theirs.asText("VERGI_NO"), "1112223334");

    secondList.cancel();
    EXPECT_EQ(second.customers().asText("UNVANI"), "İlk Ünvan") << "as it was read";
    second.customers().fullRefresh();
    EXPECT_EQ(second.customers().asText("UNVANI"), "Birinci Kullanıcı");
    EXPECT_TRUE(second.customers().isNull("VERGI_NO"));
}
