/*
 * Tests how InvoicePrinting prepares the report from the company store's invoice datasets.
 * Preparation posts only edits that changed a value, leaves no dataset editing, re-reads the
 * current rows and binds all four report datasets. A fixed-layout run reloads its file on every
 * call, shows an empty preview for a missing file and throws before showing anything when a post
 * fails. List printing walks every invoice, but the amount in words always comes from the editor's
 * current invoice. The statements a preparation sends are compared as the short words that the
 * fixture's traced helper produces.
 */
#include "printfixture.h"

#include "printing/invoiceprinting.h"

#include "data/databaseerror.h"

namespace kovra::printingtest {
namespace {

// Wires a RecordingViewer into rapor, so every show is counted and its pages are kept for the
// checks.
class InvoicePrinting : public PrintFixture
{
protected:
    // Set before any test body runs, so every runFixedLayout and runListPrint call below reaches
    // this viewer.
    InvoicePrinting() { rapor.setViewer(&viewer); }

    // The writes and transaction ends of the print preparation, the header's ISLEM left out.
    QStringList preparationWrites()
    {
        QStringList writes;
        // section keeps the text before the first " ISLEM=". For example, "update header ISLEM=3"
        // compares as "update header", while a write without that marker stays whole.
        for (const QString &write : testsupport::writesOf(traced([this] { printing.prepare(); })))
            writes << write.section(QStringLiteral(" ISLEM="), 0, 0);
        return writes;
    }

