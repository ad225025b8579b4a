#pragma once

#include "designer/objectaddress.h"

#include "report/reportlayout.h"

#include <QRectF>

namespace kovra::designer {

// A band as the designer shows it: its place in the stack, in mm from the paper's top edge.
struct StackedBand
{
    BandPath path;
    report::BandType type = report::BandType::Data;
    double top = 0.0;
    double height = 0.0;
    int depth = 0; // 0 for a top-level band, one more for each band it sits inside
};

// The bands one under the other from the top margin, in the order they print: page headers,
// report titles, column headers, then data bands and summaries as the layout orders them, page
// footers last. Around a data band come its header, its group headers, the band with its child
// bands, its detail data bands, its group footers and its footer. Design coordinates are mm from
// the paper's top left corner; a band's objects sit at its left margin and top, the page's
// objects where they are. Built in one pass over the bands; rebuild after any band change.
class BandStack
{
public:
    BandStack() = default;
    explicit BandStack(const report::ReportLayout &layout);

    const QList<StackedBand> &bands() const { return m_bands; }
    const StackedBand *find(const BandPath &path) const;
    // The stacked band whose rows hold y; null above the first or below the last.
    const StackedBand *bandAt(double y) const;
    double top() const { return m_top; }
    double bottom() const; // the lower edge of the last band

    // Where a band's (or, for an empty path, the page's) local coordinates start.
    QPointF origin(const BandPath &path) const;
    QRectF toDesign(const BandPath &path, const QRectF &local) const;
    QRectF toLocal(const BandPath &path, const QRectF &design) const;

private:
    void addBand(const report::Band &band, const BandPath &path, int depth);
    void addData(const report::Band &data, const BandPath &path, int depth);
    void addChild(const report::Band &band, const BandPath &path, int depth);
    void push(const report::Band &band, const BandPath &path, int depth);

    QList<StackedBand> m_bands;
    double m_left = 0.0;
    double m_top = 0.0;
    double m_next = 0.0;
};

} // namespace kovra::designer
