// Layouts tried out with the sample invoices: the samples add up as the company store adds up,
// a faulty layout is reported with what is wrong on which page, and every shipped layout passes.
#include "printing/layoutcheck.h"
#include "printing/sampleinvoice.h"

#include "report/layoutreader.h"
#include "report/reportengine.h"

#include <QDir>

#include <gtest/gtest.h>

#include <cmath>

namespace kovra::printing {
namespace {

// Rounds an amount to whole kuruş, so sums are compared as integers and not as doubles. For
// example, kurus(0.1) + kurus(0.2) = 10 + 20 = 30 = kurus(0.3), although 0.1 + 0.2 != 0.3 in
// double.
qint64 kurus(double amount)
{
    return std::llround(amount * 100);
}

// For every sample kind, the lines must sum to the header's totals, just as the store's own
// computation would make them.
TEST(SampleInvoices, AddUpAsTheStoreAddsUp)
{
    for (const SampleInvoice::Kind kind : SampleInvoice::kinds()) {
        SCOPED_TRACE(SampleInvoice::caption(kind).toStdString());
        SampleInvoice invoice(kind);
        qint64 gross = 0, discounts = 0, base = 0, vat = 0;
        report::MemoryDataSource &lines = invoice.lines();
        // Walks the sample's lines from first to eof, adding each amount column in kuruş.
        for (lines.first(); !lines.eof(); lines.next()) {
            gross += kurus(lines.value(QStringLiteral("TUTAR")).toDouble());
            discounts += kurus(lines.value(QStringLiteral("INDIRIM_TUTARI")).toDouble());
            base += kurus(lines.value(QStringLiteral("MATRAH")).toDouble());
            vat += kurus(lines.value(QStringLiteral("KDV_TUTARI")).toDouble());
            // Each line must keep TUTAR − INDIRIM_TUTARI = MATRAH exactly, after rounding each
            // column separately.
            EXPECT_EQ(kurus(lines.value(QStringLiteral("TUTAR")).toDouble()) -
                          kurus(lines.value(QStringLiteral("INDIRIM_TUTARI")).toDouble()),
                      kurus(lines.value(QStringLiteral("MATRAH")).toDouble()));
        }
        // Reads one header amount, converted to kuruş.
        auto header = [&](const char *column) {
            return kurus(invoice.headerAmount(QString::fromLatin1(column)));
        };
        // The header totals must equal the line sums: TOPLAM the gross, ISKONTO_TOPLAM the
        // discounts, MATRAH the base and KDV_TOPLAM the VAT.
        EXPECT_EQ(header("TOPLAM"), gross);
        EXPECT_EQ(header("ISKONTO_TOPLAM"), discounts);
        EXPECT_EQ(header("MATRAH"), base);
        EXPECT_EQ(header("KDV_TOPLAM"), vat);
        // GENEL_TOPLAM must be built from the other header amounts: the withholding is subtracted,
        // while the rounding and the levy are added.
        EXPECT_EQ(header("GENEL_TOPLAM"), header("MATRAH") + header("KDV_TOPLAM") -
                                              header("TEVKIFAT") + header("YUVARLA") +
                                              header("ALAN_VERGISI"));
    }
    // In the withholding sample, TEVKIFAT must be nine tenths of KDV_TOPLAM, rounded to kuruş. For
    // example, a KDV_TOPLAM of 180.00 (18000 kuruş) gives 16200.
    SampleInvoice withholding(SampleInvoice::Kind::WithholdingAndLevy);
    EXPECT_EQ(kurus(withholding.headerAmount(QStringLiteral("TEVKIFAT"))),
              std::llround(kurus(withholding.headerAmount(QStringLiteral("KDV_TOPLAM"))) * 0.9));
    // A non-zero levy means the ALAN_VERGISI term in the sum above is really exercised.
    EXPECT_NE(withholding.headerAmount(QStringLiteral("ALAN_VERGISI")), 0.0);
}

// Wraps the band XML in a one-page A4 report and reads it, passing the temp folder as the reader's
// folder argument.
report::ReportLayout layout(const QString &bands)
{
    report::LayoutReader reader;
    const auto read =
        reader.read(QStringLiteral("<report version=\"1\"><page paper=\"A4\">%1</page></report>")
                        .arg(bands)
                        .toUtf8(),
                    QDir::tempPath());
    // On a read error this records a non-fatal failure and returns an empty layout, so the calling
    // case still runs.
    EXPECT_TRUE(read) << reader.errorMessage().toStdString();
    return read.value_or(report::ReportLayout());
}

// Runs the check on every sample but keeps only the findings of the given kind. It returns an
// empty list when no run used that kind.
QStringList findingsOf(const report::ReportLayout &checked, SampleInvoice::Kind kind)
{
    for (const LayoutCheck::Run &run : LayoutCheck::run(checked)) {
        if (run.sample == kind)
            return run.findings;
    }
    return {};
}

TEST(LayoutCheck, ReportsWhatIsWrongOnWhichPage)
{
    // Each case is a layout with one defect, the sample that shows it, and a piece of text that
    // some finding must contain.
    const struct
    {
        const char *what;
        const char *bands;
        SampleInvoice::Kind sample;
        const char *finding;
    } cases[] = {
        {"a name cut short",
         R"(<data name="Satirlar" dataset="Fr_FA" height="5">
              <text x="0" y="0" width="30" height="5" text="[Fr_FA.STOK_ADI]" wordWrap="false"/>
            </data>)",
         SampleInvoice::Kind::LongRemark,
         "sayfa 1: \"Paslanmaz Çelik Endüstriyel Tip Çift …\" kutusuna sığmıyor"},
        {"a remark growing into the band below",
         R"(<reportTitle height="10">
              <text x="0" y="0" width="190" height="10" text="[Fr_FU.ACIKLAMA]" canGrow="true"/>
            </reportTitle>
            <data name="Satirlar" dataset="Fr_FA" height="5">
              <text x="0" y="0" width="100" height="5" text="[Fr_FA.STOK_KODU]"/>
            </data>)",
         SampleInvoice::Kind::LongRemark, "üst üste biniyor"},
        {"a field the datasets do not have",
         R"(<reportTitle height="10">
              <text x="0" y="0" width="100" height="6" text="[Fr_Firma.UNVAN]"/>
            </reportTitle>)",
         SampleInvoice::Kind::Short, "Fr_Firma.UNVAN alanı yok"},
        {"a text outside the margins",
         R"(<reportTitle height="10">
              <text x="150" y="0" width="60" height="6" text="[Fr_FU.SERI]"/>
            </reportTitle>)",
         SampleInvoice::Kind::Short, "sayfa 1: \"A\" basılabilir alanın dışına taşıyor"},
        {"a line through a text",
         R"(<reportTitle height="10">
              <text x="0" y="0" width="100" height="8" text="[Fr_FU.UNVANI]"/>
              <line x="0" y="4" width="100" height="0"/>
            </reportTitle>)",
         SampleInvoice::Kind::Short, "ile çizgi (10,0; 14,0 mm) üst üste biniyor"},
        {"a dataset the layout walks but nobody offers",
         R"(<data name="Liste" dataset="Fr_Stok" height="5"/>)", SampleInvoice::Kind::Short,
         "\"Fr_Stok\" veri kümesi yok"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Only the named sample's findings count, since a defect may show with one sample's data
        // and not with another's.
        const QStringList findings = findingsOf(layout(QString::fromUtf8(c.bands)), c.sample);
        const QString expected = QString::fromUtf8(c.finding);
        // The match is by substring, so only the given part of a finding is fixed. On failure,
        // every finding is printed.
        EXPECT_TRUE(std::any_of(findings.begin(), findings.end(), [&](const QString &f) {
            return f.contains(expected);
        })) << findings.join(u'\n').toStdString();
    }
}

