/*
 * Adjusts a proposed move or resize delta so that edges or centres line up with target rects, or
 * else fall on the grid. snapAxis finds the nearest target line within the tolerance on one axis.
 * gridShift is the fallback, applied to the left or top edge for moves and to the dragged edge for
 * resizes. guide turns a target hit into a line spanning both rects. Targets and the grid switch
 * are set before snapping; each axis is decided on its own.
 */
#include "designer/snapper.h"

#include <cmath>

namespace kovra::designer {

Snapper::Snapper(double gridStep, QPointF gridOrigin, double tolerance)
    : m_gridStep(gridStep), m_gridOrigin(gridOrigin), m_tolerance(tolerance)
{}

Snapper::AxisSnap Snapper::snapAxis(const QList<double> &positions, Qt::Orientation orientation,
                                    bool withCentres) const
{
    const bool horizontal = orientation == Qt::Horizontal;
    AxisSnap best;
    // Starts at the tolerance, so a distance exactly equal to the tolerance still counts.
    double bestDistance = m_tolerance;
    for (const QRectF &target : m_targets) {
        QList<double> edges;
        if (horizontal)
            edges = {target.left(), target.right()};
        else
            edges = {target.top(), target.bottom()};
        if (withCentres)
            edges.append(horizontal ? target.center().x() : target.center().y());
        for (double position : positions) {
            for (double edge : edges) {
                const double distance = std::abs(edge - position);
                // The first hit within tolerance is taken; later hits replace it only when
                // strictly closer. With tolerance 2 and position 10, an edge at 11.5 gives shift
                // 1.5, then an edge at 9 replaces it with shift -1.
                if (distance <= bestDistance && (!best.found || distance < bestDistance)) {
                    best = {edge - position, true, edge, target};
                    bestDistance = distance;
                }
            }
        }
    }
    return best;
}

double Snapper::gridShift(double position, Qt::Orientation orientation) const
{
    if (!m_gridEnabled || m_gridStep <= 0)
        return 0.0;
    const double origin = orientation == Qt::Horizontal ? m_gridOrigin.x() : m_gridOrigin.y();
    // Rounds to the nearest grid line from the origin; origin 5, step 2.5 and position 11 give 10,
    // a shift of -1.
    const double snapped = origin + std::round((position - origin) / m_gridStep) * m_gridStep;
    return snapped - position;
}

QLineF Snapper::guide(const AxisSnap &snap, const QRectF &moved, Qt::Orientation orientation)
{
    // The line spans both rects, so it runs from the moved object to the one it met.
    const QRectF span = moved.united(snap.target);
    if (orientation == Qt::Horizontal)
        return QLineF(snap.at, span.top(), snap.at, span.bottom());
    return QLineF(span.left(), snap.at, span.right(), snap.at);
}

Snapper::Result Snapper::snapMove(const QRectF &rect, QPointF delta) const
{
    Result result{delta, {}};
    const QRectF moved = rect.translated(delta);
    // Left, centre and right of the moved rect are all tried, against target edges and centres.
    const AxisSnap x =
        snapAxis({moved.left(), moved.center().x(), moved.right()}, Qt::Horizontal, true);
    const AxisSnap y =
        snapAxis({moved.top(), moved.center().y(), moved.bottom()}, Qt::Vertical, true);
    // The grid is used only when no target snapped on this axis, and then it aligns the left or
    // top edge.
    result.delta.rx() += x.found ? x.shift : gridShift(moved.left(), Qt::Horizontal);
    result.delta.ry() += y.found ? y.shift : gridShift(moved.top(), Qt::Vertical);
    // Guides are drawn from the rect at its final, snapped place.
    const QRectF placed = rect.translated(result.delta);
    if (x.found)
        result.guides.append(guide(x, placed, Qt::Horizontal));
    if (y.found)
        result.guides.append(guide(y, placed, Qt::Vertical));
    return result;
}

Snapper::Result Snapper::snapResize(const QRectF &rect, Qt::Edges edges, QPointF delta) const
{
    Result result{delta, {}};
    // Resizing matches the dragged edge only against target edges, not centres.
    auto snapEdge = [&](double position, Qt::Orientation orientation) {
        const AxisSnap snap = snapAxis({position}, orientation, false);
        if (snap.found) {
            result.guides.append(guide(snap, rect, orientation));
            return snap.shift;
        }
        return gridShift(position, orientation);
    };
    // Only one edge per axis moves; if both flags are set, the left or top one is used.
    if (edges & Qt::LeftEdge)
        result.delta.rx() += snapEdge(rect.left() + delta.x(), Qt::Horizontal);
    else if (edges & Qt::RightEdge)
        result.delta.rx() += snapEdge(rect.right() + delta.x(), Qt::Horizontal);
    if (edges & Qt::TopEdge)
        result.delta.ry() += snapEdge(rect.top() + delta.y(), Qt::Vertical);
    else if (edges & Qt::BottomEdge)
        result.delta.ry() += snapEdge(rect.bottom() + delta.y(), Qt::Vertical);
    return result;
}

} // namespace kovra::designer
