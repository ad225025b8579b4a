/*
 * Lays out the bands top to bottom in print order, producing one StackedBand for each shown band
 * with its path, top, height and depth. The constructor walks the top-level bands in five passes
 * by type. addData, addBand and addChild recurse into inner bands, and each reaches push, which
 * appends the band at the running m_next and advances m_next by the band's height. find, bandAt
 * and origin search the finished list, and toDesign and toLocal shift rects by a band's origin.
 */
#include "designer/bandstack.h"

namespace kovra::designer {

using report::Band;
using report::BandType;

namespace {

// Index of the first inner band of that type, or -1. Later bands of the same type are not stacked.
int subBandIndex(const Band &band, BandType type)
{
    for (size_t i = 0; i < band.bands.size(); ++i) {
        if (band.bands[i].type == type)
            return int(i);
    }
    return -1;
}

// Extends a path by one level, so {2} with index 1 gives {2,1}.
BandPath inner(const BandPath &path, int index)
{
    BandPath result = path;
    result.append(index);
    return result;
}

} // namespace

// m_next starts at the top margin, so the first band's top equals it.
BandStack::BandStack(const report::ReportLayout &layout)
    : m_left(layout.page.marginLeft), m_top(layout.page.marginTop), m_next(layout.page.marginTop)
{
    const std::vector<Band> &bands = layout.bands;
    // Within one pass, bands keep their layout order. Data bands and summaries share a pass, so
    // they stay interleaved as laid out.
    auto addAll = [&](std::initializer_list<BandType> types) {
        for (size_t i = 0; i < bands.size(); ++i) {
            const Band &band = bands[i];
            if (std::find(types.begin(), types.end(), band.type) == types.end())
                continue;
            if (band.type == BandType::Data)
                addData(band, {int(i)}, 0);
            else
                addBand(band, {int(i)}, 0);
        }
    };
    addAll({BandType::PageHeader});
    addAll({BandType::ReportTitle});
    addAll({BandType::ColumnHeader});
    addAll({BandType::Data, BandType::ReportSummary});
    addAll({BandType::PageFooter});
}

void BandStack::push(const Band &band, const BandPath &path, int depth)
{
    // Each band's top is where the previous band ended. With a 10 mm top margin and a 20 mm page
    // header, the next band starts at 30 mm.
    m_bands.append({path, band.type, m_next, band.height, depth});
    m_next += band.height;
}

void BandStack::addBand(const Band &band, const BandPath &path, int depth)
{
    push(band, path, depth);
    addChild(band, path, depth);
}

void BandStack::addChild(const Band &band, const BandPath &path, int depth)
{
    // Only one Child per band is followed. That child's own Child is followed in turn through
    // addBand, one level deeper each time.
    const int child = subBandIndex(band, BandType::Child);
    if (child >= 0)
        addBand(band.bands[size_t(child)], inner(path, child), depth + 1);
}

void BandStack::addData(const Band &data, const BandPath &path, int depth)
{
    const int header = subBandIndex(data, BandType::DataHeader);
    if (header >= 0)
        addBand(data.bands[size_t(header)], inner(path, header), depth + 1);
    QList<int> groups;
    for (size_t i = 0; i < data.bands.size(); ++i) {
        if (data.bands[i].type == BandType::Group)
            groups.append(int(i));
    }
    // Group headers follow the inner bands' order and footers come in reverse, so the first
    // group's header and footer enclose the others'.
    for (int group : groups) {
        const Band &groupBand = data.bands[size_t(group)];
        const int groupHeader = subBandIndex(groupBand, BandType::GroupHeader);
        if (groupHeader >= 0)
            addBand(groupBand.bands[size_t(groupHeader)], inner(inner(path, group), groupHeader),
                    depth + 1);
    }
    // The data band sits between its headers and its child, nested data bands and footers, at its
    // own depth, while those sit one level deeper.
    push(data, path, depth);
    addChild(data, path, depth);
    for (size_t i = 0; i < data.bands.size(); ++i) {
        if (data.bands[i].type == BandType::Data)
            addData(data.bands[i], inner(path, int(i)), depth + 1);
    }
    for (auto it = groups.rbegin(); it != groups.rend(); ++it) {
        const Band &groupBand = data.bands[size_t(*it)];
        const int groupFooter = subBandIndex(groupBand, BandType::GroupFooter);
        if (groupFooter >= 0)
            addBand(groupBand.bands[size_t(groupFooter)], inner(inner(path, *it), groupFooter),
                    depth + 1);
    }
    const int footer = subBandIndex(data, BandType::DataFooter);
    if (footer >= 0)
        addBand(data.bands[size_t(footer)], inner(path, footer), depth + 1);
}

const StackedBand *BandStack::find(const BandPath &path) const
{
    // Linear search that returns a pointer into m_bands, which stays valid only while the list is
    // unchanged.
    for (const StackedBand &band : m_bands) {
        if (band.path == path)
            return &band;
    }
    return nullptr;
}

const StackedBand *BandStack::bandAt(double y) const
{
    for (const StackedBand &band : m_bands) {
        // The range is half-open: a y on a boundary belongs to the lower band, and a zero-height
        // band is never hit.
        if (y >= band.top && y < band.top + band.height)
            return &band;
    }
    return nullptr;
}

double BandStack::bottom() const
{
    return m_next;
}

QPointF BandStack::origin(const BandPath &path) const
{
    // An empty path is the page, whose local coordinates are design coordinates.
    if (path.isEmpty())
        return {};
    const StackedBand *band = find(path);
    // A path missing from the stack falls back to the top margin.
    return QPointF(m_left, band ? band->top : m_top);
}

QRectF BandStack::toDesign(const BandPath &path, const QRectF &local) const
{
    return local.translated(origin(path));
}

QRectF BandStack::toLocal(const BandPath &path, const QRectF &design) const
{
    return design.translated(-origin(path));
}

} // namespace kovra::designer
