/*
 * Runs the invoice list print through the print data with this object set as its viewer, so the
 * prepared report comes back to showReport() and opens in a modal report preview over the parent
 * given to run().
 */
#include "history/listprintpreview.h"

#include "printing/invoiceprinting.h"
#include "printing/printdata.h"
#include "reportpreview/reportpreview.h"

namespace kovra::history {

ListPrintPreview::ListPrintPreview(printing::PrintData &rapor) : m_rapor(rapor) {}

void ListPrintPreview::run(QWidget *parent, const QString &folder)
{
    // Kept for showReport(), which gets no parent of its own.
    m_parent = parent;
    m_rapor.setViewer(this);
    printing::InvoicePrinting(m_rapor).runListPrint(
        folder.isEmpty() ? printing::InvoicePrinting::layoutFolder() : folder);
}

void ListPrintPreview::showReport(const report::ReportPreparation &prepare,
                                  const report::PageSetup &pageSetup)
{
    reportpreview::ReportPreview preview(m_parent);
    preview.setDocumentName(QStringLiteral("Kesilen Faturalar"));
    preview.setPreparer(prepare, pageSetup);
    preview.execReport();
}

} // namespace kovra::history
