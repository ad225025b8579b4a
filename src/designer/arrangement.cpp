/*
 * Returns moved or resized copies of designer rectangles, in their input order, and never changes
 * the input. Alignment moves every rectangle to the outermost edge among them, or centres it on
 * the reference rectangle. Equal widths or heights come from the reference rectangle while each
 * top-left corner stays fixed. Distribution spaces the rectangles evenly between the first and the
 * last, ordered by start.
 */
#include "designer/arrangement.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace kovra::designer {

QList<QRectF> Arrangement::align(const QList<QRectF> &rects, Alignment alignment, int reference)
{
    if (rects.isEmpty())
        return rects;
    // An out-of-range reference falls back to the first rectangle; only the centre alignments use
    // this anchor.
    const QRectF anchor = rects.value(reference, rects.first());
    double target = 0.0;
    switch (alignment) {
    case Alignment::Left:
        // Edge alignments ignore the reference: for example, left edges at 10, 30 and 5 all move
        // to 5.
        target = std::min_element(rects.begin(), rects.end(), [](auto &a, auto &b) {
                     return a.left() < b.left();
                 })->left();
        break;
    case Alignment::Right:
        target = std::max_element(rects.begin(), rects.end(), [](auto &a, auto &b) {
                     return a.right() < b.right();
                 })->right();
        break;
    case Alignment::Top:
        target = std::min_element(rects.begin(), rects.end(), [](auto &a, auto &b) {
                     return a.top() < b.top();
                 })->top();
        break;
    case Alignment::Bottom:
        target = std::max_element(rects.begin(), rects.end(), [](auto &a, auto &b) {
                     return a.bottom() < b.bottom();
                 })->bottom();
        break;
    case Alignment::HorizontalCentre:
        target = anchor.center().x();
        break;
    case Alignment::VerticalCentre:
        target = anchor.center().y();
        break;
    }
    QList<QRectF> result;
    for (QRectF rect : rects) {
        switch (alignment) {
        case Alignment::Left:
            rect.moveLeft(target);
            break;
        case Alignment::Right:
            rect.moveRight(target);
            break;
        case Alignment::Top:
            rect.moveTop(target);
            break;
        case Alignment::Bottom:
            rect.moveBottom(target);
            break;
        case Alignment::HorizontalCentre:
            // Moving by half the width centres each rectangle on the anchor's centre, whatever its
            // size.
            rect.moveLeft(target - rect.width() / 2);
            break;
        case Alignment::VerticalCentre:
            rect.moveTop(target - rect.height() / 2);
            break;
        }
        result.append(rect);
    }
    return result;
}

QList<QRectF> Arrangement::sameWidth(const QList<QRectF> &rects, int reference)
{
    QList<QRectF> result = rects;
    // QList::value gives an empty QRectF for an out-of-range reference, so every width would
    // become 0; setWidth keeps the left edge.
    const double width = rects.value(reference).width();
    for (QRectF &rect : result)
        rect.setWidth(width);
    return result;
}

QList<QRectF> Arrangement::sameHeight(const QList<QRectF> &rects, int reference)
{
    QList<QRectF> result = rects;
    const double height = rects.value(reference).height();
    for (QRectF &rect : result)
        rect.setHeight(height);
    return result;
}

QList<QRectF> Arrangement::distribute(const QList<QRectF> &rects, Qt::Orientation orientation)
{
    // With fewer than three rectangles there is no inner rectangle to move, so the list is
    // returned as it is.
    if (rects.size() < 3)
        return rects;
    const bool horizontal = orientation == Qt::Horizontal;
    auto start = [&](const QRectF &r) { return horizontal ? r.left() : r.top(); };
    auto extent = [&](const QRectF &r) { return horizontal ? r.width() : r.height(); };
    std::vector<int> order(size_t(rects.size()));
    std::iota(order.begin(), order.end(), 0);
    // A stable sort keeps rectangles with the same start in their input order.
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return start(rects[a]) < start(rects[b]); });
    const QRectF &first = rects[order.front()];
    const QRectF &last = rects[order.back()];
    double occupied = 0.0;
    for (const QRectF &rect : rects)
        occupied += extent(rect);
    const double span = start(last) + extent(last) - start(first);
    // Left edges at 0, 50 and 100 with widths 10, 20 and 10 give occupied 40 and span 110, so the
    // gap is (110 − 40) / 2 = 35. The middle rectangle then moves to 45. Overlapping rectangles
    // can make the gap negative.
    const double gap = (span - occupied) / double(rects.size() - 1);
    QList<QRectF> result = rects;
    double next = start(first);
    for (int index : order) {
        QRectF &rect = result[index];
        if (horizontal)
            rect.moveLeft(next);
        else
            rect.moveTop(next);
        next += extent(rect) + gap;
    }
    // The last one lands where it was, but rounding must not move it.
    if (horizontal)
        result[order.back()].moveLeft(last.left());
    else
        result[order.back()].moveTop(last.top());
    return result;
}

} // namespace kovra::designer
