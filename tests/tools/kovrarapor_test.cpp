/*
 * Runs the kovra-rapor tool as a child process and checks its exit code, standard output, standard
 * error and the files it writes. The fixture builds a company store holding one three-line invoice
 * and closes the module. It then creates a system store beside that store whose FIRMA_TANIM row
 * points back at it through DATA_YOL, and writes a small invoice layout. run() starts the tool
 * under an address-space cap. arguments() builds the usual four options, and pdfText() and head()
 * read back what was written. Tests cover refusals, output formats, help, sample-data trials,
 * --check and e-documents.
 */
#include "data/connection.h"
#include "data/transaction.h"
#include "printing/printfixture.h"
#include "store/storefactory.h"

#include "data/statement.h"
#include "data/transaction.h"
#include "store/storefactory.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <QImage>
#include <QTemporaryDir>

#include <sys/resource.h>

namespace kovra::printingtest {
namespace {

// The outcome of one tool run as run() collects it.
struct ToolRun
{
    // Stays -1 when the tool crashed or was killed, so an abnormal end never matches any expected
    // code.
    int exitCode = -1;
    // Standard output read as UTF-8; help text, --check reports and the e-document numbers arrive
    // here.
    QString out;
    // Standard error read as UTF-8; every refusal and warning the tests expect begins with
    // "kovra-rapor: ".
    QString errors;
};

// kovra-rapor run as a process on a store with one 3-line invoice, which this process has
// closed again so that the tool can open the file.
class KovraRapor : public PrintFixture
{
protected:
    // Builds the store, system store and layout once per test, before any run().
    KovraRapor()
    {
        // The returned invoice ID is what every --invoice argument below refers to.
        invoice = makeInvoice(QStringLiteral("Demir Ltd."), threeLines());
        module.close();
        // The system store beside the company store names it, with the seller's data.
        const QFileInfo company(store.path());
        // FIRMA.FDB in the company store's own folder; a copy of the store in another folder finds
        // no system store and only warns, as the last printing test shows.
        const QString system = company.absolutePath() + QStringLiteral("/FIRMA.FDB");
        store::StoreFactory::createSystemStore(system, QStringLiteral("SYSDBA"), QString());
        data::Connection connection;
        connection.open(system, QStringLiteral("SYSDBA"), QString());
        // Committed below so that the row is visible to the tool, which opens the file through its
        // own connection.
        data::Transaction transaction(connection);
        data::Statement insert(
            transaction,
            QStringLiteral(
                "INSERT INTO FIRMA_TANIM (FIRMA_KODU, UNVANI, VERGI_DAIRESI, VERGI_NO, DATA_YOL) "
                "VALUES ('01', 'SATICI ÖRNEK LTD. ŞTİ.', 'Maltepe', '1112223334', :YOL)"));
        // The file name without its extension, so a store at /tmp/x/SIRKET.FDB is named "SIRKET";
        // this is how the seller row is matched to the store.
        insert.setParameter(QStringLiteral("YOL"), company.completeBaseName());
        insert.execute();
        transaction.commit();
        // The title prints the buyer's name and the amount in words, and the data band repeats
        // once per row of Fr_FA, giving three detail lines for this invoice.
        layout = writeLayout(QStringLiteral("fatura.fr3"), QStringLiteral(R"(
<report version="1"><page paper="A4">
  <reportTitle height="12">
    <text x="0" y="0" width="100" height="6" text="[Fr_FU.UNVANI]"/>
    <text x="0" y="6" width="190" height="6" text="YALNIZ : [Fatura_Yazi]"/>
  </reportTitle>
  <data name="Satirlar" dataset="Fr_FA" height="6">
    <text x="0" y="0" width="100" height="6" text="[Fr_FA.STOK_ADI]"/>
  </data>
</page></report>)"));
    }

    // The tool runs with its address space capped, so that a layout that asks for too much
    // memory fails the test instead of exhausting the machine.
    static ToolRun run(const QStringList &arguments)
    {
        QProcess process;
        // The modifier runs in the child after it is forked and before the tool is executed, so
        // the limit binds only the tool and not the test process.
        process.setChildProcessModifier([] {
#ifndef __SANITIZE_ADDRESS__ // AddressSanitizer's shadow memory needs more address space
            // 2 << 30 is 2 GiB; soft and hard limits are equal, so the tool cannot raise its own
            // cap.
            constexpr rlim_t memoryCap = rlim_t(2) << 30;
            const rlimit memory{memoryCap, memoryCap};
            setrlimit(RLIMIT_AS, &memory);
#endif
        });
        // The tool's path comes from the compile-time macro KOVRA_RAPOR_PROGRAM.
        process.start(QStringLiteral(KOVRA_RAPOR_PROGRAM), arguments);
        // A run longer than two minutes records a failure, but run() still returns whatever output
        // was read.
        EXPECT_TRUE(process.waitForFinished(120000));
        // A crash maps to -1 instead of Qt's undefined exit code for a crashed process.
        return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                QString::fromUtf8(process.readAllStandardOutput()),
                QString::fromUtf8(process.readAllStandardError())};
    }

