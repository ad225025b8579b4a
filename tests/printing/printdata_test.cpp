/*
 * Tests PrintData as the data side of the report engine once InvoicePrinting has prepared it. A
 * layout reads the header, lines, settings row and VAT totals through Fr_FU, Fr_FA, Fr_FT and
 * Fr_FK, plus the amount in words, in any letter case. Walking those datasets leaves the editor's
 * current rows where they were. A page setup given to prepareReport overrides the layout's own,
 * and the page callback sees exactly the finished pages. A missing layout file clears the layout
 * without an error, while an unreadable one throws a LayoutError naming the file and also clears
 * it.
 */
#include "printfixture.h"

#include "printing/invoiceprinting.h"
#include "printing/layouterror.h"

namespace kovra::printingtest {
namespace {

using PrintDataModule = PrintFixture;

// Fields of all four invoice datasets and the amount in words.
const char *const invoiceLayout = R"(<?xml version="1.0" encoding="UTF-8"?>
<report version="1" name="Deneme">
  <page paper="A4">
    <reportTitle name="Baslik" height="24">
      <text x="0" y="0" width="100" height="6" text="[Fr_FU.UNVANI]"/>
      <text x="0" y="6" width="100" height="6" text="[Fr_FT.DIP_NOTLAR]"/>
      <text x="0" y="12" width="190" height="6" text="[FATURA_YAZI]"/>
      <text x="0" y="18" width="100" height="6" text="[Fr_FU.GENEL_TOPLAM]" numberFormat=",0.00"/>
    </reportTitle>
    <data name="Satirlar" dataset="Fr_FA" height="6">
      <text x="0" y="0" width="30" height="6" text="[Fr_FA.STOK_KODU]"/>
      <text x="30" y="0" width="60" height="6" text="[fr_fa.stok_adi]"/>
      <text x="90" y="0" width="30" height="6" text="[Fr_FA.TUTAR]" numberFormat=",0.00"/>
    </data>
    <data name="Kdv" dataset="Fr_FK" height="6">
      <text x="0" y="0" width="30" height="6" text="% [Fr_FK.KDV_ORANI]"/>
      <text x="30" y="0" width="30" height="6" text="[Fr_FK.MATRAH]" numberFormat=",0.00"/>
      <text x="60" y="0" width="30" height="6" text="[Fr_FK.KDVTUTAR]" numberFormat=",0.00"/>
    </data>
  </page>
</report>
)";

// The earlier invoice must not appear, because preparation follows the current one, the second.
// Its VAT groups are 10 %: base 50, VAT 5, and 20 %: base 200 + 30 = 230, VAT 46.
TEST_F(PrintDataModule, LayoutReadsTheInvoiceThroughTheFourReportDatasets)
{
    makeInvoice(QStringLiteral("Önceki Müşteri A.Ş."), {{"X", "Başka", 1, 5, 20}});
    makeInvoice(QStringLiteral("Demir Çelik Ltd. Şti."), threeLines());
    printing::InvoicePrinting(rapor).prepare();
    rapor.loadFromFile(writeLayout(QStringLiteral("fatura.fr3"), QString::fromUtf8(invoiceLayout)));
    const report::PreparedReport prepared = rapor.prepareReport();

    // No warnings means every field resolved, including the lower-case [fr_fa.stok_adi] and
    // [FATURA_YAZI].
    ASSERT_EQ(prepared.pages.size(), 1);
    EXPECT_TRUE(prepared.warnings.isEmpty()) << prepared.warnings.join(u'\n').toStdString();
    EXPECT_EQ(texts(prepared.pages[0]),
              (QStringList{"Demir Çelik Ltd. Şti.", "Teslim tarihinden itibaren 7 gün",
                           "ÜÇYÜZOTUZBİR.TL / .Kr ", "331,00", //
                           "K-1", "Kalem", "200,00",           //
                           "D-2", "Defter", "50,00",           //
                           "S-3", "Silgi", "30,00",            //
                           "% 10", "50,00", "5,00",            //
                           "% 20", "230,00", "46,00"}));
}

TEST_F(PrintDataModule, WalkedDatasetsAreLeftOnTheRowsTheEditorHadCurrent)
{
    const int first = makeInvoice(QStringLiteral("Birinci"), threeLines());
    makeInvoice(QStringLiteral("İkinci"), threeLines());
    // The editor's state: the first invoice is current, with its second line (index 1, Defter)
    // selected.
    ASSERT_TRUE(header().locate(QStringLiteral("ID"), first));
    lines().moveTo(1);
    printing::InvoicePrinting(rapor).prepare();
    // Walks the headers as well, which re-opens the lines for every header.
    rapor.loadFromFile(writeLayout(QStringLiteral("hepsi.fr3"), QStringLiteral(R"(
<report version="1"><page paper="A4">
  <data name="Faturalar" dataset="Fr_FU" height="6">
    <text x="0" y="0" width="100" height="6" text="[Fr_FU.UNVANI]"/>
    <data name="Satirlar" dataset="Fr_FA" height="6">
      <text x="0" y="0" width="100" height="6" text="[Fr_FA.STOK_ADI]"/>
    </data>
  </data>
</page></report>)")));
    // The layout walks all headers, so during preparation Fr_FU passes the second invoice and
    // Fr_FA is reopened for it.
    const report::PreparedReport prepared = rapor.prepareReport();

    ASSERT_EQ(prepared.pages.size(), 1);
    EXPECT_EQ(texts(prepared.pages[0]), (QStringList{"Birinci", "Kalem", "Defter", "Silgi",
                                                     "İkinci", "Kalem", "Defter", "Silgi"}));
    // After the walk, the header is back on the first invoice, the lines are reopened for it
    // (FATURA_ID) and Defter is the current line again.
    EXPECT_EQ(header().asInt(QStringLiteral("ID")), first);
    EXPECT_FALSE(lines().eof());
    EXPECT_EQ(lines().asText(QStringLiteral("STOK_ADI")), QStringLiteral("Defter"));
    EXPECT_EQ(lines().asInt(QStringLiteral("FATURA_ID")), first);
}

TEST_F(PrintDataModule, ViewerPreparesOnItsOwnPageSettingsAndSeesEachPageWhenItIsDone)
{
    makeInvoice(QStringLiteral("Demir Ltd."), threeLines());
    printing::InvoicePrinting(rapor).prepare();
    rapor.loadFromFile(writeLayout(QStringLiteral("fatura.fr3"), QString::fromUtf8(invoiceLayout)));
    // The layout's own paper is A4, so an A5 size in the result can only come from the argument.
    ASSERT_EQ(rapor.layout()->page.paper, report::PaperSize::A4);

    report::PageSetup a5;
    a5.paper = report::PaperSize::A5;
    a5.orientation = report::Orientation::Landscape;
    QList<QStringList> sunk;
    const report::PreparedReport prepared =
        rapor.prepareReport(a5, [&sunk](const report::PreparedPage &page) { sunk << texts(page); });

    ASSERT_FALSE(prepared.pages.isEmpty());
    // A5 in landscape gives 210 mm wide by 148 mm high.
    EXPECT_EQ(prepared.pages[0].size, QSizeF(210, 148));
    QList<QStringList> final;
    for (const report::PreparedPage &page : prepared.pages)
        final << texts(page);
    // The callback gets each page once, in order, with the same texts the returned report holds.
    EXPECT_EQ(sunk, final);
}

TEST_F(PrintDataModule, MissingLayoutLeavesTheReportEmptyWithoutAnError)
{
    makeInvoice(QStringLiteral("Demir Ltd."), threeLines());
    RecordingViewer viewer;
    rapor.setViewer(&viewer);
    printing::InvoicePrinting(rapor).prepare();
    rapor.loadFromFile(writeLayout(QStringLiteral("fatura.fr3"), QString::fromUtf8(invoiceLayout)));
    // A layout is loaded first, so the empty state afterwards shows that the missing file cleared
    // it.
    ASSERT_TRUE(rapor.layout().has_value());

    // 26.fr3 is never written to this folder.
    EXPECT_NO_THROW(rapor.loadFromFile(folder.filePath(QStringLiteral("26.fr3"))));
    EXPECT_FALSE(rapor.layout().has_value());
    rapor.showReport();
    // Showing still reaches the viewer once, with no pages.
    EXPECT_EQ(viewer.shown, 1);
    EXPECT_TRUE(viewer.pages.pages.isEmpty());
}

TEST_F(PrintDataModule, UnreadableLayoutIsReportedAndLeavesTheReportEmpty)
{
    const struct
    {
        const char *file;
        const char *content;
    } cases[] = {
        {"bozuk.fr3", "<report version=\"1\"><page paper=\"A4\">"},
        {"bilinmeyen.fr3", "<report version=\"1\"><page paper=\"A4\"><tablo/></page></report>"},
        {"bos.fr3", ""},
    };
    for (const auto &c : cases) {
        // Each case starts from a good layout, so the check that nothing is loaded proves the
        // failed load cleared it.
        rapor.loadFromFile(
            writeLayout(QStringLiteral("iyi.fr3"), QString::fromUtf8(invoiceLayout)));
        const QString path = writeLayout(QString::fromUtf8(c.file), QString::fromUtf8(c.content));
        try {
            rapor.loadFromFile(path);
            // Reached only if the load did not throw.
            ADD_FAILURE() << c.file << " was loaded";
        } catch (const printing::LayoutError &error) {
            // The message has to name the file that failed.
            EXPECT_TRUE(error.message().contains(QString::fromUtf8(c.file))) << error.what();
        }
        EXPECT_FALSE(rapor.layout().has_value()) << c.file;
    }
}

} // namespace
} // namespace kovra::printingtest
