#pragma once

#include "report/preparedreport.h"
#include "report/reportlayout.h"

#include <functional>

namespace kovra::printing {

// Sees every final page as soon as it is closed, before later pages are prepared.
using PageSink = std::function<void(const report::PreparedPage &page)>;
// Prepares the loaded report with the bound data on the given paper, orientation and margins;
// may be called as often as the viewer likes while it shows the report (page setup re-flows).
// The same shape as the preview's preparer, so it can be handed over as it is.
using ReportPreparation =
    std::function<report::PreparedReport(const report::PageSetup &page, const PageSink &sink)>;

// Where the print data module's show operation hands a report: the preview window. The viewer
// prepares the pages itself, so that it can show the first page before the last is ready.
class ReportViewer
{
public:
    virtual ~ReportViewer() = default;
    // pageSetup is the loaded layout's own (the defaults for an empty report).
    virtual void showReport(const ReportPreparation &prepare,
                            const report::PageSetup &pageSetup) = 0;
};

} // namespace kovra::printing
