#include "data/connection.h"
#include "data/databaseerror.h"
#include "data/transaction.h"
#include "edocument/schemavalidator.h"
#include "edocument/storedexport.h"
#include "edocument/ublexport.h"
#include "edocument/unitmappings.h"
#include "schematronrunner.h"
#include "store/storefactory.h"
#include "support/temporarycompanystore.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using namespace kovra;
using namespace kovra::edocument;

namespace {

// A company store with a customer card and the settings' prefix, and a system store with the
// seller's row, as a signed-in company has them.
class StoredExportTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        exporter = std::make_unique<UblExport>(
            SchemaValidator::invoiceSchemaIn(test::SchematronRunner::publishedFolder()));
    }
    static void TearDownTestSuite() { exporter.reset(); }

    void SetUp() override
    {
        store.execute(
            {"UPDATE TANIMLAR SET EBELGE_ONEK = 'KVR'",
             "INSERT INTO CARI_KART (ID, UNVANI, ADRES_1, VERGI_DAIRESI, VERGI_NO, IL, ILCE, "
             "EFATURA) VALUES (1, 'Çağlayan İnşaat Taahhüt A.Ş.', 'Kızılay Mah. Atatürk "
             "Bulvarı No: 101/7', 'Çankaya', '9876543210', 'Ankara', 'Çankaya', 0)",
             "INSERT INTO CARI_KART (ID, UNVANI, ADRES_1, VERGI_NO, IL, ILCE) VALUES (2, 'Ayşe "
             "Yılmaz', 'Moda Cad. 5', '12345678950', 'İstanbul', 'Kadıköy')",
             "INSERT INTO CARI_KART (ID, UNVANI, ADRES_1, VERGI_DAIRESI, VERGI_NO, IL, ILCE, "
             "EFATURA) VALUES (3, 'Demir Yapı A.Ş.', 'Ostim OSB 1. Cad. 4', 'Ostim', "
             "'9876543210', 'Ankara', 'Yenimahalle', 1)"});
        const QString systemPath = folder.filePath(QStringLiteral("FIRMA.FDB"));
        store::StoreFactory::createSystemStore(systemPath, store.user(), store.password());
        data::Connection system;
        system.open(systemPath, store.user(), store.password());
        data::Transaction systemTransaction(system);
        system.executeImmediate(
            systemTransaction,
            "INSERT INTO FIRMA_TANIM (FIRMA_KODU, UNVANI, ADRES_1, ILCE, IL, VERGI_DAIRESI, "
            "VERGI_NO, DATA_YOL) VALUES ('01', 'Kovra Örnek Hırdavat Ltd. Şti.', 'Moda Cad. "
            "No: 12', 'Kadıköy', 'İstanbul', 'Kadıköy', '1234567803', 'FIRMA01')");
        systemTransaction.commit();
        seller = StoredInvoice::seller(systemTransaction, "DATA_YOL", "firma01");
        system.close();

        connection = store.openConnection();
        transaction = std::make_unique<data::Transaction>(*connection);
    }

    // An invoice of today for the card, its lines as "name|quantity|unit|price|vat".
    int makeInvoice(int card, const QStringList &lines, const QString &extra = {})
    {
        const int id = ++lastId;
        store.execute({QString("INSERT INTO SATIS_FATURASI_UST (ID, CARI_KART_ID, TARIH) VALUES "
                               "(%1, %2, CURRENT_DATE)")
                           .arg(id)
                           .arg(card)});
        QStringList statements;
        for (const QString &line : lines) {
            const QStringList f = line.split('|');
            statements.append(QString("INSERT INTO SATIS_FATURASI_ALT (FATURA_ID, STOK_ADI, "
                                      "MIKTAR, BIRIM, BIRIM_FIYAT, KDV_ORANI, KDV_DURUM) VALUES "
                                      "(%1, '%2', %3, '%4', %5, %6, 1)")
                                  .arg(id)
                                  .arg(f[0], f[1], f[2], f[3], f[4]));
        }
        if (!extra.isEmpty())
            statements.append(
                QString("UPDATE SATIS_FATURASI_UST SET %1 WHERE ID = %2").arg(extra).arg(id));
        store.execute(statements);
        return id;
    }

    QString stored(int id, const char *column)
    {
        return store
            .queryValue(
                QString("SELECT %1 FROM SATIS_FATURASI_UST WHERE ID = %2").arg(column).arg(id))
            .toString()
            .trimmed();
    }

    // The failed business rules of every document in `folder`, checked as `type`; empty when
    // all pass. Skips the test when the rules cannot run here.
    QStringList failedRules(const QString &folder, const char *type)
    {
        const QString reports = folder + QStringLiteral("-reports");
        QDir().mkpath(reports);
        const QString error = test::SchematronRunner::run(folder, reports, type);
        if (!error.isEmpty())
            return {error};
        QStringList failed;
        for (const QString &name : QDir(reports).entryList(QDir::Files))
            for (const QString &assertion :
                 test::SchematronRunner::failedAssertions(reports + "/" + name))
                failed.append(name + ": " + assertion);
        return failed;
    }

    static inline std::unique_ptr<UblExport> exporter;
    testsupport::TemporaryCompanyStore store;
    QTemporaryDir folder;
    Party seller;
    std::unique_ptr<data::Connection> connection;
    std::unique_ptr<data::Transaction> transaction;
    int lastId = 100;
};

} // namespace

