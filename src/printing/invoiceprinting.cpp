/*
 * Runs the fixed report layouts through the shared print data. prepare() refreshes the current
 * invoice rows and the seller's row, then binds the invoice report sources. runFixedLayout calls
 * prepare(), loads the layout file chosen by ProgramLocations and shows the preview; runListPrint
 * binds only the list sources before showing "Rapor.fr3".
 */
#include "printing/invoiceprinting.h"

#include "printing/printdata.h"

#include "store/companystore.h"
#include "store/programlocations.h"

namespace kovra::printing {

QString InvoicePrinting::layoutFolder()
{
    // The trailing '/' lets callers append a file name directly.
    return store::ProgramLocations::forRunningProgram().shippedLayoutFolder() + u'/';
}

void InvoicePrinting::prepare()
{
    store::CompanyStore &company = m_printData.companyStore();
    // Refreshes run before any binding, so a refresh that throws leaves the report sources as they
    // were.
    company.invoiceHeaders().refreshRecord();
    company.lines().refreshRecord();
    company.settings().refreshRecord();
    m_printData.refreshCompany();
    m_printData.header().bind(&company.invoiceHeaders());
    m_printData.lines().bind(&company.lines());
    m_printData.settings().bind(&company.settings());
    m_printData.vatTotals().bind(&company.vatTotals());
}

void InvoicePrinting::runFixedLayout(const QString &fileName, const QString &folder)
{
    prepare();
    // layoutToRead decides which file is read, the user's own copy or the shipped one.
    m_printData.loadFromFile(
        store::ProgramLocations::forRunningProgram().layoutToRead(folder + fileName));
    m_printData.showReport();
}

void InvoicePrinting::runListPrint(const QString &folder)
{
    store::CompanyStore &company = m_printData.companyStore();
    // No prepare() here, so the invoice rows are not refreshed for the list print.
    m_printData.listHeaders().bind(&company.issuedInvoices());
    m_printData.listLines().bind(&company.issuedInvoiceLines());
    m_printData.refreshCompany();
    m_printData.loadFromFile(store::ProgramLocations::forRunningProgram().layoutToRead(
        folder + QStringLiteral("Rapor.fr3")));
    m_printData.showReport();
}

} // namespace kovra::printing
