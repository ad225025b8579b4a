#pragma once

#include "store/companystore.h"
#include "support/temporarycompanystore.h"

#include <QDate>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>

namespace kovra::historytest {

// A company store with committed invoices, open in the editor's datasets as the main window
// opens them. Invoice i (1..count) is numbered 1000 - i in series "A", dated `first` plus i - 1
// days, titled "IŞIK TİCARET" for odd i and "İSTANBUL GIDA" for even i, and has i mod 3 + 1
// lines of 1 × 100 (code "URN-<line>") at 20 %, except the ones `withoutLines` names.
class HistoryFixture : public ::testing::Test
{
protected:
    HistoryFixture();

    void storeInvoices(int count, const QDate &first, const QList<int> &withoutLines = {});
    // Opens the editor's datasets; the first invoice the store returns is current.
    void openEditor();
    // The statements an operation sends, in short words (testsupport::describe).
    QStringList traced(const std::function<void()> &operation);

    data::Dataset &header() { return module.invoiceHeaders(); }
    data::Dataset &lines() { return module.lines(); }

    testsupport::TemporaryCompanyStore store;
    store::CompanyStore module;
};

} // namespace kovra::historytest
