#pragma once

#include "printing/reportviewer.h"

#include <QString>

class QWidget;

namespace kovra::printing {
class PrintData;
}

namespace kovra::designer {

// Runs any layout file over the invoice open in the editor, for the template window and the
// layout designer window: the print preparation (pending header, line and settings edits
// posted, nothing committed; the invoice datasets bound), then the layout shown in the report
// preview or opened in the designer, modal over `parent`. No file, or a file that is not there,
// gives an empty preview or an empty layout, without a message. A database error of the
// preparation or a layout file that cannot be read is thrown before anything is shown.
//
//     LayoutRunner layouts(printData);
//     layouts.preview(window, QStringLiteral("/home/ali/faturam.fr3"));
//     layouts.design(window, QStringLiteral("/home/ali/faturam.fr3"));   // Ctrl+S writes it
class LayoutRunner : public printing::ReportViewer
{
public:
    explicit LayoutRunner(printing::PrintData &printData);

    void preview(QWidget *parent, const QString &path);
    // The designer's own preview runs the print preparation again and shows the layout as it
    // stands in the designer, saved or not.
    void design(QWidget *parent, const QString &path);

    void showReport(const report::ReportPreparation &prepare,
                    const report::PageSetup &pageSetup) override;

private:
    void prepare(QWidget *parent);

    printing::PrintData &m_printData;
    QWidget *m_parent = nullptr;
};

} // namespace kovra::designer
