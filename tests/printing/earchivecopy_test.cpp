// The paper copy of an e-Arşiv invoice, the shipped layout "e-Arşiv Fatura (A4)" printed from a
// real store: it shows what the administration's display shows, and its QR code reads back
// (zbarimg) as the QR content of the document the export writes.
#include "printfixture.h"

#include "printing/invoiceprinting.h"

#include "data/statement.h"
#include "data/transaction.h"
#include "edocument/qrcontent.h"
#include "edocument/storedinvoice.h"
#include "report/pagepainter.h"
#include "store/storefactory.h"
#include "store/systemstore.h"

#include <QFileInfo>
#include <QProcess>

namespace kovra::printingtest {
namespace {

const QString sellerTitle = QStringLiteral("Kovra Örnek Hırdavat Ltd. Şti.");
const QString archiveNote =
    QStringLiteral("e-Arşiv izni kapsamında elektronik ortamda iletilmiştir");

class EArchiveCopy : public PrintFixture
{
protected:
    EArchiveCopy()
    {
        store.execute({"UPDATE TANIMLAR SET EBELGE_ONEK = 'KVR'"});
        const QString systemPath =
            QFileInfo(store.path()).absolutePath() + QStringLiteral("/FIRMA.FDB");
        store::StoreFactory::createSystemStore(systemPath, store.user(), store.password());
        system.open(systemPath, store.user(), store.password());
        data::Transaction transaction(system.connection());
        data::Statement insert(
            transaction,
            QStringLiteral("INSERT INTO FIRMA_TANIM (FIRMA_KODU, UNVANI, ADRES_1, ILCE, IL, "
                           "VERGI_DAIRESI, VERGI_NO, DATA_YOL) VALUES ('01', :UNVAN, 'Moda Cad. "
                           "No: 12', 'Kadıköy', 'İstanbul', 'Kadıköy', '1234567803', 'FIRMA01') "
                           "RETURNING ID"));
        insert.setParameter(QStringLiteral("UNVAN"), sellerTitle);
        insert.execute();
        const int companyId = insert.value(QStringLiteral("ID")).toInt();
        transaction.commit();
        rapor.setCompany(system, companyId);
    }

    // An invoice of three lines to a buyer with a tax number, withholding with `withholding`
    // ("TEVKIFAT_PAY = 9, ..."), when given.
    int makeBuyersInvoice(const QString &withholding)
    {
        const int id = makeInvoice(QStringLiteral("Çağlayan İnşaat A.Ş."), threeLines());
        store.execute(
            {QStringLiteral("UPDATE SATIS_FATURASI_UST SET VERGI_NO = '9876543210', "
                            "VERGI_DAIRESI = 'Çankaya', ADRES_1 = 'Atatürk Bulvarı "
                            "No: 101', IL = 'Ankara', ILCE = 'Çankaya'%1 WHERE ID = %2")
                 .arg(withholding.isEmpty() ? QString() : QStringLiteral(", ") + withholding)
                 .arg(id)});
        return id;
    }

    // Gives the invoice its ETTN and number as "e-Belge Oluştur" does, in a transaction of its
    // own, and returns the document as the export reads it.
    edocument::EInvoice makeEDocument(int id)
    {
        data::Transaction transaction(module.connection());
        edocument::StoredInvoice stored(
            transaction,
            edocument::StoredInvoice::seller(system.transaction(), QStringLiteral("FIRMA_KODU"),
                                             QStringLiteral("01")));
        const edocument::EInvoice invoice = stored.read(id);
        stored.keepIdentity(id, invoice);
        return invoice;
    }

    // The invoice `id` printed with the shipped layout, as the template window prints it.
    report::PreparedReport print(int id)
    {
        EXPECT_TRUE(header().locate(QStringLiteral("ID"), id));
        printing::InvoicePrinting(rapor).prepare();
        rapor.loadFromFile(qEnvironmentVariable("KOVRA_SOURCE_DIR") +
                           QStringLiteral("/Rapor/27.fr3"));
        return rapor.prepareReport();
    }