    RecordingViewer viewer;
    // Declared after viewer and built on the fixture's rapor, so it prints into the same PrintData
    // whose bindings and variables the tests read.
    printing::InvoicePrinting printing{rapor};
};

TEST_F(InvoicePrinting, PreparationPostsChangedEditsDropsUnchangedOnesAndCommitsNothing)
{
    // Each case leaves one pending edit (or none) on the new invoice, then gives the writes
    // preparation must send and the Fatura_Yazi text expected afterwards.
    const struct
    {
        const char *pending;
        std::function<void(store::CompanyStore &)> edit;
        QStringList writes;
        const char *words; // Fatura_Yazi once prepared
    } cases[] = {
        {"nothing", [](store::CompanyStore &) {}, {}, "ÜÇYÜZOTUZBİR.TL / .Kr "},
        {"header changed",
         [](store::CompanyStore &m) {
             // A real change to the header, so preparation has to post it as "update header".
             m.invoiceHeaders().edit();
             m.invoiceHeaders().setValue(QStringLiteral("UNVANI"), QStringLiteral("Yeni Ünvan"));
         },
         {"update header"},
         "ÜÇYÜZOTUZBİR.TL / .Kr "},
        {"header unchanged",
         [](store::CompanyStore &m) { m.invoiceHeaders().edit(); },
         {},
         "ÜÇYÜZOTUZBİR.TL / .Kr "},
        {"line changed",
         [](store::CompanyStore &m) {
             // first() puts K-1 (2 × 100 at 20 %, 240 with VAT) current. MIKTAR 5 makes it 500 +
             // 100 = 600, so the store's total becomes 600 + 55 + 36 = 691, and the words change
             // with it.
             m.lines().first();
             m.lines().edit();
             m.lines().setValue(QStringLiteral("MIKTAR"), 5);
         },
         {"update line"},
         "ALTIYÜZDOKSANBİR.TL / .Kr "},
        {"line unchanged",
         [](store::CompanyStore &m) { m.lines().edit(); },
         {},
         "ÜÇYÜZOTUZBİR.TL / .Kr "},
        {"settings changed",
         [](store::CompanyStore &m) {
             // Settings are posted like the other datasets, but they do not touch the invoice
             // amount, so the words stay at 331.
             m.settings().edit();
             m.settings().setValue(QStringLiteral("DIP_NOTLAR"), QStringLiteral("Yeni"));
         },
         {"update settings"},
         "ÜÇYÜZOTUZBİR.TL / .Kr "},
    };
    // Each case makes a fresh invoice, so its edit always lands on a newly created current invoice
    // with a total of 331.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.pending);
        makeInvoice(QStringLiteral("Demir Ltd."), threeLines());
        c.edit(module);
        // The empty expectations for the "unchanged" cases show that an edit with no new value is
        // dropped, not posted. No case expects a commit entry.
        EXPECT_EQ(preparationWrites(), c.writes);
        // Whether posted or dropped, no edit may survive preparation.
        EXPECT_FALSE(header().isEditing());
        EXPECT_FALSE(lines().isEditing());
        EXPECT_FALSE(module.settings().isEditing());
        QVariant words;
        // Read after prepare, so it reflects the header that preparation re-read, including the
        // 691 recomputed by the store.
        rapor.variableValue(QStringLiteral("Fatura_Yazi"), words);
        EXPECT_EQ(words.toString(), QString::fromUtf8(c.words));
    }
    // The header, then the current line, then the settings row are read again.
    const QStringList statements = traced([this] { printing.prepare(); });
    EXPECT_EQ(statements, (QStringList{"reread header", "reread line", "reread settings"}));
}

TEST_F(InvoicePrinting, PreparationBindsTheInvoiceDatasets)
{
    makeInvoice(QStringLiteral("Demir Ltd."), threeLines());
    printing.prepare();
    // Compared by address: each report dataset must be the module's own instance, not a copy.
    EXPECT_EQ(rapor.header().boundDataset(), &module.invoiceHeaders());
    EXPECT_EQ(rapor.lines().boundDataset(), &module.lines());
    EXPECT_EQ(rapor.settings().boundDataset(), &module.settings());
    EXPECT_EQ(rapor.vatTotals().boundDataset(), &module.vatTotals());
}

// A 400-character UNVANI makes the header post fail with DatabaseError.
TEST_F(InvoicePrinting, FailingPostEndsTheCommandBeforeAnythingIsShown)
{
    makeInvoice(QStringLiteral("Demir Ltd."), threeLines());
    // A valid layout is in place, so a missing file cannot be the reason nothing is shown.
    writeLayout(QStringLiteral("5.fr3"), QStringLiteral(R"(<report version="1"><page paper="A4">
  <reportTitle height="6"><text x="0" y="0" width="50" height="6" text="x"/></reportTitle>
</page></report>)"));
    header().edit();
    header().setValue(QStringLiteral("UNVANI"), QString(400, QLatin1Char('A')));
    EXPECT_THROW(printing.runFixedLayout(QStringLiteral("5.fr3"), folder.path() + u'/'),
                 data::DatabaseError);
    EXPECT_EQ(viewer.shown, 0);
    // The throw comes before any dataset is bound.
    EXPECT_EQ(rapor.header().boundDataset(), nullptr);
    // The failed edit stays pending in the header dataset.
    EXPECT_TRUE(header().isEditing());
}

TEST_F(InvoicePrinting, EachRunReloadsItsLayoutAndShowsOnlyItsOwnPages)
{
    makeInvoice(QStringLiteral("Demir Ltd."), threeLines());
    const QString layoutFolder = folder.path() + u'/';
    // The two layouts differ only in the number in their text, so the shown text reveals which
    // file was loaded.
    for (const char *name : {"1", "2"})
        writeLayout(QStringLiteral("%1.fr3").arg(QLatin1String(name)),
                    QStringLiteral(R"(<report version="1"><page paper="A4">
  <reportTitle height="6">
    <text x="0" y="0" width="100" height="6" text="Tasarım %1: [Fr_FU.UNVANI]"/>
  </reportTitle>
</page></report>)")
                        .arg(QLatin1String(name)));

    // 26.fr3 is never written. The final run of 1.fr3 checks that a missing file neither keeps the
    // previous layout nor blocks the next load.
    const struct
    {
        const char *file;
        QStringList texts;
    } runs[] = {
        {"1.fr3", {"Tasarım 1: Demir Ltd."}},
        {"2.fr3", {"Tasarım 2: Demir Ltd."}},
        {"26.fr3", {}}, // not there: an empty preview, no message
        {"1.fr3", {"Tasarım 1: Demir Ltd."}},
    };
    int shown = 0;
    for (const auto &run : runs) {
        // Even the missing layout is shown once, so the count rises on every run.
        EXPECT_NO_THROW(printing.runFixedLayout(QString::fromUtf8(run.file), layoutFolder));
        EXPECT_EQ(viewer.shown, ++shown);
        QStringList all;
        // RecordingViewer replaces its pages on each show, so only this run's pages are collected.
        for (const report::PreparedPage &page : viewer.pages.pages)
            all << texts(page);
        EXPECT_EQ(all, run.texts) << run.file;
    }
}

TEST_F(InvoicePrinting, ListPrintWalksTheListButTakesTheWordsFromTheEditorsInvoice)
{
    // The second invoice has one line, 10 × 1 at 20 %, so its GENEL_TOPLAM is 10 + 2 = 12.
    const int first = makeInvoice(QStringLiteral("Birinci"), threeLines());
    makeInvoice(QStringLiteral("İkinci"), {{"V-1", "Vida", 10, 1, 20}});
    // Makes the 331 invoice current again, as it would be in the editor.
    ASSERT_TRUE(header().locate(QStringLiteral("ID"), first));
    writeLayout(QStringLiteral("Rapor.fr3"), QStringLiteral(R"(<report version="1"><page paper="A4">
  <data name="Faturalar" dataset="Fr_RaporUst" height="6">
    <text x="0" y="0" width="40" height="6" text="[Fr_RaporUst.UNVANI]"/>
    <text x="40" y="0" width="40" height="6" text="[Fr_RaporUst.GENEL_TOPLAM]"/>
    <text x="80" y="0" width="100" height="6" text="[Fatura_Yazi]"/>
    <data name="Satirlar" dataset="Fr_RaporAlt" height="6">
      <text x="0" y="0" width="100" height="6" text="[Fr_RaporAlt.STOK_ADI]"/>
    </data>
  </data>
</page></report>)"));

    // Rapor.fr3 is the only layout written to this folder, and it is what the list prints.
    printing.runListPrint(folder.path() + u'/');

    ASSERT_EQ(viewer.pages.pages.size(), 1);
    // Both rows carry the 331 words even though the second row's total is 12.
    EXPECT_EQ(texts(viewer.pages.pages[0]),
              (QStringList{"Birinci", "331", "ÜÇYÜZOTUZBİR.TL / .Kr ", "Kalem", "Defter", "Silgi",
                           "İkinci", "12", "ÜÇYÜZOTUZBİR.TL / .Kr ", "Vida"}));
    // After the list print the header is no longer bound, and the issued invoices dataset is still
    // open.
    EXPECT_EQ(rapor.header().boundDataset(), nullptr);
    EXPECT_TRUE(module.issuedInvoices().isOpen());
}

} // namespace
} // namespace kovra::printingtest
