#pragma once

#include "printing/reportviewer.h"

#include <QString>

class QWidget;

namespace kovra::printing {
class PrintData;
}

namespace kovra::history {

// The list print of the issued invoices ("Yazdır"): the list layout "Rapor.fr3" over the list as
// it stands (`Fr_RaporUst`, each invoice with its lines in `Fr_RaporAlt`), shown in the report
// preview, modal over the list window. A layout file that is not there gives an empty preview.
class ListPrintPreview : public printing::ReportViewer
{
public:
    explicit ListPrintPreview(printing::PrintData &rapor);

    // The layout is read from `folder`, by default the "Rapor" folder beside the program.
    void run(QWidget *parent, const QString &folder = QString());
    void showReport(const report::ReportPreparation &prepare,
                    const report::PageSetup &pageSetup) override;

private:
    printing::PrintData &m_rapor;
    QWidget *m_parent = nullptr;
};

} // namespace kovra::history
