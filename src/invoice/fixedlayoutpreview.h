#pragma once

#include "printing/reportviewer.h"

#include <QString>

class QWidget;

namespace kovra::printing {
class PrintData;
}

namespace kovra::invoice {

// Runs a fixed layout of the print menu and shows the current invoice with it in the report
// preview, modal over the main window. A layout file that is not there gives an empty preview.
//
//     FixedLayoutPreview preview(printData);
//     preview.run(mainWindow, QStringLiteral("5.fr3"));
class FixedLayoutPreview : public printing::ReportViewer
{
public:
    explicit FixedLayoutPreview(printing::PrintData &printData);

    // The layout is read from `folder`, by default the "Rapor" folder beside the program.
    void run(QWidget *parent, const QString &fileName, const QString &folder = QString());
    void showReport(const report::ReportPreparation &prepare,
                    const report::PageSetup &pageSetup) override;

private:
    printing::PrintData &m_printData;
    QWidget *m_parent = nullptr;
};

} // namespace kovra::invoice
