/*
 * Draws a millimetre ruler along one edge of a DesignView, counted from the paper's edge. setMarks
 * stores a selection range and a pointer position, and asks for a repaint only when one of them
 * changes. paintEvent reads the view's pixelsPerMm and paperOrigin on each paint, so the ruler
 * follows zoom and scrolling without being told. It paints, in order: background, selection band,
 * ticks with their labels, pointer line, and a border on the edge facing the paper.
 */
#include "designer/rulerbar.h"

#include "designer/designview.h"

#include <QPainter>

#include <cmath>

namespace kovra::designer {

namespace {

const QColor background(0xf3, 0xf4, 0xf6);
const QColor tickColour(0x70, 0x75, 0x7a);
const QColor markColour(0xc6, 0xdd, 0xfa);
const QColor cursorColour(0xd9, 0x30, 0x25);

} // namespace

RulerBar::RulerBar(Qt::Orientation orientation, DesignView *view)
    : QWidget(view), m_orientation(orientation), m_view(view)
{
    // paintEvent fills the whole rect() first, so Qt can skip erasing the background before each
    // paint.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void RulerBar::setMarks(double from, double to, double cursor)
{
    // Exact comparison: pointer moves that leave the marks as they are cause no repaint.
    if (from == m_from && to == m_to && cursor == m_cursor)
        return;
    m_from = from;
    m_to = to;
    m_cursor = cursor;
    update();
}

void RulerBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), background);
    const bool horizontal = m_orientation == Qt::Horizontal;
    const double perMm = m_view->pixelsPerMm();
    // The ruler starts where the view's viewport starts, so its zero is the paper's edge there.
    const QPointF origin = m_view->paperOrigin();
    const double zero = horizontal ? origin.x() : origin.y();
    const double length = horizontal ? width() : height();
    const double thickness = horizontal ? height() : width();
    // Maps millimetres to pixels along the ruler; with zero 30 and 4 px per mm, 10 mm lands at 70
    // px.
    auto along = [&](double mm) { return zero + mm * perMm; };
    // Ticks grow from the inner edge (bottom or right, at thickness) towards the outer edge by
    // depth pixels.
    auto line = [&](double at, double depth) {
        return horizontal ? QLineF(at, thickness, at, thickness - depth)
                          : QLineF(thickness, at, thickness - depth, at);
    };
    // An empty or reversed range draws no band.
    if (m_to > m_from) {
        const double a = along(m_from);
        const double b = along(m_to);
        painter.fillRect(horizontal ? QRectF(a, 0, b - a, thickness)
                                    : QRectF(0, a, thickness, b - a),
                         markColour);
    }
    // Millimetre ticks where they are at least 3 px apart, labels every 10 mm (50 when small).
    const int labelStep = perMm * 10 >= 28 ? 10 : 50;
    // The visible range in whole mm, widened by one at each end; zero 30, perMm 4, length 400
    // gives -9 to 94.
    const int first = int(std::floor(-zero / perMm)) - 1;
    const int last = int(std::ceil((length - zero) / perMm)) + 1;
    QFont font = painter.font();
    font.setPixelSize(10);
    painter.setFont(font);
    painter.setPen(tickColour);
    // The ticks are drawn in one call: hundreds of single lines cost several times more.
    QList<QLineF> ticks;
    for (int mm = first; mm <= last; ++mm) {
        const double at = along(mm);
        // On a negative mm, % gives a negative or zero remainder, so -10 still counts as a 10 mm
        // tick.
        if (mm % 10 == 0) {
            ticks.append(line(at, thickness * 0.55));
        } else if (mm % 5 == 0) {
            ticks.append(line(at, thickness * 0.35));
        } else if (perMm >= 3) {
            ticks.append(line(at, thickness * 0.2));
        }
        // Labels appear only from the paper's edge onwards, never at negative positions.
        if (mm % labelStep == 0 && mm >= 0) {
            const QString label = QString::number(mm);
            if (horizontal) {
                painter.drawText(QRectF(at + 2, 1, 40, thickness * 0.6),
                                 Qt::AlignLeft | Qt::AlignTop, label);
            } else {
                // Vertical labels are rotated 90° so they run downwards; save and restore undo the
                // translate and rotate before the next label.
                painter.save();
                painter.translate(1, at + 2);
                painter.rotate(90);
                painter.drawText(QRectF(0, -thickness * 0.6, 40, thickness * 0.6),
                                 Qt::AlignLeft | Qt::AlignBottom, label);
                painter.restore();
            }
        }
    }
    painter.drawLines(ticks.constData(), int(ticks.size()));
    // A negative cursor means no pointer; otherwise the pointer line spans the whole thickness.
    if (m_cursor >= 0) {
        painter.setPen(QPen(cursorColour, 1));
        painter.drawLine(line(along(m_cursor), thickness));
    }
    // Resets the pen, which the cursor line may have changed, before drawing the border on the
    // inner edge.
    painter.setPen(tickColour);
    if (horizontal)
        painter.drawLine(0, height() - 1, width(), height() - 1);
    else
        painter.drawLine(width() - 1, 0, width() - 1, height());
}

} // namespace kovra::designer
