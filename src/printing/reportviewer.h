#pragma once

#include "report/pagesink.h"

namespace kovra::printing {

// Where the print data module's show operation hands a report: the preview window. The viewer
// prepares the pages itself, so that it can show the first page before the last is ready.
class ReportViewer
{
public:
    virtual ~ReportViewer() = default;
    // pageSetup is the loaded layout's own (the defaults for an empty report).
    virtual void showReport(const report::ReportPreparation &prepare,
                            const report::PageSetup &pageSetup) = 0;
};

} // namespace kovra::printing
