/*
 * Paints the sign-in picture into a transparent square pixmap: a blue person, then a gold key
 * drawn over its lower right. Every coordinate is a fraction of the side length, so the picture
 * scales with the requested size; for size 64 the head's radius is 0.18 * 64 = 11.52 pixels.
 */
#include "signin/signinpicture.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace kovra::signin {

namespace {

void drawPerson(QPainter &painter, qreal s)
{
    QLinearGradient body(0, 0.45 * s, 0, 0.95 * s);
    body.setColorAt(0, QColor(0x3b, 0x6e, 0xb4));
    body.setColorAt(1, QColor(0x1c, 0x3d, 0x6e));
    QPainterPath shoulders;
    shoulders.moveTo(0.08 * s, 0.92 * s);
    shoulders.cubicTo(0.08 * s, 0.55 * s, 0.22 * s, 0.50 * s, 0.42 * s, 0.50 * s);
    shoulders.cubicTo(0.62 * s, 0.50 * s, 0.76 * s, 0.55 * s, 0.76 * s, 0.92 * s);
    shoulders.closeSubpath();
    painter.setPen(Qt::NoPen);
    painter.setBrush(body);
    painter.drawPath(shoulders);

    // The gradient's centre sits up and to the left of the head's centre, so the light spot falls
    // on that side of the head.
    QRadialGradient head(QPointF(0.38 * s, 0.22 * s), 0.22 * s);
    head.setColorAt(0, QColor(0x8f, 0xb8, 0xe8));
    head.setColorAt(1, QColor(0x2d, 0x5c, 0x9e));
    painter.setBrush(head);
    painter.drawEllipse(QPointF(0.42 * s, 0.28 * s), 0.18 * s, 0.18 * s);
}

void drawKey(QPainter &painter, qreal s)
{
    const QColor gold(0xe0, 0xa8, 0x20);
    const QColor edge(0x8a, 0x5e, 0x00);
    painter.setPen(QPen(edge, 0.015 * s));
    painter.setBrush(gold);
    QPainterPath key;
    key.addEllipse(QPointF(0.70 * s, 0.62 * s), 0.12 * s, 0.12 * s);
    key.addRect(QRectF(0.80 * s, 0.595 * s, 0.17 * s, 0.05 * s));
    key.addRect(QRectF(0.90 * s, 0.645 * s, 0.03 * s, 0.08 * s));
    key.addRect(QRectF(0.945 * s, 0.645 * s, 0.025 * s, 0.06 * s));
    // simplified() merges the ring, shaft and teeth into one outline, so the edge pen draws no
    // lines where they overlap.
    painter.drawPath(key.simplified());
    painter.setBrush(Qt::white);
    painter.drawEllipse(QPointF(0.67 * s, 0.62 * s), 0.04 * s, 0.04 * s);
}

} // namespace

QPixmap signInPicture(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    drawPerson(painter, size);
    drawKey(painter, size);
    return pixmap;
}

} // namespace kovra::signin
