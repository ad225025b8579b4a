#pragma once

#include "report/jsonreportdata.h"
#include "report/reportlayout.h"

namespace kovra::reportpreview {

// An invoice with the given number of lines in the four datasets an invoice layout reads, and
// the standard A4 invoice layout "Rapor/5.fr3" of the source tree.
class InvoiceData
{
public:
    explicit InvoiceData(int lineCount);

    report::JsonReportData data;
    report::ReportLayout layout;
    bool loaded = false;
};

} // namespace kovra::reportpreview
