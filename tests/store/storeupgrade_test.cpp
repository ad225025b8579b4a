/*
 * Tests the upgrade that brings a company store made by data.sql alone up to the e-document
 * columns. Each test builds the store through the fixture's own connection and closes it, then
 * lets CompanyStore::open run the upgrade. It checks the result through presentColumns and value:
 * presentColumns reports which listed columns the Firebird table RDB$RELATION_FIELDS holds, and
 * value reads the first column of a single-row query. StoreUpgrade::isNeeded is checked before and
 * after, showing the upgrade leaves nothing to do once run. The failure test checks that a
 * statement failing midway rolls back the earlier ones and leaves the connection closed.
 */
#include "data/databaseerror.h"
#include "data/statement.h"
#include "data/transaction.h"
#include "store/companystore.h"
#include "store/scriptrunner.h"
#include "store/storescripts.h"
#include "store/storeupgrade.h"
#include "support/temporarydatabase.h"

#include <QFile>

#include <memory>

#include <gtest/gtest.h>

using namespace kovra;
using kovra::store::CompanyStore;
using kovra::store::StoreUpgrade;
using kovra::testsupport::TemporaryDatabase;

namespace {

// data.sql alone, as the stores of the version before the e-document columns were made.
QString earlierScript()
{
    // The path comes from KOVRA_SOURCE_DIR. If the file cannot be opened, the expectation fails
    // and the script comes back empty.
    QFile file(qEnvironmentVariable("KOVRA_SOURCE_DIR") + QStringLiteral("/src/store/data.sql"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return QString::fromUtf8(file.readAll());
}

// These are the columns the upgrade steps add. The tests compare this list, sorted, with what the
// system table reports, so a column added by an upgrade step must be listed here as well.
const QStringList edocumentColumns = {"SATIS_FATURASI_UST.ETTN",
                                      "SATIS_FATURASI_UST.EBELGE_NO",
                                      "SATIS_FATURASI_UST.TEVKIFAT_KODU",
                                      "SATIS_FATURASI_UST.IL",
                                      "SATIS_FATURASI_UST.ILCE",
                                      "TANIMLAR.TEVKIFAT_KODU",
                                      "TANIMLAR.EBELGE_ONEK",
                                      "CARI_KART.IL",
                                      "CARI_KART.ILCE",
                                      "CARI_KART.EFATURA",
                                      "SATIS_FATURASI_UST.ISTISNA_KODU",
                                      "SATIS_FATURASI_UST.ALAN_VERGISI_KODU",
                                      "TANIMLAR.ISTISNA_KODU",
                                      "TANIMLAR.ALAN_VERGISI_KODU",
                                      "BIRIM_KODLARI.BIRIM",
                                      "BIRIM_KODLARI.ANAHTAR",
                                      "BIRIM_KODLARI.KOD"};

class StoreUpgradeTest : public ::testing::Test
{
protected:
    QStringList presentColumns(data::Connection &connection)
    {
        data::Transaction transaction(connection);
        data::Statement query(transaction,
                              "SELECT TRIM(RDB$RELATION_NAME) || '.' || TRIM(RDB$FIELD_NAME) "
                              "FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME IN "
                              "('SATIS_FATURASI_UST', 'TANIMLAR', 'CARI_KART', 'BIRIM_KODLARI')");
        query.execute();
        QStringList present;
        while (query.next()) {
            const QString name = query.value(0).toString();
            // The IN clause returns every column of the four tables. Only the listed ones are
            // kept, so the columns data.sql already makes do not disturb the comparison.
            if (edocumentColumns.contains(name))
                present.append(name);
        }
        // Sorted because the system table gives no set order, and the expectations compare against
        // sorted(edocumentColumns).
        present.sort();
        return present;
    }

    static QStringList sorted(QStringList list)
    {
        list.sort();
        return list;
    }

    QVariant value(data::Connection &connection, const QString &sql)
    {
        data::Transaction transaction(connection);
        data::Statement query(transaction, sql);
        // The queries passed here give a single row, and only its first column is returned.
        query.executeForRow();
        return query.value(0);
    }

    TemporaryDatabase database;
};

} // namespace

// A store of the earlier version gets every e-document column on opening, keeps its invoices,
// and fills province and district from the customer card from then on.
TEST_F(StoreUpgradeTest, EarlierStoreIsUpgradedOnOpeningAndKeepsItsRows)
{
    store::ScriptRunner::run(database.connection(), earlierScript());
    database.execute({"INSERT INTO CARI_KART (ID, UNVANI) VALUES (1, 'Demir Ltd.')",
                      "INSERT INTO SATIS_FATURASI_UST (CARI_KART_ID) VALUES (1)"});
    // The fixture's connection is closed before the module opens the same file, so the module's
    // open is what meets the earlier schema and upgrades it.
    EXPECT_TRUE(StoreUpgrade::isNeeded(database.connection()));
    database.connection().close();

    CompanyStore module;
    module.open(database.databaseString(), database.user(), database.password());
    EXPECT_EQ(presentColumns(module.connection()), sorted(edocumentColumns));
    EXPECT_FALSE(StoreUpgrade::isNeeded(module.connection()));
    module.close();

    const std::unique_ptr<data::Connection> reopened = database.openConnection();
    data::Connection &connection = *reopened;
    // The invoice was inserted with only CARI_KART_ID, so reading 'Demir Ltd.' in UNVANI shows the
    // store filled it from the customer card and the upgrade kept it.
    EXPECT_EQ(value(connection, "SELECT UNVANI FROM SATIS_FATURASI_UST").toString(), "Demir Ltd.");
    {
        data::Transaction transaction(connection);
        // IL, ILCE and EFATURA exist only after the upgrade. The invoice inserted next should take
        // IL and ILCE from this card, which is read back below as Ankara/Çankaya.
        connection.executeImmediate(
            transaction, "UPDATE CARI_KART SET IL = 'Ankara', ILCE = 'Çankaya', EFATURA = 1");
        connection.executeImmediate(
            transaction, "INSERT INTO SATIS_FATURASI_UST (ID, CARI_KART_ID) VALUES (50, 1)");
        transaction.commit();
    }
    EXPECT_EQ(value(connection, "SELECT IL || '/' || ILCE FROM SATIS_FATURASI_UST WHERE ID = 50")
                  .toString(),
              "Ankara/Çankaya");
}

// When the upgrade cannot be made the store is left exactly as it was, the connection closed,
// and the message says so in Turkish with the database's own text.
TEST_F(StoreUpgradeTest, FailedUpgradeChangesNothingAndSaysWhy)
{
    store::ScriptRunner::run(database.connection(), earlierScript());
    // A column of the upgrade's name already there makes a statement in its middle fail.
    database.execute({"ALTER TABLE CARI_KART ADD EFATURA VARCHAR(1)"});
    database.connection().close();

    CompanyStore module;
    try {
        // open is expected to throw data::DatabaseError, so reaching the next line means the
        // upgrade ran through.
        module.open(database.databaseString(), database.user(), database.password());
        FAIL() << "the upgrade should have failed";
    } catch (const data::DatabaseError &error) {
        EXPECT_TRUE(error.message().contains("Firma veri tabanı e-belge alanları için "
                                             "güncellenemedi; veri tabanında hiçbir şey "
                                             "değişmedi."))
            << error.message().toStdString();
        EXPECT_TRUE(error.message().contains("EFATURA")) << error.message().toStdString();
    }
    // After the failure, the module's connection must be closed. A fresh connection then finds
    // only the column the test added itself.
    EXPECT_FALSE(module.connection().isOpen());
    EXPECT_EQ(presentColumns(*database.openConnection()), QStringList({"CARI_KART.EFATURA"}))
        << "the columns added before the failed statement are gone again";
}

// A store that has the first e-document step (made by the version before the code step) gets
// the second on opening and keeps what the first gave its invoices.
TEST_F(StoreUpgradeTest, StoreWithTheFirstStepGetsTheCodeStep)
{
    store::ScriptRunner::run(database.connection(),
                             earlierScript() + u'\n' + store::StoreScripts::edocumentStep());
    database.execute({"INSERT INTO SATIS_FATURASI_UST (ID, TEVKIFAT_KODU, EBELGE_NO) "
                      "VALUES (1, '603', 'KVR2026000000001')"});
    EXPECT_TRUE(StoreUpgrade::isNeeded(database.connection()));
    database.connection().close();

    CompanyStore module;
    module.open(database.databaseString(), database.user(), database.password());
    EXPECT_EQ(presentColumns(module.connection()), sorted(edocumentColumns));
    EXPECT_FALSE(StoreUpgrade::isNeeded(module.connection()));
    // TEVKIFAT_KODU and EBELGE_NO come from the first step and keep their values. ISTISNA_KODU is
    // new and null, so COALESCE gives '-', and the whole value reads '603' + 'KVR2026000000001' +
    // '-'.
    EXPECT_EQ(value(module.connection(),
                    "SELECT TEVKIFAT_KODU || EBELGE_NO || COALESCE(ISTISNA_KODU, '-') FROM "
                    "SATIS_FATURASI_UST")
                  .toString(),
              "603KVR2026000000001-");
    // GEN_ID with a step of 0 reads the generator without advancing it. A result of 0 shows that
    // GEN_BIRIM_KODLARI_ID exists and no key was drawn from it.
    EXPECT_EQ(value(module.connection(), "SELECT GEN_ID(GEN_BIRIM_KODLARI_ID, 0) FROM "
                                         "RDB$DATABASE")
                  .toInt(),
              0);
    module.close();
}

// A new store has the columns from its script, and a new invoice withholding at the settings'
// ratio takes the settings' withholding code.
TEST_F(StoreUpgradeTest, NewStoreHasTheColumnsAndTheSettingsWithholdingCode)
{
    // companyStore is the full script for a new store, so isNeeded is false from the start and no
    // upgrade runs.
    store::ScriptRunner::run(database.connection(), store::StoreScripts::companyStore());
    EXPECT_FALSE(StoreUpgrade::isNeeded(database.connection()));
    database.execute({"UPDATE TANIMLAR SET TEVKIFAT_KODU = '601', TEVKIFAT_PAY = 4, "
                      "TEVKIFAT_PAYDA = 10",
                      "INSERT INTO SATIS_FATURASI_UST (ID, TEVKIFAT_PAY, TEVKIFAT_PAYDA) "
                      "VALUES (1, 4, 10)",
                      "INSERT INTO SATIS_FATURASI_UST (ID, TEVKIFAT_PAY, TEVKIFAT_PAYDA) "
                      "VALUES (2, 5, 10)"});
    // LIST joins the rows in ID order. Invoice 1 has the settings' ratio 4/10 and takes code 601;
    // invoice 2 has 5/10 and keeps a null code, shown as '-'.
    EXPECT_EQ(value(database.connection(),
                    "SELECT LIST(ID || '=' || COALESCE(TEVKIFAT_KODU, '-')) FROM "
                    "(SELECT ID, TEVKIFAT_KODU FROM SATIS_FATURASI_UST ORDER BY ID)")
                  .toString(),
              "1=601,2=-");
}
