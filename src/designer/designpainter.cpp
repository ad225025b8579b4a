/*
 * Paints the design view for one exposed rectangle. It draws the grey desk with the paper and its
 * shadow, then in paper coordinates the optional form scan, the band fills and lines, the margin
 * frame, a dot grid, the objects through the engine's PagePainter, and last the design marks.
 * Positions in design mm come from the layout, the band stack and the DesignPage, and are
 * multiplied by perMm to get pixels; origin is the paper's top-left in the widget. The form scan,
 * scaled to one zoom, is cached until the zoom changes or forgetForm drops it.
 */
#include "designer/designpainter.h"

#include "designer/layouttree.h"

#include "report/pagepainter.h"

#include <QPainter>
#include <QPainterPath>

namespace kovra::designer {

using report::ObjectKind;
using report::ReportObject;

namespace {

const QColor deskColour(0x9a, 0xa0, 0xa6);
const QColor shadowColour(0x6b, 0x70, 0x75);
const QColor overflowColour(0xfd, 0xec, 0xec);
const QColor overflowLine(0xd9, 0x30, 0x25);
const QColor marginColour(0xa8, 0xc7, 0xfa);
const QColor bandLine(0xb4, 0xbd, 0xc7);
// See-through, so that a form background stays visible under a selected band.
const QColor selectedBandFill(0x1a, 0x73, 0xe8, 0x14);
const QColor dropBandFill(0x1a, 0x73, 0xe8, 0x38);
const QColor gridColour(0xbd, 0xc1, 0xc6);
const QColor outlineColour(0xd5, 0xda, 0xdf);
const QColor selectionColour(0x1a, 0x73, 0xe8);
const QColor problemColour(0xd9, 0x30, 0x25);
const QColor guideColour(0xe3, 0x1c, 0x79);

constexpr int handleSize = 7; // pixels

// True when the object draws a border of its own: lines and rectangles with a positive line width,
// and texts only with a full frame and a positive width. paintMarks outlines every other object
// except lines.
bool isOutlined(const ReportObject &object)
{
    switch (object.kind) {
    case ObjectKind::Line:
    case ObjectKind::Rectangle:
        return object.lineWidth > 0;
    case ObjectKind::Text:
        return object.frame == report::FrameAll && object.lineWidth > 0;
    default:
        return false;
    }
}

} // namespace

DesignPainter::DesignPainter(const DesignerDocument &document) : m_document(document) {}

void DesignPainter::forgetForm()
{
    // With an empty pixmap, the next paintFormBackground scales the form again.
    m_formPixmap = QPixmap();
}

QList<QRectF> DesignPainter::handleRects(const QRectF &viewRect, ObjectKind kind)
{
    // Each handle is a handleSize square centred on the point: a handle at (10, 10) covers 6.5 to
    // 13.5 on both axes.
    auto at = [](QPointF centre) {
        return QRectF(centre - QPointF(handleSize / 2.0, handleSize / 2.0),
                      QSizeF(handleSize, handleSize));
    };
    // A line keeps its direction in viewRect, so topLeft plus the signed size is its end point;
    // its two handles sit on the start and the end, wherever they lie.
    if (kind == ObjectKind::Line) {
        return {at(viewRect.topLeft()),
                at(viewRect.topLeft() + QPointF(viewRect.width(), viewRect.height()))};
    }
    // Every other kind gets eight handles on the normalized rect, clockwise from the top-left
    // corner.
    const QRectF r = viewRect.normalized();
    return {at(r.topLeft()),     at(QPointF(r.center().x(), r.top())),
            at(r.topRight()),    at(QPointF(r.right(), r.center().y())),
            at(r.bottomRight()), at(QPointF(r.center().x(), r.bottom())),
            at(r.bottomLeft()),  at(QPointF(r.left(), r.center().y()))};
}

void DesignPainter::paint(QPainter &painter, const QRect &exposed, QPointF origin, double perMm,
                          const DesignPage &page, const Overlay &overlay)
{
    // The desk is drawn in widget coordinates, before the translation to the paper.
    paintDesk(painter, exposed, origin, perMm);
    painter.save();
    painter.translate(origin);
    // The exposed area in paper pixels, tested against object rects below and passed to the grid
    // and the marks.
    const QRectF onPaper = QRectF(exposed).translated(-origin);
    if (overlay.formShown)
        paintFormBackground(painter, perMm);
    paintBands(painter, perMm, overlay);
    if (overlay.gridStep > 0)
        paintGrid(painter, onPaper, perMm, overlay.gridStep);
    // Only what lies in the exposed part is drawn: texts are the costly part of a paint.
    report::PreparedPage visible;
    visible.size = page.page.size;
    for (const report::PlacedObject &placed : page.page.objects) {
        const QRectF &r = placed.object.rect;
        // The rect is scaled to pixels, normalized for lines drawn leftwards or upwards, and
        // widened by 2 pixels on each side before the test.
        if (QRectF(r.topLeft() * perMm, r.size() * perMm)
                .normalized()
                .adjusted(-2, -2, 2, 2)
                .intersects(onPaper))
            visible.objects.append(placed);
    }
    report::PagePainter::paint(painter, visible, perMm, true);
    // Marks are drawn after the objects, so outlines, selection frames and guides lie on top of
    // them.
    paintMarks(painter, onPaper, perMm, page, overlay);
    painter.restore();
}

void DesignPainter::paintDesk(QPainter &painter, const QRect &exposed, QPointF origin, double perMm)
{
    painter.fillRect(exposed, deskColour);
    const QSizeF paper = m_document.layout().page.size() * perMm;
    // The shadow is the paper moved 3 pixels right and down; the white paper covers it except
    // along the right and bottom edges.
    painter.fillRect(QRectF(origin + QPointF(3, 3), paper), shadowColour);
    painter.fillRect(QRectF(origin, paper), Qt::white);
    // Bands that reach below the paper: their overflow is shown, and where the paper ends.
    const double bottom = m_document.stack().bottom() * perMm;
    // The stack's bottom is where the last band ends. Example: a 300 mm stack on a 297 mm page at
    // 4 px/mm gives a 12-pixel overflow strip.
    if (bottom > paper.height()) {
        const QRectF overflow(origin + QPointF(0, paper.height()),
                              QSizeF(paper.width(), bottom - paper.height()));
        painter.fillRect(overflow, overflowColour);
        painter.setPen(QPen(overflowLine, 1, Qt::DashLine));
        painter.drawLine(overflow.topLeft(), overflow.topRight());
        painter.drawText(overflow.adjusted(6, 2, -6, 0), Qt::AlignRight | Qt::AlignTop,
                         QStringLiteral("Kâğıdın sonu"));
    }
}

void DesignPainter::paintFormBackground(QPainter &painter, double perMm)
{
    const report::FormBackground &form = m_document.layout().form;
    if (form.image.isNull())
        return;
    // A scan is large: it is scaled once for the current zoom and drawn from there.
    if (m_formPixmap.isNull() || m_formPixmapScale != perMm) {
        const QSizeF paper = m_document.layout().page.size() * perMm;
        QPixmap pixmap(paper.toSize());
        pixmap.fill(Qt::transparent);
        QPainter onPixmap(&pixmap);
        report::PagePainter::paintForm(onPixmap, form, perMm);
        // The painter on the pixmap is ended before the pixmap is copied into the cache.
        onPixmap.end();
        m_formPixmap = pixmap;
        m_formPixmapScale = perMm;
    }
    painter.drawPixmap(QPointF(0, 0), m_formPixmap);
}

void DesignPainter::paintBands(QPainter &painter, double perMm, const Overlay &overlay)
{
    const report::PageSetup &page = m_document.layout().page;
    const QSizeF paper = page.size() * perMm;
    const double left = page.marginLeft * perMm;
    const double right = paper.width() - page.marginRight * perMm;
    // A band is highlighted as current only while no object is selected; with a selection, current
    // stays empty.
    const BandPath current =
        m_document.selection().isEmpty() ? m_document.currentBand() : BandPath();
    for (const StackedBand &band : m_document.stack().bands()) {
        const QRectF area(left, band.top * perMm, right - left, band.height * perMm);
        // A band's fill spans the margins only, the drop target taking precedence over the current
        // band; its bottom line spans the whole paper width.
        if (overlay.dropBand && *overlay.dropBand == band.path)
            painter.fillRect(area, dropBandFill);
        else if (!current.isEmpty() && band.path == current)
            painter.fillRect(area, selectedBandFill);
        painter.setPen(QPen(bandLine, 1));
        painter.drawLine(QPointF(0, area.bottom()), QPointF(paper.width(), area.bottom()));
    }
    QPen margin(marginColour, 1, Qt::DashLine);
    // A cosmetic pen stays one pixel wide at any zoom.
    margin.setCosmetic(true);
    painter.setPen(margin);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(left, page.marginTop * perMm, right - left,
                            paper.height() - (page.marginTop + page.marginBottom) * perMm));
}

