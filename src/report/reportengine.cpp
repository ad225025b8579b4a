/*
 * Keeps the layout, data sources and handlers that each prepare() hands to a fresh ReportRun.
 */
#include "report/reportengine.h"

#include "report/reportrun.h"

namespace kovra::report {

ReportEngine::ReportEngine(ReportLayout layout) : m_layout(std::move(layout)) {}

void ReportEngine::addDataSource(DataSource *source)
{
    // Keys are upper-cased; a second source of the same name replaces the first.
    m_sources.insert(source->name().toUpper(), source);
}

PreparedReport ReportEngine::prepare()
{
    ReportRun run(*this);
    return run.prepare();
}

} // namespace kovra::report
