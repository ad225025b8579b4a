/*
 * Lays out the stored layout afresh on each call, on the page settings given, handing each
 * finished page to the sink as the engine reports it.
 */
#include "reportpreview/layoutpreparer.h"

namespace kovra::reportpreview {

LayoutPreparer::LayoutPreparer(report::ReportLayout layout, DataAttacher attachData)
    : m_layout(std::move(layout)), m_attachData(std::move(attachData))
{}

report::PreparedReport LayoutPreparer::operator()(const report::PageSetup &page,
                                                  const report::PageSink &sink) const
{
    // A copy, so each call starts from the stored layout and only its page setup is replaced.
    report::ReportLayout layout = m_layout;
    layout.page = page;
    report::ReportEngine engine(std::move(layout));
    if (m_attachData)
        m_attachData(engine);
    engine.setPageHandler([&sink](const report::PreparedPage &prepared, int) { sink(prepared); });
    return engine.prepare();
}

} // namespace kovra::reportpreview
