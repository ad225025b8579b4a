#pragma once

#include "support/storerows.h"
#include "support/temporarydatabase.h"

#include <gtest/gtest.h>

#include <memory>

namespace kovra::testsupport {

// A fresh company store made by the program's own set-up script, embedded; or, in the binary
// built with KOVRA_STORE_ON_SERVER, through the test server (skipped when there is none).
// Helpers send the posts in the order the invoice editor sends them.
class StoreFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    data::Connection &connection() { return m_database->connection(); }
    testsupport::TemporaryDatabase &database() { return *m_database; }
    StoreRows &rows() { return *m_rows; }

    // "Fatura Ekle": a header with the settings' withholding ratio, posted at once.
    Row newInvoice(const Row &columns = {});
    // A blank line as the new-line handler makes it: inserted with FATURA_ID and STOK_KART_ID 0,
    // then quantity 1 and the settings' VAT rate and status.
    Row newLine(int invoiceId);
    // The grid's line pass after the user typed `changes`: posted, re-read, posted again.
    Row linePass(Row line, const Row &changes);
    // Whole-invoice recomputation after the header column changed: header posted with ISLEM 1
    // (0 for ALAN_VERGISI) twice, the current line re-posted, then the header with ISLEM 0.
    Row fullRecomputation(int invoiceId, const QString &column, const QVariant &value,
                          int currentLineId);
    // The short variant (YUVARLA, TEVKIFAT_PAY, TEVKIFAT_PAYDA): ISLEM 1 then 0, no line.
    Row shortRecomputation(int invoiceId, const QString &column, const QVariant &value);
    // Deleting a line as the editor does, with its reset of ALT_ISK_ORAN.
    Row deleteLine(int invoiceId, int lineId);

    Row header(int invoiceId)
    {
        return m_rows->read(QStringLiteral("SATIS_FATURASI_UST"), invoiceId);
    }

    // Lines and header agree: sums of the lines, sub-discount shares adding up to the amount,
    // withholding and grand total from their parts.
    void expectConsistent(int invoiceId);

private:
    std::unique_ptr<testsupport::TemporaryDatabase> m_database;
    std::unique_ptr<StoreRows> m_rows;
};

} // namespace kovra::testsupport
