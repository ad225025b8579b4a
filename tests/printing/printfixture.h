#pragma once

#include "printing/printdata.h"
#include "printing/reportviewer.h"
#include "store/companystore.h"
#include "support/temporarycompanystore.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <functional>

namespace kovra::printingtest {

struct LineInput
{
    const char *code;
    const char *name;
    double quantity;
    double unitPrice;
    int vatRate;
};

// The three lines most tests print: 2 × 100 at 20 %, 1 × 50 at 10 %, 3 × 10 at 20 %, VAT
// excluded, so TOPLAM 280, KDV_TOPLAM 51, GENEL_TOPLAM 331.
const QList<LineInput> &threeLines();

// A viewer that prepares what it is shown, as the preview does, and keeps the pages.
class RecordingViewer : public printing::ReportViewer
{
public:
    void showReport(const report::ReportPreparation &prepare,
                    const report::PageSetup &pageSetup) override;

    int shown = 0;
    report::PreparedReport pages;
};

// A company store with its data module open, the invoice datasets opened in the main window's
// order, and the print data module on it.
class PrintFixture : public ::testing::Test
{
protected:
    PrintFixture();

    // An invoice made as the editor makes one: header and lines posted through the datasets, so
    // that the store computes every amount, the VAT totals re-read, everything committed.
    // Returns the new invoice's ID; it is left the current invoice.
    int makeInvoice(const QString &customer, const QList<LineInput> &lines);
    // A layout file in the test's folder.
    QString writeLayout(const QString &fileName, const QString &xml);
    // The texts of a page's text objects, in placing order.
    static QStringList texts(const report::PreparedPage &page);
    // The statements an operation sends, in short words.
    QStringList traced(const std::function<void()> &operation);

    data::Dataset &header() { return module.invoiceHeaders(); }
    data::Dataset &lines() { return module.lines(); }

    testsupport::TemporaryCompanyStore store;
    store::CompanyStore module;
    printing::PrintData rapor{module};
    QTemporaryDir folder;
};

} // namespace kovra::printingtest