// Invoices of the store become valid documents in the folder, each named by the number it is
// given once and keeps: a second export writes the same ETTN and number again. Withholding
// with the settings' code, a TCKN buyer and an e-Fatura buyer among them; every document also
// passes the administration's business rules of its scenario.
TEST_F(StoredExportTest, InvoicesAreWrittenAndKeepTheirIdentity)
{
    store.execute({"UPDATE TANIMLAR SET TEVKIFAT_KODU = '601', TEVKIFAT_PAY = 4, "
                   "TEVKIFAT_PAYDA = 10"});
    const int sale = makeInvoice(1, {"Vida|100|Adet|2.5|20", "Kablo|12.5|M|14.75|20"});
    const int withheld = makeInvoice(1, {"Onarım|1|Saat|1500|20"},
                                     "TEVKIFAT_PAY = 4, TEVKIFAT_PAYDA = 10, "
                                     "TEVKIFAT_KODU = '601', ALT_ISK_ORAN = 5");
    const int person = makeInvoice(2, {"Boya|3|KG|120|20", "Fırça|2|Adet|45.5|10"});
    const int eInvoice = makeInvoice(3, {"Çimento|2|Ton|3200|20"});

    const QString out = folder.filePath("out");
    QDir().mkpath(out + "/earchive");
    QDir().mkpath(out + "/efatura");
    StoredExport exporting(*transaction, seller, *exporter);
    QStringList numbers;
    for (const int id : {sale, withheld, person, eInvoice}) {
        const StoredExport::Outcome outcome =
            exporting.run(id, out + (id == eInvoice ? "/efatura" : "/earchive"), true);
        ASSERT_TRUE(outcome.succeeded()) << outcome.message().toStdString();
        EXPECT_EQ(stored(id, "EBELGE_NO"), outcome.number);
        EXPECT_EQ(stored(id, "ETTN").size(), 36);
        numbers.append(outcome.number);
    }
    const QString year = QString::number(QDate::currentDate().year());
    EXPECT_EQ(numbers, QStringList({"KVR" + year + "000000001", "KVR" + year + "000000002",
                                    "KVR" + year + "000000003", "KVR" + year + "000000004"}));

    const QString ettn = stored(withheld, "ETTN");
    QFile first(out + "/earchive/" + numbers[1] + ".xml");
    ASSERT_TRUE(first.open(QIODevice::ReadOnly));
    const QByteArray document = first.readAll();
    first.close();
    EXPECT_TRUE(document.contains("<cbc:InvoiceTypeCode>TEVKIFAT</cbc:InvoiceTypeCode>"));
    EXPECT_TRUE(document.contains("601"));
    EXPECT_TRUE(document.contains(ettn.toUtf8()));
    const StoredExport::Outcome again =
        exporting.run(withheld, folder.filePath("again.xml"), false);
    ASSERT_TRUE(again.succeeded()) << again.message().toStdString();
    EXPECT_EQ(again.number, numbers[1]);
    EXPECT_EQ(stored(withheld, "ETTN"), ettn);

    QFile eDocument(out + "/efatura/" + numbers[3] + ".xml");
    ASSERT_TRUE(eDocument.open(QIODevice::ReadOnly));
    EXPECT_TRUE(eDocument.readAll().contains("<cbc:ProfileID>TEMELFATURA</cbc:ProfileID>"));

    if (const QString reason = test::SchematronRunner::unavailableReason(); !reason.isEmpty())
        GTEST_SKIP() << reason.toStdString();
    for (const char *type : {"earchive", "efatura"}) {
        const QString reports = folder.filePath(QString("reports-") + type);
        QDir().mkpath(reports);
        const QString source = out + "/" + (QString(type) == "earchive" ? "earchive" : "efatura");
        ASSERT_EQ(test::SchematronRunner::run(source, reports, type), QString());
        for (const QString &name : QDir(reports).entryList(QDir::Files))
            EXPECT_EQ(test::SchematronRunner::failedAssertions(reports + "/" + name), QStringList())
                << name.toStdString();
    }
}

