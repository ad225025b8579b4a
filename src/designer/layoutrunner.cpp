#include "designer/layoutrunner.h"

#include "designer/designerwindow.h"
#include "designer/reportdatadescription.h"

#include "messages/messages.h"
#include "printing/invoiceprinting.h"
#include "printing/layouterror.h"
#include "printing/printdata.h"
#include "reportpreview/reportpreview.h"

#include <QDir>

namespace kovra::designer {

LayoutRunner::LayoutRunner(printing::PrintData &printData) : m_printData(printData) {}

void LayoutRunner::prepare(QWidget *parent)
{
    m_parent = parent;
    m_printData.setViewer(this);
    printing::InvoicePrinting(m_printData).prepare();
}

void LayoutRunner::preview(QWidget *parent, const QString &path)
{
    prepare(parent);
    m_printData.loadFromFile(path);
    m_printData.showReport();
}

void LayoutRunner::design(QWidget *parent, const QString &path)
{
    prepare(parent);
    DesignerWindow designer(ReportDataDescription::invoiceDefault(), parent);
    QString error;
    if (!designer.open(path, &error))
        throw printing::LayoutError(
            QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), error));
    designer.setPreviewHandler([this](const report::ReportLayout &layout, QWidget *window) {
        messages::Messages::runCommand(window, [&] {
            prepare(window);
            m_printData.setLayout(layout);
            m_printData.showReport();
        });
    });
    designer.exec();
}

void LayoutRunner::showReport(const report::ReportPreparation &prepare,
                              const report::PageSetup &pageSetup)
{
    reportpreview::ReportPreview preview(m_parent);
    preview.setDocumentName(QStringLiteral("Fatura"));
    preview.setPreparer(prepare, pageSetup);
    preview.execReport();
}

} // namespace kovra::designer
