/*
 * Checks the exact order of statements the invoice editor sends to the company store for each
 * command. Each case seeds an invoice with storeInvoice, shows it, runs one editor call inside
 * writesOf or traced, and compares the recorded list with the expected one. From the expected
 * lists, writesOf yields only the writes, while traced also yields re-reads, selects and
 * transaction commands. The module is closed and reopened after each case, so every case starts
 * from a freshly opened module.
 */
#include "invoice/editorfixture.h"

using namespace kovra;
using kovra::invoice::InvoiceEditor;
using Input = kovra::invoice::InvoiceEditor::TotalsInput;

namespace {

// An empty subclass that only gives these tests their own suite name over the shared editor
// fixture.
class InvoiceSequence : public invoicetest::EditorFixture
{};

// A header write as the recording shows it, carrying the ISLEM value posted with that write.
const QString headerUpdate1 = "update header ISLEM=1";
const QString headerUpdate0 = "update header ISLEM=0";

} // namespace

// What the store sees of a whole-invoice recomputation: the full variant posts the header twice
// with ISLEM 1 (0 for the levy), the current line once when there is one, and the header with
// ISLEM 0; the short variant posts 1 then 0, and nothing at all on an invoice without lines.
TEST_F(InvoiceSequence, RecomputationWritesByInputAndLines)
{
    // lines is the number of lines seeded under the invoice; writes is the expected write order,
    // empty when the editor writes nothing.
    struct Case
    {
        const char *name;
        Input input;
        QVariant value;
        int lines;
        QStringList writes;
    };
    const Case cases[] = {
        {"sub-discount rate",
         Input::SubDiscountRate,
         10.0,
         2,
         {headerUpdate1, headerUpdate1, "update line", headerUpdate0}},
        {"sub-discount amount",
         Input::SubDiscountAmount,
         15.0,
         2,
         {headerUpdate1, headerUpdate1, "update line", headerUpdate0}},
        {"levy", Input::Levy, 7.5, 2, {headerUpdate0, headerUpdate0, "update line", headerUpdate0}},
        {"sub-discount rate, no lines",
         Input::SubDiscountRate,
         10.0,
         0,
         {headerUpdate1, headerUpdate1, headerUpdate0}},
        {"levy, no lines", Input::Levy, 7.5, 0, {headerUpdate0, headerUpdate0, headerUpdate0}},
        {"rounding", Input::Rounding, 0.25, 2, {headerUpdate1, headerUpdate0}},
        {"withholding numerator",
         Input::WithholdingNumerator,
         5,
         1,
         {headerUpdate1, headerUpdate0}},
        {"withholding denominator",
         Input::WithholdingDenominator,
         10,
         1,
         {headerUpdate1, headerUpdate0}},
        {"rounding, no lines", Input::Rounding, 0.25, 0, {}},
    };
    // Ids start at 1 and grow by one per case, so no case reuses an invoice stored by an earlier
    // one.
    int id = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        storeInvoice(++id, c.lines);
        editor.showFirstInvoice();
        ASSERT_TRUE(editor.showInvoice(id));
        EXPECT_EQ(writesOf([&] { editor.changeTotalsInput(c.input, c.value); }), c.writes);
        EXPECT_EQ(header().state(), data::Dataset::State::Edit);
        EXPECT_TRUE(editor.unsavedChanges());
        // With no write, the new value is still pending in the row; otherwise the last header
        // write has brought ISLEM back to 0.
        if (c.writes.isEmpty())
            EXPECT_TRUE(header().isModified()) << "the new value stays pending in the row";
        else
            EXPECT_EQ(header().asInt("ISLEM"), 0);
        // Reopening drops the datasets' edit state and position before the next case.
        module.close();
        module.open(store.path(), store.user(), store.password());
    }
}

