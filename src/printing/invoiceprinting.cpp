#include "printing/invoiceprinting.h"

#include "printing/frm_datamodule_rapor.h"

#include "store/frm_datamodule.h"

#include <QCoreApplication>

namespace kovra::printing {

QString InvoicePrinting::layoutFolder()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/Rapor/");
}

void InvoicePrinting::prepare()
{
    store::Frm_DataModule &company = m_rapor.dataModule();
    company.Tbl_Fatura_Ust().refreshRecord();
    company.Tbl_Fatura_Alt().refreshRecord();
    company.Tbl_Tanimlar().refreshRecord();
    m_rapor.Fr_FU().bind(&company.Tbl_Fatura_Ust());
    m_rapor.Fr_FA().bind(&company.Tbl_Fatura_Alt());
    m_rapor.Fr_FT().bind(&company.Tbl_Tanimlar());
    m_rapor.Fr_FK().bind(&company.Tbl_Kdv_Toplam());
}

void InvoicePrinting::runFixedLayout(const QString &fileName, const QString &folder)
{
    prepare();
    m_rapor.loadFromFile(folder + fileName);
    m_rapor.showReport();
}

void InvoicePrinting::runListPrint(const QString &folder)
{
    store::Frm_DataModule &company = m_rapor.dataModule();
    m_rapor.Fr_RaporUst().bind(&company.Tbl_Rapor_Ust());
    m_rapor.Fr_RaporAlt().bind(&company.Tbl_Rapor_Alt());
    m_rapor.loadFromFile(folder + QStringLiteral("Rapor.fr3"));
    m_rapor.showReport();
}

} // namespace kovra::printing
