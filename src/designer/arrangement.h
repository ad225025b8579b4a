#pragma once

#include <QList>
#include <QRectF>

namespace kovra::designer {

enum class Alignment { Left, HorizontalCentre, Right, Top, VerticalCentre, Bottom };

// Geometry of "align", "same size" and "distribute", on rects in design mm. Each returns the
// rects in the given order. Edges align on the outermost edge of the chosen side (align left
// brings everything to the leftmost left edge); centres and sizes follow the reference rect,
// the one selected first.
class Arrangement
{
public:
    static QList<QRectF> align(const QList<QRectF> &rects, Alignment alignment, int reference);
    static QList<QRectF> sameWidth(const QList<QRectF> &rects, int reference);
    static QList<QRectF> sameHeight(const QList<QRectF> &rects, int reference);
    // The outermost rects stay; the others move so that the gaps between neighbours are equal.
    static QList<QRectF> distribute(const QList<QRectF> &rects, Qt::Orientation orientation);
};

} // namespace kovra::designer