// An invoice the checks refuse writes nothing and uses up no number; the message names the
// failed rule and the field. The next valid invoice gets the first number.
TEST_F(StoredExportTest, RefusedInvoiceWritesNothingAndKeepsNoNumber)
{
    const int refused = makeInvoice(1, {"Vida|10|XYZ|2.5|20"});
    const int valid = makeInvoice(1, {"Vida|10|Adet|2.5|20"});
    StoredExport exporting(*transaction, seller, *exporter);
    const QString target = folder.filePath("refused.xml");
    const StoredExport::Outcome outcome = exporting.run(refused, target, false);
    EXPECT_FALSE(outcome.succeeded());
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_EQ(stored(refused, "EBELGE_NO"), QString());
    EXPECT_EQ(stored(refused, "ETTN"), QString());
    EXPECT_TRUE(outcome.message().contains("alan \"Birim\", 1. satır"))
        << outcome.message().toStdString();

    const StoredExport::Outcome next = exporting.run(valid, folder.filePath("valid.xml"), false);
    ASSERT_TRUE(next.succeeded()) << next.message().toStdString();
    EXPECT_TRUE(next.number.endsWith("000000001"));
}

// Without a prefix in the settings no number is given, and the message says where to type it.
TEST_F(StoredExportTest, NoPrefixNoDocument)
{
    store.execute({"UPDATE TANIMLAR SET EBELGE_ONEK = NULL"});
    const int id = makeInvoice(1, {"Vida|10|Adet|2.5|20"});
    StoredExport exporting(*transaction, seller, *exporter);
    const StoredExport::Outcome outcome = exporting.run(id, folder.filePath("x.xml"), false);
    EXPECT_FALSE(outcome.succeeded());
    EXPECT_TRUE(outcome.message().contains("Genel Ayarlar")) << outcome.message().toStdString();
    EXPECT_FALSE(QFile::exists(folder.filePath("x.xml")));
}

// A 0 % line needs the invoice's exemption code and a levy its tax type: with them the invoices
// are written (351 as a sale, a full exemption as an exemption invoice, the levy as a tax of its
// own) and pass the business rules of both scenarios; without them they are refused naming the
// field, and nothing is written.
TEST_F(StoredExportTest, ExemptionAndLevyCodesComeFromTheInvoice)
{
    struct Case
    {
        int card;
        QStringList lines;
        QString codes;   // the header's codes
        QString without; // the field named when the codes are missing
        const char *type;
    };
    const QList<Case> cases = {
        {1,
         {"Kitap|4|Adet|37.5|0", "Kalem|10|Adet|12|20"},
         "ISTISNA_KODU = '351'",
         "alan \"İstisna Kodu\", 1. satır",
         "SATIS"},
        {2,
         {"Yem|2|Ton|9000|0"},
         "ISTISNA_KODU = '325'",
         "alan \"İstisna Kodu\", 1. satır",
         "ISTISNA"},
        {3,
         {"Yem|1.5|Ton|9000|0"},
         "ISTISNA_KODU = '325'",
         "alan \"İstisna Kodu\", 1. satır",
         "ISTISNA"},
        {1,
         {"Konaklama|2|Gün|1500|10"},
         "ALAN_VERGISI_KODU = '0059'",
         "alan \"Alan Vergisi\"",
         "SATIS"},
        {3, {"Pamuk|3|Ton|1200|1"}, "ALAN_VERGISI_KODU = '8001'", "alan \"Alan Vergisi\"", "SATIS"},
    };
    const QString out = folder.filePath("out");
    QDir().mkpath(out + "/earchive");
    QDir().mkpath(out + "/efatura");
    StoredExport exporting(*transaction, seller, *exporter);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.codes.toStdString());
        const QString levy = c.codes.startsWith("ALAN") ? "ALAN_VERGISI = 60" : "YUVARLA = 0";
        const int refused = makeInvoice(c.card, c.lines, levy);
        const QString target = folder.filePath("refused.xml");
        const StoredExport::Outcome outcome = exporting.run(refused, target, false);
        EXPECT_FALSE(outcome.succeeded());
        EXPECT_TRUE(outcome.message().contains(c.without)) << outcome.message().toStdString();
        EXPECT_FALSE(QFile::exists(target));
        EXPECT_EQ(stored(refused, "EBELGE_NO"), QString());

        const int id = makeInvoice(c.card, c.lines, levy + ", " + c.codes);
        const StoredExport::Outcome written =
            exporting.run(id, out + (c.card == 3 ? "/efatura" : "/earchive"), true);
        ASSERT_TRUE(written.succeeded()) << written.message().toStdString();
        QFile file(written.file);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray document = file.readAll();
        EXPECT_TRUE(document.contains(QByteArray("<cbc:InvoiceTypeCode>") + c.type))
            << document.toStdString();
        EXPECT_TRUE(document.contains(c.codes.section('\'', 1, 1).toUtf8()));
    }

    if (const QString reason = test::SchematronRunner::unavailableReason(); !reason.isEmpty())
        GTEST_SKIP() << reason.toStdString();
    EXPECT_EQ(failedRules(out + "/earchive", "earchive"), QStringList());
    EXPECT_EQ(failedRules(out + "/efatura", "efatura"), QStringList());
}

