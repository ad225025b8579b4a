// The seller's data on paper: `Fr_Firma` is the signed-in company's row of the system store, read
// afresh for every print, and found beside a store file when printing outside the program.
#include "printfixture.h"

#include "printing/invoiceprinting.h"
#include "printing/sellerlookup.h"

#include "data/databaseerror.h"
#include "data/statement.h"
#include "data/transaction.h"
#include "store/storefactory.h"
#include "store/systemstore.h"

#include <QFileInfo>

namespace kovra::printingtest {
namespace {

const char *const sellerLayout = R"(<report version="1"><page paper="A4">
  <reportTitle height="12">
    <text x="0" y="0" width="190" height="6" text="[Fr_Firma.UNVANI]"/>
    <text x="0" y="6" width="190" height="6" text="[Fr_Firma.VERGI_DAIRESI] / [Fr_Firma.VERGI_NO]"/>
  </reportTitle>
</page></report>)";

// A system store FIRMA.FDB beside the company store, with the company of that store and another.
class SellerData : public PrintFixture
{
protected:
    SellerData()
    {
        const QFileInfo company(store.path());
        m_systemPath = company.absolutePath() + QStringLiteral("/FIRMA.FDB");
        store::StoreFactory::createSystemStore(m_systemPath, QStringLiteral("SYSDBA"), QString());
        system.open(m_systemPath, QStringLiteral("SYSDBA"), QString());
        otherId = addCompany(QStringLiteral("02"), QStringLiteral("BAŞKA FİRMA"),
                             QStringLiteral("BASKA"));
        ownId = addCompany(QStringLiteral("01"), QStringLiteral("KOVRA ÖRNEK A.Ş."),
                           company.completeBaseName().toLower());
    }

    int addCompany(const QString &code, const QString &title, const QString &dataPath)
    {
        data::Transaction transaction(system.connection());
        data::Statement insert(transaction,
                               QStringLiteral("INSERT INTO FIRMA_TANIM (FIRMA_KODU, UNVANI, "
                                              "VERGI_DAIRESI, VERGI_NO, DATA_YOL) VALUES (:KOD, "
                                              ":UNVAN, 'Çankaya', '1234567890', :YOL) "
                                              "RETURNING ID"));
        insert.setParameter(QStringLiteral("KOD"), code);
        insert.setParameter(QStringLiteral("UNVAN"), title);
        insert.setParameter(QStringLiteral("YOL"), dataPath);
        insert.execute();
        const int id = insert.value(QStringLiteral("ID")).toInt();
        transaction.commit();
        return id;
    }

    QStringList printedSeller()
    {
        printing::InvoicePrinting(rapor).prepare();
        rapor.loadFromFile(
            writeLayout(QStringLiteral("satici.fr3"), QString::fromUtf8(sellerLayout)));
        const report::PreparedReport prepared = rapor.prepareReport();
        return prepared.pages.isEmpty() ? QStringList() : texts(prepared.pages.first());
    }

    QString m_systemPath;
    store::SystemStore system;
    int ownId = 0;
    int otherId = 0;
};

TEST_F(SellerData, EveryPrintShowsTheSignedInCompanyAsItIsNow)
{
    makeInvoice(QStringLiteral("Müşteri"), threeLines());
    EXPECT_EQ(printedSeller(), (QStringList{"", " / "})) << "no company signed in yet";

    rapor.setCompany(system, ownId);
    EXPECT_EQ(printedSeller(), (QStringList{"KOVRA ÖRNEK A.Ş.", "Çankaya / 1234567890"}));

    // Changed elsewhere, as "Firma Bilgisi" changes it: the next print reads it afresh.
    {
        data::Transaction transaction(system.connection());
        data::Statement update(transaction,
                               QStringLiteral("UPDATE FIRMA_TANIM SET UNVANI = 'YENİ UNVAN A.Ş.' "
                                              "WHERE ID = :ID"));
        update.setParameter(QStringLiteral("ID"), ownId);
        update.execute();
        transaction.commit();
    }
    EXPECT_EQ(printedSeller().value(0), QStringLiteral("YENİ UNVAN A.Ş."));

    rapor.setCompany(system, otherId);
    EXPECT_EQ(printedSeller().value(0), QStringLiteral("BAŞKA FİRMA"));
}

TEST_F(SellerData, LookupFindsTheCompanyOfTheStoreOrTheOneNamed)
{
    system.close();
    store::SystemStore lookup;
    QString note;
    EXPECT_EQ(printing::SellerLookup::find(lookup, store.path(), {}, {}, &note), ownId);
    EXPECT_EQ(note, QString());
    EXPECT_EQ(printing::SellerLookup::find(lookup, store.path(), m_systemPath, QStringLiteral("02"),
                                           &note),
              otherId);
    EXPECT_THROW(
        printing::SellerLookup::find(lookup, store.path(), {}, QStringLiteral("99"), &note),
        data::DatabaseError);
    EXPECT_THROW(printing::SellerLookup::find(lookup, store.path(),
                                              QStringLiteral("/yok/FIRMA.FDB"), {}, &note),
                 data::DatabaseError);
}

TEST_F(SellerData, LookupWithoutASystemStoreOrACompanyLeavesTheSellerEmpty)
{
    system.close();
    store::SystemStore lookup;
    QString note;
    QTemporaryDir elsewhere;
    const QString lonely = elsewhere.filePath(QStringLiteral("TEK.FDB"));
    ASSERT_TRUE(QFile::copy(store.path(), lonely));
    EXPECT_EQ(printing::SellerLookup::find(lookup, lonely, {}, {}, &note), std::nullopt);
    EXPECT_TRUE(note.startsWith(QStringLiteral("Sistem veri tabanı bulunamadı")))
        << note.toStdString();

    // Beside a system store that has no company for this store file.
    const QString beside = elsewhere.filePath(QStringLiteral("FIRMA.FDB"));
    ASSERT_TRUE(QFile::copy(m_systemPath, beside));
    EXPECT_EQ(printing::SellerLookup::find(lookup, lonely, {}, {}, &note), std::nullopt);
    EXPECT_TRUE(note.contains(QStringLiteral("TEK.FDB dosyasının firması yok")))
        << note.toStdString();
}

} // namespace
} // namespace kovra::printingtest
