#pragma once

#include <QLineF>
#include <QList>
#include <QRectF>

namespace kovra::designer {

// Snapping while objects are moved or resized, in design mm. An edge or the centre of the moving
// rect meets an edge or centre of a target (the other objects, the band's edges) when it comes
// within the tolerance; failing that, the moving left or top edge falls on the grid, counted
// from the grid origin (the band's corner). Each axis snaps on its own.
class Snapper
{
public:
    struct Result
    {
        QPointF delta;
        QList<QLineF> guides; // where an edge met another, for the view to draw
    };

    Snapper(double gridStep, QPointF gridOrigin, double tolerance);

    void setGridEnabled(bool enabled) { m_gridEnabled = enabled; }
    void setTargets(const QList<QRectF> &targets) { m_targets = targets; }

    // The delta to move rect by instead of the proposed one.
    Result snapMove(const QRectF &rect, QPointF delta) const;
    // The delta to move the given edges of rect by instead of the proposed one.
    Result snapResize(const QRectF &rect, Qt::Edges edges, QPointF delta) const;

private:
    struct AxisSnap
    {
        double shift = 0.0;
        bool found = false;
        double at = 0.0;
        QRectF target;
    };

    AxisSnap snapAxis(const QList<double> &positions, Qt::Orientation orientation,
                      bool withCentres) const;
    double gridShift(double position, Qt::Orientation orientation) const;
    static QLineF guide(const AxisSnap &snap, const QRectF &moved, Qt::Orientation orientation);

    double m_gridStep;
    QPointF m_gridOrigin;
    double m_tolerance;
    bool m_gridEnabled = true;
    QList<QRectF> m_targets;
};

} // namespace kovra::designer
