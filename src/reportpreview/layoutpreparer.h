#pragma once

#include "reportpreview/reportpreview.h"

#include "report/reportengine.h"

namespace kovra::reportpreview {

// The usual preparer of a preview: a layout laid out on the preview's page settings by our
// engine, with the data the owner attaches. The data must outlive the preview.
//
//     preview.setPreparer(LayoutPreparer(layout, [&](ReportEngine &engine) {
//                             engine.addDataSource(&header);
//                             engine.setValueHandler(amountInWords);
//                         }),
//                         layout.page);
class LayoutPreparer
{
public:
    using DataAttacher = std::function<void(report::ReportEngine &engine)>;

    LayoutPreparer(report::ReportLayout layout, DataAttacher attachData);

    report::PreparedReport operator()(const report::PageSetup &page,
                                      const report::PageSink &sink) const;

private:
    report::ReportLayout m_layout;
    DataAttacher m_attachData;
};

} // namespace kovra::reportpreview
