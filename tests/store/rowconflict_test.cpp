#include "data/databaseerror.h"
#include "data/statement.h"
#include "data/transaction.h"
#include "store/companystore.h"
#include "support/temporarycompanystore.h"
#include "support/temporarydatabase.h"
#include "support/testserver.h"

#include <QFile>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace kovra;
using kovra::store::CompanyStore;

namespace {

// Two workstations on one company store: each its own connection and data module. Embedded, or
// in the binary built with KOVRA_STORE_ON_SERVER through the test server (skipped without one).
class RowConflictTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
#ifdef KOVRA_STORE_ON_SERVER
        const auto server = testsupport::testServer();
        if (!server)
            GTEST_SKIP() << "KOVRA_TEST_SERVER is not set";
        m_database =
            std::make_unique<testsupport::TemporaryDatabase>(server->host, server->password);
#else
        m_database = std::make_unique<testsupport::TemporaryDatabase>();
#endif
        // Not open yet: the file becomes a copy of an empty company store, writable by a server
        // running as another user.
        const testsupport::TemporaryCompanyStore empty;
        QFile::remove(m_database->filePath());
        ASSERT_TRUE(QFile::copy(empty.path(), m_database->filePath()));
        QFile::setPermissions(m_database->filePath(), QFile::ReadOwner | QFile::WriteOwner |
                                                          QFile::ReadGroup | QFile::WriteGroup |
                                                          QFile::ReadOther | QFile::WriteOther);
        database().execute({
            "insert into satis_faturasi_ust (id, unvani, islem) values (1, 'ilk', 0)",
            "insert into cari_kart (id, unvani) values (1, 'ilk')",
            "insert into stok_karti (id, stok_adi) values (1, 'ilk')",
            "delete from sablon",
            "insert into sablon (id, aciklama, islem_yeri) values (1, 'ilk', 1)",
        });
        const testsupport::TemporaryDatabase &store = database();
        first.open(store.databaseString(), store.user(), store.password());
        second.open(store.databaseString(), store.user(), store.password());
    }

    QString stored(const QString &table, const QString &column)
    {
        QString value = QStringLiteral("(yok)");
        data::Transaction reader(connection());
        data::Statement query(reader, QString("select %1 from %2 where id = 1").arg(column, table));
        query.execute();
        if (query.next())
            value = query.value(0).toString();
        reader.commit();
        return value;
    }

    testsupport::TemporaryDatabase &database()
    {
        return *m_database;
    }
    data::Connection &connection()
    {
        return m_database->connection();
    }

    std::unique_ptr<testsupport::TemporaryDatabase> m_database;
    CompanyStore first;
    CompanyStore second;
};

struct Shared
{
    const char *table;
    const char *column;
    std::function<data::Dataset &(CompanyStore &)> dataset;
    std::function<data::Transaction &(CompanyStore &)> transaction;
    const char *rowName;
};

const Shared sharedRows[] = {
    {"SATIS_FATURASI_UST", "UNVANI", &CompanyStore::invoiceHeaders,
     &CompanyStore::editingTransaction, "fatura"},
    {"CARI_KART", "UNVANI", &CompanyStore::customers, &CompanyStore::cardsTransaction,
     "müşteri kartı"},
    {"STOK_KARTI", "STOK_ADI", &CompanyStore::products, &CompanyStore::cardsTransaction,
     "ürün/hizmet kartı"},
    {"SABLON", "ACIKLAMA", &CompanyStore::templates, &CompanyStore::cardsTransaction, "şablon"},
};

} // namespace

// A saves, then B saves what it read before A's save: B is told and keeps its edit, A's text
// stays. Then A deletes the row and B's next save is told so too.
TEST_F(RowConflictTest, ARowChangedOrDeletedElsewhereIsNotOverwrittenAndTheEditStays)
{
    for (const Shared &c : sharedRows) {
        SCOPED_TRACE(c.table);
        data::Dataset &a = c.dataset(first);
        data::Dataset &b = c.dataset(second);
        a.open();
        b.open();
        ASSERT_TRUE(a.locate("ID", 1));
        ASSERT_TRUE(b.locate("ID", 1));

        a.edit();
        a.setValue(c.column, "A edit");
        a.post();
        c.transaction(first).commitRetaining();

        b.edit();
        b.setValue(c.column, "B edit");
        try {
            b.post();
            ADD_FAILURE() << "B's post overwrote A's";
        } catch (const data::RowConflictError &error) {
            EXPECT_EQ(error.cause(), data::DatabaseError::Cause::RowChanged);
            EXPECT_TRUE(error.message().startsWith(
                QString("Bu %1, siz okuduktan sonra başka bir kullanıcı tarafından değiştirildi")
                    .arg(QString::fromUtf8(c.rowName))))
                << error.what();
        }
        EXPECT_TRUE(b.isEditing());
        EXPECT_EQ(b.asText(c.column), "B edit");
        c.transaction(second).commitRetaining();
        EXPECT_EQ(stored(c.table, c.column), "A edit");

        // B takes the row as it now is and edits it again; A deletes it meanwhile.
        b.cancel();
        b.fullRefresh();
        ASSERT_TRUE(b.locate("ID", 1));
        EXPECT_EQ(b.asText(c.column), "A edit");
        b.edit();
        b.setValue(c.column, "B again");
        a.remove();
        c.transaction(first).commitRetaining();
        try {
            b.post();
            ADD_FAILURE() << "B's post of a deleted row passed";
        } catch (const data::RowConflictError &error) {
            EXPECT_EQ(error.cause(), data::DatabaseError::Cause::RowDeleted);
            EXPECT_TRUE(
                error.message().startsWith(QString("Bu %1 başka bir kullanıcı tarafından silindi")
                                               .arg(QString::fromUtf8(c.rowName))))
                << error.what();
        }
        EXPECT_TRUE(b.isEditing());
        EXPECT_EQ(b.asText(c.column), "B again");
        EXPECT_EQ(stored(c.table, c.column), "(yok)");
        b.cancel();
    }
}

// Saving the same row again and again from one workstation never meets itself.
TEST_F(RowConflictTest, OwnSuccessivePostsAndTheStoreRulesAreNoConflict)
{
    data::Dataset &header = first.invoiceHeaders();
    data::Dataset &lines = first.lines();
    first.settings().open();
    header.open();
    lines.open();
    for (const char *title : {"bir", "iki", "üç"}) {
        header.edit();
        header.setValue("UNVANI", title);
        header.post();
    }
    // A line's post has the store's rules rewrite the header's totals.
    lines.append();
    lines.setValue("BIRIM_FIYAT", 100);
    lines.post();
    header.edit();
    header.setValue("UNVANI", "dört");
    header.post();
    first.editingTransaction().commitRetaining();
    EXPECT_EQ(stored("SATIS_FATURASI_UST", "UNVANI"), "dört");
}
