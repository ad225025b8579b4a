#pragma once

#include "printing/sampleinvoice.h"

#include "report/preparedreport.h"
#include "report/reportlayout.h"

#include <QList>
#include <QStringList>

namespace kovra::printing {

// A layout tried out with every sample invoice and looked over page by page
// (report::PageCheck), for kovra-rapor --check and the test over the shipped layouts. Also a
// finding: a run without pages, a warning of the engine, a field the layout asks for that its
// dataset does not have.
//
//   for (const LayoutCheck::Run &run : LayoutCheck::run(layout))
//       for (const QString &finding : run.findings) ...   // "sayfa 2: "…" kutusuna sığmıyor …"
class LayoutCheck
{
public:
    struct Run
    {
        SampleInvoice::Kind sample;
        report::PreparedReport report;
        QStringList findings;
    };

    static QList<Run> run(const report::ReportLayout &layout);
};

} // namespace kovra::printing
