/*
 * Runs a layout over the current invoice print data, either showing it in the report preview or
 * opening it in the designer. prepare must come first each time: it records the parent and
 * registers this object as the viewer, so the print data's showReport calls back into showReport
 * here. That builds a modal preview over the recorded parent.
 */
#include "designer/layoutrunner.h"

#include "designer/designerwindow.h"
#include "designer/reportdatadescription.h"

#include "messages/messages.h"
#include "printing/invoiceprinting.h"
#include "printing/layouterror.h"
#include "printing/printdata.h"
#include "reportpreview/reportpreview.h"
#include "store/programlocations.h"

#include <QDir>
#include <QFileInfo>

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
    // The path is resolved to the file to read, which may be the user's copy of a shipped layout.
    m_printData.loadFromFile(store::ProgramLocations::forRunningProgram().layoutToRead(path));
    m_printData.showReport();
}

void LayoutRunner::design(QWidget *parent, const QString &path)
{
    prepare(parent);
    DesignerWindow designer(ReportDataDescription::invoiceDefault(), parent);
    // A shipped layout opens as the user's own of the same name when there is one, and is
    // saved there either way: the shipped folder is the program's, not the user's.
    const auto locations = store::ProgramLocations::forRunningProgram();
    const QString source = locations.layoutToRead(path);
    QString error;
    if (!designer.open(source, &error))
        throw printing::LayoutError(
            QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(source), error));
    const QString target = locations.layoutToWrite(path);
    if (target != source) {
        // The same layout is set again with the target path so saving writes there, and the folder
        // is created so the first save has somewhere to go.
        designer.document().setLayout(designer.document().layout(), target);
        QDir().mkpath(QFileInfo(target).absolutePath());
    }
    designer.setPreviewHandler([this](const report::ReportLayout &layout, QWidget *window) {
        // Each designer preview prepares again with the designer window as parent, then shows the
        // layout as it stands in the designer.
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
    // The preview's parent is the one recorded by the latest prepare.
    reportpreview::ReportPreview preview(m_parent);
    preview.setDocumentName(QStringLiteral("Fatura"));
    preview.setPreparer(prepare, pageSetup);
    preview.execReport();
}

} // namespace kovra::designer
