#pragma once

#include "report/preparedreport.h"
#include "report/reportengine.h"
#include "report/reportlayout.h"

#include <functional>
#include <optional>

namespace kovra::printing {

// How a viewer wants the loaded report prepared.
struct PrepareOptions
{
    // Replaces the layout's own paper, orientation and margins (the preview's page setup).
    std::optional<report::PageSetup> pageSetup;
    // Sees every final page as soon as it is closed, before later pages are prepared.
    report::ReportEngine::PageHandler pageReady;
};

// Prepares the loaded report with the bound data; may be called as often as the viewer likes
// while it is showing the report.
using ReportPreparation = std::function<report::PreparedReport(const PrepareOptions &options)>;

// Where the print data module's show operation hands a report: the preview window. The viewer
// prepares the pages itself, so that it can show the first page before the last is ready.
class ReportViewer
{
public:
    virtual ~ReportViewer() = default;
    virtual void showReport(const ReportPreparation &prepare) = 0;
};

} // namespace kovra::printing