    // Tests append further options such as --company or --system-store to this list.
    QStringList arguments(const QString &storePath, int id, const QString &layoutPath,
                          const QString &out) const
    {
        return {QStringLiteral("--store"),   storePath,
                QStringLiteral("--invoice"), QString::number(id),
                QStringLiteral("--layout"),  layoutPath,
                QStringLiteral("--out"),     out};
    }

    // Returns an empty string when pdftotext cannot run, which is why callers skip before relying
    // on it.
    static QString pdfText(const QString &path)
    {
        QProcess process;
        // "-layout" keeps each printed line together, so a phrase such as a total with its label
        // can be matched as one string; "-" sends the text to standard output.
        process.start(QStringLiteral("pdftotext"),
                      {QStringLiteral("-layout"), path, QStringLiteral("-")});
        process.waitForFinished(60000);
        return QString::fromUtf8(process.readAllStandardOutput());
    }

    // An unreadable or missing file yields an empty array, so a missing output shows up as an
    // empty-content failure.
    static QByteArray head(const QString &path, int bytes)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.read(bytes) : QByteArray();
    }

    // Set by the constructor; the tests use it both directly and as invoice + 1 or invoice + 1000.
    int invoice = 0;
    QString layout;
};

// Every refusal must exit with the expected code, start with the tool's prefix, contain its
// Turkish message and leave the named output unwritten.
TEST_F(KovraRapor, RefusesWhatItCannotDoWithATurkishMessage)
{
    // A truncated XML start tag, so the layout file exists but cannot be read.
    const QString broken = writeLayout(QStringLiteral("bozuk.fr3"), QStringLiteral("<report"));
    const QString pdf = folder.filePath(QStringLiteral("fatura.pdf"));
    // A path that is never created; it is the base for a missing store, a missing layout and a
    // missing output folder.
    const QString missing = folder.filePath(QStringLiteral("yok"));
    const struct
    {
        const char *what;
        QStringList arguments;
        int exitCode;
        QString message;
        // An empty value skips the file check for rows that name no output.
        QString unwritten; // a file that must not appear
    } cases[] = {
        {"no options", {}, 2, "--store seçeneği eksik", {}},
        {"no invoice",
         {"--store", store.path(), "--layout", layout, "--out", pdf},
         2,
         "--invoice seçeneği eksik",
         pdf},
        {"unknown option", {"--yazici", "x"}, 2, "Bilinmeyen seçenek: --yazici", {}},
        {"data and store",
         {"--data", layout, "--store", store.path(), "--layout", layout, "--out", pdf},
         2,
         "--data, --store, --invoice, --system-store ve --company ile birlikte kullanılamaz",
         pdf},
        {"bad data file", {"--data", layout, "--layout", layout, "--out", pdf}, 1, "", pdf},
        {"option without value", {"--store"}, 2, "--store seçeneğinin değeri eksik", {}},
        {"invoice not a number",
         {"--store", store.path(), "--invoice", "bir", "--layout", layout, "--out", pdf},
         2,
         "pozitif bir tam sayı olmalı: bir",
         pdf},
        {"missing store", arguments(missing + ".fdb", invoice, layout, pdf), 1,
         "Veri tabanı dosyası bulunamadı", pdf},
        {"not a store", arguments(layout, invoice, layout, pdf), 1, "Veri tabanı açılamadı", pdf},
        {"unknown invoice", arguments(store.path(), invoice + 1000, layout, pdf), 1,
         QStringLiteral("%1 numaralı (ID) fatura bulunamadı.").arg(invoice + 1000), pdf},
        {"missing layout", arguments(store.path(), invoice, missing + ".fr3", pdf), 1,
         "Rapor tasarımı bulunamadı", pdf},
        {"bad layout", arguments(store.path(), invoice, broken, pdf), 1, "Rapor tasarımı okunamadı",
         pdf},
        {"unknown format", arguments(store.path(), invoice, layout, folder.filePath("fatura.docx")),
         1, "uzantısı tanınmıyor", folder.filePath("fatura.docx")},
        {"unwritable output", arguments(store.path(), invoice, layout, missing + "/fatura.pdf"), 1,
         "", missing + "/fatura.pdf"},
        {"unknown company",
         arguments(store.path(), invoice, layout, pdf) << "--company"
                                                       << "99",
         1, "99 kodlu firma", pdf},
        {"missing system store",
         arguments(store.path(), invoice, layout, pdf) << "--system-store" << missing + ".FDB", 1,
         "Sistem veri tabanı bulunamadı", pdf},
        {"check with a store",
         {"--check", "--store", store.path()},
         2,
         "--check yalnızca dosya ya da klasörlerle ve --out ile kullanılır.",
         {}},
    };
    // Each case starts its own tool process, so one case's leftovers cannot change another's
    // result.
    for (const auto &c : cases) {
        const ToolRun result = run(c.arguments);
        EXPECT_EQ(result.exitCode, c.exitCode) << c.what << ": " << result.errors.toStdString();
        EXPECT_TRUE(result.errors.startsWith(QStringLiteral("kovra-rapor: ")))
            << c.what << ": " << result.errors.toStdString();
        // Rows with an empty message are checked only on their exit code, prefix and unwritten
        // file.
        EXPECT_TRUE(result.errors.contains(c.message))
            << c.what << ": " << result.errors.toStdString();
        if (!c.unwritten.isEmpty()) {
            EXPECT_FALSE(QFile::exists(c.unwritten)) << c.what;
        }
    }
}

// A page too large for a picture is refused with the reason and leaves no file; it used to
// give a 0-byte .bmp with exit code 0, and gigabytes of memory for the others.
TEST_F(KovraRapor, RefusesAPageTooLargeForAPicture)
{
    // A custom 5000 × 5000 mm page, which the tool must refuse to render as a picture.
    const QString huge = writeLayout(QStringLiteral("buyuk.fr3"), QStringLiteral(R"(
<report version="1"><page paper="custom" width="5000" height="5000">
  <reportTitle height="12"><text x="0" y="0" width="100" height="6" text="[Fr_FU.UNVANI]"/></reportTitle>
</page></report>)"));
    // Every picture format is refused with the page number and size, and leaves no file behind.
    for (const char *file : {"buyuk.bmp", "buyuk.png", "buyuk.jpg", "buyuk.tif"}) {
        const QString path = folder.filePath(QString::fromLatin1(file));
        const ToolRun result = run(arguments(store.path(), invoice, huge, path));
        EXPECT_EQ(result.exitCode, 1) << file << ": " << result.errors.toStdString();
        EXPECT_TRUE(result.errors.startsWith(
            QStringLiteral("kovra-rapor: Sayfa 1 resim olarak yazılamaz: 5000 × 5000 mm")))
            << file << ": " << result.errors.toStdString();
        EXPECT_FALSE(QFile::exists(path)) << file;
    }
    // The same layout written as a PDF succeeds, so the refusal depends on the picture formats
    // only.
    const QString pdf = folder.filePath(QStringLiteral("buyuk.pdf"));
    EXPECT_EQ(run(arguments(store.path(), invoice, huge, pdf)).exitCode, 0);
    EXPECT_GT(QFileInfo(pdf).size(), 0);
}

TEST_F(KovraRapor, HelpIsTurkish)
{
    // Both spellings print the usage text to standard output and exit with 0.
    for (const char *option : {"--help", "-h"}) {
        const ToolRun result = run({QString::fromUtf8(option)});
        EXPECT_EQ(result.exitCode, 0);
        EXPECT_TRUE(result.out.startsWith(QStringLiteral(
            "Kullanım: kovra-rapor --store DOSYA --invoice ID --layout DOSYA --out DOSYA\n")))
            << result.out.toStdString();
        EXPECT_TRUE(result.out.contains(QStringLiteral("Çıktı dosyası")));
    }
}

// Needs no store: the --data option feeds the layout from a JSON sample instead of an invoice.
TEST_F(KovraRapor, TriesALayoutOutWithSampleDataFromJson)
{
    // Skipped up front because the test's only check reads the PDF's text.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    const QString fixture = qEnvironmentVariable("KOVRA_SOURCE_DIR") +
                            QStringLiteral("/tests/report/fixtures/master-detail/");
    const QString pdf = folder.filePath(QStringLiteral("deneme.pdf"));
    const ToolRun result = run({QStringLiteral("--data"), fixture + QStringLiteral("data.json"),
                                QStringLiteral("--layout"), fixture + QStringLiteral("layout.fr3"),
                                QStringLiteral("--out"), pdf});
    ASSERT_EQ(result.exitCode, 0) << result.errors.toStdString();
    EXPECT_TRUE(pdfText(pdf).contains(QStringLiteral("Boğaziçi A.Ş. toplamı 450,00")));
}

// The output file's extension alone chooses the format, and upper case is accepted as "FATURA.PNG"
// shows.
TEST_F(KovraRapor, WritesTheInvoiceInTheFormatOfTheExtension)
{
    const struct
    {
        const char *file;
        QByteArray start;     // the file's first bytes
        QByteArray contained; // somewhere in the file
    } outputs[] = {
        {"fatura.pdf", "%PDF-", {}},
        {"FATURA.PNG", "\x89PNG", {}},
        {"fatura.xls", QByteArray("\xD0\xCF\x11\xE0", 4), {}},
        {"fatura.xml", "<?xml", "Defter"},
        {"fatura.html", {}, "Silgi"},
        {"fatura.rtf", "{\\rtf", {}},
        {"fatura.txt", {}, "Kalem"},
        {"fatura.csv", {}, "Demir Ltd."},
        {"fatura.bmp", "BM", {}},
        {"fatura.jpg", "\xFF\xD8", {}},
        {"fatura.tif", {}, {}},
    };
    // Every format is written from the same store, invoice and layout, each by its own run.
    for (const auto &output : outputs) {
        const QString path = folder.filePath(QString::fromUtf8(output.file));
        const ToolRun result = run(arguments(store.path(), invoice, layout, path));
        EXPECT_EQ(result.exitCode, 0) << output.file << ": " << result.errors.toStdString();
        // A successful write leaves standard error empty, with no warning either, since the
        // fixture provides the system store.
        EXPECT_TRUE(result.errors.isEmpty()) << result.errors.toStdString();
        // At most 1 MiB is read, so the expected text must appear within the first 1,048,576
        // bytes.
        const QByteArray content = head(path, 1 << 20);
        EXPECT_FALSE(content.isEmpty()) << output.file;
        EXPECT_TRUE(content.startsWith(output.start)) << output.file;
        EXPECT_TRUE(content.contains(output.contained)) << output.file;
    }
    // The skip comes after the files are checked, so only the text check depends on pdftotext.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    const QString text = pdfText(folder.filePath(QStringLiteral("fatura.pdf")));
    // The amount in words spells the invoice total of 331,00 that the standard layout test also
    // expects.
    for (const char *expected :
         {"Demir Ltd.", "YALNIZ : ÜÇYÜZOTUZBİR.TL / .Kr", "Kalem", "Defter", "Silgi"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected)))
            << expected << " in " << text.toStdString();
}

// The shipped standard layout must render the seller from the system store, the buyer, the lines,
// the totals and the page footer.
TEST_F(KovraRapor, RendersTheStandardA4Layout)
{
    const QString standard =
        qEnvironmentVariable("KOVRA_SOURCE_DIR") + QStringLiteral("/Rapor/5.fr3");
    const QString pdf = folder.filePath(QStringLiteral("standart.pdf"));
    const ToolRun result = run(arguments(store.path(), invoice, standard, pdf));
    ASSERT_EQ(result.exitCode, 0) << result.errors.toStdString();
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    const QString text = pdfText(pdf);
    for (const char *expected : {"SATICI ÖRNEK LTD. ŞTİ.", "Vergi Dairesi: Maltepe", "SAYIN",
                                 "Demir Ltd.", "ÜÇYÜZOTUZBİR.TL / .Kr", "Kalem", "331,00",
                                 "Teslim tarihinden itibaren 7 gün", "Sayfa 1 / 1"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected)))
            << expected << " in " << text.toStdString();
}

