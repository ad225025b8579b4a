/*
 * Tests Frm_DataModule against a temporary storetest::CompanyStore. The fixture opens the module
 * on a fresh store, and the tests drive its datasets and its two transactions, then check the
 * results with direct queries on that store. The cases cover table-bound inserts, updates and
 * deletes, the defaults of a new invoice line, which transaction owns which datasets, the
 * statements prepared at run time, and detail datasets following their master.
 */
#include "data/databaseerror.h"
#include "store/companystore.h"
#include "store/frm_datamodule.h"

#include <gtest/gtest.h>

using namespace kovra;
using kovra::store::Frm_DataModule;
using kovra::storetest::CompanyStore;

namespace {

class DataModuleTest : public ::testing::Test
{
protected:
    // Opens the module on the fixture's store with that store's own credentials.
    void SetUp() override { module.open(store.path(), store.user(), store.password()); }

    CompanyStore store;
    // Declared after `store`, so the module is destroyed before the store it uses.
    Frm_DataModule module;
};

} // namespace

// Every table-bound dataset writes through its own statements: a row inserted, changed and
// deleted arrives in the store as such once committed.
TEST_F(DataModuleTest, TableDatasetsInsertUpdateAndDeleteThroughTheirStatements)
{
    struct Case
    {
        data::Dataset &dataset;
        data::Transaction &transaction;
        QString table;
        QString column;
        QVariant first;
        QVariant second;
    };
    // Cards, stock and templates belong to Transaction1, while the settings and the invoice
    // headers belong to Transaction.
    const Case cases[] = {
        {module.Tbl_Cari_Kart(), module.Transaction1(), "CARI_KART", "UNVANI", "ÇAĞDAŞ LTD",
         "Şişli Ticaret"},
        {module.Tbl_Stok_Kart(), module.Transaction1(), "STOK_KARTI", "STOK_ADI", "Vida", "Somun"},
        {module.Tbl_Sablon(), module.Transaction1(), "SABLON", "DOSYA_YOLU", "/a/1.fr3",
         "/b/2.fr3"},
        {module.Tbl_Tanimlar(), module.Transaction(), "TANIMLAR", "SERI", "B", "C"},
        {module.Tbl_Fatura_Ust(), module.Transaction(), "SATIS_FATURASI_UST", "TESLIM_EDEN", "Ayşe",
         "Fatma"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.table.toStdString());
        c.dataset.open();
        c.dataset.append();
        // The key is already set by append, before post.
        const int id = c.dataset.asInt("ID");
        EXPECT_GT(id, 0) << "the key comes from the table's generator";
        c.dataset.setValue(c.column, c.first);
        c.dataset.post();
        // commitRetaining makes the write visible to the store's separate query while the dataset
        // stays open.
        c.transaction.commitRetaining();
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
        // Once the row is deleted the query finds nothing, which comes back as an invalid
        // QVariant.
        EXPECT_FALSE(store.queryValue(query).isValid());
        c.dataset.close();
    }
}

// A new line is stored at once with the settings' default VAT rate and status and quantity 1;
// the header then shows the totals the store computed.
TEST_F(DataModuleTest, NewLineIsInsertedAtOnceWithTheSettingsDefaults)
{
    store.execute({"update tanimlar set varsayilan_kdv = 8, varsayilan_kdv_durum = 2"});
    module.Tbl_Fatura_Ust().open();
    module.Tbl_Fatura_Alt().open();
    module.Tbl_Tanimlar().open();
    module.Tbl_Fatura_Ust().append();
    module.Tbl_Fatura_Ust().post();
    // With the header posted, nothing is pending before the line is added.
    ASSERT_FALSE(module.unsavedChanges());

    // Tracing is on only around the append, so the trace holds just the statements that adding the
    // line caused.
    module.Database().setTracing(true);
    module.Tbl_Fatura_Alt().append();
    module.Database().setTracing(false);

    data::Dataset &line = module.Tbl_Fatura_Alt();
    EXPECT_EQ(line.state(), data::Dataset::State::Edit) << "the new line is left in editing";
    EXPECT_TRUE(module.unsavedChanges());
    EXPECT_EQ(line.asInt("FATURA_ID"), module.Tbl_Fatura_Ust().asInt("ID"));
    EXPECT_EQ(line.asInt("STOK_KART_ID"), 0);
    EXPECT_EQ(line.asInt("KDV_ORANI"), 8);
    EXPECT_EQ(line.asInt("KDV_DURUM"), 2);
    EXPECT_EQ(line.asDouble("MIKTAR"), 1.0);
    // Adding the line writes two statements, an insert followed by an update, even though the line
    // is left in editing.
    EXPECT_EQ(storetest::writesOf(storetest::describe(module.Database().trace())),
              QStringList({"insert line", "update line"}));
}

// Without a settings row the defaults read as 0.
TEST_F(DataModuleTest, NewLineWithoutSettingsRowTakesZeroDefaults)
{
    store.execute({"delete from tanimlar"});
    module.Tbl_Fatura_Ust().open();
    module.Tbl_Fatura_Alt().open();
    module.Tbl_Tanimlar().open();
    module.Tbl_Fatura_Ust().append();
    module.Tbl_Fatura_Ust().post();
    module.Tbl_Fatura_Alt().append();
    EXPECT_EQ(module.Tbl_Fatura_Alt().asInt("KDV_ORANI"), 0);
    EXPECT_EQ(module.Tbl_Fatura_Alt().asInt("KDV_DURUM"), 0);
    // settingAsInt also reads 0 when there is no settings row.
    EXPECT_EQ(module.settingAsInt("TEVKIFAT_PAY"), 0);
}

