#pragma once

#include "invoice/invoiceeditor.h"
#include "invoice/recordinghost.h"
#include "store/companystore.h"
#include "support/temporarycompanystore.h"

#include <gtest/gtest.h>

#include <functional>

namespace kovra::invoicetest {

// A company store, its data module and an editor on it, with the window's part played by a
// RecordingHost.
class EditorFixture : public ::testing::Test
{
protected:
    EditorFixture();

    // Stores an invoice with `lines` lines of 1 × 100 at 20 % VAT, committed, before the
    // editor opens.
    void storeInvoice(int id, int lines);
    // The statements an operation sends, in short words (testsupport::describe).
    QStringList traced(const std::function<void()> &operation);
    QStringList writesOf(const std::function<void()> &operation);

    data::Dataset &header() { return module.invoiceHeaders(); }
    data::Dataset &lines() { return module.lines(); }
    data::Dataset &settings() { return module.settings(); }

    testsupport::TemporaryCompanyStore store;
    store::CompanyStore module;
    RecordingHost host;
    invoice::InvoiceEditor editor{module, host};
};

} // namespace kovra::invoicetest