// A store printed away from its system store still prints, with the seller left empty and a
// warning that says why.
TEST_F(KovraRapor, WithoutItsSystemStoreTheSellerStaysEmptyWithAWarning)
{
    // A copy in a folder with no FIRMA.FDB beside it, so the tool finds no system store.
    QTemporaryDir elsewhere;
    const QString lonely = elsewhere.filePath(QStringLiteral("TEK.FDB"));
    ASSERT_TRUE(QFile::copy(store.path(), lonely));
    const QString pdf = folder.filePath(QStringLiteral("satici.pdf"));
    const ToolRun result = run(arguments(lonely, invoice, layout, pdf));
    // A missing system store is only a warning: the exit code stays 0 and the PDF is still
    // written.
    EXPECT_EQ(result.exitCode, 0) << result.errors.toStdString();
    EXPECT_TRUE(result.errors.startsWith(
        QStringLiteral("kovra-rapor: Uyarı: Sistem veri tabanı bulunamadı: ")))
        << result.errors.toStdString();
    EXPECT_TRUE(result.errors.contains(QStringLiteral("satıcı bilgileri boş kalır")));
    EXPECT_TRUE(QFile::exists(pdf));
}

// --check over the shipped layouts finds nothing; over a faulty one it names the layout, the
// sample, the page and the fault, and fails; with --out it leaves every page as a picture.
TEST_F(KovraRapor, ChecksLayoutsWithTheSampleInvoices)
{
    // A folder argument checks every layout in it; the shipped layouts must produce no findings.
    const ToolRun shipped =
        run({QStringLiteral("--check"),
             qEnvironmentVariable("KOVRA_SOURCE_DIR") + QStringLiteral("/Rapor")});
    EXPECT_EQ(shipped.exitCode, 0) << shipped.out.toStdString();
    EXPECT_TRUE(shipped.out.endsWith(QStringLiteral(" 0 bulgu\n"))) << shipped.out.toStdString();

    // A 20 mm box with word wrapping off on an A5 page, too narrow for the longer buyer names in
    // the sample invoices.
    const QString faulty = writeLayout(QStringLiteral("dar.fr3"), QStringLiteral(R"(
<report version="1"><page paper="A5">
  <reportTitle height="8"><text x="0" y="0" width="20" height="5" text="[Fr_FU.UNVANI]" wordWrap="false"/></reportTitle>
</page></report>)"));
    const QString pictures = folder.filePath(QStringLiteral("sayfalar"));
    const ToolRun result =
        run({QStringLiteral("--check"), faulty, QStringLiteral("--out"), pictures});
    // Any finding makes --check exit with 1.
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.out.startsWith(
        QStringLiteral("dar.fr3: dosya, tasarım yazıcısının yazacağı biçimde değil")))
        << result.out.toStdString();
    EXPECT_TRUE(result.out.contains(QStringLiteral(
        "dar.fr3 [3 satır] sayfa 1: \"ÖRNEK GIDA SANAYİ VE TİCARET A.Ş.\" kutusuna sığmıyor")))
        << result.out.toStdString();
    // The summary counts layouts, trials and findings.
    EXPECT_TRUE(result.out.endsWith(QStringLiteral("1 tasarım, 4 deneme, 5 bulgu\n")))
        << result.out.toStdString();
    // The --out folder receives the pictures of the pages tried; this one must load with a nonzero
    // width.
    EXPECT_TRUE(QImage(QDir(pictures).filePath(QStringLiteral("dar-4-1.png"))).width() > 0);
}

