/*
 * Draws each designer command as vector shapes on a 32-unit square and packs the results into a
 * QIcon at four pixel sizes. DesignerIcons::icon forwards to drawn. For each size, drawn makes a
 * transparent pixmap, scales a painter so the 32-unit canvas fills it, and hands the painter to
 * draw, which picks shapes by glyph in one switch. Two file-level colours are shared by all
 * glyphs: ink for outlines and solid bars, accent for guide lines and highlights. Nothing is
 * cached, so every call paints all four pixmaps again.
 */
#include "designer/designericons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace kovra::designer {

namespace {

using Glyph = DesignerIcons::Glyph;

// Outline and fill colour for most strokes; also the fill of every bar drawn through the bar
// helper.
const QColor ink(0x3c, 0x40, 0x43);
// Highlight colour for alignment guides, the SaveAs stroke and the front square of BringToFront.
const QColor accent(0x1a, 0x73, 0xe8);

// Draws on a 32 x 32 canvas.
void draw(QPainter &p, Glyph glyph)
{
    // Set before the switch so that cases which draw outlines without choosing a pen get this
    // round-capped, round-joined ink stroke.
    QPen pen(ink, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    // Guide pen for the alignment and same-size glyphs; those cases switch to it only after their
    // bars, because bar resets the pen to the ink pen.
    QPen guide(accent, 2.0, Qt::SolidLine, Qt::RoundCap);
    // Fills a rounded rectangle in ink with no outline, then resets to no brush and the ink pen,
    // so later shapes in the same case are outlined rather than filled.
    auto bar = [&](QRectF r) {
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        p.drawRoundedRect(r, 1, 1);
        p.setBrush(Qt::NoBrush);
        p.setPen(pen);
    };
    switch (glyph) {
    case Glyph::Select: {
        QPainterPath arrow;
        arrow.moveTo(10, 6);
        arrow.lineTo(10, 25);
        arrow.lineTo(15, 20);
        arrow.lineTo(19, 27);
        arrow.lineTo(22, 25.5);
        arrow.lineTo(18, 19);
        arrow.lineTo(24, 18);
        arrow.closeSubpath();
        // The white fill keeps the arrow solid over any background; only the ink outline shows its
        // shape.
        p.setBrush(Qt::white);
        p.drawPath(arrow);
        break;
    }
    case Glyph::Text: {
        QFont font(QStringLiteral("Liberation Serif"));
        font.setPixelSize(24);
        font.setBold(true);
        p.setFont(font);
        // The text rectangle starts 2 units down and is 28 high, so the centred letter sits
        // slightly below the canvas centre.
        p.drawText(QRectF(0, 2, 32, 28), Qt::AlignCenter, QStringLiteral("T"));
        break;
    }
    case Glyph::Line:
        p.drawLine(QPointF(7, 25), QPointF(25, 7));
        break;
    case Glyph::Rectangle:
        p.drawRect(QRectF(6, 9, 20, 14));
        break;
    case Glyph::Picture:
        // Frame with a hill-shaped polyline inside and a small circle above it.
        p.drawRoundedRect(QRectF(5, 7, 22, 18), 2, 2);
        p.drawPolyline(QPolygonF(
            {QPointF(8, 22), QPointF(14, 15), QPointF(18, 19), QPointF(21, 16), QPointF(25, 21)}));
        p.drawEllipse(QPointF(20, 12), 1.5, 1.5);
        break;
    case Glyph::Barcode:
        // Each pair is an x position and a bar width; every bar runs from y 7 to y 25, so uneven
        // widths and gaps give the striped look.
        for (const auto &[x, w] :
             {std::pair{6.0, 2.0}, {10.0, 1.0}, {13.0, 3.0}, {18.0, 1.0}, {21.0, 2.0}, {25.0, 1.0}})
            bar(QRectF(x, 7, w, 18));
        break;
    case Glyph::Band:
        p.drawRect(QRectF(5, 6, 22, 6));
        p.drawRect(QRectF(5, 13, 22, 6));
        p.drawRect(QRectF(5, 20, 22, 6));
        break;
    case Glyph::AlignLeft:
    case Glyph::AlignHorizontalCentre:
    case Glyph::AlignRight: {
        // x is where the guide line goes: 7 for left, 25 for right, 16 for centre. left places
        // each bar against it; for AlignRight and the wide bar, 25 - 2 - 16 = 7, so the bar spans
        // 7 to 23 and stops 2 units short of the guide.
        const double x = glyph == Glyph::AlignLeft ? 7 : glyph == Glyph::AlignRight ? 25 : 16;
        const double wide = 16, narrow = 10;
        auto left = [&](double width) {
            return glyph == Glyph::AlignLeft    ? x + 2
                   : glyph == Glyph::AlignRight ? x - 2 - width
                                                : x - width / 2;
        };
        bar(QRectF(left(wide), 9, wide, 5));
        bar(QRectF(left(narrow), 18, narrow, 5));
        // The guide is drawn after the bars so it lies on top of them.
        p.setPen(guide);
        p.drawLine(QPointF(x, 5), QPointF(x, 27));
        break;
    }
    case Glyph::AlignTop:
    case Glyph::AlignVerticalCentre:
    case Glyph::AlignBottom: {
        // Same scheme turned on its side: y is the guide height, and for AlignBottom a bar 16 high
        // gets top 25 - 2 - 16 = 7.
        const double y = glyph == Glyph::AlignTop ? 7 : glyph == Glyph::AlignBottom ? 25 : 16;
        auto top = [&](double height) {
            return glyph == Glyph::AlignTop      ? y + 2
                   : glyph == Glyph::AlignBottom ? y - 2 - height
                                                 : y - height / 2;
        };
        bar(QRectF(9, top(16), 5, 16));
        bar(QRectF(18, top(10), 5, 10));
        p.setPen(guide);
        p.drawLine(QPointF(5, y), QPointF(27, y));
        break;
    }
    case Glyph::SameWidth:
        bar(QRectF(8, 8, 16, 5));
        bar(QRectF(8, 19, 16, 5));
        p.setPen(guide);
        // Two vertical guides on both sides of two equal bars show matching widths.
        p.drawLine(QPointF(5, 5), QPointF(5, 27));
        p.drawLine(QPointF(27, 5), QPointF(27, 27));
        break;
    case Glyph::SameHeight:
        bar(QRectF(8, 8, 5, 16));
        bar(QRectF(19, 8, 5, 16));
        p.setPen(guide);
        p.drawLine(QPointF(5, 5), QPointF(27, 5));
        p.drawLine(QPointF(5, 27), QPointF(27, 27));
        break;
    case Glyph::DistributeHorizontally:
        // Bars 4 wide at x 5, 14 and 23 leave equal 5-unit gaps between them.
        for (double x : {5.0, 14.0, 23.0})
            bar(QRectF(x, 9, 4, 14));
        break;
    case Glyph::DistributeVertically:
        for (double y : {5.0, 14.0, 23.0})
            bar(QRectF(9, y, 14, 4));
        break;
    case Glyph::BringToFront:
    case Glyph::SendToBack: {
        // Both glyphs draw two overlapping squares, and the one drawn second covers the overlap.
        // BringToFront draws the lower-right square last, filled and outlined in accent;
        // SendToBack draws the upper-left square last, in white with an ink outline.
        const QRectF back(5, 5, 14, 14);
        const QRectF front(13, 13, 14, 14);
        const bool toFront = glyph == Glyph::BringToFront;
        p.setBrush(Qt::white);
        p.drawRect(toFront ? back : front);
        p.setBrush(toFront ? accent : QColor(Qt::white));
        p.setPen(QPen(toFront ? accent : ink, 2));
        p.drawRect(toFront ? front : back);
        break;
    }
    case Glyph::Duplicate:
        p.drawRect(QRectF(6, 6, 13, 13));
        // The second square is filled white so it hides the first where they overlap; the plus is
        // centred in it at 19.5.
        p.setBrush(Qt::white);
        p.drawRect(QRectF(13, 13, 13, 13));
        p.drawLine(QPointF(19.5, 16), QPointF(19.5, 23));
        p.drawLine(QPointF(16, 19.5), QPointF(23, 19.5));
        break;
    case Glyph::Grid:
        // A 2.5-wide pen with round caps makes each drawn point a round dot, giving a 3 by 3 grid.
        p.setPen(QPen(ink, 2.5, Qt::SolidLine, Qt::RoundCap));
        for (double x : {8.0, 16.0, 24.0}) {
            for (double y : {8.0, 16.0, 24.0})
                p.drawPoint(QPointF(x, y));
        }
        break;
    case Glyph::FormBackground:
        p.drawRect(QRectF(7, 4, 18, 24));
        // A thinner dashed pen marks the field lines inside the page outline.
        p.setPen(QPen(ink, 1.2, Qt::DashLine));
        for (double y : {10.0, 15.0, 20.0})
            p.drawLine(QPointF(10, y), QPointF(22, y));
        break;
    case Glyph::Save:
    case Glyph::SaveAs:
        p.drawRoundedRect(QRectF(6, 6, 20, 20), 2, 2);
        p.drawRect(QRectF(11, 6, 10, 7));
        p.drawRect(QRectF(10, 17, 12, 9));
        // SaveAs adds an accent diagonal stroke across the lower-right corner of the plain Save
        // picture.
        if (glyph == Glyph::SaveAs) {
            p.setPen(QPen(accent, 2.5, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(19, 28), QPointF(29, 18));
        }
        break;
    case Glyph::Preview:
        // Page outline with a folded corner, then a magnifier lens and handle over its lower half.
        p.drawPolyline(QPolygonF({QPointF(18, 5), QPointF(7, 5), QPointF(7, 27), QPointF(14, 27)}));
        p.drawLine(QPointF(18, 5), QPointF(23, 10));
        p.drawLine(QPointF(23, 10), QPointF(23, 13));
        p.drawEllipse(QPointF(20, 20), 4.5, 4.5);
        p.drawLine(QPointF(23.5, 23.5), QPointF(28, 28));
        break;
    case Glyph::Undo:
    case Glyph::Redo: {
        // Redo is Undo mirrored: translate by 32 and then scale by -1 maps each x to 32 - x, so
        // the arrow tip at x 9 ends at x 23. save and restore keep the size scale set by drawn and
        // drop the mirror.
        p.save();
        if (glyph == Glyph::Redo) {
            p.translate(32, 0);
            p.scale(-1, 1);
        }
        QPainterPath arc;
        arc.moveTo(9, 13);
        arc.lineTo(19, 13);
        arc.cubicTo(31, 13, 31, 26, 19, 26);
        arc.lineTo(13, 26);
        p.drawPath(arc);
        p.drawPolyline(QPolygonF({QPointF(14, 8), QPointF(9, 13), QPointF(14, 18)}));
        p.restore();
        break;
    }
    case Glyph::Cut:
        p.drawEllipse(QPointF(10, 23), 3.5, 3.5);
        p.drawEllipse(QPointF(22, 23), 3.5, 3.5);
        p.drawLine(QPointF(12.5, 20.5), QPointF(22, 5));
        p.drawLine(QPointF(19.5, 20.5), QPointF(10, 5));
        break;
    case Glyph::Copy:
        p.drawRoundedRect(QRectF(6, 6, 13, 16), 1.5, 1.5);
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(13, 11, 13, 16), 1.5, 1.5);
        break;
    case Glyph::Paste:
        p.drawRoundedRect(QRectF(7, 7, 18, 21), 2, 2);
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(12, 4, 8, 6), 1.5, 1.5);
        p.setBrush(Qt::NoBrush);
        for (double y : {16.0, 21.0})
            p.drawLine(QPointF(12, y), QPointF(20, y));
        break;
    case Glyph::Delete:
        p.drawLine(QPointF(7, 9), QPointF(25, 9));
        p.drawPolyline(
            QPolygonF({QPointF(13, 9), QPointF(13, 5.5), QPointF(19, 5.5), QPointF(19, 9)}));
        p.drawPolyline(
            QPolygonF({QPointF(9, 9), QPointF(10.5, 27), QPointF(21.5, 27), QPointF(23, 9)}));
        p.drawLine(QPointF(14, 14), QPointF(14, 22));
        p.drawLine(QPointF(18, 14), QPointF(18, 22));
        break;
    case Glyph::ZoomIn:
    case Glyph::ZoomOut:
    case Glyph::ZoomFit:
    case Glyph::ZoomOriginal:
        // Every zoom glyph shares the lens and handle. The horizontal bar goes to ZoomIn and
        // ZoomOut, the vertical bar only to ZoomIn to make a plus, corner marks to ZoomFit, and a
        // small ratio label to ZoomOriginal.
        p.drawEllipse(QPointF(14, 14), 8, 8);
        p.drawLine(QPointF(20, 20), QPointF(27, 27));
        if (glyph != Glyph::ZoomFit && glyph != Glyph::ZoomOriginal)
            p.drawLine(QPointF(10, 14), QPointF(18, 14));
        if (glyph == Glyph::ZoomIn)
            p.drawLine(QPointF(14, 10), QPointF(14, 18));
        if (glyph == Glyph::ZoomFit) {
            p.drawPolyline(QPolygonF({QPointF(10, 12), QPointF(10, 10), QPointF(12, 10)}));
            p.drawPolyline(QPolygonF({QPointF(16, 18), QPointF(18, 18), QPointF(18, 16)}));
        }
        if (glyph == Glyph::ZoomOriginal) {
            QFont font(QStringLiteral("Liberation Sans"));
            font.setPixelSize(9);
            font.setBold(true);
            p.setFont(font);
            p.drawText(QRectF(6, 6, 16, 16), Qt::AlignCenter, QStringLiteral("1:1"));
        }
        break;
    }
}

QIcon drawn(Glyph glyph)
{
    QIcon icon;
    // The painter scale is size / 32, so for a 24-pixel icon it is 0.75 and the canvas corner at
    // 32 lands on pixel 24.
    for (int size : {16, 24, 32, 48}) {
        QPixmap pixmap(size, size);
        // The pixmap is filled transparent first because a new QPixmap holds undefined pixels.
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(size / 32.0, size / 32.0);
        draw(painter, glyph);
        // The painter is ended before the pixmap goes into the icon, so painting has finished when
        // the icon takes it.
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace

// Builds a new icon on each call; callers that want to reuse one must keep it themselves.
QIcon DesignerIcons::icon(Glyph glyph)
{
    return drawn(glyph);
}

} // namespace kovra::designer
