/*
 * Tests SystemStore on a file made by StoreFactory::createSystemStore in a temporary folder. It
 * checks that the companies and users datasets draw keys from one generator at append and write
 * every column on post. It also checks that posted work stays uncommitted until commitRetaining or
 * close. The committed helper opens a separate connection, so it sees only what has been
 * committed.
 */
#include "data/statement.h"
#include "data/transaction.h"
#include "store/storefactory.h"
#include "store/systemstore.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kovra::store {
namespace {

class SystemStoreTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        store::StoreFactory::createSystemStore(file(), QStringLiteral("SYSDBA"), QString());
        m_module.open(file(), QStringLiteral("SYSDBA"), QString());
    }

    QString file() const { return m_folder.filePath(QStringLiteral("FIRMA.FDB")); }

    // What another connection sees as committed.
    QStringList committed(const QString &select)
    {
        data::Connection connection;
        connection.open(file(), QStringLiteral("SYSDBA"), QString());
        data::Transaction transaction(connection);
        data::Statement statement(transaction, select);
        statement.execute();
        QStringList rows;
        while (statement.next())
            rows << statement.value(0).toString();
        return rows;
    }

    QTemporaryDir m_folder;
    // Declared after m_folder, so the module is destroyed before the folder and its file are
    // removed.
    SystemStore m_module;
};

TEST_F(SystemStoreTest, CompaniesAndUsersDrawKeysFromOneGenerator)
{
    data::Dataset &companies = m_module.companies();
    data::Dataset &users = m_module.users();
    companies.open();
    users.open();

    companies.append();
    const int firstCompany = companies.asInt(QStringLiteral("ID"));
    companies.setValue(QStringLiteral("FIRMA_KODU"), QStringLiteral("A"));
    companies.post();
    users.append();
    const int user = users.asInt(QStringLiteral("ID"));
    users.setValue(QStringLiteral("KULLANICI_ADI"), QStringLiteral("Ali"));
    users.post();
    companies.append();
    // A cancelled append still uses up a key, because the ID is drawn at append. That is why the
    // second company's key lies above it.
    const int cancelled = companies.asInt(QStringLiteral("ID"));
    companies.cancel();
    companies.append();
    const int secondCompany = companies.asInt(QStringLiteral("ID"));
    companies.setValue(QStringLiteral("FIRMA_KODU"), QStringLiteral("B"));
    companies.post();

    EXPECT_LT(firstCompany, user);
    EXPECT_LT(user, cancelled);
    EXPECT_LT(cancelled, secondCompany);
}

TEST_F(SystemStoreTest, EditableDatasetsWriteEveryColumn)
{
    data::Dataset &companies = m_module.companies();
    companies.open();
    companies.append();
    for (const QString &column : companies.columnNames()) {
        // Each column gets its own lower-cased name plus a non-ASCII letter, so a column that the
        // insert swaps or leaves out shows up as a mismatch below.
        if (column != QLatin1String("ID"))
            companies.setValue(column, column.toLower() + QStringLiteral("-ğ"));
    }
    companies.post();
    companies.edit();
    companies.setValue(QStringLiteral("UNVANI"), QStringLiteral("Değişti"));
    companies.post();
    m_module.transaction().commitRetaining();

    // Reading the row back through signInCompanies shows what post wrote, with UNVANI as changed
    // by the edit.
    m_module.signInCompanies().open();
    for (const QString &column : companies.columnNames()) {
        if (column == QLatin1String("ID"))
            continue;
        SCOPED_TRACE(column.toStdString());
        EXPECT_EQ(m_module.signInCompanies().asText(column),
                  column == QLatin1String("UNVANI") ? QStringLiteral("Değişti")
                                                    : column.toLower() + QStringLiteral("-ğ"));
    }

    companies.remove();
    m_module.transaction().commitRetaining();
    // The other connection sees an empty table only after the delete is committed.
    EXPECT_TRUE(committed(QStringLiteral("SELECT ID FROM FIRMA_TANIM")).isEmpty());
}

TEST_F(SystemStoreTest, PendingWorkIsCommittedWhenTheModuleCloses)
{
    data::Dataset &users = m_module.users();
    users.open();
    users.append();
    users.setValue(QStringLiteral("KULLANICI_ADI"), QStringLiteral("Ayşe"));
    users.post();
    // The row is posted but not committed, so another connection sees nothing until close.
    EXPECT_TRUE(committed(QStringLiteral("SELECT KULLANICI_ADI FROM KULLANICI")).isEmpty());

    m_module.close();
    EXPECT_EQ(committed(QStringLiteral("SELECT KULLANICI_ADI FROM KULLANICI")),
              QStringList{QStringLiteral("Ayşe")});
}

} // namespace
} // namespace kovra::store
