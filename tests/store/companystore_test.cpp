/*
 * Tests CompanyStore opened over a temporary company store, checking each behaviour by reading the
 * database back through the TemporaryCompanyStore. It covers datasets writing their rows through
 * their own statements, and the defaults a new invoice line takes from the settings row. It also
 * covers the split between the editing and cards transactions and what closing commits. The
 * remaining tests check the run-time statements and master-detail datasets, and the SURUM column
 * being added to a store that lacks it.
 */
#include "data/databaseerror.h"
#include "store/companystore.h"
#include "support/temporarycompanystore.h"

#include <gtest/gtest.h>

using namespace kovra;
using kovra::store::CompanyStore;
using kovra::testsupport::TemporaryCompanyStore;

namespace {

// Each test starts from a new temporary store with the module already opened on it.
class CompanyStoreTest : public ::testing::Test
{
protected:
    void SetUp() override { module.open(store.path(), store.user(), store.password()); }

    // Declared before module, so the store exists when SetUp opens the module and is destroyed
    // only after the module.
    TemporaryCompanyStore store;
    CompanyStore module;
};

} // namespace

// Every table-bound dataset writes through its own statements: a row inserted, changed and
// deleted arrives in the store as such once committed.
TEST_F(CompanyStoreTest, TableDatasetsInsertUpdateAndDeleteThroughTheirStatements)
{
    // Holds references, so every case acts on the module's own datasets and transactions.
    struct Case
    {
        data::Dataset &dataset;
        data::Transaction &transaction;
        QString table;
        QString column;
        QVariant first;
        QVariant second;
    };
    // The first three datasets commit through cardsTransaction, the settings and headers through
    // editingTransaction; a wrong pairing would leave the row uncommitted and the read-back would
    // fail.
    const Case cases[] = {
        {module.customers(), module.cardsTransaction(), "CARI_KART", "UNVANI", "ÇAĞDAŞ LTD",
         "Şişli Ticaret"},
        {module.products(), module.cardsTransaction(), "STOK_KARTI", "STOK_ADI", "Vida", "Somun"},
        {module.templates(), module.cardsTransaction(), "SABLON", "DOSYA_YOLU", "/a/1.fr3",
         "/b/2.fr3"},
        {module.settings(), module.editingTransaction(), "TANIMLAR", "SERI", "B", "C"},
        {module.invoiceHeaders(), module.editingTransaction(), "SATIS_FATURASI_UST", "TESLIM_EDEN",
         "Ayşe", "Fatma"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.table.toStdString());
        c.dataset.open();
        c.dataset.append();
        const int id = c.dataset.asInt("ID");
        // Read right after append, before any post, so the key is present on the new row.
        EXPECT_GT(id, 0) << "the key comes from the table's generator";
        c.dataset.setValue(c.column, c.first);
        c.dataset.post();
        // commitRetaining makes the row visible to the separate read-back while keeping the
        // dataset open for the edit and delete steps.
        c.transaction.commitRetaining();
        // For example, the first case with ID 5 gives select UNVANI from CARI_KART where id = 5.
        const QString query =
            QString("select %1 from %2 where id = %3").arg(c.column, c.table).arg(id);
        EXPECT_EQ(store.queryValue(query), c.first);

        c.dataset.edit();
        c.dataset.setValue(c.column, c.second);
        c.dataset.post();
        c.transaction.commitRetaining();
        EXPECT_EQ(store.queryValue(query), c.second);

        c.dataset.remove();
        c.transaction.commitRetaining();
        // No row after the delete reads back as an invalid QVariant.
        EXPECT_FALSE(store.queryValue(query).isValid());
        c.dataset.close();
    }
}

