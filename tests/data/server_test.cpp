/*
 * Tests Connection, Transaction, Statement and Dataset against a running database server. Each
 * test skips when testServer() reports none. serverDatabase creates a temporary database on that
 * server with table hesap holding the row (1, 100). Most tests then open a second connection with
 * openConnection to see what one transaction sees of another's uncommitted, committed, rolled-back
 * and conflicting work. The tests cover the attach protocol, a wrong password, visibility across
 * retaining commits and rollbacks, update conflicts and executeForRow.
 */
#include "data/connection.h"
#include "data/databaseerror.h"
#include "data/dataset.h"
#include "data/statement.h"
#include "data/transaction.h"
#include "support/temporarydatabase.h"
#include "support/testserver.h"

#include <gtest/gtest.h>

using namespace kovra::data;
using kovra::testsupport::TemporaryDatabase;
using kovra::testsupport::testServer;

namespace {

// Returns null when testServer gives nothing, and each test turns that into a skip.
std::unique_ptr<TemporaryDatabase> serverDatabase()
{
    const auto server = testServer();
    if (!server)
        return nullptr;
    auto database = std::make_unique<TemporaryDatabase>(server->host, server->password);
    database->execute({"create table hesap (id integer not null primary key, bakiye integer)",
                       "insert into hesap values (1, 100)"});
    return database;
}

} // namespace

// The test server listens on a port of its own, so every test here attaches as "host/port:path".
TEST(Server, AttachesThroughTheServer)
{
    const auto database = serverDatabase();
    if (!database)
        GTEST_SKIP() << "KOVRA_TEST_SERVER is not set";
    Transaction transaction(database->connection());
    // Reads the protocol and client address of this attachment from the monitoring tables. They
    // show the attach went over TCP from the loopback address.
    Statement statement(transaction, "select a.mon$remote_protocol, trim(rdb$get_context('SYSTEM', "
                                     "'CLIENT_ADDRESS')) from mon$attachments a where "
                                     "a.mon$attachment_id = current_connection");
    statement.execute();
    ASSERT_TRUE(statement.next());
    EXPECT_EQ(statement.value(0).toString().trimmed(), "TCPv4");
    EXPECT_TRUE(statement.value(1).toString().startsWith("127.0.0.1"))
        << statement.value(1).toString().toStdString();
}

TEST(Server, WrongPasswordFailsWithTheServerText)
{
    const auto database = serverDatabase();
    if (!database)
        GTEST_SKIP() << "KOVRA_TEST_SERVER is not set";
    Connection connection;
    try {
        // Adding "x" makes the password certainly wrong. The open must throw with SQLSTATE 28000,
        // invalid authorization, and leave the connection closed.
        connection.open(database->databaseString(), "SYSDBA", database->password() + "x");
        FAIL();
    } catch (const DatabaseError &error) {
        EXPECT_TRUE(error.message().contains("password")) << error.what();
        EXPECT_EQ(error.sqlState(), "28000");
    }
    EXPECT_FALSE(connection.isOpen());
}

TEST(Server, TransactionsSeeCommittedRowsAndKeepWorkingAfterRetaining)
{
    const auto database = serverDatabase();
    if (!database)
        GTEST_SKIP() << "KOVRA_TEST_SERVER is not set";
    auto other = database->openConnection();
    Transaction mine(database->connection());
    Transaction theirs(*other);
    Statement read(mine, "select bakiye from hesap where id = 1");
    // balance closes its cursor each time, so read can run again on the same statement.
    auto balance = [&] {
        read.execute();
        read.next();
        const int value = read.value(0).toInt();
        read.closeCursor();
        return value;
    };
    Statement change(theirs, "update hesap set bakiye = :bakiye where id = 1");

    change.setParameter("bakiye", 150);
    change.execute();
    EXPECT_EQ(balance(), 100) << "uncommitted rows stay unseen";
    // commitRetaining makes 150 visible to mine while theirs stays usable for the next updates.
    theirs.commitRetaining();
    EXPECT_EQ(balance(), 150) << "read committed sees the commit at once";
    change.setParameter("bakiye", 175);
    change.execute();
    // rollbackRetaining undoes only the 175 update, so mine still reads 150.
    theirs.rollbackRetaining();
    EXPECT_EQ(balance(), 150);
    change.setParameter("bakiye", 200);
    change.execute();
    // The 200 update is still uncommitted in theirs when other is closed.
    other->close();
    EXPECT_EQ(balance(), 200) << "closing the connection committed";
}

TEST(Server, ConflictingUpdateFailsAtOnceAndTheFirstKeepsItsChange)
{
    const auto database = serverDatabase();
    if (!database)
        GTEST_SKIP() << "KOVRA_TEST_SERVER is not set";
    auto other = database->openConnection();
    Transaction first(database->connection());
    Transaction second(*other);

    // The dataset posts 111 in first but does not commit, so row 1 stays locked by first when
    // second tries to update it.
    Dataset accounts(first);
    accounts.setSelectSql("select * from hesap");
    accounts.setUpdateSql("update hesap set bakiye = :bakiye where id = :old_id");
    accounts.setRefreshSql("select * from hesap where id = :old_id");
    accounts.open();
    accounts.edit();
    accounts.setValue("BAKIYE", 111);
    accounts.post();

    Statement conflicting(second, "update hesap set bakiye = 222 where id = 1");
    try {
        // The test expects execute to throw at once instead of waiting for first to end. 40001 is
        // the SQLSTATE for a serialization failure.
        conflicting.execute();
        FAIL() << "the second update did not fail";
    } catch (const UpdateConflictError &error) {
        EXPECT_TRUE(error.message().contains("update conflicts with concurrent update") ||
                    error.message().contains("lock conflict"))
            << error.what();
        EXPECT_EQ(error.sqlState(), "40001");
    }
    // Committing first and rolling back second leaves 111, and a new transaction on the other
    // connection reads it.
    first.commitRetaining();
    second.rollback();

    Transaction reader(*other);
    Statement read(reader, "select bakiye from hesap where id = 1");
    read.execute();
    ASSERT_TRUE(read.next());
    EXPECT_EQ(read.value(0).toInt(), 111);
}

TEST(Server, SingleRowReadsTakeNoneOneOrTheFirstOfMany)
{
    const auto database = serverDatabase();
    if (!database)
        GTEST_SKIP() << "KOVRA_TEST_SERVER is not set";
    // With a second row at bakiye 100, the value 100 matches ids 1 and 2, and executeForRow
    // returns the first by order, 1. The value 7 matches nothing, so found is false.
    database->execute({"insert into hesap values (2, 100)"});
    Transaction transaction(database->connection());
    Statement select(transaction, "select id from hesap where bakiye = :bakiye order by id");
    for (const auto &[balance, expected] :
         {std::pair{100, QVariant(1)}, std::pair{7, QVariant()}}) {
        select.setParameter("bakiye", balance);
        const bool found = select.executeForRow();
        EXPECT_EQ(found, expected.isValid()) << balance;
        if (found) {
            EXPECT_EQ(select.value(0), expected);
        }
    }
    // A query that matches exactly one row returns that row's value.
    Statement one(transaction, "select bakiye from hesap where id = 2");
    ASSERT_TRUE(one.executeForRow());
    EXPECT_EQ(one.value(0).toInt(), 100);
}