// A full exemption cannot stand on an invoice that withholds: refused naming the exemption.
TEST_F(StoredExportTest, FullExemptionDoesNotWithhold)
{
    const int id = makeInvoice(1, {"Yem|2|Ton|9000|0", "Onarım|1|Saat|1500|20"},
                               "ISTISNA_KODU = '325', TEVKIFAT_PAY = 7, TEVKIFAT_PAYDA = 10, "
                               "TEVKIFAT_KODU = '603'");
    StoredExport exporting(*transaction, seller, *exporter);
    const StoredExport::Outcome outcome = exporting.run(id, folder.filePath("x.xml"), false);
    EXPECT_FALSE(outcome.succeeded());
    EXPECT_TRUE(outcome.message().contains("alan \"İstisna Kodu\"") &&
                outcome.message().contains("325"))
        << outcome.message().toStdString();
}

// A unit the shipped table does not know is mapped once for the company; every export takes the
// mapping from then on, whatever the case of the unit, and a mapping can be changed and dropped.
TEST_F(StoredExportTest, CompanyUnitCodesAreStoredAndUsed)
{
    const int id = makeInvoice(1, {"Vida|10|Deste|25|20", "Somun|4|DESTE|30|20", "Pul|1|bağ|5|20"});
    StoredExport exporting(*transaction, seller, *exporter);
    const StoredExport::Outcome before = exporting.run(id, folder.filePath("x.xml"), false);
    EXPECT_FALSE(before.succeeded());
    EXPECT_TRUE(before.message().contains("alan \"Birim\", 1. satır") &&
                before.message().contains("alan \"Birim\", 3. satır"))
        << before.message().toStdString();

    UnitMappings mappings(*connection);
    mappings.set("deste", "BX");
    mappings.set("BAĞ.", "bd");
    mappings.set("Deste", "CT"); // replaces the first mapping of the same unit
    for (const auto &[unit, code] : {std::pair{"", "BX"}, {"Deste", "XYZ"}, {"Deste", ""}}) {
        EXPECT_THROW(mappings.set(unit, code), data::DatabaseError) << unit << code;
    }
    const QList<UnitMappings::Mapping> list = mappings.list();
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[0].unit + "=" + list[0].code, "BAĞ.=BD");
    EXPECT_EQ(list[1].unit + "=" + list[1].code, "Deste=CT");

    const StoredExport::Outcome after = exporting.run(id, folder.filePath("x.xml"), false);
    ASSERT_TRUE(after.succeeded()) << after.message().toStdString();
    QFile file(after.file);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray document = file.readAll();
    EXPECT_EQ(document.count("unitCode=\"CT\""), 2);
    EXPECT_EQ(document.count("unitCode=\"BD\""), 1);

    // A company's mapping wins over the shipped meaning; dropping it brings that back.
    mappings.set("Adet", "NIU");
    mappings.remove("deste");
    const int second = makeInvoice(1, {"Vida|10|Adet|25|20", "Somun|4|Deste|30|20"});
    const StoredExport::Outcome mapped = exporting.run(second, folder.filePath("y.xml"), false);
    EXPECT_FALSE(mapped.succeeded());
    EXPECT_TRUE(mapped.message().contains("alan \"Birim\", 2. satır") &&
                !mapped.message().contains("1. satır"))
        << mapped.message().toStdString();
    mappings.set("DESTE", "CT");
    const StoredExport::Outcome both = exporting.run(second, folder.filePath("y.xml"), false);
    ASSERT_TRUE(both.succeeded()) << both.message().toStdString();
    QFile secondFile(both.file);
    ASSERT_TRUE(secondFile.open(QIODevice::ReadOnly));
    EXPECT_TRUE(secondFile.readAll().contains("unitCode=\"NIU\""));
    mappings.remove("ADET");
    EXPECT_EQ(mappings.list().size(), 2);
}