// A new line is stored at once with the settings' default VAT rate and status and quantity 1;
// the header then shows the totals the store computed.
TEST_F(CompanyStoreTest, NewLineIsInsertedAtOnceWithTheSettingsDefaults)
{
    // Changed before settings().open(), so the opened settings dataset reads 8 and 2.
    store.execute({"update tanimlar set varsayilan_kdv = 8, varsayilan_kdv_durum = 2"});
    module.invoiceHeaders().open();
    module.lines().open();
    module.settings().open();
    module.invoiceHeaders().append();
    module.invoiceHeaders().post();
    // The header is posted here, so the unsaved changes seen after append come from the new line
    // alone.
    ASSERT_FALSE(module.unsavedChanges());

    // Tracing covers only append, so the trace holds exactly the writes that append issued.
    module.connection().setTracing(true);
    module.lines().append();
    module.connection().setTracing(false);

    data::Dataset &line = module.lines();
    EXPECT_EQ(line.state(), data::Dataset::State::Edit) << "the new line is left in editing";
    EXPECT_TRUE(module.unsavedChanges());
    EXPECT_EQ(line.asInt("FATURA_ID"), module.invoiceHeaders().asInt("ID"));
    EXPECT_EQ(line.asInt("STOK_KART_ID"), 0);
    EXPECT_EQ(line.asInt("KDV_ORANI"), 8);
    EXPECT_EQ(line.asInt("KDV_DURUM"), 2);
    EXPECT_EQ(line.asDouble("MIKTAR"), 1.0);
    // The line is written as an insert followed by an update, yet it is still left in Edit state.
    EXPECT_EQ(testsupport::writesOf(testsupport::describe(module.connection().trace())),
              QStringList({"insert line", "update line"}));
}

// Without a settings row the defaults read as 0.
TEST_F(CompanyStoreTest, NewLineWithoutSettingsRowTakesZeroDefaults)
{
    // With no settings row the defaults cannot come from it; both they and settingAsInt must read
    // as 0.
    store.execute({"delete from tanimlar"});
    module.invoiceHeaders().open();
    module.lines().open();
    module.settings().open();
    module.invoiceHeaders().append();
    module.invoiceHeaders().post();
    module.lines().append();
    EXPECT_EQ(module.lines().asInt("KDV_ORANI"), 0);
    EXPECT_EQ(module.lines().asInt("KDV_DURUM"), 0);
    EXPECT_EQ(module.settingAsInt("TEVKIFAT_PAY"), 0);
}

// The invoices and the settings row share one transaction, the cards and templates the other:
// a rollback of one leaves the other's changes alone, and closing the store commits both.
TEST_F(CompanyStoreTest, TransactionsEndTheirOwnDatasetsAndClosingCommitsBoth)
{
    module.settings().open();
    module.customers().open();
    module.settings().edit();
    module.settings().setValue("SERI", "Z");
    module.settings().post();
    module.customers().append();
    module.customers().setValue("UNVANI", "Kalan");
    module.customers().post();

    // Rolls back only the editing transaction: SERI returns to its stored A, while the customer
    // posted on the cards transaction survives to the check after close.
    module.editingTransaction().rollbackRetaining();
    module.settings().fullRefresh();
    EXPECT_EQ(module.settings().asText("SERI"), "A");

    module.settings().edit();
    module.settings().setValue("SERI", "Y");
    module.settings().post();
    // This edit is left unposted; after close the store holds Y, so closing commits posted rows
    // but not a pending edit.
    module.settings().edit();
    module.settings().setValue("SERI", "pending, never posted");
    module.close();

    EXPECT_EQ(store.queryValue("select seri from tanimlar"), "Y");
    EXPECT_EQ(store.queryValue("select unvani from cari_kart"), "Kalan");
}

// The run-time statements: the templates of one place of use in ID order, and the line list
// with the texts of each line's invoice.
TEST_F(CompanyStoreTest, RunTimeStatementsSelectWhatTheirWindowsList)
{
    store.execute({
        "delete from sablon",
        "insert into sablon (id, aciklama, dosya_yolu, islem_yeri) values (3, 'C', '/c', 1)",
        "insert into sablon (id, aciklama, dosya_yolu, islem_yeri) values (1, 'A', '/a', 1)",
        "insert into sablon (id, aciklama, dosya_yolu, islem_yeri) values (2, 'B', '/b', 2)",
        "insert into satis_faturasi_ust (id, unvani, evrak_no) values (7, 'Müşteri', '000042')",
        "insert into satis_faturasi_alt (id, fatura_id, stok_adi) values (70, 7, 'Kalem')",
        "insert into satis_faturasi_alt (id, fatura_id, stok_adi) values (71, 99, 'Yetim')",
    });

    // Place 1 excludes B, and the ID order puts A before C.
    module.prepareTemplatesForPlace(1);
    QStringList templates;
    for (module.templates().first(); !module.templates().eof(); module.templates().next())
        templates << module.templates().asText("ACIKLAMA");
    EXPECT_EQ(templates, QStringList({"A", "C"}));

    module.prepareLineList();
    QStringList lines;
    for (module.lineList().first(); !module.lineList().eof(); module.lineList().next())
        lines << module.lineList().asText("STOK_ADI") + "/" + module.lineList().asText("UNVANI") +
                     "/" + module.lineList().asText("EVRAK_NO");
    // Sorted because the order of the line list is not part of the check; the orphan line still
    // appears, with empty invoice texts.
    lines.sort();
    EXPECT_EQ(lines, QStringList({"Kalem/Müşteri/000042", "Yetim//"}));
}

