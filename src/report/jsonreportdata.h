#pragma once

#include "report/memorydatasource.h"
#include "report/reportengine.h"

#include <memory>
#include <vector>

namespace kovra::report {

// Report data from a JSON file, for tests and trial renders:
//   { "now": "2026-12-13T10:30:00",
//     "variables": { "Fatura_Yazi": "..." },
//     "datasets": { "Fr_FA": [ { "STOK_ADI": "Kalem", "MIKTAR": 2 }, ... ] },
//     "links": [ { "master": "Fr_FU", "detail": "Fr_FA",
//                  "masterField": "ID", "detailField": "FATURA_ID" } ] }
// Texts of the form yyyy-MM-dd are dates, HH:mm or HH:mm:ss times.
class JsonReportData
{
public:
    bool loadFile(const QString &path, QString *error);
    bool load(const QByteArray &json, QString *error);
    // Hands the datasets, variables, links and time to the engine; this object must outlive it.
    void attach(ReportEngine &engine);

private:
    struct Link
    {
        QString master;
        QString detail;
        QString masterField;
        QString detailField;
    };

    MemoryDataSource *source(const QString &name) const;

    std::vector<std::unique_ptr<MemoryDataSource>> m_sources;
    QVariantMap m_variables; // upper-case names
    QList<Link> m_links;
    QDateTime m_now;
};

} // namespace kovra::report
