/*
 * Tests Statement against a temporary database. It covers parameter binding and read-back for each
 * column type, exact numerics as Decimal and how named parameters are found. It also covers the
 * SQLSTATE of values that overflow, fail to convert or are too long, the database codes on errors,
 * repeated executions and executeForRow. StatementTest creates table t with one column per type
 * and a fresh transaction for each test. roundTrip writes one column of row 1 and reads it back.
 */
#include "data/databaseerror.h"
#include "data/decimal.h"
#include "data/statement.h"
#include "data/transaction.h"
#include "support/temporarydatabase.h"

#include <QDateTime>

#include <gtest/gtest.h>

using namespace kovra::data;
using kovra::testsupport::TemporaryDatabase;

namespace {

class StatementTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Each test gets a new database, so row 1 never carries over between tests.
        m_database.execute({"create table t (id integer not null primary key, "
                            "small_value smallint, big_value bigint, real_value double precision, "
                            "amount numeric(15,2), rate numeric(18,6), code char(6), "
                            "name varchar(20), note blob sub_type text, day_value date, "
                            "clock time, moment timestamp)"});
        m_transaction = std::make_unique<Transaction>(m_database.connection());
    }

    // Writes one column of row 1 through a parameter and reads it back.
    QVariant roundTrip(const QString &column, const QVariant &value)
    {
        // "update or insert … matching (id)" makes every call overwrite row 1, so the cases can
        // reuse it. The parameter is written :VALUE but set as "value", which relies on names
        // ignoring case.
        Statement insert(*m_transaction, "update or insert into t (id, " + column +
                                             ") values (1, :VALUE) matching (id)");
        insert.setParameter("value", value);
        insert.execute();
        Statement select(*m_transaction, "select " + column + " from t where id = :id");
        select.setParameter("ID", 1);
        select.execute();
        EXPECT_TRUE(select.next());
        return select.value(0);
    }

    TemporaryDatabase m_database;
    std::unique_ptr<Transaction> m_transaction;
};

} // namespace

TEST_F(StatementTest, ValuesRoundTripInTheirTypes)
{
    struct Case
    {
        QString column;
        QVariant written;
        QVariant expected;
    };
    // 9007199254740993 is 2^53 + 1, which a double cannot hold, so it reads back equal only if it
    // stays a 64-bit integer. Decimal(12345678901234, 2) is 123456789012.34. The double 1.005
    // comes back as 1.01 (101 at scale 2), and "-0,07" with a comma reads as -0.07.
    const Case cases[] = {
        {"small_value", -12, -12},
        {"big_value", qint64(9007199254740993), qint64(9007199254740993)},
        {"real_value", 0.1, 0.1},
        {"amount", QVariant::fromValue(Decimal(12345678901234, 2)),
         QVariant::fromValue(Decimal(12345678901234, 2))},
        {"amount", 1.005, QVariant::fromValue(Decimal(101, 2))},
        {"amount", QString("-0,07"), QVariant::fromValue(Decimal(-7, 2))},
        {"rate", QString("123456789012.123456"),
         QVariant::fromValue(Decimal(123456789012123456, 6))},
        {"code", QString("AB"), QString("AB")},
        {"name", QString("ĞÜŞİÖÇ ğüşıöç"), QString("ĞÜŞİÖÇ ğüşıöç")},
        {"name", QString("O'Brien'); drop t;--"), QString("O'Brien'); drop t;--")},
        {"name", QString(""), QVariant()},
        {"name", QVariant(), QVariant()},
        {"note", QString("satır 1\nsatır 2 ") + QString(70000, QChar(u'ş')),
         QString("satır 1\nsatır 2 ") + QString(70000, QChar(u'ş'))},
        {"day_value", QDate(2026, 2, 28), QDate(2026, 2, 28)},
        {"clock", QTime(23, 59, 58, 120), QTime(23, 59, 58, 120)},
        {"moment", QDateTime(QDate(1999, 12, 31), QTime(8, 30)),
         QDateTime(QDate(1999, 12, 31), QTime(8, 30))},
    };
    for (const Case &c : cases) {
        const QVariant read = roundTrip(c.column, c.written);
        EXPECT_EQ(read, c.expected)
            << c.column.toStdString() << " " << c.written.toString().left(40).toStdString()
            << " -> " << read.toString().left(40).toStdString();
    }
}

TEST_F(StatementTest, NumericStaysExactAndOffersItsText)
{
    const QVariant read = roundTrip("rate", QString("0.000001"));
    ASSERT_EQ(read.metaType(), QMetaType::fromType<Decimal>());
    // A Decimal keeps its scale, so "0.000001" comes back with all six places.
    EXPECT_EQ(read.value<Decimal>().toText(), "0.000001");
    // sum is prepared before the amount is written and executed after.
    Statement sum(*m_transaction, "select sum(amount) from t");
    // 9223372036854775807 is the largest 64-bit integer, and at scale 2 it is
    // 92233720368547758.07. The sum of the one row must give it back exactly.
    roundTrip("amount", QString("92233720368547758.07"));
    sum.execute();
    ASSERT_TRUE(sum.next());
    EXPECT_EQ(sum.value(0).value<Decimal>().toText(), "92233720368547758.07");
}

