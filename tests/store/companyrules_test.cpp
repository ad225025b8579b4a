#include "data/databaseerror.h"
#include "data/fieldvalue.h"
#include "data/statement.h"
#include "data/transaction.h"
#include "store/companyrules.h"
#include "store/companystore.h"
#include "store/scriptrunner.h"
#include "support/temporarydatabase.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace kovra;
using kovra::store::CompanyRules;
using kovra::store::CompanyStore;
using kovra::testsupport::TemporaryDatabase;

namespace {

QString fixtureText(const QString &name)
{
    QFile file(QStringLiteral(KOVRA_STORE_FIXTURES "/") + name);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

// The first column of the first row, or the database's message when it refuses.
QString firstValue(data::Connection &connection, const QString &sql)
{
    data::Transaction transaction(connection);
    try {
        data::Statement statement(transaction, sql);
        statement.execute();
        const QString value =
            statement.next() ? data::fieldvalue::toText(statement.value(0)) : QString();
        statement.closeCursor();
        transaction.commit();
        return value;
    } catch (const data::DatabaseError &error) {
        transaction.rollback();
        return error.message();
    }
}

// A store made by the first version of the program's rules (fixtures/data-1.sql), with one
// product card and one invoice, closed again.
class EarlierStore : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const QString script = fixtureText(QStringLiteral("data-1.sql"));
        ASSERT_FALSE(script.isEmpty());
        auto connection = database.openConnection();
        store::ScriptRunner::run(*connection, script);
        data::Transaction transaction(*connection);
        connection->executeImmediate(
            transaction, QStringLiteral("insert into STOK_KARTI (STOK_KODU, STOK_ADI, KDV, "
                                        "BIRIM_FIYAT, KDV_DURUM) values ('ÜRN-001', 'Vida', 20, "
                                        "2.5, 1)"));
        connection->executeImmediate(
            transaction, QStringLiteral("insert into SATIS_FATURASI_UST (ID) values (1)"));
        transaction.commit();
    }

    // Rewrites the ICU collator version the store recorded with TR_CI, as if the store had been
    // made on a machine with another ICU and moved here. Firebird keeps the text as it is in the
    // file; it refuses to load a collation whose version differs from its ICU's.
    void recordAnotherIcuVersion()
    {
        QFile file(database.filePath());
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        QByteArray bytes = file.readAll();
        const QByteArray attributes = "COLL-VERSION=";
        const QByteArray locale = ";LOCALE=tr_TR";
        qsizetype found = -1;
        for (qsizetype from = 0; (from = bytes.indexOf(attributes, from)) >= 0; ++from) {
            const qsizetype end = bytes.indexOf(';', from);
            if (end > 0 && bytes.mid(end, locale.size()) == locale) {
                found = end - 1;
                break;
            }
        }
        ASSERT_GE(found, 0) << "no TR_CI with its ICU version in the file";
        bytes[found] = bytes[found] == '0' ? '1' : '0';
        file.seek(0);
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    // A line typed with the card's code in other letters, on a connection of its own: the card's
    // ID, or the database's message.
    QString typedCodeFindsCard()
    {
        auto connection = database.openConnection();
        data::Transaction transaction(*connection);
        try {
            connection->executeImmediate(
                transaction,
                QStringLiteral("insert into SATIS_FATURASI_ALT (ID, FATURA_ID, MIKTAR) "
                               "values (100, 1, 2)"));
            connection->executeImmediate(
                transaction, QStringLiteral("update SATIS_FATURASI_ALT set STOK_KODU = 'ürn-001' "
                                            "where ID = 100"));
            transaction.commit();
        } catch (const data::DatabaseError &error) {
            transaction.rollback();
            return error.message();
        }
        const QString card = firstValue(
            *connection,
            QStringLiteral("select STOK_KART_ID from SATIS_FATURASI_ALT where ID = 100"));
        data::Transaction cleanUp(*connection);
        connection->executeImmediate(
            cleanUp, QStringLiteral("delete from SATIS_FATURASI_ALT where ID = 100"));
        cleanUp.commit();
        return card;
    }

    TemporaryDatabase database;
};

} // namespace

// Opened by this program, an earlier store computes as this program's own stores do: the amounts
// an earlier version overflowed on are exact, and product codes no longer depend on ICU.
TEST_F(EarlierStore, OpeningBringsItsRulesUpToThisProgramsOnce)
{
    {
        auto connection = database.openConnection();
        EXPECT_EQ(CompanyRules::storeVersion(*connection), 1);
    }
    CompanyStore company;
    company.open(database.filePath(), database.user(), database.password());
    company.close();

    auto connection = database.openConnection();
    EXPECT_EQ(CompanyRules::storeVersion(*connection), CompanyRules::scriptVersion());
    EXPECT_FALSE(CompanyRules::bringUpToDate(*connection)) << "a store up to date is left alone";
    EXPECT_EQ(firstValue(*connection, "select count(*) from RDB$COLLATIONS where "
                                      "RDB$COLLATION_NAME = 'TR_CI'"),
              "0");
    EXPECT_EQ(firstValue(*connection, "select count(*) from RDB$INDICES where RDB$INDEX_NAME = "
                                      "'STOK_KARTI_KODU_BUYUK'"),
              "1");
    EXPECT_EQ(typedCodeFindsCard(), "1");

    data::Transaction transaction(*connection);
    connection->executeImmediate(transaction,
                                 "insert into SATIS_FATURASI_ALT (FATURA_ID, MIKTAR, BIRIM_FIYAT, "
                                 "KDV_ORANI, KDV_DURUM) values (1, 1, 950000000, 20, 1)");
    transaction.commit();
    EXPECT_EQ(firstValue(*connection, "select GENEL_TOPLAM from SATIS_FATURASI_UST where ID = 1"),
              "1140000000.00");
}

// A data folder made with another ICU: Firebird refuses the old collation, so that typing a
// product code and adding a card failed. Opening the store replaces what used it, and both work.
TEST_F(EarlierStore, MovedToAnotherIcuVersionItWorksOnceOpened)
{
    recordAnotherIcuVersion();
    EXPECT_TRUE(typedCodeFindsCard().contains("TR_CI")) << "the collation was expected to fail";

    CompanyStore company;
    company.open(database.filePath(), database.user(), database.password());
    company.close();

    EXPECT_EQ(typedCodeFindsCard(), "1");
    auto connection = database.openConnection();
    data::Transaction transaction(*connection);
    connection->executeImmediate(
        transaction, "insert into STOK_KARTI (STOK_KODU, STOK_ADI) values ('ÜRN-002', 'Somun')");
    transaction.commit();
    EXPECT_EQ(firstValue(*connection, "select count(*) from STOK_KARTI"), "2");
}