    static QString barcodeText(const report::PreparedPage &page)
    {
        for (const report::PlacedObject &placed : page.objects) {
            if (placed.object.kind == report::ObjectKind::Barcode)
                return placed.object.text;
        }
        ADD_FAILURE() << "no barcode on the page";
        return {};
    }

    // What zbarimg reads from the page drawn at 200 dpi; empty when it finds no code.
    QString decodedQrCode(const report::PreparedPage &page)
    {
        const QString png = folder.filePath(QStringLiteral("sayfa.png"));
        EXPECT_TRUE(report::PagePainter::image(page, 200, false).save(png));
        QProcess zbar;
        zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"), png});
        EXPECT_TRUE(zbar.waitForFinished(60000)) << "zbarimg (zbar-tools) did not run";
        return QString::fromUtf8(zbar.readAllStandardOutput()).trimmed();
    }

    store::SystemStore system;
};

TEST_F(EArchiveCopy, ShowsTheDocumentAndItsQrCodeReadsBackAsTheExportedContent)
{
    const struct
    {
        const char *what;
        const char *withholding;
        QStringList shown;
        QStringList notShown;
    } cases[] = {
        {"sale",
         "",
         {"SATIS", "Hesaplanan KDV (%10)", "Hesaplanan KDV (%20)", "ÜÇYÜZOTUZBİR.TL / .Kr "},
         {"TEVKIFAT", "Tevkifata Tabi İşlem Tutarı"}},
        {"withholding with a code",
         "TEVKIFAT_PAY = 9, TEVKIFAT_PAYDA = 10, TEVKIFAT_KODU = '612'",
         {"TEVKIFAT", "Tevkifata Tabi İşlem Tutarı", "Tevkifata Tabi İşlem Üzerinden Hes. KDV",
          "Hesaplanan KDV Tevkifat (612 - 9/10)", "45,90"},
         {"SATIS"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const int id = makeBuyersInvoice(QString::fromUtf8(c.withholding));
        const edocument::EInvoice document = makeEDocument(id);
        const report::PreparedReport printed = print(id);
        ASSERT_EQ(printed.pages.size(), 1);
        const report::PreparedPage &page = printed.pages.first();

        const QStringList texts = PrintFixture::texts(page);
        QStringList expected = {QStringLiteral("e-Arşiv Fatura"),
                                sellerTitle,
                                QStringLiteral("Çağlayan İnşaat A.Ş."),
                                QStringLiteral("Çankaya / Ankara"),
                                QStringLiteral("Vergi Dairesi: Çankaya   VKN / TCKN: 9876543210"),
                                document.uuid,
                                document.number,
                                QStringLiteral("EARSIVFATURA"),
                                archiveNote};
        expected << c.shown;
        for (const QString &text : expected)
            EXPECT_TRUE(texts.contains(text)) << text.toStdString();
        for (const QString &text : c.notShown)
            EXPECT_FALSE(texts.contains(text)) << text.toStdString();
        EXPECT_TRUE(document.number.startsWith(QStringLiteral("KVR2"))) << "given, not read";

        const QString content = edocument::QrContent::text(document);
        EXPECT_EQ(barcodeText(page), content);
        EXPECT_EQ(decodedQrCode(page), content);
    }
}

// Printing does not make an invoice an e-document: without its ETTN and number the copy prints
// with an empty QR area and nothing is given to the invoice.
TEST_F(EArchiveCopy, AnInvoiceNotYetAnEDocumentPrintsAnEmptyQrArea)
{
    const int id = makeBuyersInvoice({});
    const report::PreparedReport printed = print(id);
    ASSERT_EQ(printed.pages.size(), 1);
    EXPECT_EQ(barcodeText(printed.pages.first()), QString());
    EXPECT_EQ(decodedQrCode(printed.pages.first()), QString());
    EXPECT_TRUE(PrintFixture::texts(printed.pages.first()).contains(archiveNote));
    EXPECT_EQ(store.queryRows("SELECT ETTN, EBELGE_NO FROM SATIS_FATURASI_UST"),
              QStringList{"NULL|NULL"});
}

} // namespace
} // namespace kovra::printingtest
