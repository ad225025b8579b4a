#include "printing/invoiceprinting.h"

#include "printing/printdata.h"

#include "store/companystore.h"

#include <QCoreApplication>

namespace kovra::printing {

QString InvoicePrinting::layoutFolder()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/Rapor/");
}

void InvoicePrinting::prepare()
{
    store::CompanyStore &company = m_rapor.dataModule();
    company.invoiceHeaders().refreshRecord();
    company.lines().refreshRecord();
    company.settings().refreshRecord();
    m_rapor.header().bind(&company.invoiceHeaders());
    m_rapor.lines().bind(&company.lines());
    m_rapor.settings().bind(&company.settings());
    m_rapor.vatTotals().bind(&company.vatTotals());
}

void InvoicePrinting::runFixedLayout(const QString &fileName, const QString &folder)
{
    prepare();
    m_rapor.loadFromFile(folder + fileName);
    m_rapor.showReport();
}

void InvoicePrinting::runListPrint(const QString &folder)
{
    store::CompanyStore &company = m_rapor.dataModule();
    m_rapor.listHeaders().bind(&company.issuedInvoices());
    m_rapor.listLines().bind(&company.issuedInvoiceLines());
    m_rapor.loadFromFile(folder + QStringLiteral("Rapor.fr3"));
    m_rapor.showReport();
}

} // namespace kovra::printing