// The layout touches what the failing cases did: long names that may grow, a full-width band and a
// line under the text. Fr_Firma.UNVANI is a field that exists, unlike the Fr_Firma.UNVAN reported
// above.
TEST(LayoutCheck, ALayoutThatFitsHasNoFindings)
{
    const QStringList findings = findingsOf(layout(QStringLiteral(R"(<reportTitle height="10">
              <text x="0" y="0" width="190" height="6" text="[Fr_Firma.UNVANI]" canGrow="true"/>
            </reportTitle>
            <data name="Satirlar" dataset="Fr_FA" height="5" canGrow="true">
              <text x="0" y="0" width="150" height="5" text="[Fr_FA.STOK_ADI]" canGrow="true"/>
              <text x="150" y="0" width="40" height="5" text="[Fr_FA.TUTAR]" align="right" numberFormat=",0.00"/>
              <line x="0" y="5" width="190" height="0"/>
            </data>)")),
                                            SampleInvoice::Kind::LongRemark);
    // LongRemark is the sample that produced the cut-off and overlap findings, so passing it is
    // the demanding case.
    EXPECT_EQ(findings, QStringList());
}

// Every layout shipped in Rapor/ passes with every sample.
TEST(LayoutCheck, EveryShippedLayoutPasses)
{
    // If KOVRA_SOURCE_DIR is unset, the path becomes "/Rapor" and the count check below fails
    // instead of passing on no files.
    const QDir folder(qEnvironmentVariable("KOVRA_SOURCE_DIR") + QStringLiteral("/Rapor"));
    const QStringList files = folder.entryList({QStringLiteral("*.fr3")}, QDir::Files);
    // At least 26 shipped layouts are expected.
    EXPECT_GE(files.size(), 26);
    for (const QString &name : files) {
        report::LayoutReader reader;
        const auto shipped = reader.readFile(folder.filePath(name));
        // ASSERT ends the test at the first shipped layout that cannot be read.
        ASSERT_TRUE(shipped) << reader.errorMessage().toStdString();
        for (const LayoutCheck::Run &run : LayoutCheck::run(*shipped)) {
            // Findings are checked per sample and tagged with the file name and the sample
            // caption.
            EXPECT_EQ(run.findings, QStringList())
                << name.toStdString() << " [" << SampleInvoice::caption(run.sample).toStdString()
                << "]";
        }
    }
}

} // namespace
} // namespace kovra::printing
