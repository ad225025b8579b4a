/*
 * Resolves band paths and object addresses in a report layout. A band path is a list of indices,
 * one per nesting level, walked down from the page's bands. An object address is a band path plus
 * an index into that band's objects, and an empty path means the page's own objects. Lookups
 * return null for any index out of range, and the non-const overloads reuse the const ones. The
 * collectors walk depth first, parents before their inner bands.
 */
#include "designer/layouttree.h"

namespace kovra::designer {

using report::Band;
using report::ReportLayout;
using report::ReportObject;

const Band *LayoutTree::band(const ReportLayout &layout, const BandPath &path)
{
    const std::vector<Band> *level = &layout.bands;
    const Band *found = nullptr;
    // E.g. path [1, 0] takes the second top-level band, then its first inner band; an empty path
    // returns null.
    for (int index : path) {
        if (index < 0 || size_t(index) >= level->size())
            return nullptr;
        found = &(*level)[size_t(index)];
        level = &found->bands;
    }
    return found;
}

Band *LayoutTree::band(ReportLayout &layout, const BandPath &path)
{
    // The const walk is reused; the layout passed here is mutable, so the result may be written
    // through.
    return const_cast<Band *>(band(std::as_const(layout), path));
}

std::vector<Band> *LayoutTree::siblings(ReportLayout &layout, const BandPath &path)
{
    if (path.isEmpty())
        return nullptr;
    // A top-level band's siblings are the page's band list; deeper bands need their parent to
    // exist.
    if (path.size() == 1)
        return &layout.bands;
    Band *parent = band(layout, path.mid(0, path.size() - 1));
    return parent ? &parent->bands : nullptr;
}

const QList<ReportObject> *LayoutTree::objects(const ReportLayout &layout, const BandPath &path)
{
    // An empty path means the page's objects, while band() gives null for it.
    if (path.isEmpty())
        return &layout.pageObjects;
    const Band *found = band(layout, path);
    return found ? &found->objects : nullptr;
}

QList<ReportObject> *LayoutTree::objects(ReportLayout &layout, const BandPath &path)
{
    return const_cast<QList<ReportObject> *>(objects(std::as_const(layout), path));
}

const ReportObject *LayoutTree::object(const ReportLayout &layout, const ObjectAddress &address)
{
    const QList<ReportObject> *list = objects(layout, address.band);
    if (!list || address.index < 0 || address.index >= list->size())
        return nullptr;
    return &(*list)[address.index];
}

ReportObject *LayoutTree::object(ReportLayout &layout, const ObjectAddress &address)
{
    return const_cast<ReportObject *>(object(std::as_const(layout), address));
}

namespace {

void collectBands(const std::vector<Band> &bands, const BandPath &parent, QList<BandPath> &out)
{
    for (size_t i = 0; i < bands.size(); ++i) {
        // Each child gets its own copy of the parent path to extend.
        BandPath path = parent;
        path.append(int(i));
        out.append(path);
        collectBands(bands[i].bands, path, out);
    }
}

void collectDataBands(const std::vector<Band> &bands, QList<const Band *> &out)
{
    for (const Band &band : bands) {
        if (band.type == report::BandType::Data)
            out.append(&band);
        collectDataBands(band.bands, out);
    }
}

} // namespace

QList<BandPath> LayoutTree::allBands(const ReportLayout &layout)
{
    QList<BandPath> paths;
    collectBands(layout.bands, {}, paths);
    return paths;
}

QList<ObjectAddress> LayoutTree::allObjects(const ReportLayout &layout)
{
    QList<ObjectAddress> addresses;
    // Page objects come first with an empty band path, then each band's objects in allBands order.
    for (int i = 0; i < layout.pageObjects.size(); ++i)
        addresses.append({{}, i});
    for (const BandPath &path : allBands(layout)) {
        const Band *found = band(layout, path);
        // found is used unchecked because the paths come from allBands over the same layout.
        for (int i = 0; i < found->objects.size(); ++i)
            addresses.append({path, i});
    }
    return addresses;
}

QList<const Band *> LayoutTree::dataBands(const ReportLayout &layout)
{
    QList<const Band *> bands;
    collectDataBands(layout.bands, bands);
    return bands;
}

} // namespace kovra::designer