// The invoices and the settings row share one transaction, the cards and templates the other:
// a rollback of one leaves the other's changes alone, and closing the store commits both.
TEST_F(DataModuleTest, TransactionsEndTheirOwnDatasetsAndClosingCommitsBoth)
{
    module.Tbl_Tanimlar().open();
    module.Tbl_Cari_Kart().open();
    module.Tbl_Tanimlar().edit();
    module.Tbl_Tanimlar().setValue("SERI", "Z");
    module.Tbl_Tanimlar().post();
    module.Tbl_Cari_Kart().append();
    module.Tbl_Cari_Kart().setValue("UNVANI", "Kalan");
    module.Tbl_Cari_Kart().post();

    // Only Transaction is rolled back: this drops the settings change, while the card appended
    // under Transaction1 stays pending.
    module.Transaction().rollbackRetaining();
    // The dataset is reloaded from the store, which still holds "A".
    module.Tbl_Tanimlar().fullRefresh();
    EXPECT_EQ(module.Tbl_Tanimlar().asText("SERI"), "A");

    module.Tbl_Tanimlar().edit();
    module.Tbl_Tanimlar().setValue("SERI", "Y");
    module.Tbl_Tanimlar().post();
    // This second edit is never posted, so closing must keep "Y" and drop this value.
    module.Tbl_Tanimlar().edit();
    module.Tbl_Tanimlar().setValue("SERI", "pending, never posted");
    module.close();

    // The card was never committed explicitly, so finding it shows that closing committed
    // Transaction1 too.
    EXPECT_EQ(store.queryValue("select seri from tanimlar"), "Y");
    EXPECT_EQ(store.queryValue("select unvani from cari_kart"), "Kalan");
}

// The run-time statements: the templates of one place of use in ID order, and the line list
// with the texts of each line's invoice.
TEST_F(DataModuleTest, RunTimeStatementsSelectWhatTheirWindowsList)
{
    store.execute({
        "insert into sablon (id, aciklama, dosya_yolu, islem_yeri) values (3, 'C', '/c', 1)",
        "insert into sablon (id, aciklama, dosya_yolu, islem_yeri) values (1, 'A', '/a', 1)",
        "insert into sablon (id, aciklama, dosya_yolu, islem_yeri) values (2, 'B', '/b', 2)",
        "insert into satis_faturasi_ust (id, unvani, evrak_no) values (7, 'Müşteri', '000042')",
        "insert into satis_faturasi_alt (id, fatura_id, stok_adi) values (70, 7, 'Kalem')",
        "insert into satis_faturasi_alt (id, fatura_id, stok_adi) values (71, 99, 'Yetim')",
    });

    // Only templates for place 1 are loaded, in ID order, so A (ID 1) comes before C (ID 3) even
    // though C was inserted first.
    module.prepareSablonForPlace(1);
    QStringList templates;
    for (module.Tbl_Sablon().first(); !module.Tbl_Sablon().eof(); module.Tbl_Sablon().next())
        templates << module.Tbl_Sablon().asText("ACIKLAMA");
    EXPECT_EQ(templates, QStringList({"A", "C"}));

    module.prepareRaporLines();
    QStringList lines;
    for (module.Tbl_Rapor().first(); !module.Tbl_Rapor().eof(); module.Tbl_Rapor().next())
        lines << module.Tbl_Rapor().asText("STOK_ADI") + "/" + module.Tbl_Rapor().asText("UNVANI") +
                     "/" + module.Tbl_Rapor().asText("EVRAK_NO");
    // Sorted because the test does not fix the order of the lines.
    lines.sort();
    EXPECT_EQ(lines, QStringList({"Kalem/Müşteri/000042", "Yetim//"}));
}

// The VAT totals of the current invoice: one row per rate, none for an invoice without lines;
// the report lines follow the report header.
TEST_F(DataModuleTest, VatTotalsAndReportLinesFollowTheirMaster)
{
    // Invoice 1 has two lines at rate 20 with a base of 1·100 + 2·50 = 200 and VAT of 40, and one
    // line at rate 10 with a base of 10 and VAT of 1; invoice 2 has no lines.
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
    module.Tbl_Fatura_Ust().open();
    module.Tbl_Kdv_Toplam().open();
    // Moving the header is enough: the VAT totals follow it without being reopened.
    ASSERT_TRUE(module.Tbl_Fatura_Ust().locate("ID", 1));
    QStringList totals;
    for (module.Tbl_Kdv_Toplam().first(); !module.Tbl_Kdv_Toplam().eof();
         module.Tbl_Kdv_Toplam().next())
        totals << QString("%1:%2:%3")
                      .arg(module.Tbl_Kdv_Toplam().asInt("KDV_ORANI"))
                      .arg(module.Tbl_Kdv_Toplam().asDouble("MATRAH"))
                      .arg(module.Tbl_Kdv_Toplam().asDouble("KDVTUTAR"));
    EXPECT_EQ(totals, QStringList({"10:10:1", "20:200:40"}));

    ASSERT_TRUE(module.Tbl_Fatura_Ust().locate("ID", 2));
    EXPECT_TRUE(module.Tbl_Kdv_Toplam().isEmpty());

    module.Tbl_Rapor_Ust().open();
    module.Tbl_Rapor_Alt().open();
    // Headers are listed by EVRAK_NO, so ID 2 ("000001") comes first with no lines, and the next
    // header is ID 1 with its three lines.
    EXPECT_EQ(module.Tbl_Rapor_Ust().asInt("ID"), 2) << "listed by EVRAK_NO";
    EXPECT_TRUE(module.Tbl_Rapor_Alt().isEmpty());
    module.Tbl_Rapor_Ust().next();
    EXPECT_EQ(module.Tbl_Rapor_Alt().recordCount(), 3);
}