void DesignPainter::paintGrid(QPainter &painter, const QRectF &exposed, double perMm, double step)
{
    const double spacing = step * perMm;
    // No grid is drawn when dots would be closer than 7 pixels, for example a 1 mm step below 7
    // px/mm.
    if (spacing < 7)
        return;
    const report::PageSetup &page = m_document.layout().page;
    // left and right are in mm here and are turned into pixels in the x loop.
    const double left = page.marginLeft;
    const double right = page.size().width() - page.marginRight;
    QList<QPointF> dots;
    for (const StackedBand &band : m_document.stack().bands()) {
        const double top = band.top * perMm;
        const double bottom = (band.top + band.height) * perMm;
        // Bands lying wholly above or below the exposed area are skipped.
        if (bottom < exposed.top() || top > exposed.bottom())
            continue;
        // Rows start at each band's top, and a row within half a pixel of the band's bottom is
        // left out. Rows and columns up to one spacing outside the exposed area are still drawn.
        for (double y = top; y < bottom - 0.5; y += spacing) {
            if (y < exposed.top() - spacing || y > exposed.bottom() + spacing)
                continue;
            for (double x = left * perMm; x <= right * perMm; x += spacing) {
                if (x >= exposed.left() - spacing && x <= exposed.right() + spacing)
                    dots.append(QPointF(x, y));
            }
        }
    }
    painter.setPen(QPen(gridColour, 1));
    // All dots go out in a single drawPoints call.
    painter.drawPoints(dots.constData(), int(dots.size()));
}