TEST_F(StatementTest, NamedParametersRepeatAndIgnoreCaseQuotesAndComments)
{
    // :id and :Id are one parameter. The quoted string, the quoted identifier, the block comment
    // and the line comment are skipped. Names are upper-cased in order of first appearance. The
    // right join on rdb$database always yields one row, and 4 + 4 gives 8.
    Statement statement(*m_transaction, "select cast(:id as integer) + cast(:Id as integer), "
                                        "':not_a_parameter', \"ID\" /* :nor_this */ from t "
                                        "right join rdb$database on t.id = :OLD_ID -- :nor_that");
    EXPECT_EQ(statement.parameterNames(), (QStringList{"ID", "OLD_ID"}));
    statement.setParameter("iD", 4);
    statement.setParameter("old_id", 1);
    statement.execute();
    ASSERT_TRUE(statement.next());
    EXPECT_EQ(statement.value(0).toLongLong(), 8);
    EXPECT_EQ(statement.value(1).toString(), ":not_a_parameter");
    // Setting a name the statement does not have throws instead of being ignored.
    EXPECT_THROW(statement.setParameter("ghost", 1), DatabaseError);
}

TEST_F(StatementTest, ValuesThatDoNotFitFailInsteadOfWrapping)
{
    struct Case
    {
        QString column;
        QVariant value;
        QString sqlState;
    };
    // 40000 is above the smallint limit of 32767. The twenty-digit text is too large for a bigint,
    // "12,3x" has trailing junk and "dün" is not a date.
    const Case cases[] = {
        {"small_value", 40000, "22003"},
        {"big_value", QString("99999999999999999999"), "22018"},
        {"amount", QString("12,3x"), "22018"},
        {"day_value", QString("dün"), "22018"},
    };
    for (const Case &c : cases) {
        try {
            roundTrip(c.column, c.value);
            ADD_FAILURE() << c.column.toStdString();
        } catch (const DatabaseError &error) {
            EXPECT_EQ(error.sqlState(), c.sqlState) << error.what();
        }
    }
}

TEST_F(StatementTest, TooLongTextFailsAsTruncation)
{
    try {
        // Twenty-one characters exceed varchar(20). The column's limit is counted in characters,
        // which the next check relies on.
        roundTrip("name", QString(21, 'x'));
        FAIL();
    } catch (const DatabaseError &error) {
        EXPECT_EQ(error.sqlState(), "22001");
    }
    // Twenty Turkish letters fit, though they take forty bytes.
    EXPECT_EQ(roundTrip("name", QString(20, QChar(u'ğ'))), QString(20, QChar(u'ğ')));
}

TEST_F(StatementTest, FailingStatementCarriesTheDatabaseCodes)
{
    // roundTrip creates row 1, so inserting id 1 again breaks the primary key. 23000 is the
    // integrity-constraint SQLSTATE.
    roundTrip("small_value", 1);
    Statement duplicate(*m_transaction, "insert into t (id) values (:id)");
    duplicate.setParameter("id", 1);
    try {
        duplicate.execute();
        FAIL();
    } catch (const DatabaseError &error) {
        EXPECT_EQ(error.sqlState(), "23000");
        EXPECT_TRUE(error.message().contains("PRIMARY or UNIQUE KEY")) << error.what();
        EXPECT_TRUE(error.hasGdsCode(335544665)) << "unique key violation";
    }
}

TEST_F(StatementTest, RepeatedExecutionsSendAndReadEveryValue)
{
    struct Row
    {
        int id;
        QVariant name;
        QVariant amount;
    };
    // Names and amounts repeat, switch to null and come back. This checks that each execute sends
    // the values set for it and nothing left from the row before.
    const QList<Row> rows{
        {1, "a", QString("1.10")}, {2, "a", QString("1.10")}, {3, QVariant(), QString("1.10")},
        {4, "b", QVariant()},      {5, "b", QString("2")},    {6, "", QString("2")},
    };
    Statement insert(*m_transaction,
                     "insert into t (id, name, amount) values (:id, :name, :amount)");
    for (const Row &row : rows) {
        insert.setParameter("id", row.id);
        insert.setParameter("name", row.name);
        insert.setParameter("amount", row.amount);
        insert.execute();
    }
    // A failed execution leaves nothing half-written behind for the next one.
    insert.setParameter("id", 7);
    // Thirty characters overflow varchar(20), so this execute fails, and id 7 then goes in with
    // "b".
    insert.setParameter("name", QString(30, 'x'));
    EXPECT_THROW(insert.execute(), DatabaseError);
    insert.setParameter("name", "b");
    insert.execute();

    Statement select(*m_transaction, "select id, name, amount from t order by id");
    select.execute();
    QStringList read;
    while (select.next()) {
        const QVector<QVariant> row = select.row();
        read << QString("%1 %2 %3")
                    .arg(row[0].toInt())
                    .arg(row[1].isNull() ? "NULL" : row[1].toString())
                    .arg(row[2].isNull() ? "NULL" : row[2].value<Decimal>().toText());
    }
    // "2" reads back as 2.00 at scale 2, and the empty name of row 6 reads back as NULL.
    EXPECT_EQ(read, (QStringList{"1 a 1.10", "2 a 1.10", "3 NULL 1.10", "4 b NULL", "5 b 2.00",
                                 "6 NULL 2.00", "7 b 2.00"}));
}

TEST_F(StatementTest, ExecuteForRowReadsNoneOneOrTheFirstOfMany)
{
    Statement insert(*m_transaction, "insert into t (id) values (:id)");
    for (int id : {1, 2, 3}) {
        insert.setParameter("id", id);
        insert.execute();
    }
    Statement select(*m_transaction, "select id from t where id >= :low order by id");
    // The order 3, 9, 2 checks a single match, then no match, then the first of two matches (2
    // before 3). Each call must start fresh after the one before it.
    for (const auto &[low, expected] :
         {std::pair{3, QVariant(3)}, std::pair{9, QVariant()}, std::pair{2, QVariant(2)}}) {
        select.setParameter("low", low);
        const bool found = select.executeForRow();
        EXPECT_EQ(found, expected.isValid()) << low;
        if (found) {
            EXPECT_EQ(select.value(0), expected) << low;
        }
    }
}
