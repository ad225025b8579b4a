/*
 * Runs scripts through ScriptRunner on a temporary database and reads back what stayed. One test
 * checks that definitions take effect at once, that data stays only after a COMMIT or at the
 * script's end, and that SET TERM changes the statement end. The other checks that a refused
 * statement's error names its script line and that the work not yet committed is undone.
 */
#include "store/scriptrunner.h"

#include "data/databaseerror.h"
#include "data/fieldvalue.h"
#include "data/statement.h"
#include "data/transaction.h"
#include "support/temporarydatabase.h"

#include "support/qstringprinter.h"

#include <gtest/gtest.h>

namespace kovra::store {
namespace {

// Reads the first column of every row that sql returns, as text, in a transaction of its own, so
// that a whole result can be compared as one list.
QStringList values(data::Connection &connection, const QString &sql)
{
    data::Transaction transaction(connection);
    data::Statement statement(transaction, sql);
    statement.execute();
    QStringList found;
    while (statement.next())
        found.append(data::fieldvalue::toText(statement.value(0)));
    return found;
}

TEST(ScriptRunner, CommitsDefinitionsAtOnceAndDataAtCommitOrTheEnd)
{
    testsupport::TemporaryDatabase database;
    ScriptRunner::run(database.connection(), "CREATE TABLE T (A VARCHAR(20));\n"
                                             "INSERT INTO T VALUES ('geri alınır');\n"
                                             "ROLLBACK;\n"
                                             "INSERT INTO T VALUES ('kalır');\n"
                                             "COMMIT;\n"
                                             "SET TERM ^ ;\n"
                                             "CREATE TRIGGER T_BI FOR T BEFORE INSERT AS\n"
                                             "BEGIN\n"
                                             "  NEW.A = UPPER(NEW.A); -- in the trigger\n"
                                             "END^\n"
                                             "SET TERM ; ^\n"
                                             "INSERT INTO T VALUES ('son');\n");
    // ROLLBACK undoes the first insert and COMMIT keeps the second. The last insert is left to the
    // script's end and is uppercased by the trigger created just before it.
    EXPECT_EQ(values(database.connection(), "SELECT A FROM T ORDER BY A"),
              QStringList({"SON", "kalır"}));
}

TEST(ScriptRunner, RefusedStatementNamesItsLineAndLeavesItsWorkUndone)
{
    testsupport::TemporaryDatabase database;
    try {
        ScriptRunner::run(database.connection(), "CREATE TABLE T (A INTEGER);\n"
                                                 "INSERT INTO T VALUES (1);\n"
                                                 "\n"
                                                 "INSERT INTO YOK VALUES (2);\n"
                                                 "COMMIT;\n");
        FAIL() << "accepted";
    } catch (const data::DatabaseError &error) {
        // The failing insert is the script's fourth line because the blank line before it is
        // counted too.
        EXPECT_TRUE(error.message().startsWith("Betiğin 4. satırındaki komut:"))
            << error.message().toStdString();
        EXPECT_TRUE(error.message().contains("YOK")) << error.message().toStdString();
    }
    // The table exists because its definition was committed at once, yet it holds no row: the
    // insert before the refused statement was undone.
    EXPECT_EQ(values(database.connection(), "SELECT COUNT(*) FROM T"), QStringList({"0"}));
}

} // namespace
} // namespace kovra::store
