#pragma once

#include "report/preparedreport.h"
#include "report/reportlayout.h"

#include <functional>

namespace kovra::report {

// Sees every final page as soon as it is closed, before later pages are prepared.
using PageSink = std::function<void(const PreparedPage &page)>;

// Lays a report out on the given paper, orientation and margins, handing every page to the sink
// as soon as it is final, and returns the whole prepared report. A viewer may call it as often
// as it likes (page setup re-flows).
using ReportPreparation =
    std::function<PreparedReport(const PageSetup &page, const PageSink &sink)>;

} // namespace kovra::report
