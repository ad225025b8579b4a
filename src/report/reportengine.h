#pragma once

#include "report/datasource.h"
#include "report/preparedreport.h"
#include "report/reportlayout.h"

#include <QDateTime>
#include <QHash>

#include <functional>

namespace kovra::report {

// Prepares a layout with data into pages.
//
//   ReportEngine engine(layout);
//   engine.addDataSource(&lines);
//   engine.setValueHandler([](const QString &name, QVariant &value) { ... });
//   PreparedReport report = engine.prepare();
//
// Expressions that name [TotalPages] make the engine lay the report out twice; the page handler
// sees each final page as soon as it is closed, before later pages are prepared.
class ReportEngine
{
public:
    // Asked for every variable the engine does not know itself; leave value alone to ignore.
    using ValueHandler = std::function<void(const QString &name, QVariant &value)>;
    // Called before a detail data band walks its dataset for the master's current row.
    using DetailHandler =
        std::function<void(const QString &masterDataset, const QString &detailDataset)>;
    using PageHandler = std::function<void(const PreparedPage &page, int pageIndex)>;

    explicit ReportEngine(ReportLayout layout);

    // The source must outlive prepare(); names are matched without regard to case.
    void addDataSource(DataSource *source);
    void setValueHandler(ValueHandler handler) { m_valueHandler = std::move(handler); }
    void setDetailHandler(DetailHandler handler) { m_detailHandler = std::move(handler); }
    void setPageHandler(PageHandler handler) { m_pageHandler = std::move(handler); }
    // [Date] and [Time]; the current time unless set.
    void setNow(const QDateTime &now) { m_now = now; }

    PreparedReport prepare();

private:
    friend class ReportRun;

    ReportLayout m_layout;
    QHash<QString, DataSource *> m_sources;
    ValueHandler m_valueHandler;
    DetailHandler m_detailHandler;
    PageHandler m_pageHandler;
    QDateTime m_now;
};

} // namespace kovra::report
