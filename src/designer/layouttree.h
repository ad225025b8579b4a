#pragma once

#include "designer/objectaddress.h"

#include "report/reportlayout.h"

namespace kovra::designer {

// Finding bands and objects of a layout by address.
class LayoutTree
{
public:
    static report::Band *band(report::ReportLayout &layout, const BandPath &path);
    static const report::Band *band(const report::ReportLayout &layout, const BandPath &path);
    // The list a band at path sits in: the page's bands or its parent's.
    static std::vector<report::Band> *siblings(report::ReportLayout &layout, const BandPath &path);
    // The objects of a band, or of the page for an empty path; null for a path that leads nowhere.
    static QList<report::ReportObject> *objects(report::ReportLayout &layout, const BandPath &path);
    static const QList<report::ReportObject> *objects(const report::ReportLayout &layout,
                                                      const BandPath &path);
    static report::ReportObject *object(report::ReportLayout &layout, const ObjectAddress &address);
    static const report::ReportObject *object(const report::ReportLayout &layout,
                                              const ObjectAddress &address);
    // Every band path of the layout, parents before their inner bands.
    static QList<BandPath> allBands(const report::ReportLayout &layout);
    // Every object address of the page and of every band.
    static QList<ObjectAddress> allObjects(const report::ReportLayout &layout);
    // The data bands of the layout, depth first.
    static QList<const report::Band *> dataBands(const report::ReportLayout &layout);
};

} // namespace kovra::designer