// The VAT totals of the current invoice: one row per rate, none for an invoice without lines;
// the report lines follow the report header.
TEST_F(CompanyStoreTest, VatTotalsAndReportLinesFollowTheirMaster)
{
    // Invoice 1 gets EVRAK_NO 000002 and invoice 2 gets 000001, so a list ordered by EVRAK_NO
    // starts at invoice 2.
    store.execute({
        "insert into satis_faturasi_ust (id, evrak_no) values (1, '000002')",
        "insert into satis_faturasi_ust (id, evrak_no) values (2, '000001')",
        "insert into satis_faturasi_alt (id, fatura_id, miktar, birim_fiyat, kdv_orani, "
        "kdv_durum) values (10, 1, 1, 100, 20, 1)",
        "insert into satis_faturasi_alt (id, fatura_id, miktar, birim_fiyat, kdv_orani, "
        "kdv_durum) values (11, 1, 2, 50, 20, 1)",
        "insert into satis_faturasi_alt (id, fatura_id, miktar, birim_fiyat, kdv_orani, "
        "kdv_durum) values (12, 1, 1, 10, 10, 1)",
    });
    module.invoiceHeaders().open();
    module.vatTotals().open();
    // Locating the header moves the VAT totals to that invoice's lines.
    ASSERT_TRUE(module.invoiceHeaders().locate("ID", 1));
    QStringList totals;
    for (module.vatTotals().first(); !module.vatTotals().eof(); module.vatTotals().next())
        totals << QString("%1:%2:%3")
                      .arg(module.vatTotals().asInt("KDV_ORANI"))
                      .arg(module.vatTotals().asDouble("MATRAH"))
                      .arg(module.vatTotals().asDouble("KDVTUTAR"));
    // Rate 20 has lines of 1×100 and 2×50, giving base 200 and VAT 40; rate 10 has 1×10, giving
    // base 10 and VAT 1.
    EXPECT_EQ(totals, QStringList({"10:10:1", "20:200:40"}));

    ASSERT_TRUE(module.invoiceHeaders().locate("ID", 2));
    EXPECT_TRUE(module.vatTotals().isEmpty());

    module.issuedInvoices().open();
    module.issuedInvoiceLines().open();
    // The first row is invoice 2, which has no lines, so the report lines are empty until next
    // moves to invoice 1 and its three lines.
    EXPECT_EQ(module.issuedInvoices().asInt("ID"), 2) << "listed by EVRAK_NO";
    EXPECT_TRUE(module.issuedInvoiceLines().isEmpty());
    module.issuedInvoices().next();
    EXPECT_EQ(module.issuedInvoiceLines().recordCount(), 3);
}

// A store made before rows kept versions gets the version column on opening, and its rows are
// written as any others.
TEST(CompanyStoreUpgrade, AStoreWithoutRowVersionsGetsThemOnOpening)
{
    TemporaryCompanyStore store;
    // Listed in alphabetical order, matching the order by 1 of the query below.
    const QStringList tables = {"CARI_KART",          "SABLON",     "SATIS_FATURASI_ALT",
                                "SATIS_FATURASI_UST", "STOK_KARTI", "TANIMLAR"};
    QStringList drops;
    for (const QString &table : tables)
        drops.append(QString("alter table %1 drop SURUM").arg(table));
    // The cari_kart row is inserted after the drops, so it exists without any version.
    store.execute(drops + QStringList({"insert into cari_kart (id, unvani) values (1, 'eski')"}));
    const QString versioned = "select trim(rdb$relation_name) from rdb$relation_fields "
                              "where rdb$field_name = 'SURUM' order by 1";
    ASSERT_EQ(store.queryRows(versioned), QStringList());

    CompanyStore module;
    module.open(store.path(), store.user(), store.password());
    EXPECT_EQ(store.queryRows(versioned), tables);
    module.customers().open();
    module.customers().edit();
    module.customers().setValue("UNVANI", "yeni");
    module.customers().post();
    module.cardsTransaction().commitRetaining();
    // The row written before the upgrade reads back with its new UNVANI and SURUM 1 after one
    // edit.
    EXPECT_EQ(store.queryRows("select unvani, surum from cari_kart"), QStringList({"yeni|1"}));
}
