/*
 * Checks the connection layer against a real engine through temporary databases. A created
 * database must report UTF8 and dialect 3 and be attached inside this process. A bad path must
 * throw DatabaseError with the engine's text and GDS codes, and must create no file. close must
 * commit every open transaction. drop must refuse while another attachment exists, and otherwise
 * end the pending work and delete the file.
 */
#include "data/connection.h"
#include "data/databaseerror.h"
#include "data/statement.h"
#include "data/transaction.h"
#include "support/temporarydatabase.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kovra::data;
using kovra::testsupport::TemporaryDatabase;

TEST(Connection, CreatedDatabaseIsUtf8AndOpensEmbedded)
{
    TemporaryDatabase database;
    Transaction transaction(database.connection());
    // The three columns come from one row: the database's character set, its SQL dialect, and the
    // protocol of this very attachment, which is picked out by current_connection.
    Statement statement(
        transaction,
        "select trim(rdb$character_set_name), d.mon$sql_dialect, a.mon$remote_protocol "
        "from rdb$database, mon$database d, mon$attachments a "
        "where a.mon$attachment_id = current_connection");
    statement.execute();
    ASSERT_TRUE(statement.next());
    EXPECT_EQ(statement.value(0).toString(), "UTF8");
    EXPECT_EQ(statement.value(1).toInt(), 3);
    EXPECT_TRUE(statement.value(2).isNull()) << "a plain path is opened in this process";
}

TEST(Connection, BadInputFailsWithTheDatabaseTextAndCreatesNothing)
{
    QTemporaryDir folder;
    const QString missing = folder.filePath("yok.fdb");
    const QString notADatabase = folder.filePath("metin.fdb");
    {
        QFile file(notADatabase);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // An empty file is answered with an I/O error, as the DatabaseError tests show, so the
        // file is filled with 16384 bytes to reach the "not a valid database" path instead.
        file.write(QByteArray(16384, 'x'));
    }
    struct Case
    {
        QString database;
        QString expectedText;
    };
    // The third string names a server on port 1 of the local host, so the open must fail in the
    // network request rather than at the file.
    const Case cases[] = {
        {missing, "I/O error"},
        {notADatabase, "not a valid database"},
        {"127.0.0.1/1:" + missing, "Unable to complete network request"},
    };
    for (const Case &c : cases) {
        Connection connection;
        try {
            connection.open(c.database, "SYSDBA", "x");
            ADD_FAILURE() << "opened " << c.database.toStdString();
        } catch (const DatabaseError &error) {
            EXPECT_TRUE(error.message().contains(c.expectedText)) << error.what();
            EXPECT_FALSE(error.gdsCodes().empty());
        }
        // A failed open must not leave a half-open connection behind.
        EXPECT_FALSE(connection.isOpen());
    }
    // Only metin.fdb, written above, may remain in the folder: none of the three attempts may
    // create yok.fdb.
    EXPECT_FALSE(QFile::exists(missing));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), 1);
}

TEST(Connection, ClosingCommitsEveryActiveTransaction)
{
    TemporaryDatabase database;
    database.execute({"create table t (id integer)"});
    {
        Connection connection;
        connection.open(database.databaseString(), database.user(), database.password());
        Transaction first(connection);
        Transaction second(connection);
        Statement insertFirst(first, "insert into t values (:id)");
        insertFirst.setParameter("id", 1);
        insertFirst.execute();
        Statement insertSecond(second, "insert into t values (:id)");
        // The second statement binds "ID" against ":id", so parameter names are matched without
        // regard to case.
        insertSecond.setParameter("ID", 2);
        insertSecond.execute();
        // Both inserts are still uncommitted when close runs; the count 2 and sum 1 + 2 = 3 read
        // below show that both transactions were committed.
        connection.close();
    }
    Transaction reader(database.connection());
    Statement sum(reader, "select count(*), sum(id) from t");
    sum.execute();
    ASSERT_TRUE(sum.next());
    EXPECT_EQ(sum.value(0).toInt(), 2);
    EXPECT_EQ(sum.value(1).toInt(), 3);
}

TEST(Connection, ServerStringsAreToldFromPaths)
{
    // A one-letter prefix is a drive: no server named "C" is looked for.
    Connection connection;
    try {
        connection.open("C:/yok/veri.fdb", "SYSDBA", "x");
        FAIL();
    } catch (const DatabaseError &error) {
        // Any other failure, such as the path not existing, passes; only a network message would
        // show a server lookup for "C".
        EXPECT_FALSE(error.message().contains("network")) << error.what();
    }
}

TEST(Connection, DropRollsBackAndDeletesTheDatabase)
{
    TemporaryDatabase database;
    database.execute({"create table t (id integer)"});
    auto other = database.openConnection();
    Connection &connection = database.connection();
    Transaction pending(connection);
    connection.executeImmediate(pending, "insert into t values (1)");
    // Another attachment keeps the database in use: nothing is deleted, the connection stays.
    EXPECT_THROW(connection.drop(), DatabaseError);
    EXPECT_TRUE(connection.isOpen());
    // Releasing the other attachment is what lets the second drop succeed.
    other.reset();
    connection.drop();
    EXPECT_FALSE(connection.isOpen());
    EXPECT_FALSE(pending.isActive());
    EXPECT_FALSE(QFile::exists(database.filePath()));
}