// The invoices as e-documents: refused with the failed rule and field while the buyer has no
// tax number, nothing written and no number used; then one file, and a folder for several,
// each document named by its number. The seller is the row of the system store whose DATA_YOL
// is the store's file name without its extension.
TEST_F(KovraRapor, WritesEDocumentsAndRefusesInvalidOnes)
{
    // This system store is passed explicitly with --system-store below, with the store's own user
    // and password.
    const QString system = folder.filePath(QStringLiteral("FIRMA.FDB"));
    store::StoreFactory::createSystemStore(system, store.user(), store.password());
    {
        data::Connection connection;
        connection.open(system, store.user(), store.password());
        data::Transaction transaction(connection);
        connection.executeImmediate(
            transaction,
            QStringLiteral("INSERT INTO FIRMA_TANIM (FIRMA_KODU, UNVANI, ADRES_1, ILCE, IL, "
                           "VERGI_DAIRESI, VERGI_NO, DATA_YOL) VALUES ('01', 'Kovra Hırdavat "
                           "Ltd. Şti.', 'Moda Cad. 12', 'Kadıköy', 'İstanbul', 'Kadıköy', "
                           "'1234567803', '%1')")
                .arg(QFileInfo(store.path()).completeBaseName()));
        transaction.commit();
    }
    // Sets the document prefix and gives every invoice line a unit before the first e-document
    // run.
    store.execute({"UPDATE TANIMLAR SET EBELGE_ONEK = 'KVR'",
                   "UPDATE SATIS_FATURASI_ALT SET BIRIM = 'Adet'"});
    const QString single = folder.filePath(QStringLiteral("belge.xml"));
    const QStringList ubl = {QStringLiteral("--store"),        store.path(),
                             QStringLiteral("--system-store"), system,
                             QStringLiteral("--invoice"),      QString::number(invoice),
                             QStringLiteral("--ubl")};

    // The buyer has no tax number yet, so the document is refused with the failing field named.
    const ToolRun refused = run(ubl + QStringList{single});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.errors.contains(QStringLiteral("alan \"Vergi No\"")))
        << refused.errors.toStdString();
    EXPECT_FALSE(QFile::exists(single));
    // A refused document allocates no e-document number on the invoice.
    EXPECT_TRUE(store.queryValue("select ebelge_no from satis_faturasi_ust").isNull());

    // Fills the buyer's tax and address fields, after which the same invoice is accepted.
    store.execute({"UPDATE SATIS_FATURASI_UST SET VERGI_NO = '9876543210', VERGI_DAIRESI = "
                   "'Çankaya', ADRES_1 = 'Kızılay Mah. 7', IL = 'Ankara', ILCE = 'Çankaya'"});
    const ToolRun written = run(ubl + QStringList{single});
    ASSERT_EQ(written.exitCode, 0) << written.errors.toStdString();
    // The number allocated by the tool is read back from the store and must appear both in its
    // report and as the document's ID.
    const QString number = store.queryValue("select ebelge_no from satis_faturasi_ust").toString();
    EXPECT_TRUE(written.out.contains(number)) << written.out.toStdString();
    EXPECT_TRUE(head(single, 100000).contains(("<cbc:ID>" + number + "</cbc:ID>").toUtf8()));

    // Copies each header with ID + 1; with one invoice in the store this makes one second invoice,
    // which then gets a line of its own.
    store.execute({"INSERT INTO SATIS_FATURASI_UST (ID, UNVANI, VERGI_NO, VERGI_DAIRESI, "
                   "ADRES_1, IL, ILCE) SELECT ID + 1, UNVANI, VERGI_NO, VERGI_DAIRESI, ADRES_1, "
                   "IL, ILCE FROM SATIS_FATURASI_UST",
                   QStringLiteral("INSERT INTO SATIS_FATURASI_ALT (FATURA_ID, STOK_ADI, MIKTAR, "
                                  "BIRIM, BIRIM_FIYAT, KDV_ORANI, KDV_DURUM) VALUES (%1, "
                                  "'Defter', 2, 'Adet', 10, 20, 1)")
                       .arg(invoice + 1)});
    const QString several = folder.filePath(QStringLiteral("belgeler"));
    const ToolRun batch =
        run({QStringLiteral("--store"), store.path(), QStringLiteral("--system-store"), system,
             QStringLiteral("--invoice"), QStringLiteral("%1,%2").arg(invoice).arg(invoice + 1),
             QStringLiteral("--ubl"), several});
    ASSERT_EQ(batch.exitCode, 0) << batch.errors.toStdString();
    const QString second =
        store
            .queryValue(QStringLiteral("select ebelge_no from satis_faturasi_ust where id = %1")
                            .arg(invoice + 1))
            .toString();
    // Each invoice yields one file named after its own e-document number, and nothing else is
    // written there.
    EXPECT_EQ(QDir(several).entryList(QDir::Files),
              QStringList({number + ".xml", second + ".xml"}));
}

} // namespace
} // namespace kovra::printingtest
