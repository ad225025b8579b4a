/*
 * Tests the firm data module against a system store created fresh in a temporary folder. The
 * fixture creates the database file, then opens it through the module. Each test drives the
 * module's datasets through append, post, cancel, edit and remove. A second connection then shows
 * what has actually been committed.
 */
#include "app/frm_datamodule_firma.h"
#include "data/statement.h"
#include "data/transaction.h"
#include "db/storefactory.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kovra::app {
namespace {

class SystemStore : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The store file must exist before the module opens it, so creation comes first.
        db::StoreFactory::createSystemStore(file(), QStringLiteral("SYSDBA"), QString());
        m_module.openDatabase(file(), QStringLiteral("SYSDBA"), QString());
    }

    QString file() const { return m_folder.filePath(QStringLiteral("FIRMA.FDB")); }

    // What another connection sees as committed.
    QStringList committed(const QString &select)
    {
        // A connection and transaction of its own see only committed rows; only the first column
        // of each row is kept, as text.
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
    Frm_DataModule_Firma m_module;
};

TEST_F(SystemStore, CompaniesAndUsersDrawKeysFromOneGenerator)
{
    data::Dataset &companies = m_module.Tbl_Firma_Tanim();
    data::Dataset &users = m_module.Tbl_Kullanici();
    companies.open();
    users.open();

    companies.append();
    // Each key is read right after append, before post. The expectations require the cancelled
    // append to use up a key too, so the second company's ID lands above it.
    const int firstCompany = companies.asInt(QStringLiteral("ID"));
    companies.setValue(QStringLiteral("FIRMA_KODU"), QStringLiteral("A"));
    companies.post();
    users.append();
    const int user = users.asInt(QStringLiteral("ID"));
    users.setValue(QStringLiteral("KULLANICI_ADI"), QStringLiteral("Ali"));
    users.post();
    companies.append();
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

TEST_F(SystemStore, EditableDatasetsWriteEveryColumn)
{
    data::Dataset &companies = m_module.Tbl_Firma_Tanim();
    companies.open();
    companies.append();
    // Every column except ID gets its lowercased name plus "-ğ", so each value is distinct and
    // non-ASCII text must survive the round trip.
    for (const QString &column : companies.columnNames()) {
        if (column != QLatin1String("ID"))
            companies.setValue(column, column.toLower() + QStringLiteral("-ğ"));
    }
    companies.post();
    companies.edit();
    companies.setValue(QStringLiteral("UNVANI"), QStringLiteral("Değişti"));
    companies.post();
    // Commits the posted and edited row while the module's transaction stays usable for the next
    // steps.
    m_module.IBTransaction().commitRetaining();

    // The list dataset must show the posted row with every column as written, and UNVANI with its
    // edited value.
    m_module.Tbl_Firmalar().open();
    for (const QString &column : companies.columnNames()) {
        if (column == QLatin1String("ID"))
            continue;
        SCOPED_TRACE(column.toStdString());
        EXPECT_EQ(m_module.Tbl_Firmalar().asText(column),
                  column == QLatin1String("UNVANI") ? QStringLiteral("Değişti")
                                                    : column.toLower() + QStringLiteral("-ğ"));
    }

    companies.remove();
    m_module.IBTransaction().commitRetaining();
    // The removal counts only once committed; afterwards another connection finds no company row.
    EXPECT_TRUE(committed(QStringLiteral("SELECT ID FROM FIRMA_TANIM")).isEmpty());
}

TEST_F(SystemStore, PendingWorkIsCommittedWhenTheModuleCloses)
{
    data::Dataset &users = m_module.Tbl_Kullanici();
    users.open();
    users.append();
    users.setValue(QStringLiteral("KULLANICI_ADI"), QStringLiteral("Ayşe"));
    users.post();
    // After post but before commit, another connection still sees no user.
    EXPECT_TRUE(committed(QStringLiteral("SELECT KULLANICI_ADI FROM KULLANICI")).isEmpty());

    // Closing the module must commit the pending insert, so the same query now returns the one
    // name.
    m_module.closeDatabase();
    EXPECT_EQ(committed(QStringLiteral("SELECT KULLANICI_ADI FROM KULLANICI")),
              QStringList{QStringLiteral("Ayşe")});
}

} // namespace
} // namespace kovra::app
