/*
 * Registers itself as the print data's viewer, runs a fixed layout through invoice printing, and
 * shows what printing hands back to showReport() in a modal report preview.
 */
#include "invoice/fixedlayoutpreview.h"

#include "printing/invoiceprinting.h"
#include "printing/printdata.h"
#include "reportpreview/reportpreview.h"

namespace kovra::invoice {

FixedLayoutPreview::FixedLayoutPreview(printing::PrintData &printData) : m_printData(printData) {}

void FixedLayoutPreview::run(QWidget *parent, const QString &fileName, const QString &folder)
{
    // showReport() takes no parent of its own, so the one given here is kept for the preview.
    m_parent = parent;
    m_printData.setViewer(this);
    printing::InvoicePrinting(m_printData)
        .runFixedLayout(fileName,
                        folder.isEmpty() ? printing::InvoicePrinting::layoutFolder() : folder);
}

void FixedLayoutPreview::showReport(const report::ReportPreparation &prepare,
                                    const report::PageSetup &pageSetup)
{
    // execReport() blocks until the preview is closed.
    reportpreview::ReportPreview preview(m_parent);
    preview.setDocumentName(QStringLiteral("Fatura"));
    preview.setPreparer(prepare, pageSetup);
    preview.execReport();
}

} // namespace kovra::invoice
