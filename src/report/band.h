#pragma once

#include "report/reportobject.h"

#include <QList>

#include <vector>

namespace kovra::report {

enum class BandType {
    ReportTitle,
    PageHeader,
    ColumnHeader,
    Data,        // master data at the top level, detail data inside another data band
    DataHeader,  // inside a data band
    DataFooter,  // inside a data band
    Group,       // inside a data band: a condition with its header and footer
    GroupHeader, // inside a group
    GroupFooter, // inside a group
    Child,       // inside any band: printed right after it
    ReportSummary,
    PageFooter
};

struct Band
{
    BandType type = BandType::Data;
    QString name;
    double height = 0.0; // mm
    QString printWhen;
    QString dataset;   // Data
    QString condition; // Group
    bool printAtBottom = false;
    bool keepTogether = false;
    bool reprintOnEachPage = false;
    bool printOnFirstPage = true;
    bool printOnLastPage = true;
    bool startNewPage = false;
    bool canGrow = false;
    bool canShrink = false;
    QList<ReportObject> objects;
    std::vector<Band> bands; // nested bands, in document order

    bool operator==(const Band &) const = default;

    const Band *subBand(BandType wanted) const
    {
        for (const Band &band : bands) {
            if (band.type == wanted)
                return &band;
        }
        return nullptr;
    }
};

} // namespace kovra::report