void DesignPainter::paintMarks(QPainter &painter, const QRectF &exposed, double perMm,
                               const DesignPage &page, const Overlay &overlay)
{
    auto toView = [perMm](const QRectF &design) {
        return QRectF(design.topLeft() * perMm, design.size() * perMm);
    };
    const report::ReportLayout &layout = m_document.layout();
    // Antialiasing is off for outlines, empty pictures and problem marks, keeping one-pixel strips
    // sharp; it is turned back on for selection frames and handles.
    painter.setRenderHint(QPainter::Antialiasing, false);
    // Solid and light: a dotted pen costs much more to draw over hundreds of objects.
    QPen outline(outlineColour, 1);
    outline.setCosmetic(true);
    QFont small = painter.font();
    small.setPixelSize(11);
    painter.setFont(small);
    // Outlines of objects that draw no border of their own, so that empty texts can be found.
    // Their edges are filled as one-pixel strips: stroking hundreds of rectangles costs several
    // times more and looks the same without antialiasing.
    QList<QRectF> outlines;
    const bool anyProblem = !m_document.problems().isEmpty();
    for (const DesignPage::Item &hit : page.items) {
        const QRectF rect = toView(hit.rect).normalized();
        // Items more than 10 pixels outside the exposed area are skipped.
        if (!rect.adjusted(-10, -10, 10, 10).intersects(exposed))
            continue;
        const ReportObject &object = *LayoutTree::object(layout, hit.address);
        // A picture with no data is shown as a light box with a cross and the word "Resim".
        if (object.kind == ObjectKind::Picture && object.pictureData.isEmpty()) {
            painter.fillRect(rect, QColor(0xf1, 0xf3, 0xf4));
            painter.setPen(outline);
            painter.drawLine(rect.topLeft(), rect.bottomRight());
            painter.drawLine(rect.bottomLeft(), rect.topRight());
            painter.setPen(QColor(0x5f, 0x63, 0x68));
            painter.drawText(rect, Qt::AlignCenter, QStringLiteral("Resim"));
        }
        if (!isOutlined(object) && object.kind != ObjectKind::Line)
            outlines.append(rect);
        // problemOf is asked only when the document has any problem at all. A problem is marked by
        // a dashed two-pixel frame just outside the rect and a filled triangle at its top-right
        // corner.
        if (anyProblem && !m_document.problemOf(hit.address).isEmpty()) {
            QPen mark(problemColour, 2, Qt::DashLine);
            mark.setCosmetic(true);
            painter.setPen(mark);
            painter.drawRect(rect.adjusted(-1, -1, 1, 1));
            QPainterPath corner;
            corner.moveTo(rect.topRight() + QPointF(1, -1));
            corner.lineTo(rect.topRight() + QPointF(-9, -1));
            corner.lineTo(rect.topRight() + QPointF(1, 9));
            corner.closeSubpath();
            painter.fillPath(corner, problemColour);
        }
    }
    for (const QRectF &rect : outlines) {
        // Each outline becomes four one-pixel strips on the rect rounded to whole pixels.
        const QRect r = rect.toRect();
        painter.fillRect(QRect(r.left(), r.top(), r.width(), 1), outlineColour);
        painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), outlineColour);
        painter.fillRect(QRect(r.left(), r.top(), 1, r.height()), outlineColour);
        painter.fillRect(QRect(r.right(), r.top(), 1, r.height()), outlineColour);
    }
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QList<ObjectAddress> &selection = m_document.selection();
    for (int i = 0; i < selection.size(); ++i) {
        const ReportObject *object = LayoutTree::object(layout, selection[i]);
        // Selected addresses that no longer resolve to an object are skipped.
        if (!object)
            continue;
        const QRectF rect = toView(m_document.designRect(selection[i]));
        QPen frame(selectionColour, 1);
        frame.setCosmetic(true);
        painter.setPen(frame);
        painter.setBrush(Qt::NoBrush);
        // Lines get their handles but no frame.
        if (object->kind != ObjectKind::Line)
            painter.drawRect(rect.normalized());
        // The first selected object gets filled handles; every other one gets white handles.
        painter.setBrush(i == 0 ? selectionColour : QColor(Qt::white));
        for (const QRectF &handle : handleRects(rect, object->kind))
            painter.drawRect(handle);
    }
    painter.setBrush(Qt::NoBrush);
    QPen guide(guideColour, 1);
    guide.setCosmetic(true);
    painter.setPen(guide);
    // Guides are given in design mm and are scaled by perMm.
    for (const QLineF &line : overlay.guides)
        painter.drawLine(QLineF(line.p1() * perMm, line.p2() * perMm));
}

} // namespace kovra::designer
