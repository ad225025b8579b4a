/*
 * Checks printing of the history list. The shipped Rapor.fr3 layout is read, written, read again
 * and written again to the same bytes. The print test reads a filtered, date-ordered
 * IssuedInvoices list and runs InvoicePrinting's list print through PrintData. KeepingViewer
 * stands in for the preview: it prepares the pages with the given page setup and keeps them, so
 * the test can read the placed text objects in the order they were placed.
 */
#include "historyfixture.h"

#include "data/dataset.h"
#include "format/numberpattern.h"
#include "history/issuedinvoices.h"
#include "printing/invoiceprinting.h"
#include "printing/printdata.h"
#include "printing/reportviewer.h"
#include "report/layoutreader.h"
#include "report/layoutwriter.h"

#include <QDir>

using namespace kovra;
using Kind = data::FilterCondition::Kind;

namespace {

// Prepares what it is shown, as the preview does, and keeps the pages.
class KeepingViewer : public printing::ReportViewer
{
public:
    // Runs the preparation right away with the setup it is given and keeps the result in place of
    // showing it.
    void showReport(const report::ReportPreparation &prepare,
                    const report::PageSetup &pageSetup) override
    {
        setup = pageSetup;
        pages = prepare(pageSetup, {});
    }
    report::PageSetup setup;
    report::PreparedReport pages;
};

QString layoutFolder()
{
    // The layouts are read from the Rapor folder of the tree named by KOVRA_SOURCE_DIR.
    return QDir(qEnvironmentVariable("KOVRA_SOURCE_DIR")).filePath(QStringLiteral("Rapor/"));
}

class ListPrint : public historytest::HistoryFixture
{};

} // namespace

// The shipped list layout reads and writes back unchanged.
TEST(ListLayout, RaporFr3RoundTrips)
{
    report::LayoutReader reader;
    const auto layout = reader.readFile(layoutFolder() + "Rapor.fr3");
    ASSERT_TRUE(layout.has_value());
    EXPECT_EQ(layout->page.orientation, report::Orientation::Landscape);
    // The second write is compared with the first, so anything the reader drops or changes shows
    // as different bytes.
    const QByteArray written = report::LayoutWriter::write(*layout);
    report::LayoutReader again;
    const auto reread = again.read(written, layoutFolder());
    ASSERT_TRUE(reread.has_value());
    EXPECT_EQ(report::LayoutWriter::write(*reread), written);
}

// "Yazdır" prints the invoices the grid shows, in its order, each with its lines, with the
// totals at the end and the pages numbered.
TEST_F(ListPrint, PrintsTheListedInvoicesWithTheirLinesAndTotals)
{
    storeInvoices(6, {2026, 3, 1});
    openEditor();
    history::IssuedInvoices invoices(module);
    // The list must be read before printing; the print takes the rows it holds, in its order.
    invoices.read({{"UNVANI", data::FilterCondition("gıda", Kind::Text, format::turkishLocale())}},
                  {"TARIH", Kind::Date, true});
    printing::PrintData rapor(module);
    KeepingViewer viewer;
    // The viewer must be set before the run, which hands it the report to show.
    rapor.setViewer(&viewer);
    printing::InvoicePrinting(rapor).runListPrint(layoutFolder());

    ASSERT_EQ(viewer.pages.pages.size(), 1u);
    EXPECT_EQ(viewer.setup.orientation, report::Orientation::Landscape);
    QStringList texts;
    for (const report::PlacedObject &placed : viewer.pages.pages[0].objects) {
        if (placed.object.kind == report::ObjectKind::Text)
            texts.append(placed.object.text);
    }
    // Joining with '|' lets one check find neighbouring cells, such as number, date and name on
    // one row.
    const QString all = texts.join('|');
    EXPECT_FALSE(all.contains("IŞIK TİCARET"));
    EXPECT_TRUE(all.contains("A 994|06.03.2026|İSTANBUL GIDA")) << all.toStdString();
    EXPECT_LT(all.indexOf("A 994"), all.indexOf("A 996")) << "in the grid's order";
    EXPECT_LT(all.indexOf("A 996"), all.indexOf("A 998"));
    EXPECT_EQ(all.count("URN-"), 6) << "2 + 3 + 1 lines under invoices 6, 4 and 2";
    EXPECT_TRUE(all.contains("TOPLAM (3 fatura)"));
    // Amounts print with a decimal comma: the three listed invoices' MATRAH and KDV.
    EXPECT_TRUE(all.contains("|600,00|120,00|")) << "MATRAH and KDV summed";
    EXPECT_TRUE(all.contains("Sayfa 1 / 1"));
}