// The whole order of a full recomputation on an invoice with two lines, re-reads included.
TEST_F(InvoiceSequence, FullRecomputationOrderWithReReads)
{
    // Invoice 1 with two lines; traced keeps the re-reads too, so every statement's place is
    // checked.
    storeInvoice(1, 2);
    editor.showFirstInvoice();
    EXPECT_EQ(traced([&] { editor.changeTotalsInput(Input::SubDiscountRate, 10.0); }),
              QStringList({headerUpdate1, "reread header", "reread header", headerUpdate1,
                           "reread header", "reread line", "update line", "reread line",
                           "reread header", headerUpdate0, "reread header", "select vat"}));
    // The store spread the sub-discount over both lines.
    EXPECT_DOUBLE_EQ(header().asDouble("ALT_ISK_TUTAR"), 20.0);
    // Worked numbers: a 10% rate giving ALT_ISK_TUTAR 20 means a base of 200, and 200 − 20 leaves
    // MATRAH at 180.
    EXPECT_DOUBLE_EQ(header().asDouble("MATRAH"), 180.0);
}

// The remaining operations, seen from the store.
TEST_F(InvoiceSequence, OperationsSendTheirStatementsInOrder)
{
    // operation runs one editor command against the shown invoice; statements is the full traced
    // order it must produce.
    struct Case
    {
        const char *name;
        std::function<void()> operation;
        QStringList statements;
    };
    const Case cases[] = {
        {"line pass",
         [&] { editor.changeLineValue("MIKTAR", 3.0); },
         {"update line", "reread line", "reread header", "reread line", "select lines",
          "update line", "reread line", "reread header", "select vat"}},
        {"term post",
         [&] {
             // The header is put in edit with a new term first, so postTerm has a change to write.
             header().edit();
             header().setValue("VADE", "30");
             editor.postTerm();
         },
         {headerUpdate0, "reread header"}},
        {"blank line",
         [&] { editor.addBlankLine(); },
         {"select lines", "key line", "insert line", "reread line", "reread header", "update line",
          "reread line", "reread header", "update line", "reread line", "reread header",
          "update line", "reread line", "reread header", "select lines"}},
        {"new invoice",
         [&] { editor.newInvoice(); },
         {"key header", "select lines", "select vat", "insert header ISLEM=0", "reread header"}},
        {"delete line",
         [&] { editor.deleteLine(); },
         {"delete line", "reread header", "reread line", "reread header", headerUpdate0,
          "reread header", "select vat"}},
        {"save",
         [&] { editor.save(); },
         {headerUpdate0, "reread header", "COMMIT RETAINING", "select settings", "select lines",
          "select headers", "select lines", "select vat"}},
        {"cancel",
         [&] { editor.cancel(); },
         {"ROLLBACK RETAINING", "select lines", "select headers", "select lines", "select vat",
          "select settings"}},
        {"delete all lines",
         [&] { editor.deleteAllLines(); },
         {"delete line", "reread header", "delete line", "reread header", "reread header",
          headerUpdate0, "reread header", "select vat"}},
        {"exit, saving the changes",
         [&] {
             // A header field is changed first so that exit has changes to save; a failed
             // ASSERT_TRUE only leaves the lambda, and the trace comparison still runs.
             header().edit();
             header().setValue("TESLIM_EDEN", "Ali");
             ASSERT_TRUE(editor.exit());
         },
         // The VAT totals, not closed by the exit command itself, follow their closed master.
         {headerUpdate0, "reread header", "reread header", "reread line", "COMMIT RETAINING",
          "select vat", "COMMIT"}},
        {"delete invoice",
         [&] { editor.deleteInvoice(); },
         {"delete line", "reread header", "delete line", "reread header", "delete header",
          "select lines", "select vat", "COMMIT RETAINING"}},
    };
    int id = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Two lines per invoice: this is why the delete cases show two line deletes, and why the
        // blank-line case, with three lines after the insert, shows three line updates.
        storeInvoice(++id, 2);
        editor.showFirstInvoice();
        ASSERT_TRUE(editor.showInvoice(id));
        EXPECT_EQ(traced(c.operation), c.statements);
        module.close();
        module.open(store.path(), store.user(), store.password());
    }
}
